#include "common/level_grid.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"
#include "engine/display/node.h"
#include "engine/display/shapes.h"
#include "engine/input/touch_event.h"
#include "engine/input/widgets.h"

// Cells fill the grid column by column, top to bottom.
TEST(LevelGrid, CellsFillColumnByColumn) {
  struct Case { int n, rows, column, row; };
  const Case cases[] = {
      {1, 3, 1, 0}, {3, 3, 1, 2}, {4, 3, 2, 0}, {30, 3, 10, 2},  // three rows
      {1, 4, 1, 0}, {4, 4, 1, 3}, {5, 4, 2, 0}, {24, 4, 6, 3},   // four rows
      {7, 1, 7, 0},                                             // one row
  };
  for (const Case& c : cases) {
    const common::GridPlace p = common::gridPlace(c.n, c.rows);
    EXPECT_EQ(p.column, c.column) << c.n << " of " << c.rows;
    EXPECT_EQ(p.row, c.row) << c.n << " of " << c.rows;
  }
  const auto rows = common::threeRows(640, 25);
  EXPECT_DOUBLE_EQ(rows[0], 135);
  EXPECT_DOUBLE_EQ(rows[1], 320);
  EXPECT_DOUBLE_EQ(rows[2], 505);
  // Thumbnails 276 apart, column k at (k - 0.3) x 276: the tenth column's
  // last one, and a column to spare right of the thirtieth.
  const common::ThreeRowLayout thumbs{.pitch = 276, .shift = 0.3, .spread = 50};
  EXPECT_DOUBLE_EQ(thumbs.cellAt(1, 640).x, 0.7 * 276);
  EXPECT_DOUBLE_EQ(thumbs.cellAt(1, 640).y, 110);
  EXPECT_DOUBLE_EQ(thumbs.cellAt(30, 640).x, 9.7 * 276);
  EXPECT_DOUBLE_EQ(thumbs.cellAt(30, 640).y, 530);
  EXPECT_DOUBLE_EQ(thumbs.scrollWidth(30, 40), 40 + 11 * 276);
  EXPECT_DOUBLE_EQ(common::insetRightOf({0, 540, 120, 640, false}, 100), 20);
  EXPECT_DOUBLE_EQ(common::insetRightOf({0, 540, 120, 640, false}, 130), 0);
}

// Each cell's marks show as many as its count says, from the first; cells
// keep their own marks, and showing again with other counts follows them.
TEST(LevelGrid, EachCellShowsTheFirstOfItsMarksItsCountSays) {
  eng::Group root;
  common::LevelGrid grid;
  grid.build(root, {.name = "levels", .contentName = "levelsContent", .width = 1136, .height = 640, .scrollWidth = 2000});
  EXPECT_EQ(grid.view().name, "levels");
  EXPECT_EQ(grid.content().name, "levelsContent");
  std::vector<std::vector<eng::Node*>> stars(4);
  for (int n = 1; n <= 4; ++n) {
    eng::Group& cell = grid.addCell("cell" + std::to_string(n), 100.0 * n, 300, [](eng::Node&) {});
    std::vector<eng::Node*> marks;
    for (int k = 0; k < 3; ++k) {
      stars[size_t(n - 1)].push_back(&cell.add<eng::Rect>(10, 10));
      marks.push_back(stars[size_t(n - 1)].back());
    }
    grid.addMarks(marks);
  }
  EXPECT_EQ(grid.markedCells(), 4);
  auto shown = [&] {
    std::vector<int> out;
    for (const auto& row : stars) {
      int k = 0;
      for (size_t s = 0; s < row.size(); ++s) {
        if (row[s]->visible) EXPECT_EQ(size_t(k), s) << "a mark shows after a hidden one";
        k += row[s]->visible;
      }
      out.push_back(k);
    }
    return out;
  };
  grid.showMarks([](int n) { return n - 1; });
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3}));
  grid.showMarks([](int n) { return n == 2 ? 3 : 0; });
  EXPECT_EQ(shown(), (std::vector<int>{0, 3, 0, 0}));
}

