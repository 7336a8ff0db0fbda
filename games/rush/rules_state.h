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
#include <vector>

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
  /// Whether the caterpillar's way to the gap is clear: one slide frees it.
  bool canEscape(uint64_t state) const {
    return (occupancy(state) & m_exitPath[position(state, 0)]) == 0;
  }
  /// Calls f(next, index, cells) for each state one move away: piece index slid by
  /// cells (negative: left or up). Allocates nothing.
  template <class F>
  void forEachMove(uint64_t state, F&& f) const {
    const uint64_t occ = occupancy(state);
    for (int i = 0; i < m_count; ++i) {
      const Line& line = m_lines[i];
      const int p = position(state, i);
      const uint64_t others = occ & ~line.mask[p];
      const uint64_t base = state & ~(uint64_t{7} << line.shift);
      for (int q = p - 1; q >= 0 && (line.mask[q] & others) == 0; --q) {
        f(base | (static_cast<uint64_t>(q) << line.shift), i, q - p);
      }
      for (int q = p + 1; q <= line.last && (line.mask[q] & others) == 0; ++q) {
        f(base | (static_cast<uint64_t>(q) << line.shift), i, q - p);
      }
    }
  }

private:
  struct Line {
    int number = 0;
    int shift = 0;
    int last = 0;  // last position along the line
    std::array<uint64_t, kGridSize> mask{};
  };
  Board m_layout;
  int m_count = 0;
  std::array<Line, kPieceCount> m_lines{};
  std::array<uint64_t, kGridSize> m_exitPath{};  // cells right of the caterpillar, per position
};

/// Open-addressing map from state to a 32-bit value; keeps its memory between uses.
class StateTable {
public:
  StateTable();
  /// Empties the table in time proportional to the entries it held; a table grown
  /// far beyond that shrinks, so that small searches stay in the cache.
  void clear();
  /// Adds a state with a value unless present; returns whether it was added.
  bool insert(uint64_t state, uint32_t value);
  /// The value stored for a state, after adding it with `value` if it was absent.
  uint32_t findOrInsert(uint64_t state, uint32_t value);
  /// The value stored for a state, or nullptr.
  const uint32_t* find(uint64_t state) const;
  size_t size() const { return m_used.size(); }

private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};  // states use 48 bits at most
  struct Slot {
    uint64_t key = kEmpty;
    uint32_t value = 0;
  };
  size_t slotOf(uint64_t state) const {
    return static_cast<size_t>((state * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  // The slot holding state, or the empty slot where it belongs.
  size_t probe(uint64_t state) const {
    size_t slot = slotOf(state);
    while (m_slots[slot].key != kEmpty && m_slots[slot].key != state) slot = (slot + 1) & m_mask;
    return slot;
  }
  void resize(int bits);
  std::vector<Slot> m_slots;
  std::vector<uint32_t> m_used;  // occupied slots, for a quick clear
  int m_shift = 0;
  size_t m_mask = 0;
};

}  // namespace games::rush
