// Hash containers for board states (64-bit words with at most 48 bits used):
// open addressing with linear probing, memory kept between searches.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace games::rush {

/// Open-addressing set of states, 8 bytes a slot, for the solver's visited states.
class StateSet {
public:
  StateSet();
  /// Empties the set; a set grown far beyond its last use shrinks (cache-friendly).
  void clear();
  /// Adds a state unless present; returns whether it was added.
  bool insert(uint64_t state) {
    if ((m_size + 1) * 2 > m_keys.size()) resize(64 - m_shift + 1);
    size_t slot = slotOf(state);
    while (m_keys[slot] != kEmpty) {
      if (m_keys[slot] == state) return false;
      slot = (slot + 1) & m_mask;
    }
    m_keys[slot] = state;
    ++m_size;
    return true;
  }
  size_t size() const { return m_size; }

private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  size_t slotOf(uint64_t state) const {
    return static_cast<size_t>((state * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void resize(int bits);
  std::vector<uint64_t> m_keys;
  size_t m_size = 0;
  int m_shift = 0;
  size_t m_mask = 0;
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
