// The board's physics: a dragged piece follows its target along its own axis,
// stops dead at other pieces and the walls however hard it is flung (no
// tunnelling), the caterpillar leaves through the gap only, and the stopping
// places snap to the cells the rules expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/metrics.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"
#include "games/rush/board_physics.h"
#include "games/rush/round_data.h"
#include "games/rush/rules.h"

namespace {

using namespace games::rush;
using eng::Vec2;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Depth two boxes may share (Box2D keeps a skin of 0.3 units; allow for it).
constexpr double kTolerance = 0.5;

struct Box {
  double x1, y1, x2, y2;
};

// A world with the walls and every piece of a level, as the scene builds it.
struct Rig {
  eng::Physics physics;
  eng::Group root;
  std::vector<eng::Node*> nodes;
  BoardWorld world;
  LevelRecord level;

  explicit Rig(const LevelRecord& l) : world(physics, BoardGeometry::of(eng::ScreenMetrics{})), level(l) {
    for (int n = 1; n <= kPieceCount; ++n) {
      auto& node = root.add<eng::Group>();
      nodes.push_back(&node);
      world.addPiece(n, node);
      world.place(n, {double(l.piezasx[n - 1]), double(l.piezasy[n - 1])}, l.rotate[n - 1] == 90);
    }
  }
  bool vertical(int n) const { return level.rotate[n - 1] == 90; }
  Box box(int n) const {
    const Vec2 c = world.centre(n);
    Vec2 s = pieceSize(n);
    if (vertical(n)) std::swap(s.x, s.y);
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
  }
  // The deepest overlap between two present pieces, 0 if none.
  double worstOverlap(std::string* who) const {
    double worst = 0;
    for (int a = 1; a <= kPieceCount; ++a) {
      if (!isPresent(level, a)) continue;
      for (int b = a + 1; b <= kPieceCount; ++b) {
        if (!isPresent(level, b)) continue;
        const Box p = box(a), q = box(b);
        const double dx = std::min(p.x2, q.x2) - std::max(p.x1, q.x1);
        const double dy = std::min(p.y2, q.y2) - std::max(p.y1, q.y1);
        const double depth = std::min(dx, dy);
        if (dx > 0 && dy > 0 && depth > worst) {
          worst = depth;
          *who = std::to_string(a) + " and " + std::to_string(b);
        }
      }
    }
    return worst;
  }
  // How far a piece sticks out of the board (the caterpillar may go out through the gap).
  double outside(int n) const {
    const Box b = box(n);
    const BoardGeometry g;
    double out = std::max({g.x0 - b.x1, g.y0 - b.y1, b.y2 - (g.y0 + g.W), 0.0});
    if (n == kCaterpillar) {
      const double gapTop = g.y0 + 3.8 * g.G, gapBottom = g.y0 + 6.2 * g.G;
      if (b.x2 > g.x0 + g.W) out = std::max({out, gapTop - b.y1, b.y2 - gapBottom});
    } else {
      out = std::max(out, b.x2 - (g.x0 + g.W));
    }
    return out;
  }
  void step() { physics.step(); }
};

std::vector<LevelRecord> allLevels() {
  std::vector<LevelRecord> out;
  for (int p = 1; p <= kPackCount; ++p) {
    auto levels = loadPack(LUMENO_SOURCE_DIR "/games/rush/data/" + packFileName(p));
    EXPECT_TRUE(levels.has_value());
    if (levels)
      for (const Level& l : *levels) out.push_back(l.toRecord());
  }
  return out;
}

// A level record from (piece, column, row, vertical) with columns and rows from 1.
LevelRecord board(std::initializer_list<std::tuple<int, int, int, bool>> pieces) {
  LevelRecord l;
  l.piezasx.fill(-118);
  l.piezasy.fill(455);
  l.rotate.fill(0);
  for (auto [n, col, row, vertical] : pieces) {
    const Point c = centreOf({.used = true, .vertical = vertical, .col = col - 1, .row = row - 1,
                              .length = pieceLength(n)});
    l.piezasx[n - 1] = int(c.x);
    l.piezasy[n - 1] = int(c.y);
    l.rotate[n - 1] = vertical ? 90 : 0;
  }
  return l;
}

// The fling: the target jumps far past the board one way, then the other,
// faster than any finger, with no help from the rules' range.
TEST(RushBoardPhysics, FlingsNeverPassThroughPiecesOrWallsOnAnyLevel) {
  const auto levels = allLevels();
  ASSERT_EQ(levels.size(), 90u);
  const double flings[] = {5000, -5000, 2000, -3000, 800, -800, 5000};
  int checkedFrames = 0;
  for (size_t li = 0; li < levels.size(); ++li) {
    Rig rig(levels[li]);
    for (int n = 1; n <= kPieceCount; ++n) {
      if (!isPresent(rig.level, n)) continue;
      // The caterpillar could leave the board: fling it left and back only up to the wall.
      std::vector<Vec2> rest;
      for (int m = 1; m <= kPieceCount; ++m) rest.push_back(rig.world.centre(m));
      rig.world.beginDrag(n, rig.vertical(n));
      const Vec2 start = rig.world.centre(n);
      for (double f : flings) {
        const double along = (n == kCaterpillar && f > 0) ? 700 : f;
        for (int frame = 0; frame < 12; ++frame) {
          rig.world.dragTo({along, along}, -kInf, kInf);
          rig.step();
          ++checkedFrames;
          std::string who;
          ASSERT_LE(rig.worstOverlap(&who), kTolerance)
              << "level " << li + 1 << ", piece " << n << " flung to " << f << ": pieces " << who << " overlap";
          ASSERT_LE(rig.outside(n), kTolerance) << "level " << li + 1 << ", piece " << n << " left the board";
          const Vec2 c = rig.world.centre(n);
          ASSERT_NEAR(rig.vertical(n) ? c.x : c.y, rig.vertical(n) ? start.x : start.y, 0.01)
              << "piece " << n << " left its line";
        }
      }
      rig.world.endDrag();
      // Kinematic at rest: the flung piece moved nothing else.
      for (int m = 1; m <= kPieceCount; ++m) {
        if (m == n) continue;
        EXPECT_NEAR(rig.world.centre(m).x, rest[size_t(m - 1)].x, 1e-3);
        EXPECT_NEAR(rig.world.centre(m).y, rest[size_t(m - 1)].y, 1e-3);
      }
      // Back to where it began, for the next piece.
      rig.world.place(n, start, rig.vertical(n));
    }
  }
  EXPECT_GT(checkedFrames, 50000);
}

// Where a flung piece comes to rest, and the cell it then snaps to.
TEST(RushBoardPhysics, FlungPiecesStopAtTheirNeighboursAndSnapToTheLastFreeCell) {
  // Pack 1, level 1: the caterpillar in row 3 columns 1-2, piece 2 standing in
  // column 6 rows 2-3, piece 11 in column 3 rows 2-3, piece 3 in row 1 columns 3-4.
  const LevelRecord l = board({{1, 1, 3, false}, {2, 6, 2, true}, {3, 3, 1, false}, {4, 1, 2, false},
                               {9, 1, 1, false}, {10, 1, 4, true}, {11, 3, 2, true}, {13, 5, 1, true},
                               {14, 4, 2, true}});
  struct Case {
    int piece;
    double target;  // along the piece's axis
    double snapped;
  } cases[] = {
      {11, 3000, 500},   // down to the bottom wall: rows 5-6
      {11, -3000, 230},  // up against piece 3: stays in rows 2-3
      {2, -3000, 140},   // up against the top wall: rows 1-2
      {2, 3000, 500},    // down to rows 5-6
      {1, 3000, 388},    // the caterpillar against piece 11: stays put
      {3, 3000, 568},    // right against piece 13: stays in columns 3-4
      {3, -3000, 568},   // left against piece 9
      {10, -3000, 410},  // up against the caterpillar
      {14, 3000, 455},   // long piece down to rows 4-6
  };
  for (const Case& c : cases) {
    Rig rig(l);
    rig.world.beginDrag(c.piece, rig.vertical(c.piece));
    for (int frame = 0; frame < 60; ++frame) {
      rig.world.dragTo({c.target, c.target}, -kInf, kInf);
      rig.step();
    }
    const Vec2 at = rig.world.endDrag();
    const Point snapped = snapCentre(c.piece, rig.vertical(c.piece), {at.x, at.y});
    EXPECT_EQ(rig.vertical(c.piece) ? snapped.y : snapped.x, c.snapped)
        << "piece " << c.piece << " flung to " << c.target << " rested at (" << at.x << ", " << at.y << ")";
  }
}

TEST(RushBoardPhysics, TheCaterpillarLeavesThroughTheGapWhenItsRowIsClear) {
  // Pieces stand right above and below the gap; the way out is clear.
  const LevelRecord l = board({{1, 1, 3, false}, {2, 6, 1, true}, {13, 6, 4, true}, {3, 1, 1, false},
                               {4, 3, 5, false}, {14, 2, 4, true}});
  Rig rig(l);
  rig.world.beginDrag(kCaterpillar, false);
  double furthest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    rig.world.dragTo({1400, 275}, -kInf, kInf);
    rig.step();
    furthest = std::max(furthest, rig.world.centre(kCaterpillar).x);
    std::string who;
    ASSERT_LE(rig.worstOverlap(&who), kTolerance) << who;
    ASSERT_NEAR(rig.world.centre(kCaterpillar).y, 275, 0.01);
  }
  EXPECT_GT(furthest, kEscapeX);
  EXPECT_NEAR(rig.world.centre(kCaterpillar).x, 1400, 5);
}

