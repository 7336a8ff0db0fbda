// The shipped puzzle table through the real loader, and the loader's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "games/slide/round_data.h"

namespace {

using namespace games::slide;

std::string shipped() {
  // The source directory is a string literal joined to the path at compile time. A file that
  // cannot be opened gives an empty string here, so the failure shows in the calling test.
  std::ifstream in(LUMENO_SOURCE_DIR "/games/slide/data/puzzles.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SlideTable, ShippedTable) {
  std::string why;
  const auto t = parsePuzzles(shipped(), &why);
  ASSERT_TRUE(t.has_value()) << why;
  // Fatal, because the loop below indexes twelve entries.
  ASSERT_EQ(t->size(), 12u);
  const int frames[12] = {12, 10, 9, 15, 13, 12, 10, 8, 10, 4, 6, 12};
  const double speed[12] = {0.6, 0.5, 0.6, 0.5, 0.5, 0.4, 0.2, 0.2, 0.4, 0.3, 0.4, 0.4};
  const int rows[12] = {3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
  const int cols[12] = {4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};
  for (size_t i = 0; i < 12; ++i) {
    const PuzzleInfo& p = (*t)[i];
    EXPECT_EQ(p.n, int(i) + 1);
    EXPECT_EQ(p.frames, frames[i]) << "puzzle " << p.n;
    EXPECT_DOUBLE_EQ(p.speed, speed[i]) << "puzzle " << p.n;
    EXPECT_EQ(p.grid.rows, rows[i]) << "puzzle " << p.n;
    EXPECT_EQ(p.grid.cols, cols[i]) << "puzzle " << p.n;
  }
}

TEST(SlideTable, RefusesBrokenTables) {
  const std::string good = shipped();
  struct Case { std::string from, to, says; };
  const Case cases[] = {
      {"\"n\": 2,", "\"n\": 3,", "in order"},
      {"\"frames\": 12,", "\"frames\": 0,", "frames"},
      {"\"class\": 3, \"subject\": \"a snowman", "\"class\": 4, \"subject\": \"a snowman", "unknown class"},
      {"\"rows\": 3,", "\"rows\": 1,", "grid"},
      {"\"speed\": 0.3", "\"speed\": \"fast\"", "speed"},
  };
  // Each case edits the first match in a fresh copy of the good table, so one fault is tested at a
  // time. The search texts depend on the file's exact spacing; reformatting it stops the test at
  // the assertion below.
  for (const auto& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    std::string why;
    EXPECT_FALSE(parsePuzzles(text, &why).has_value()) << c.to;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  std::string why;
  EXPECT_FALSE(parsePuzzles("[1, 2]", &why).has_value());
  EXPECT_FALSE(parsePuzzles("not json", &why).has_value());
  // Eleven puzzles are not a table.
  std::string eleven = good;
  // The cut runs from the comma before the last entry through its closing brace, so the rest stays
  // valid JSON and is refused for its count alone.
  const size_t last = eleven.rfind(",\n    {\"n\": 12");
  ASSERT_NE(last, std::string::npos);
  eleven.erase(last, eleven.find('}', last) - last + 1);
  EXPECT_FALSE(parsePuzzles(eleven, &why).has_value());
  EXPECT_NE(why.find("12 puzzles"), std::string::npos) << why;
}

TEST(SlideTable, PicturesAndSpeed) {
  EXPECT_EQ(picturePath(7, 10), "puzles/puzle7/10.jpg");
  // Frames per second are 20 times the speed: 0.2 gives 4.
  EXPECT_DOUBLE_EQ(clipFps(0.2), 4);
  EXPECT_DOUBLE_EQ(clipFps(0.6), 12);
}

}  // namespace
