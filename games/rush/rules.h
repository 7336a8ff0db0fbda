// Rush, the caterpillar's sliding-block puzzle: level records, the 6 by 6 board,
// the move rule, snapping a released piece, move counting and the star rating.
// Plain model without the engine: the board scene passes its touches in and
// animates what comes back.
//
// Cells are counted from 0 here: column 0 is the leftmost, row 0 the top, and the
// gap in the right wall faces row 2. Content coordinates run x right, y down; the
// grid's top-left corner is (298, 50) and a cell is 90 units square.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>

namespace games::rush {

inline constexpr int kPieceCount = 16;     ///< pieces 1..16
inline constexpr int kCaterpillar = 1;     ///< the piece that has to leave the board
inline constexpr int kGridSize = 6;        ///< columns, and rows
inline constexpr int kExitRow = 2;         ///< the row that faces the exit gap
inline constexpr int kCell = 90;           ///< content units
inline constexpr int kBoardLeft = 298;     ///< x0, the grid's left edge
inline constexpr int kBoardTop = 50;       ///< y0, the grid's top edge
inline constexpr int kBoardSide = 540;     ///< W
inline constexpr int kEscapeX = kBoardLeft + kBoardSide;  ///< caterpillar centre x beyond 838: escaped
inline constexpr int kMinUsedPieces = 6;   ///< a level uses 6..14 pieces, the caterpillar included
inline constexpr int kMaxUsedPieces = 14;
inline constexpr int kAbsentX = -100;      ///< where a generated record keeps an unused piece
inline constexpr int kAbsentY = -140;

/// One level as a pack file stores it; index i describes piece i + 1.
struct LevelRecord {
  std::array<int, kPieceCount> piezasx{};  ///< centre x, content units; negative: piece unused
  std::array<int, kPieceCount> piezasy{};  ///< centre y, content units; negative: piece unused
  std::array<int, kPieceCount> rotate{};   ///< 0 lying horizontally, 90 standing vertically
  int record = 0;                          ///< least number of moves that solves the level
  bool operator==(const LevelRecord&) const = default;
};

/// Cells a piece covers: 2 for pieces 1..12, 3 for 13..16.
int pieceLength(int piece);
/// Whether the level uses the piece (an unused piece has a negative x or y).
bool isPresent(const LevelRecord& level, int piece);

/// A point in content units.
struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

/// Where a piece lies: its first (leftmost or topmost) cell and its direction.
struct Placement {
  bool used = false;
  bool vertical = false;
  int col = 0;
  int row = 0;
  int length = 2;
  bool operator==(const Placement&) const = default;
};

/// Centre of a placed piece in content units (the centre of the cells it covers).
Point centreOf(const Placement& place);
/// The placement of a piece whose centre is exactly (x, y); nullopt off the grid.
std::optional<Placement> placementAt(int piece, bool vertical, int x, int y);

/// The board: where each of the sixteen pieces lies. Pieces are numbered 1..16.
class Board {
public:
  /// Builds a level's start board, checking every rule a level must obey; on failure
  /// returns nullopt and, if `why` is given, says what is wrong.
  static std::optional<Board> fromRecord(const LevelRecord& level, std::string* why = nullptr);
  /// The board as a record; unused pieces at (kAbsentX, kAbsentY), rotation 0.
  LevelRecord toRecord(int record) const;

  const Placement& piece(int number) const;
  /// Puts a piece on the board; false (and no change) if it leaves the grid or overlaps.
  bool place(int number, Placement place);
  void remove(int number);
  /// The piece covering a cell, 0 if the cell is free or off the grid.
  int pieceAt(int col, int row) const;
  int usedCount() const;
  /// The rule a level start breaks (piece count, caterpillar, exit row), empty if none.
  std::string levelRuleError() const;

  /// Free cells behind a piece (back <= 0, left or up) and ahead of it (right or down).
  struct Reach {
    int back = 0;
    int ahead = 0;
  };
  Reach reach(int number) const;
  /// Slides a piece along its own axis (negative: left or up); false and no change
  /// unless every cell on the way is free and on the grid.
  bool slide(int number, int cells);
  /// Whether the caterpillar's row is free up to the right wall, so one slide frees it.
  bool canEscape() const;

  bool operator==(const Board&) const = default;

private:
  std::array<Placement, kPieceCount> m_pieces{};
};

/// A level that obeys every rule, checked once when it is read: its start board
/// and its record. Only check() makes one, so a Level in hand is playable.
class Level {
public:
  /// The level of a record, or nullopt (and, if `why` is given, what is wrong)
  /// if the record breaks a rule of Board::fromRecord or its record is below 1.
  static std::optional<Level> check(const LevelRecord& level, std::string* why = nullptr);
  const Board& start() const { return m_start; }
  int record() const { return m_record; }
  /// The level written out as a record (unused pieces as in Board::toRecord).
  LevelRecord toRecord() const { return m_start.toRecord(m_record); }
  bool operator==(const Level&) const = default;

private:
  Level(const Board& start, int record) : m_start(start), m_record(record) {}
  Board m_start;
  int m_record = 0;
};

/// Snapped centre of a released piece (the app's snapping rounding): two-cell pieces
/// snap their centre to a cell boundary along their length, everything else to a
/// cell centre. 433 -> 388 and 434 -> 478 for a horizontal two-cell piece.
Point snapCentre(int piece, bool vertical, Point centre);

/// Range of the dragged piece's centre coordinate along its axis (x or y), content units.
struct AxisRange {
  double min = 0;
  double max = 0;
};

/// One level in play: its board, the move counter and the drag under way.
class Play {
public:
  explicit Play(const Board& start);
  /// Back to the start board, counter 0, no drag.
  void restart();
  const Board& board() const { return m_board; }
  int moves() const { return m_moves; }
  bool escaped() const { return m_escaped; }
  /// The piece being dragged, 0 when none.
  int dragged() const { return m_dragged; }

  /// A touch began on a piece; false (and nothing changes) for an unused piece,
  /// while another drag is under way and after the escape.
  bool beginDrag(int piece);
  /// Where the dragged piece's centre can go along its axis, stopped by pieces and
  /// walls; for the caterpillar with a clear way out, max is +infinity.
  AxisRange dragRange() const;
  /// Whether the dragged piece is the caterpillar, its way out is clear and its
  /// centre x is beyond kEscapeX: then the scene calls escape().
  bool escapesAt(double centreX) const;
  /// Ends the caterpillar's drag as the escape and counts it; false (nothing
  /// happens) unless the caterpillar is dragged and its way out is clear.
  bool escape();
  /// Ends the drag with the piece's centre where it was released: snaps it (kept
  /// within dragRange and on the grid), moves the piece on the board and counts one
  /// move if it now covers other cells. Returns the snapped centre to glide to.
  Point endDrag(Point centre);

private:
  Board m_start;
  Board m_board;
  int m_moves = 0;
  int m_dragged = 0;
  bool m_escaped = false;
};

inline constexpr int kTablaRushSlots = 1000;  ///< length of `records` in `TablaRush`

/// Stars for a completion: 3 within the record, 2 within record + 2, 1 within record + 4.
int starsFor(int moves, int record);
/// Slot of level 1..30 of pack 1..3 in `records`, counted from 1: level + 100 x pack.
int tablaRushSlot(int pack, int level);

}  // namespace games::rush