// Stars made for a cell are named by their number (one alone by the name
// given), stand where they are told and wait hidden; they are the cell's marks.
TEST(LevelGrid, StarsAreMadeHiddenAndFiledAsTheCellsMarks) {
  eng::setLogQuiet(true);  // the pictures are placeholders here
  eng::Assets assets(nullptr, nullptr);
  assets.setRoot("/nonexistent");
  eng::Group root;
  common::LevelGrid grid;
  grid.build(root, {.name = "thumbs", .width = 1136, .height = 640, .scrollWidth = 1136});
  eng::Group& one = grid.addCell("thumb1", 0, 0, [](eng::Node&) {});
  grid.addStars(one, assets, {.picture = "star.png", .name = "thumb1star", .xs = {-40, 0, 40}, .y = -50, .scale = 0.5});
  eng::Group& two = grid.addCell("thumb2", 300, 0, [](eng::Node&) {});
  grid.addStars(two, assets, {.picture = "star.png", .name = "star2", .xs = {110}, .y = -80});
  ASSERT_EQ(one.children().size(), 3u);
  ASSERT_EQ(two.children().size(), 1u);
  EXPECT_EQ(one.children()[2]->name, "thumb1star3");
  EXPECT_DOUBLE_EQ(one.children()[2]->x, 40);
  EXPECT_DOUBLE_EQ(one.children()[2]->y, -50);
  EXPECT_DOUBLE_EQ(one.children()[2]->xScale, 0.5);
  EXPECT_EQ(two.children()[0]->name, "star2");
  for (const auto* cell : {&one, &two})
    for (const auto& star : cell->children()) EXPECT_FALSE(star->visible) << star->name;
  EXPECT_EQ(grid.markedCells(), 2);
  grid.showMarks([](int n) { return n == 1 ? 2 : 1; });
  EXPECT_TRUE(one.children()[1]->visible);
  EXPECT_FALSE(one.children()[2]->visible);
  EXPECT_TRUE(two.children()[0]->visible);
  eng::setLogQuiet(false);
}

// A tap on a cell opens that cell; the view, laid out on a wide phone, shrinks
// its grid to the visible height and then starts it right of the control.
TEST(LevelGrid, ATapOpensItsCellAndTheGridFitsBesideTheControl) {
  eng::Group root;
  common::LevelGrid grid;
  grid.build(root, {.name = "tiles", .x = 40, .width = 1056, .height = 640, .scrollWidth = 1500});
  EXPECT_EQ(grid.content().name, "");
  EXPECT_DOUBLE_EQ(grid.view().x, 40);
  std::vector<std::string> opened;
  for (int n = 1; n <= 3; ++n) {
    eng::Group& cell = grid.addCell("tile" + std::to_string(n), 200.0 * n, 100 + 200.0 * (n - 1),
                                    [&opened](eng::Node& c) { opened.push_back(c.name); });
    cell.add<eng::Rect>(100, 100);
  }
  eng::TouchEvent ev;
  EXPECT_TRUE(grid.content().children()[1]->onTap(ev));
  EXPECT_EQ(opened, (std::vector<std::string>{"tile2"}));

  const eng::ScreenMetrics wide = eng::computeMetrics(2340, 1080);
  const eng::Box control{wide.LEFT, wide.BOTTOM - 100, wide.LEFT + 300, wide.BOTTOM, false};
  grid.fit(wide, control);
  const eng::Box b = grid.content().contentBounds();
  EXPECT_GE(b.y1, wide.TOP - 1e-9);
  EXPECT_LE(b.y2, wide.BOTTOM + 1e-9);
  EXPECT_LT(grid.content().yScale, 1);
  EXPECT_NEAR(grid.content().children()[0]->contentBounds().x1, control.x2, 1e-9);
  EXPECT_GT(grid.view().scrollWidth(), 1500);
}
