#include "games/rush/rules_state.h"

namespace games::rush {
namespace {

uint64_t cellBit(int col, int row) { return uint64_t{1} << (row * kGridSize + col); }

std::array<uint16_t, 1024> makeMoves() {
  std::array<uint16_t, 1024> table{};
  for (int length = 2; length <= 3; ++length) {
    for (int p = 0; p + length <= kGridSize; ++p) {
      const unsigned own = ((1u << length) - 1) << p;
      for (unsigned cells = 0; cells < 64; ++cells) {
        if ((cells & own) != own) continue;  // the piece always covers its own cells
        const unsigned others = cells & ~own;
        unsigned list = 0;
        unsigned count = 0;
        auto add = [&](int q) { list |= static_cast<unsigned>(q) << (3 * count++); };
        for (int q = p - 1; q >= 0 && (others >> q & 1u) == 0; --q) add(q);
        for (int q = p + 1; q + length <= kGridSize && (others >> (q + length - 1) & 1u) == 0; ++q) {
          add(q);
        }
        table[static_cast<size_t>((length == 3 ? 512 : 0) + p * 64 + static_cast<int>(cells))] =
            static_cast<uint16_t>(list | count << 12);
      }
    }
  }
  return table;
}

}  // namespace

const std::array<uint16_t, 1024> StateCodec::kMoves = makeMoves();

StateCodec::StateCodec(const Board& board) : m_layout(board) {
  for (int n = 1; n <= kPieceCount; ++n) {
    const Placement& p = board.piece(n);
    if (!p.used) continue;
    Line& line = m_lines[m_count];
    line.number = n;
    line.shift = 3 * m_count;
    line.length = p.length;
    line.vertical = p.vertical ? 1 : 0;
    line.lineShift = kGridSize * (p.vertical ? p.col : p.row);
    line.movesBase = p.length == 3 ? 512 : 0;
    line.clear = ~(uint64_t{7} << line.shift);
    for (int pos = 0; pos + p.length <= kGridSize; ++pos) {
      line.at[pos] = static_cast<uint64_t>(pos) << line.shift;
      for (int k = 0; k < p.length; ++k) {
        const int col = p.vertical ? p.col : pos + k;
        const int row = p.vertical ? pos + k : p.row;
        line.mask[pos] |= cellBit(col, row);
        line.maskByColumn[pos] |= cellBit(row, col);
      }
    }
    ++m_count;
  }
  const Placement& cat = board.piece(kCaterpillar);
  for (int pos = 0; pos + cat.length <= kGridSize; ++pos) {
    uint64_t path = 0;
    for (int c = pos + cat.length; c < kGridSize; ++c) path |= cellBit(c, cat.row);
    m_exitPath[pos] = path;
  }
}

uint64_t StateCodec::encode(const Board& board) const {
  uint64_t state = 0;
  for (int i = 0; i < m_count; ++i) {
    const Placement& p = board.piece(m_lines[i].number);
    const uint64_t pos = static_cast<uint64_t>(p.vertical ? p.row : p.col);
    state |= pos << m_lines[i].shift;
  }
  return state;
}

Board StateCodec::decode(uint64_t state) const {
  Board board = m_layout;
  // Lift every piece first, so that placing one never meets another's old cells.
  for (int i = 0; i < m_count; ++i) board.remove(m_lines[i].number);
  for (int i = 0; i < m_count; ++i) {
    Placement p = m_layout.piece(m_lines[i].number);
    (p.vertical ? p.row : p.col) = position(state, i);
    board.place(m_lines[i].number, p);
  }
  return board;
}

}  // namespace games::rush
