// Whole state sets of the rush board: every state reachable from a board, each
// with its least number of moves to free the caterpillar. Used by the level
// generator to pick starts of a wanted difficulty and by the level checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/rush/rules_hash.h"
#include "games/rush/rules_state.h"

namespace games::rush {

/// The states reachable from one start (moves are reversible, so each of them
/// reaches all the others).
struct Component {
  std::vector<uint64_t> states;  ///< in the order found, the start first
  std::vector<int> moves;        ///< least moves to free the caterpillar (the escape
                                 ///< included); 0 if it never gets out
  int maxMoves = 0;              ///< the largest entry of moves
};

/// Explores components, keeping its buffers between calls (one thread at a time).
class Explorer {
public:
  /// Fills out with the component of start; false (out left partial) if it holds
  /// more than limit states.
  bool explore(const StateCodec& codec, uint64_t start, Component& out, size_t limit = 4'000'000);

private:
  StateTable m_table;
  std::vector<uint32_t> m_queue;
  std::vector<uint32_t> m_edges;  // neighbours of every state, state after state
  std::vector<uint32_t> m_first;  // where each state's neighbours begin in m_edges
};

/// A key that two boards share exactly when one can be moved into the other, up to
/// which piece numbers the pieces carry (only directions, lines and lengths count).
std::string componentKey(const StateCodec& codec, const Component& component);

}  // namespace games::rush
