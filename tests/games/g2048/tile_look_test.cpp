// How tiles look by level: the colour table, its continuation above 2048,
// the number's colour and size.
#include "games/g2048/tile_look.h"

#include <gtest/gtest.h>

#include <vector>

namespace games::g2048 {
namespace {

bool same(tuning::Rgb a, tuning::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(G2048Look, TableColoursForLevelsOneToEleven) {
  struct Row { int level; tuning::Rgb want; };
  const std::vector<Row> rows = {{1, {238, 228, 218}}, {2, {237, 224, 200}}, {3, {242, 177, 121}},
                                 {6, {246, 94, 59}},   {7, {237, 207, 114}}, {10, {237, 197, 63}},
                                 {11, {237, 197, 63}}};
  for (const auto& r : rows) {
    const auto c = tileColour(r.level);
    EXPECT_TRUE(same(c, r.want)) << "level " << r.level << ": " << c.r << "," << c.g << "," << c.b;
  }
}

TEST(G2048Look, ColoursAbove2048ContinueFromTheLastAndDiffer) {
  tuning::Rgb prev = tileColour(11);
  for (int level = 12; level <= 17; ++level) {
    const auto c = tileColour(level);
    EXPECT_FALSE(same(c, prev)) << "level " << level;
    // Heading steadily from the table's last colour toward the target.
    EXPECT_LE(c.g, prev.g) << "level " << level;
    EXPECT_GE(c.g, tuning::kBeyondTarget.g) << "level " << level;
    prev = c;
  }
  const auto first = tileColour(12), last = tileColour(11);
  EXPECT_LT(std::abs(first.g - last.g), 40);  // a small step on from the table
}

TEST(G2048Look, NumbersDarkUpToFourThenWhite) {
  EXPECT_TRUE(same(numberColour(1), tuning::kDarkNumber));
  EXPECT_TRUE(same(numberColour(2), tuning::kDarkNumber));
  for (int level : {3, 11, 14}) EXPECT_TRUE(same(numberColour(level), (tuning::Rgb{255, 255, 255}))) << level;
}

TEST(G2048Look, NumberSizeShrinksOnlyWhenTheNumberWouldOverflow) {
  // Widths at size 30, bold spread included.
  const std::vector<std::pair<double, double>> rows = {{19, 30}, {54, 30}, {58, 30}, {72.5, 24}, {87, 20}};
  for (auto [width, size] : rows) {
    EXPECT_NEAR(numberSize(width), size, 1e-9) << width;
    EXPECT_LE(width * numberSize(width) / tuning::kNumberSize, tuning::kNumberMaxWidth + 1e-9) << width;
  }
}

}  // namespace
}  // namespace games::g2048
