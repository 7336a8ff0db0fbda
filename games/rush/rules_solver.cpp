#include "games/rush/rules_solver.h"

namespace games::rush {

long Solver::search(const StateCodec& codec, uint64_t start) {
  m_table.clear();
  m_states.clear();
  m_parents.clear();
  m_depths.clear();
  m_table.insert(start, 0);
  m_states.push_back(start);
  m_parents.push_back(0);
  m_depths.push_back(0);
  if (codec.canEscape(start)) return 0;
  long found = -1;
  for (size_t head = 0; head < m_states.size() && found < 0; ++head) {
    const uint64_t state = m_states[head];
    const uint8_t depth = static_cast<uint8_t>(m_depths[head] + 1);
    codec.forEachMove(state, [&](uint64_t next, int, int) {
      if (found >= 0 || !m_table.insert(next, 0)) return;
      m_states.push_back(next);
      m_parents.push_back(static_cast<uint32_t>(head));
      m_depths.push_back(depth);
      // States are found in order of distance, so the first free way out is nearest.
      if (codec.canEscape(next)) found = static_cast<long>(m_states.size() - 1);
    });
  }
  return found;
}

std::optional<Solution> Solver::solve(const Board& start) {
  if (!start.piece(kCaterpillar).used) return std::nullopt;
  const StateCodec codec(start);
  const long found = search(codec, codec.encode(start));
  if (found < 0) return std::nullopt;
  Solution solution;
  for (size_t i = static_cast<size_t>(found); i != 0; i = m_parents[i]) {
    const uint64_t from = m_states[m_parents[i]];
    const uint64_t to = m_states[i];
    for (int k = 0; k < codec.pieceCount(); ++k) {
      const int delta = codec.position(to, k) - codec.position(from, k);
      if (delta != 0) solution.path.insert(solution.path.begin(), {codec.pieceNumber(k), delta, false});
    }
  }
  const int cat = codec.position(m_states[static_cast<size_t>(found)], 0);
  solution.path.push_back({kCaterpillar, kGridSize - cat, true});
  solution.moves = static_cast<int>(solution.path.size());
  return solution;
}

std::optional<int> Solver::leastMoves(const Board& start) {
  if (!start.piece(kCaterpillar).used) return std::nullopt;
  const StateCodec codec(start);
  const long found = search(codec, codec.encode(start));
  if (found < 0) return std::nullopt;
  return m_depths[static_cast<size_t>(found)] + 1;
}

std::optional<int> leastMoves(const Board& start) {
  Solver solver;
  return solver.leastMoves(start);
}

}  // namespace games::rush