TEST(RushBoardPhysics, TheTargetIsKeptWithinTheGivenRange) {
  const LevelRecord l = board({{1, 1, 3, false}, {2, 6, 2, true}, {3, 1, 1, false}, {4, 1, 5, false},
                               {5, 4, 6, false}, {9, 3, 1, false}});
  Rig rig(l);
  rig.world.beginDrag(kCaterpillar, false);
  // The rules say columns 1-2 .. 4-5: centre x from 388 to 658.
  for (int frame = 0; frame < 60; ++frame) {
    rig.world.dragTo({2000, 275}, 388, 658);
    rig.step();
  }
  EXPECT_NEAR(rig.world.centre(kCaterpillar).x, 658, 0.5);
  for (int frame = 0; frame < 60; ++frame) {
    rig.world.dragTo({-2000, 275}, 388, 658);
    rig.step();
  }
  EXPECT_NEAR(rig.world.centre(kCaterpillar).x, 388, 0.5);
}

TEST(RushBoardPhysics, APieceFollowsAMovingFingerClosely) {
  const LevelRecord l = board({{1, 1, 3, false}, {2, 6, 2, true}, {3, 1, 1, false}, {4, 1, 5, false},
                               {5, 4, 6, false}, {9, 3, 1, false}});
  Rig rig(l);
  rig.world.beginDrag(4, false);
  // A brisk drag: 270 units in 300 ms (900 units/s), the speed of a child's swipe.
  double worstLag = 0;
  for (int frame = 1; frame <= 18; ++frame) {
    const double finger = 388 + 270.0 * frame / 18;
    rig.world.dragTo({finger, 455}, -kInf, kInf);
    rig.step();
    worstLag = std::max(worstLag, std::fabs(finger - rig.world.centre(4).x));
  }
  for (int frame = 0; frame < 10; ++frame) rig.step();
  EXPECT_LT(worstLag, 45) << "the piece trails the finger by more than half a cell";
  EXPECT_NEAR(rig.world.centre(4).x, 658, 1);
}

}  // namespace
