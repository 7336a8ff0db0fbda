// Least-moves solver for the rush board: a breadth-first search over the board's
// states (rules_state.h). One move slides one piece any number of free cells
// along its line; the final slide that carries the caterpillar out through the
// gap counts as one move.
#pragma once
#include <optional>
#include <vector>

#include "games/rush/rules.h"
#include "games/rush/rules_hash.h"
#include "games/rush/rules_state.h"

namespace games::rush {

/// One move of a solution: a piece slid by cells (negative: left or up); the
/// escape is the caterpillar's last slide, out of the board.
struct SolverMove {
  int piece = 0;
  int cells = 0;
  bool escape = false;
  bool operator==(const SolverMove&) const = default;
};

/// A shortest solution; moves == path.size(), the escape last.
struct Solution {
  int moves = 0;
  std::vector<SolverMove> path;
};

/// Reusable solver that keeps its buffers between searches (one thread at a time).
class Solver {
public:
  /// A shortest solution from a board with its caterpillar on it; nullopt if the
  /// caterpillar can never leave.
  std::optional<Solution> solve(const Board& start);
  /// The least number of moves only.
  std::optional<int> leastMoves(const Board& start);
  /// States the last search stored.
  size_t statesSeen() const { return m_set.size(); }

private:
  // Index in m_queue of the nearest state from which the caterpillar can leave,
  // or -1; m_foundDepth is its distance from the start.
  template <bool kKeepParents>
  long search(const StateCodec& codec, uint64_t start);
  StateSet m_set;
  std::vector<uint64_t> m_queue;    // states in the order found
  std::vector<uint32_t> m_parents;  // index of the state each was reached from
  int m_foundDepth = 0;
};

/// One-off search with its own buffers: the least number of moves, or nullopt.
std::optional<int> leastMoves(const Board& start);

}  // namespace games::rush
