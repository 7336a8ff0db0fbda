#include "common/level_grid.h"

#include <gtest/gtest.h>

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
  std::vector<std::vector<eng::Rect*>> stars(4);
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
