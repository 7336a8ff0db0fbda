#include "games/rush/rules_solver.h"

namespace games::rush {

template <bool kKeepParents>
long Solver::search(const StateCodec& codec, uint64_t start) {
  m_set.clear();
  m_queue.clear();
  m_parents.clear();
  m_foundDepth = 0;
  m_set.insert(start);
  m_queue.push_back(start);
  if (kKeepParents) m_parents.push_back(0);
  if (codec.canEscape(start)) return 0;
  size_t layerEnd = 1;
  int depth = 0;  // of the state being expanded
  StateCodec::Successor next[StateCodec::kMaxSuccessors];
  for (size_t head = 0; head < m_queue.size(); ++head) {
    if (head == layerEnd) {
      layerEnd = m_queue.size();
      ++depth;
    }
    const int count = codec.successors(m_queue[head], next);
    for (int k = 0; k < count; ++k) {
      if (!m_set.insert(next[k].state)) continue;
      m_queue.push_back(next[k].state);
      if (kKeepParents) m_parents.push_back(static_cast<uint32_t>(head));
      // States come in order of distance, so the first free way out is the nearest.
      if ((next[k].occupancy & codec.exitPath(codec.position(next[k].state, 0))) == 0) {
        m_foundDepth = depth + 1;
        return static_cast<long>(m_queue.size() - 1);
      }
    }
  }
  return -1;
}

std::optional<Solution> Solver::solve(const Board& start) {
  if (!start.piece(kCaterpillar).used) return std::nullopt;
  const StateCodec codec(start);
  const long found = search<true>(codec, codec.encode(start));
  if (found < 0) return std::nullopt;
  Solution solution;
  for (size_t i = static_cast<size_t>(found); i != 0; i = m_parents[i]) {
    const uint64_t from = m_queue[m_parents[i]];
    const uint64_t to = m_queue[i];
    for (int k = 0; k < codec.pieceCount(); ++k) {
      const int delta = codec.position(to, k) - codec.position(from, k);
      if (delta != 0) solution.path.insert(solution.path.begin(), {codec.pieceNumber(k), delta, false});
    }
  }
  const int cat = codec.position(m_queue[static_cast<size_t>(found)], 0);
  solution.path.push_back({kCaterpillar, kGridSize - cat, true});
  solution.moves = static_cast<int>(solution.path.size());
  return solution;
}

std::optional<int> Solver::leastMoves(const Board& start) {
  if (!start.piece(kCaterpillar).used) return std::nullopt;
  const StateCodec codec(start);
  if (search<false>(codec, codec.encode(start)) < 0) return std::nullopt;
  return m_foundDepth + 1;
}

std::optional<int> leastMoves(const Board& start) {
  Solver solver;
  return solver.leastMoves(start);
}

}  // namespace games::rush
