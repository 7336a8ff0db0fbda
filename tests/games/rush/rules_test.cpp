/*
 * Exercises the sliding-piece rules in layers: rounding, the mapping between cells and screen
 * centres, moves on the board, then a game of drags with its move count and stars. The screen
 * numbers follow from cells 90 units wide: the grid spans x 298 to 838 and y 50 to 590, and a
 * piece's centre is the middle of the cells it covers. A Play wraps a starting board and takes
 * beginDrag and endDrag in pairs, because a second drag is refused while one is under way. The
 * expected reaches, ranges and glide targets depend on the exact layout of the two shared boards.
 */
#include "games/rush/rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/rounding.h"

namespace {

using namespace games::rush;

// A small board for dragging (columns and rows from 0):
//   row 0: piece 4 lying at columns 0-1, the rest of the row free
//   row 2: the caterpillar at columns 0-1; its way out is blocked by piece 13
//          (column 3, rows 1-3) and piece 6 (column 4, rows 2-3)
//   column 5: piece 2 standing at rows 3-4, free above it up to the top wall
//   row 5: piece 5 lying at columns 2-3, under piece 13
Board dragBoard() {
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot be
  // used in a function that returns a Board.
  Board b;
  EXPECT_TRUE(b.place(1, {.vertical = false, .col = 0, .row = 2}));
  EXPECT_TRUE(b.place(4, {.vertical = false, .col = 0, .row = 0}));
  EXPECT_TRUE(b.place(13, {.vertical = true, .col = 3, .row = 1}));
  EXPECT_TRUE(b.place(6, {.vertical = true, .col = 4, .row = 2}));
  EXPECT_TRUE(b.place(2, {.vertical = true, .col = 5, .row = 3}));
  EXPECT_TRUE(b.place(5, {.vertical = false, .col = 2, .row = 5}));
  return b;
}

// The same board with the caterpillar's way out cleared in three moves.
Board openBoard() {
  Board b = dragBoard();
  // The order matters: piece 5 must leave column 3 before piece 13 can come down to rows 3-5.
  // Piece 6 then goes up to rows 0-1, which frees row 2 to the right wall.
  EXPECT_TRUE(b.slide(5, -2));
  EXPECT_TRUE(b.slide(13, 2));
  EXPECT_TRUE(b.slide(6, -2));
  return b;
}

// Ties go towards minus infinity, not towards zero or to even: 2.5 gives 2, but -0.5 gives -1. The
// snapping tests below rest on this.
TEST(RushRounding, ExactHalfGoesDown) {
  const struct {
    double in, out;
  } cases[] = {{2.5, 2}, {-0.5, -1}, {1.5, 1}, {1.5000001, 2}, {2.49, 2}, {-1.5, -2},
               {-0.49, 0}, {0, 0}, {3.7, 4}, {-2.2, -2}};
  for (const auto& c : cases) EXPECT_EQ(common::snapRound(c.in), c.out) << "R(" << c.in << ")";
}

// A round trip: cell to centre and back must give the same placement. Where the piece would stick
// out, the centre still falls on the lattice, so the refusal has to come from the grid limit. A
// piece of two cells at column 5, for example, would need column 6.
TEST(RushGeometry, CentresAndPlacementsAgreeEverywhere) {
  for (int piece : {1, 2, 12, 13, 16}) {
    for (bool vertical : {false, true}) {
      const int length = pieceLength(piece);
      for (int col = 0; col < kGridSize; ++col) {
        for (int row = 0; row < kGridSize; ++row) {
          const bool fits = vertical ? row + length <= kGridSize : col + length <= kGridSize;
          const Placement p{.used = true, .vertical = vertical, .col = col, .row = row, .length = length};
          const Point c = centreOf(p);
          // The casts lose nothing: a centre is 298 or 50 plus multiples of 90 and 45, so it is a
          // whole number.
          const auto back = placementAt(piece, vertical, static_cast<int>(c.x), static_cast<int>(c.y));
          if (fits) {
            ASSERT_TRUE(back.has_value()) << piece << " at " << col << "," << row;
            EXPECT_EQ(*back, p);
          } else {
            EXPECT_FALSE(back.has_value()) << piece << " at " << col << "," << row;
          }
        }
      }
    }
  }
}

TEST(RushGeometry, KnownCentres) {
  const struct {
    int piece;
    bool vertical;
    int x, y;
    int col, row;
  } cases[] = {
      {1, false, 388, 275, 0, 2},   {1, false, 658, 275, 3, 2},  {2, true, 793, 230, 5, 1},
      {3, false, 568, 95, 2, 0},    {10, true, 343, 410, 0, 3},  {13, true, 703, 185, 4, 0},
      {15, false, 613, 545, 2, 5},  {16, true, 793, 185, 5, 0},
  };
  // The centre depends on the length. At column 0 a lying piece of two cells has x = 298 + 90 =
  // 388, while piece 15, three cells long, at column 2 has x = 298 + 180 + 135 = 613.
  for (const auto& c : cases) {
    const auto p = placementAt(c.piece, c.vertical, c.x, c.y);
    ASSERT_TRUE(p.has_value()) << c.x << "," << c.y;
    EXPECT_EQ(p->col, c.col);
    EXPECT_EQ(p->row, c.row);
  }
  // Off the lattice, past the grid, or with a negative coordinate.
  EXPECT_FALSE(placementAt(2, false, 389, 95));
  EXPECT_FALSE(placementAt(2, false, 838, 95));
  // 748 is a good centre for two cells (columns 4-5) but lies half a cell off the lattice for the
  // three cells of piece 13, whose centres run 433, 523, 613, 703.
  EXPECT_FALSE(placementAt(13, false, 748, 95));
  EXPECT_FALSE(placementAt(2, true, 343, 95));
  EXPECT_FALSE(placementAt(5, false, -118, 545));
}

TEST(RushBoard, ReachAndSlideStopAtPiecesAndWalls) {
  Board b = dragBoard();
  // Reach is counted in cells and signed: back is zero or negative (left or up), ahead is zero or
  // positive (right or down). The same signs are used by slide.
  EXPECT_EQ(b.reach(4).back, 0);
  EXPECT_EQ(b.reach(4).ahead, 4);
  EXPECT_EQ(b.reach(2).back, -3);  // up to the top wall
  EXPECT_EQ(b.reach(2).ahead, 1);  // down to the bottom wall
  EXPECT_EQ(b.reach(1).ahead, 1);  // up to piece 13
  EXPECT_EQ(b.reach(13).back, -1);
  EXPECT_EQ(b.reach(13).ahead, 1);  // piece 5 is below
  // A refused slide must change nothing, not even move the piece as far as it could go; the copy
  // proves it after five refusals.
  const Board before = b;
  EXPECT_FALSE(b.slide(1, 2));
  EXPECT_FALSE(b.slide(4, 5));
  EXPECT_FALSE(b.slide(2, -4));
  EXPECT_FALSE(b.slide(13, 2));
  EXPECT_FALSE(b.slide(13, -2));
  EXPECT_EQ(b, before);
  EXPECT_FALSE(b.canEscape());
  EXPECT_TRUE(b.slide(5, -2));
  EXPECT_TRUE(b.slide(13, 2));  // rows 3-5, off the caterpillar's row...
  EXPECT_FALSE(b.canEscape());  // ...but piece 6 still crosses it
  EXPECT_TRUE(b.slide(6, -2));
  EXPECT_TRUE(b.canEscape());
  EXPECT_EQ(b, openBoard());
  // pieceAt takes the column first, then the row. An empty cell and a column past the grid both
  // answer 0.
  EXPECT_EQ(b.pieceAt(4, 0), 6);
  EXPECT_EQ(b.pieceAt(3, 5), 13);
  EXPECT_EQ(b.pieceAt(1, 5), 5);
  EXPECT_EQ(b.pieceAt(3, 1), 0);
  EXPECT_EQ(b.pieceAt(6, 0), 0);
}

TEST(RushSnap, HalfWayGoesToTheLowerCell) {
  const struct {
    int piece;
    bool vertical;
    Point in, out;
  } cases[] = {
      {4, false, {433, 185}, {388, 185}},  // exactly half-way between 388 and 478
      {4, false, {434, 185}, {478, 185}},
      {4, false, {432.9, 190}, {388, 185}},
      {2, true, {793, 275}, {793, 230}},  // half-way between 230 and 320
      {2, true, {793, 275.5}, {793, 320}},
      {13, true, {703, 230}, {703, 185}},  // long pieces snap to cell centres
      {13, true, {703, 231}, {703, 275}},
      {15, false, {568, 545}, {523, 545}},
      {1, false, {700, 275}, {658, 275}},
  };
  // Both axes are snapped, so a release at y 190 still lands on 185. For two cells the x centres
  // are 388 + 90k: 433 is k = 0.5 and goes down to 388, 434 is k = 0.51 and goes up to 478.
  for (const auto& c : cases) {
    EXPECT_EQ(snapCentre(c.piece, c.vertical, c.in), c.out)
        << "piece " << c.piece << " at (" << c.in.x << ", " << c.in.y << ")";
  }
}

TEST(RushPlay, DragsCountOnlyWhenThePieceChangesCells) {
  const struct {
    const char* what;
    int piece;
    Point release;
    Point glideTo;
    int moves;
  } cases[] = {
      {"released at 433: back to its cell", 4, {433, 95}, {388, 95}, 0},
      {"released at 434: one cell on", 4, {434, 95}, {478, 95}, 1},
      {"dropped where it began", 4, {388, 95}, {388, 95}, 0},
      {"released past the right wall", 4, {2000, 95}, {748, 95}, 1},
      {"dragged up against the top wall", 2, {793, -300}, {793, 140}, 1},
      {"released at 49, above the top wall", 2, {793, 49}, {793, 140}, 1},
      {"half-way down, back to its cell", 2, {793, 455}, {793, 410}, 0},
      {"half-way up, one cell on", 2, {793, 365}, {793, 320}, 1},
      {"pushed into piece 13 from the left", 1, {640, 275}, {478, 275}, 1},
      {"pulled down, stopped by piece 5", 13, {613, 900}, {613, 365}, 1},
      {"pushed up into the top wall", 13, {613, -50}, {613, 185}, 1},
  };
  // The release point is held within the piece's reach and then snapped: x 2000 becomes 748, four
  // cells on, yet counts as one move. Ties favour the lower coordinate, not the starting cell, so
  // piece 2 from 410 stays when let go at 455 but moves to 320 when let go at 365.
  for (const auto& c : cases) {
    Play play(dragBoard());
    ASSERT_TRUE(play.beginDrag(c.piece)) << c.what;
    EXPECT_EQ(play.endDrag(c.release), c.glideTo) << c.what;
    EXPECT_EQ(play.moves(), c.moves) << c.what;
    // The board must already hold the piece at the glide target when endDrag returns.
    EXPECT_EQ(centreOf(play.board().piece(c.piece)), c.glideTo) << c.what;
    EXPECT_EQ(play.dragged(), 0) << c.what;
  }
}

TEST(RushPlay, EveryDragThatEndsElsewhereCountsOnce) {
  Play play(dragBoard());
  ASSERT_TRUE(play.beginDrag(4));
  // 700 is 3.47 cells from 388, so the piece settles at 658.
  play.endDrag({700, 95});  // three cells on
  ASSERT_TRUE(play.beginDrag(4));
  play.endDrag({388, 95});  // all the way back: a second move
  ASSERT_TRUE(play.beginDrag(4));
  play.endDrag({400, 95});  // nudged, and back to its cell
  // Each drag is compared with the cell it began in, not with the starting board, so going out and
  // back costs two moves although the board ends unchanged.
  EXPECT_EQ(play.moves(), 2);
  EXPECT_EQ(play.board(), dragBoard());
}

TEST(RushPlay, DragRangeFollowsPiecesAndWalls) {
  Play play(dragBoard());
  EXPECT_FALSE(play.beginDrag(7));  // unused
  ASSERT_TRUE(play.beginDrag(2));
  EXPECT_FALSE(play.beginDrag(4));  // one drag at a time
  // The range is in centre coordinates along the piece's own axis: centre 410 with a reach of -3
  // to 1 gives 140 to 500.
  EXPECT_EQ(play.dragRange().min, 140);
  EXPECT_EQ(play.dragRange().max, 500);
  play.endDrag({793, 410});
  ASSERT_TRUE(play.beginDrag(1));
  EXPECT_EQ(play.dragRange().min, 388);
  EXPECT_EQ(play.dragRange().max, 478);
  EXPECT_FALSE(play.escapesAt(900));  // its way out is blocked
  EXPECT_FALSE(play.escape());
  // A refused escape leaves the drag under way and costs no move.
  EXPECT_EQ(play.dragged(), 1);
  EXPECT_EQ(play.moves(), 0);
}

TEST(RushPlay, TheEscapingDragCountsAsAMove) {
  Play play(openBoard());
  ASSERT_TRUE(play.beginDrag(1));
  // With the row clear the caterpillar has no right-hand limit, so it can be dragged past the
  // wall.
  EXPECT_TRUE(std::isinf(play.dragRange().max));
  // The grid's right edge is 838, and the centre has to pass it strictly.
  EXPECT_FALSE(play.escapesAt(838));
  EXPECT_TRUE(play.escapesAt(838.5));
  EXPECT_TRUE(play.escape());
  EXPECT_EQ(play.moves(), 1);
  EXPECT_TRUE(play.escaped());
  EXPECT_FALSE(play.beginDrag(4));  // the level is over
  play.restart();
  EXPECT_EQ(play.moves(), 0);
  EXPECT_FALSE(play.escaped());
  // Restart returns to the board the Play was built with, here the already opened one.
  EXPECT_EQ(play.board(), openBoard());
}

TEST(RushPlay, CaterpillarLetGoInTheGapSnapsBackOntoTheBoard) {
  Board b;
  ASSERT_TRUE(b.place(1, {.vertical = false, .col = 2, .row = 2}));
  Play play(b);
  ASSERT_TRUE(play.beginDrag(1));
  // The open way sets no upper limit, and 830 alone would round to 838, a centre at column 5 that
  // does not fit. The result must be the last column that fits, 4, with centre 748.
  EXPECT_EQ(play.endDrag({830, 275}), (Point{748, 275}));
  EXPECT_EQ(play.moves(), 1);
  EXPECT_FALSE(play.escapesAt(900));  // no drag under way
}

TEST(RushPlay, RestartPutsBackTheStart) {
  Play play(dragBoard());
  ASSERT_TRUE(play.beginDrag(4));
  play.endDrag({568, 95});
  ASSERT_EQ(play.moves(), 1);
  play.restart();
  EXPECT_EQ(play.moves(), 0);
  EXPECT_EQ(play.board(), dragBoard());
}

TEST(RushStars, RuleTable) {
  const struct {
    int moves, record, stars;
  } cases[] = {{5, 5, 3},  {7, 5, 2},  {9, 5, 1},  {10, 5, 0}, {1, 5, 3},  {6, 5, 2},
               {8, 5, 1},  {11, 5, 0}, {45, 45, 3}, {47, 45, 2}, {49, 45, 1}, {50, 45, 0}};
  // The excess over the record decides, whatever the record's size: none gives 3 stars, up to 2
  // gives 2, up to 4 gives 1, and 5 or more gives 0. One move against a record of 5 also gives 3.
  for (const auto& c : cases) {
    EXPECT_EQ(starsFor(c.moves, c.record), c.stars) << c.moves << " moves, record " << c.record;
  }
}

TEST(RushStars, SlotOfEachLevel) {
  const struct {
    int pack, level, slot;
  } cases[] = {{1, 1, 101}, {1, 30, 130}, {2, 1, 201}, {2, 17, 217}, {3, 30, 330}};
  // The slot is pack * 100 + level, so pack 2, level 17 is 217.
  for (const auto& c : cases) EXPECT_EQ(tablaRushSlot(c.pack, c.level), c.slot);
}

}  // namespace
