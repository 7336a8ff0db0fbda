// Compact board states for searching the rush board.
//
// Within one level every piece keeps its direction and its line (the row of a
// lying piece, the column of a standing one), so a state is just each used
// piece's position along its line (0..4), 3 bits per piece in one 64-bit word:
// piece index i (the i-th used piece by number, the caterpillar first) at bits
// 3i..3i+2. Cells are the bits row * 6 + col of a 36-bit occupancy mask.
#pragma once
#include <array>
#include <cstdint>

#include "games/rush/rules.h"

namespace games::rush {

/// One level's fixed layout (which pieces, their axis and line); encodes and
/// decodes its states and lists the moves out of a state.
class StateCodec {
public:
  /// Takes the layout from a board whose caterpillar is on it.
  explicit StateCodec(const Board& board);

  int pieceCount() const { return m_count; }
  /// The piece number (1..16) of index i.
  int pieceNumber(int index) const { return m_lines[index].number; }
  /// A board with this codec's layout as a state.
  uint64_t encode(const Board& board) const;
  Board decode(uint64_t state) const;
  /// Position of index i along its line.
  int position(uint64_t state, int index) const {
    return static_cast<int>((state >> m_lines[index].shift) & 7);
  }
  /// Cells covered in a state.
  uint64_t occupancy(uint64_t state) const {
    uint64_t occ = 0;
    for (int i = 0; i < m_count; ++i) occ |= m_lines[i].mask[position(state, i)];
    return occ;
  }
  /// Cells right of the caterpillar at a position along its row.
  uint64_t exitPath(int catPosition) const { return m_exitPath[catPosition]; }
  /// Whether the caterpillar's way to the gap is clear: one slide frees it.
  bool canEscape(uint64_t state) const {
    return (occupancy(state) & m_exitPath[position(state, 0)]) == 0;
  }

  /// A state one move away, with the cells it covers.
  struct Successor {
    uint64_t state;
    uint64_t occupancy;
  };
  /// Room that successors() needs in its output.
  static constexpr int kMaxSuccessors = 4 * kPieceCount + 4;
  /// Writes every state one move away into out (room for kMaxSuccessors) and
  /// returns how many. The search spends its time here, so a piece's moves come
  /// from one table look-up on its line's 6 cells, and the usual one or two moves
  /// are written without a branch.
  int successors(uint64_t state, Successor* out) const {
    uint64_t occ = 0;
    uint64_t occByColumn = 0;
    uint64_t rest = state;
    for (int i = 0; i < m_count; ++i, rest >>= 3) {
      occ |= m_lines[i].mask[rest & 7];
      occByColumn |= m_lines[i].maskByColumn[rest & 7];
    }
    const uint64_t byAxis[2] = {occ, occByColumn};
    int n = 0;
    rest = state;
    for (int i = 0; i < m_count; ++i, rest >>= 3) {
      const Line& line = m_lines[i];
      const unsigned p = rest & 7;
      const unsigned cells = static_cast<unsigned>(byAxis[line.vertical] >> line.lineShift) & 63u;
      const unsigned moves = kMoves[line.movesBase + p * 64 + cells];
      const uint64_t others = occ & ~line.mask[p];
      const uint64_t base = state & line.clear;
      auto put = [&](int k) {
        const unsigned q = (moves >> (3 * k)) & 7u;
        out[n + k] = {base | line.at[q], others | line.mask[q]};
      };
      put(0);
      put(1);
      if (moves > (2u << 12) + 0xFFFu) {  // three or four moves
        put(2);
        put(3);
      }
      n += static_cast<int>(moves >> 12);
    }
    return n;
  }

private:
  struct Line {
    int number = 0;
    int shift = 0;      // of the position in a state
    int length = 2;
    int vertical = 0;   // 1 for a standing piece
    int lineShift = 0;  // 6 x the line, in the mask by rows or by columns
    int movesBase = 0;  // this length's part of kMoves
    uint64_t clear = 0; // a state with this piece's bits cleared: state & clear
    std::array<uint64_t, kGridSize> at{};            // this piece's bits at each position
    std::array<uint64_t, kGridSize> mask{};          // cells at each position, bit row * 6 + col
    std::array<uint64_t, kGridSize> maskByColumn{};  // the same, bit col * 6 + row
  };
  // For a piece of length 2 or 3 (base 0 or 512) at position p on a line whose
  // covered cells (the piece's own included) are the 6 bits c, entry
  // base + p * 64 + c lists the positions it can slide to: 3 bits each from
  // bit 0, and their count from bit 12.
  static const std::array<uint16_t, 1024> kMoves;
  Board m_layout;
  int m_count = 0;
  std::array<Line, kPieceCount> m_lines{};
  std::array<uint64_t, kGridSize> m_exitPath{};  // cells right of the caterpillar, per position
};

}  // namespace games::rush
