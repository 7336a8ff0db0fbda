#include "common/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/core/metrics.h"
#include "engine/display/node.h"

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
