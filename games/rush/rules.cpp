#include "games/rush/rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace games::rush {
namespace {

constexpr int kHalfCell = kCell / 2;

bool validNumber(int number) { return number >= 1 && number <= kPieceCount; }

// Whole-cell index from an offset that must be a multiple of the cell, else -1.
int cellIndex(int offset) {
  if (offset < 0 || offset % kCell != 0) return -1;
  return offset / kCell;
}

}  // namespace

int pieceLength(int piece) { return piece >= 13 ? 3 : 2; }

bool isPresent(const LevelRecord& level, int piece) {
  if (!validNumber(piece)) return false;
  return level.piezasx[piece - 1] >= 0 && level.piezasy[piece - 1] >= 0;
}

Point centreOf(const Placement& place) {
  const double along = place.length / 2.0;
  if (place.vertical) {
    return {kBoardLeft + kCell * (place.col + 0.5), kBoardTop + kCell * (place.row + along)};
  }
  return {kBoardLeft + kCell * (place.col + along), kBoardTop + kCell * (place.row + 0.5)};
}

std::optional<Placement> placementAt(int piece, bool vertical, int x, int y) {
  if (!validNumber(piece)) return std::nullopt;
  const int length = pieceLength(piece);
  // Offsets of the first cell's left and top edges from the grid corner.
  const int left = vertical ? x - kBoardLeft - kHalfCell : x - kBoardLeft - kHalfCell * length;
  const int top = vertical ? y - kBoardTop - kHalfCell * length : y - kBoardTop - kHalfCell;
  const int col = cellIndex(left);
  const int row = cellIndex(top);
  if (col < 0 || row < 0) return std::nullopt;
  const int lastCol = vertical ? col : col + length - 1;
  const int lastRow = vertical ? row + length - 1 : row;
  if (lastCol >= kGridSize || lastRow >= kGridSize) return std::nullopt;
  return Placement{.used = true, .vertical = vertical, .col = col, .row = row, .length = length};
}

std::optional<Board> Board::fromRecord(const LevelRecord& level, std::string* why) {
  auto fail = [why](std::string text) -> std::optional<Board> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  Board board;
  for (int n = 1; n <= kPieceCount; ++n) {
    const int rotation = level.rotate[n - 1];
    if (rotation != 0 && rotation != 90) {
      return fail("piece " + std::to_string(n) + ": rotate must be 0 or 90");
    }
    if (!isPresent(level, n)) continue;
    const auto place = placementAt(n, rotation == 90, level.piezasx[n - 1], level.piezasy[n - 1]);
    if (!place) return fail("piece " + std::to_string(n) + " is not on the grid");
    if (!board.place(n, *place)) return fail("piece " + std::to_string(n) + " overlaps another");
  }
  std::string rule = board.levelRuleError();
  if (!rule.empty()) return fail(std::move(rule));
  return board;
}

std::optional<Level> Level::check(const LevelRecord& level, std::string* why) {
  const auto board = Board::fromRecord(level, why);
  if (!board) return std::nullopt;
  if (level.record < 1) {
    if (why) *why = "the record must be at least 1";
    return std::nullopt;
  }
  return Level(*board, level.record);
}

LevelRecord Board::toRecord(int record) const {
  LevelRecord level;
  for (int n = 1; n <= kPieceCount; ++n) {
    const Placement& p = m_pieces[n - 1];
    if (p.used) {
      const Point c = centreOf(p);
      level.piezasx[n - 1] = static_cast<int>(c.x);
      level.piezasy[n - 1] = static_cast<int>(c.y);
      level.rotate[n - 1] = p.vertical ? 90 : 0;
    } else {
      level.piezasx[n - 1] = kAbsentX;
      level.piezasy[n - 1] = kAbsentY;
      level.rotate[n - 1] = 0;
    }
  }
  level.record = record;
  return level;
}

const Placement& Board::piece(int number) const {
  static const Placement kNone{};
  return validNumber(number) ? m_pieces[number - 1] : kNone;
}

bool Board::place(int number, Placement place) {
  if (!validNumber(number)) return false;
  place.used = true;
  place.length = pieceLength(number);
  const int dc = place.vertical ? 0 : 1;
  const int dr = place.vertical ? 1 : 0;
  for (int i = 0; i < place.length; ++i) {
    const int c = place.col + dc * i;
    const int r = place.row + dr * i;
    if (c < 0 || r < 0 || c >= kGridSize || r >= kGridSize) return false;
    const int other = pieceAt(c, r);
    if (other != 0 && other != number) return false;
  }
  m_pieces[number - 1] = place;
  return true;
}

void Board::remove(int number) {
  if (validNumber(number)) m_pieces[number - 1] = Placement{};
}

int Board::pieceAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= kGridSize || row >= kGridSize) return 0;
  for (int n = 1; n <= kPieceCount; ++n) {
    const Placement& p = m_pieces[n - 1];
    if (!p.used) continue;
    if (p.vertical) {
      if (col == p.col && row >= p.row && row < p.row + p.length) return n;
    } else if (row == p.row && col >= p.col && col < p.col + p.length) {
      return n;
    }
  }
  return 0;
}

int Board::usedCount() const {
  return static_cast<int>(std::count_if(m_pieces.begin(), m_pieces.end(),
                                        [](const Placement& p) { return p.used; }));
}

