// How tiles look by level: tiles that stand out and numbers that read, the
// colours' continuation above 2048, the number's colour and size.
#include "games/g2048/tile_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace games::g2048 {
namespace {

bool same(tuning::Rgb a, tuning::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Relative luminance (sRGB), and the contrast of two colours, 1 (none) to 21.
double luminance(tuning::Rgb c) {
  auto lin = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(tuning::Rgb a, tuning::Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int distance(tuning::Rgb a, tuning::Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(G2048Look, EveryTileStandsOutFromTheBoardAndShowsAReadableNumber) {
  for (int level = 1; level <= 17; ++level) {
    const tuning::Rgb tile = tileColour(level);
    EXPECT_GT(distance(tile, tuning::kEmptyCell), 20) << "level " << level;
    EXPECT_GT(distance(tile, tuning::kBoardColour), 40) << "level " << level;
    EXPECT_GE(contrast(numberColour(level), tile), 1.5) << "level " << level;
  }
}

TEST(G2048Look, EachLevelBelow1024LooksDifferentFromTheNext) {
  for (int level = 1; level <= 9; ++level) {
    EXPECT_GT(distance(tileColour(level), tileColour(level + 1)), 8) << "level " << level;
  }
  // The two light first tiles, then warmer and more saturated ones.
  for (int level = 3; level <= 11; ++level) {
    const tuning::Rgb c = tileColour(level);
    EXPECT_GT(c.r - c.b, tileColour(2).r - tileColour(2).b) << "level " << level;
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
