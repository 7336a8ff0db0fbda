#include "games/rush/rules_state.h"

#include <algorithm>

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

namespace {
constexpr int kMinTableBits = 12;
}  // namespace

StateSet::StateSet() { resize(kMinTableBits); }

void StateSet::clear() {
  int bits = kMinTableBits;
  while ((size_t{1} << bits) < 2 * m_size + 2) ++bits;
  if (bits + 1 < 64 - m_shift) {
    m_size = 0;
    resize(bits + 1);
    return;
  }
  std::fill(m_keys.begin(), m_keys.end(), kEmpty);
  m_size = 0;
}

void StateSet::resize(int bits) {
  std::vector<uint64_t> old;
  if (m_size != 0) {
    for (uint64_t k : m_keys) {
      if (k != kEmpty) old.push_back(k);
    }
  }
  m_keys.assign(size_t{1} << bits, kEmpty);
  m_mask = m_keys.size() - 1;
  m_shift = 64 - bits;
  for (uint64_t k : old) {
    size_t slot = slotOf(k);
    while (m_keys[slot] != kEmpty) slot = (slot + 1) & m_mask;
    m_keys[slot] = k;
  }
}

StateTable::StateTable() { resize(kMinTableBits); }

void StateTable::clear() {
  int bits = kMinTableBits;
  while ((size_t{1} << bits) < 2 * m_used.size()) ++bits;
  if (bits + 2 < 64 - m_shift) {
    m_used.clear();
    resize(bits);
    return;
  }
  for (uint32_t slot : m_used) m_slots[slot].key = kEmpty;
  m_used.clear();
}

bool StateTable::insert(uint64_t state, uint32_t value) {
  const size_t before = m_used.size();
  findOrInsert(state, value);
  return m_used.size() != before;
}

uint32_t StateTable::findOrInsert(uint64_t state, uint32_t value) {
  if ((m_used.size() + 1) * 2 > m_slots.size()) resize(64 - m_shift + 1);
  const size_t slot = probe(state);
  Slot& s = m_slots[slot];
  if (s.key == state) return s.value;
  s = {state, value};
  m_used.push_back(static_cast<uint32_t>(slot));
  return value;
}

const uint32_t* StateTable::find(uint64_t state) const {
  const size_t slot = probe(state);
  return m_slots[slot].key == state ? &m_slots[slot].value : nullptr;
}

void StateTable::resize(int bits) {
  std::vector<Slot> old;
  old.reserve(m_used.size());
  for (uint32_t slot : m_used) old.push_back(m_slots[slot]);
  m_slots.assign(size_t{1} << bits, Slot{});
  m_mask = m_slots.size() - 1;
  m_shift = 64 - bits;
  m_used.clear();
  for (const Slot& s : old) {
    const size_t slot = probe(s.key);
    m_slots[slot] = s;
    m_used.push_back(static_cast<uint32_t>(slot));
  }
}

}  // namespace games::rush
