#include "games/rush/rules_explore.h"

#include <algorithm>
#include <numeric>

namespace games::rush {

bool Explorer::explore(const StateCodec& codec, uint64_t start, Component& out, size_t limit) {
  out.states.clear();
  out.moves.clear();
  out.maxMoves = 0;
  m_table.clear();
  m_edges.clear();
  m_first.clear();
  m_table.insert(start, 0);
  out.states.push_back(start);
  StateCodec::Successor next[StateCodec::kMaxSuccessors];
  for (size_t head = 0; head < out.states.size(); ++head) {
    m_first.push_back(static_cast<uint32_t>(m_edges.size()));
    const int count = codec.successors(out.states[head], next);
    for (int k = 0; k < count; ++k) {
      const auto fresh = static_cast<uint32_t>(out.states.size());
      const uint32_t index = m_table.findOrInsert(next[k].state, fresh);
      if (index == fresh) out.states.push_back(next[k].state);
      m_edges.push_back(index);
    }
    if (out.states.size() > limit) return false;
  }
  m_first.push_back(static_cast<uint32_t>(m_edges.size()));
  // Second sweep over the edges just listed, outwards from every state with a
  // free way out (1 move).
  out.moves.assign(out.states.size(), 0);
  m_queue.clear();
  for (size_t i = 0; i < out.states.size(); ++i) {
    if (codec.canEscape(out.states[i])) {
      out.moves[i] = 1;
      m_queue.push_back(static_cast<uint32_t>(i));
    }
  }
  for (size_t head = 0; head < m_queue.size(); ++head) {
    const uint32_t at = m_queue[head];
    const int next = out.moves[at] + 1;
    for (uint32_t e = m_first[at]; e < m_first[at + 1]; ++e) {
      const uint32_t index = m_edges[e];
      if (out.moves[index] == 0) {
        out.moves[index] = next;
        m_queue.push_back(index);
      }
    }
  }
  if (!out.moves.empty()) out.maxMoves = *std::max_element(out.moves.begin(), out.moves.end());
  return true;
}

std::string componentKey(const StateCodec& codec, const Component& component) {
  // Pieces on the same line never pass each other, so ordering the pieces by
  // (direction, line, position) in any one state gives the same order in all
  // states: the states re-packed in that order no longer depend on numbering.
  const int n = codec.pieceCount();
  const Board first = codec.decode(component.states.front());
  struct Entry {
    bool cat, vertical;
    int line, pos, length, index;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < n; ++i) {
    const Placement& p = first.piece(codec.pieceNumber(i));
    entries.push_back({codec.pieceNumber(i) == kCaterpillar, p.vertical, p.vertical ? p.col : p.row,
                       p.vertical ? p.row : p.col, p.length, i});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.cat != b.cat) return a.cat;
    if (a.vertical != b.vertical) return b.vertical;
    if (a.line != b.line) return a.line < b.line;
    return a.pos < b.pos;
  });
  std::string key;
  for (const Entry& e : entries) {
    key += static_cast<char>('a' + (e.vertical ? 16 : 0) + (e.length == 3 ? 8 : 0) + e.line);
  }
  uint64_t least = ~uint64_t{0};
  for (uint64_t state : component.states) {
    uint64_t packed = 0;
    for (int k = 0; k < n; ++k) {
      packed |= static_cast<uint64_t>(codec.position(state, entries[k].index)) << (3 * k);
    }
    least = std::min(least, packed);
  }
  key += ':' + std::to_string(least);
  return key;
}

}  // namespace games::rush
