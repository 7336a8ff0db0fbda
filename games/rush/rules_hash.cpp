#include "games/rush/rules_hash.h"

#include <algorithm>

namespace games::rush {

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
