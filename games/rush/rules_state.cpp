#include "games/rush/rules_state.h"

namespace games::rush {
namespace {

uint64_t cellBit(int col, int row) { return uint64_t{1} << (row * kGridSize + col); }

}  // namespace

StateCodec::StateCodec(const Board& board) : m_layout(board) {
  for (int n = 1; n <= kPieceCount; ++n) {
    const Placement& p = board.piece(n);
    if (!p.used) continue;
    Line& line = m_lines[m_count];
    line.number = n;
    line.shift = 3 * m_count;
    line.last = kGridSize - p.length;
    for (int pos = 0; pos <= line.last; ++pos) {
      uint64_t mask = 0;
      for (int k = 0; k < p.length; ++k) {
        mask |= p.vertical ? cellBit(p.col, pos + k) : cellBit(pos + k, p.row);
      }
      line.mask[pos] = mask;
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
