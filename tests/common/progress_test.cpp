// A game's progress table: created with its defaults when missing, read back
// whole when present, saved at the moment a value is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/progress.h"
#include "engine/store/table_store.h"
#include "engine/app_fixture.h"

namespace {

eng::Table tenZeros() {
  eng::Table t;
  t.setList("records", std::vector<double>(10, 0.0));
  return t;
}

std::string fileText(eng::Context& ctx, const std::string& name) {
  std::ifstream in(ctx.tables().pathOf(name));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Progress, AMissingFileGetsTheDefaultsSavedAtOnce) {
  testing_support::HeadlessApp h;
  std::remove(h.ctx().tables().pathOf("TablaProgressA.json").c_str());
  common::Progress p("TablaProgressA.json", tenZeros);
  EXPECT_FALSE(p.loaded());
  p.load(h.ctx());
  EXPECT_TRUE(p.loaded());
  EXPECT_EQ(fileText(h.ctx(), "TablaProgressA.json"), R"({"records":[0,0,0,0,0,0,0,0,0,0]})");
}

TEST(Progress, APresentFileIsReadWholeAndStoringSavesAtOnce) {
  testing_support::HeadlessApp h;
  std::ofstream(h.ctx().tables().pathOf("TablaProgressB.json")) << R"({"records":[3,1],"keep":"me"})";
  common::Progress p("TablaProgressB.json", tenZeros);
  p.load(h.ctx());
  EXPECT_EQ(p.intAt("records", 1, 0, 3, -1), 3);
  p.store(h.ctx(), "records", 2, 2.0);
  EXPECT_EQ(fileText(h.ctx(), "TablaProgressB.json"), R"({"keep":"me","records":[3,2]})");
  // A second load in the run keeps what is in memory.
  std::ofstream(h.ctx().tables().pathOf("TablaProgressB.json")) << R"({"records":[0,0]})";
  EXPECT_EQ(p.load(h.ctx()).numberAt("records", 2), 2);
}

TEST(Progress, CheckedWholeNumbers) {
  testing_support::HeadlessApp h;
  std::ofstream(h.ctx().tables().pathOf("TablaProgressC.json"))
      << R"({"records":[2, 1e308, 2147483648, -1, 1.5, true, 3]})";
  common::Progress p("TablaProgressC.json", tenZeros);
  p.load(h.ctx());
  const struct {
    int slot, expected;
  } cases[] = {{1, 2}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 3}, {8, 9}, {0, 9}};
  for (const auto& c : cases) EXPECT_EQ(p.intAt("records", c.slot, 0, 3, 9), c.expected) << "slot " << c.slot;
  EXPECT_EQ(p.intAt("missing", 1, 0, 3, 9), 9);
}

}  // namespace
