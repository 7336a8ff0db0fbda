// `--script -`: a program drives the app through pipes, line by line.

#include <cstdio>

#include "harness.h"
#include "pipe.h"

TEST(Interactive, EachLineCompletesBeforeTheNextIsRead) {
  const auto dir = e2e::makeTempDir();
  e2e::Piped app((dir / "docs").string());
  auto first = app.send("wait 4000");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back()["t"], 4000);
  const std::string dump = (dir / "d.json").string();
  auto second = app.send("dump " + dump);
  ASSERT_FALSE(second.empty());
  // The file is whole the moment the line is reported done.
  std::ifstream in(dump);
  ASSERT_TRUE(in.good());
  const auto tree = nlohmann::json::parse(in);
  EXPECT_TRUE(tree.is_array());
  EXPECT_FALSE(tree.empty());
  auto third = app.send("tap 500 320");
  EXPECT_EQ(third.back()["t"], 4016);  // press at 4000, release one frame later
}
