#include "common/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/core/metrics.h"
#include "engine/display/node.h"
#include "engine/display/shapes.h"

// A board shrinks about its centre just enough to fit the visible height,
// and not at all where it fits.
TEST(ScreenFit, ABoardTallerThanTheVisibleHeightShrinksAboutItsCentre) {
  struct Case { int w, h; double y1, y2, cy, factor; };
  const Case cases[] = {
      {1136, 640, 20, 620, 320, 1},                  // fits
      {2560, 1080, 20, 620, 320, (320 - 80.375) / 300},  // 21:9: TOP 80.4
      {2560, 1080, 100, 540, 320, 1},                // short enough
      {2340, 1080, 200, 600, 360, (640 - 57.85 - 360) / 240},  // off centre: the lower half decides
  };
  for (const Case& c : cases) {
    const eng::ScreenMetrics m = eng::computeMetrics(c.w, c.h);
    EXPECT_NEAR(common::fitVisibleHeight(m, c.y1, c.y2, c.cy), c.factor, 0.01) << c.w << "x" << c.h;
  }
  eng::Group board;
  board.setPosition(568, 100);
  common::shrinkAbout(board, 568, 320, 0.5);
  EXPECT_DOUBLE_EQ(board.x, 568);
  EXPECT_DOUBLE_EQ(board.y, 210);
  EXPECT_DOUBLE_EQ(board.xScale, 0.5);
}

// A board laid out as it is: it shrinks about its own centre until its
// bounds lie within the visible height, and is left alone where it fits.
TEST(ScreenFit, ANodeFitsItsBoundsToTheVisibleHeight) {
  const eng::ScreenMetrics wide = eng::computeMetrics(2560, 1080), tv = eng::computeMetrics(1920, 1080);
  eng::Group root;
  auto& board = root.add<eng::Group>();
  auto& cell = board.add<eng::Rect>(100, 600);
  cell.setPosition(568, 330);
  EXPECT_DOUBLE_EQ(common::fitToVisibleHeight(board, tv), 1);
  EXPECT_DOUBLE_EQ(board.xScale, 1);
  const double f = common::fitToVisibleHeight(board, wide);
  EXPECT_LT(f, 1);
  const eng::Box b = cell.contentBounds();
  EXPECT_NEAR((b.y1 + b.y2) / 2, 330, 1e-9);  // about its own centre
  EXPECT_GE(b.y1, wide.TOP - 1e-9);
  EXPECT_LE(b.y2, wide.BOTTOM + 1e-9);
  EXPECT_NEAR(b.y2, wide.BOTTOM, 1e-9);  // no more than needed: the lower half decides
}