std::string Board::levelRuleError() const {
  const int used = usedCount();
  if (used < kMinUsedPieces || used > kMaxUsedPieces) {
    return "uses " + std::to_string(used) + " pieces, not 6 to 14";
  }
  const Placement& cat = m_pieces[kCaterpillar - 1];
  if (!cat.used) return "the caterpillar is missing";
  if (cat.vertical || cat.row != kExitRow) return "the caterpillar must lie horizontally in row 3";
  if (cat.col + cat.length >= kGridSize) return "the caterpillar must not touch the right wall";
  for (int n = 2; n <= kPieceCount; ++n) {
    const Placement& p = m_pieces[n - 1];
    if (p.used && !p.vertical && p.row == kExitRow) {
      return "piece " + std::to_string(n) + " lies horizontally in the caterpillar's row";
    }
  }
  return {};
}

Board::Reach Board::reach(int number) const {
  Reach r;
  if (!validNumber(number) || !m_pieces[number - 1].used) return r;
  const Placement& p = m_pieces[number - 1];
  const int dc = p.vertical ? 0 : 1;
  const int dr = p.vertical ? 1 : 0;
  auto freeCell = [this](int c, int r2) {
    return c >= 0 && r2 >= 0 && c < kGridSize && r2 < kGridSize && pieceAt(c, r2) == 0;
  };
  while (freeCell(p.col + dc * (r.back - 1), p.row + dr * (r.back - 1))) --r.back;
  while (freeCell(p.col + dc * (p.length + r.ahead), p.row + dr * (p.length + r.ahead))) ++r.ahead;
  return r;
}

bool Board::slide(int number, int cells) {
  const Reach r = reach(number);
  if (!validNumber(number) || !m_pieces[number - 1].used || cells < r.back || cells > r.ahead) {
    return false;
  }
  Placement& p = m_pieces[number - 1];
  (p.vertical ? p.row : p.col) += cells;
  return true;
}

bool Board::canEscape() const {
  const Placement& cat = m_pieces[kCaterpillar - 1];
  if (!cat.used) return false;
  return cat.col + cat.length + reach(kCaterpillar).ahead == kGridSize;
}

Point snapCentre(int piece, bool vertical, Point centre) {
  // Two-cell pieces have their centre on a cell boundary along their length.
  const bool boundaryX = pieceLength(piece) == 2 && !vertical;
  const bool boundaryY = pieceLength(piece) == 2 && vertical;
  const double offX = boundaryX ? 0 : kHalfCell;
  const double offY = boundaryY ? 0 : kHalfCell;
  return {kBoardLeft + offX + kCell * common::snapRound((centre.x - kBoardLeft - offX) / kCell),
          kBoardTop + offY + kCell * common::snapRound((centre.y - kBoardTop - offY) / kCell)};
}

Play::Play(const Board& start) : m_start(start), m_board(start) {}

void Play::restart() {
  m_board = m_start;
  m_moves = 0;
  m_dragged = 0;
  m_escaped = false;
}

bool Play::beginDrag(int piece) {
  if (m_escaped || m_dragged != 0 || !m_board.piece(piece).used) return false;
  m_dragged = piece;
  return true;
}

AxisRange Play::dragRange() const {
  if (m_dragged == 0) return {};
  const Placement& p = m_board.piece(m_dragged);
  const Board::Reach r = m_board.reach(m_dragged);
  const Point c = centreOf(p);
  const double at = p.vertical ? c.y : c.x;
  AxisRange range{at + kCell * r.back, at + kCell * r.ahead};
  if (m_dragged == kCaterpillar && m_board.canEscape()) {
    range.max = std::numeric_limits<double>::infinity();
  }
  return range;
}

bool Play::escapesAt(double centreX) const {
  return m_dragged == kCaterpillar && centreX > kEscapeX && m_board.canEscape();
}

bool Play::escape() {
  if (m_dragged != kCaterpillar || !m_board.canEscape()) return false;
  m_dragged = 0;
  m_escaped = true;
  ++m_moves;
  return true;
}

Point Play::endDrag(Point centre) {
  if (m_dragged == 0) return {};
  const int n = m_dragged;
  m_dragged = 0;
  const Placement start = m_board.piece(n);
  const Board::Reach r = m_board.reach(n);
  // The released centre is kept within the cells the piece can reach, so the
  // snapped cell is always free; the off-axis coordinate never changes the line.
  const Point c = centreOf(start);
  double along = start.vertical ? centre.y : centre.x;
  const double at = start.vertical ? c.y : c.x;
  along = std::clamp(along, at + kCell * r.back, at + kCell * r.ahead);
  const Point snapped = snapCentre(n, start.vertical, start.vertical ? Point{c.x, along} : Point{along, c.y});
  const int cells = static_cast<int>(std::lround(((start.vertical ? snapped.y : snapped.x) - at) / kCell));
  if (cells != 0 && m_board.slide(n, cells)) ++m_moves;
  return centreOf(m_board.piece(n));
}

int starsFor(int moves, int record) {
  if (moves <= record) return 3;
  if (moves <= record + 2) return 2;
  if (moves <= record + 4) return 1;
  return 0;
}

int tablaRushSlot(int pack, int level) { return level + 100 * pack; }

}  // namespace games::rush
