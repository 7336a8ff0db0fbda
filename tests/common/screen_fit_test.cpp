#include "common/screen_fit.h"

#include <gtest/gtest.h>

#include "engine/core/metrics.h"
#include "engine/display/node.h"
#include "engine/display/shapes.h"
#include "engine/input/widgets.h"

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

// A piece of play that lies over a control's touch box shrinks about its
// centre until it clears the box, beside it or above it, whichever is the
// smaller cut; one clear of it, or only touching it, is left alone.
TEST(ScreenFit, PlayShrinksToClearAControlBesideIt) {
  struct Case { eng::Box board, control; double factor; };
  const Case cases[] = {
      // The slide picture at 4:3 and the back button at LEFT 141: the side is the smaller cut.
      {{168, 20, 968, 620, false}, {141.33, 540, 241.33, 640, false}, (568 - 241.33) / 400},
      // A grid whose bottom row reaches the button: above it is the smaller cut.
      {{20, 40, 1116, 560, false}, {0, 540, 100, 640, false}, (540 - 300) / 260.0},
      // Clear already (the picture at 16:9, the button at x 0..100).
      {{168, 20, 968, 620, false}, {0, 540, 100, 640, false}, 1},
      // Meeting by no more than the gap: they only touch (a memory cell at 16:9).
      {{117.39, 461.39, 1018.61, 605.27, false}, {0, 520, 120, 640, false}, 1},
      // A control at the top right: beside it is the smaller cut.
      {{168, 20, 968, 620, false}, {900, 0, 1000, 100, false}, (900 - 568) / 400.0},
  };
  for (const Case& c : cases) {
    const double cx = (c.board.x1 + c.board.x2) / 2, cy = (c.board.y1 + c.board.y2) / 2;
    const double f = common::clearOfControl(c.board, c.control, cx, cy);
    EXPECT_NEAR(f, c.factor, 1e-9) << c.board.x1 << "," << c.board.y1;
    if (f >= 1) continue;
    // Shrunk by f, it lies clear of the control one way.
    const double x1 = cx - (cx - c.board.x1) * f, x2 = cx + (c.board.x2 - cx) * f;
    const double y1 = cy - (cy - c.board.y1) * f, y2 = cy + (c.board.y2 - cy) * f;
    EXPECT_TRUE(x1 >= c.control.x2 - 1e-9 || x2 <= c.control.x1 + 1e-9 || y1 >= c.control.y2 - 1e-9 ||
                y2 <= c.control.y1 + 1e-9);
  }
  // A laid-out grid shrinks about its own centre, only as far as needed.
  eng::Group root;
  auto& grid = root.add<eng::Group>();
  auto& cell = grid.add<eng::Rect>(800, 600);
  cell.setPosition(568, 320);
  auto& back = root.add<eng::Rect>(100, 100);
  back.setPosition(191.33, 590);
  EXPECT_NEAR(common::fitClearOf(grid, {&back}), (568 - 241.33) / 400, 1e-9);
  const eng::Box b = cell.contentBounds();
  EXPECT_NEAR(b.x1, 241.33, 1e-9);
  EXPECT_NEAR((b.y1 + b.y2) / 2, 320, 1e-9);
  EXPECT_DOUBLE_EQ(common::fitClearOf(grid, {&back}), 1);
}

// A scroll view's grid, shrunk or not, starts at the control's right edge at
// rest, its columns kept apart as they were, and scrolls that much further; a
// grid clear of the control stays where it is.
TEST(ScreenFit, AScrollViewsGridStartsRightOfTheControl) {
  struct Case { double scale, controlRight, shift; };
  const Case cases[] = {
      {1, 92, 92 - 50},          // thumbnails from x 50, the button to 92
      {0.5, 92, 92 - 50 * 0.5},  // shrunk (the view keeps the content's x at 0)
      {1, 40, 0},                // clear already
  };
  for (const Case& c : cases) {
    eng::Group root;
    auto& view = root.add<eng::ScrollView>(eng::ScrollViewDef{.width = 1136, .height = 640, .scrollWidth = 1500});
    eng::Group& content = view.content();
    for (int k = 0; k < 3; ++k) content.add<eng::Rect>(40, 40).setPosition(70 + 200 * k, 300);
    if (c.scale != 1) common::shrinkAbout(content, 120, 300, c.scale);
    EXPECT_NEAR(common::startRightOf(view, {0, 540, c.controlRight, 640, false}), c.shift, 1e-9);
    EXPECT_EQ(content.x, 0);
    const double first = content.children()[0]->contentBounds().x1;
    EXPECT_NEAR(first, c.shift > 0 ? c.controlRight : 50, 1e-9) << c.scale;
    EXPECT_NEAR(content.children()[2]->contentBounds().x1 - first, 400 * c.scale, 1e-9);
    EXPECT_NEAR(view.scrollWidth(), 1500 + c.shift, 1e-9);
  }
}
