#include "tools/rushgen/generator.h"

#include <optional>
#include <set>

#include "games/rush/rules_explore.h"
#include "games/rush/rules_state.h"

namespace rushgen {

using namespace games::rush;

namespace {

// A random placement for a piece, never lying in the caterpillar's row.
Placement randomPlacement(common::Rng& rng, int number) {
  const int length = pieceLength(number);
  Placement p;
  p.vertical = rng.range(0, 1) == 1;
  p.length = length;
  if (p.vertical) {
    p.col = static_cast<int>(rng.range(0, kGridSize - 1));
    p.row = static_cast<int>(rng.range(0, kGridSize - length));
  } else {
    p.row = static_cast<int>(rng.range(0, kGridSize - 2));
    if (p.row >= kExitRow) ++p.row;
    p.col = static_cast<int>(rng.range(0, kGridSize - length));
  }
  return p;
}

// A piece other than the caterpillar drawn among those on the board (used) or
// off it; 0 when there is none.
int randomPiece(common::Rng& rng, const Board& board, bool used) {
  int pick[kPieceCount];
  int count = 0;
  for (int n = 2; n <= kPieceCount; ++n) {
    if (board.piece(n).used == used) pick[count++] = n;
  }
  return count == 0 ? 0 : pick[rng.range(0, count - 1)];
}
int randomUnused(common::Rng& rng, const Board& board) { return randomPiece(rng, board, false); }
int randomUsed(common::Rng& rng, const Board& board) { return randomPiece(rng, board, true); }

bool addRandomPiece(common::Rng& rng, Board& board, int number) {
  for (int attempt = 0; attempt < 60; ++attempt) {
    if (board.place(number, randomPlacement(rng, number))) return true;
  }
  return false;
}

// One small change of a board: a piece taken away, added or put elsewhere.
Board mutate(common::Rng& rng, Board board) {
  const int used = board.usedCount();
  switch (rng.range(0, 2)) {
    case 0:
      if (used > kMinUsedPieces) {
        board.remove(randomUsed(rng, board));
        break;
      }
      [[fallthrough]];
    case 1:
      if (used < kMaxUsedPieces) {
        const int n = randomUnused(rng, board);
        if (n != 0) addRandomPiece(rng, board, n);
        break;
      }
      [[fallthrough]];
    default: {
      const int n = randomUsed(rng, board);
      if (n == 0) break;
      const Placement old = board.piece(n);
      board.remove(n);
      if (!addRandomPiece(rng, board, n)) board.place(n, old);
    }
  }
  return board;
}

// Explores a board's component; fills the candidate when it is solvable.
class Evaluator {
public:
  bool evaluate(const Board& board, common::Rng& rng, Candidate& out, uint64_t& hardest) {
    if (!board.levelRuleError().empty()) return false;
    const StateCodec codec(board);
    if (!m_explorer.explore(codec, codec.encode(board), m_component)) return false;
    if (m_component.maxMoves < 2) return false;
    out.layout = board;
    out.pieces = board.usedCount();
    out.maxMoves = m_component.maxMoves;
    out.states = m_component.states.size();
    // One state per move count, each drawn uniformly among the states needing it.
    std::vector<uint32_t> seen(static_cast<size_t>(out.maxMoves) + 1, 0);
    out.startAt.assign(seen.size(), kNoState);
    for (size_t i = 0; i < m_component.states.size(); ++i) {
      const int d = m_component.moves[i];
      if (d == 0) continue;
      if (rng.range(0, seen[d]) == 0) out.startAt[d] = m_component.states[i];
      ++seen[d];
    }
    hardest = out.startAt[out.maxMoves];
    m_codec = codec;
    return true;
  }
  std::string key() const { return componentKey(*m_codec, m_component); }
  Board decode(uint64_t state) const { return m_codec->decode(state); }

private:
  Explorer m_explorer;
  Component m_component;
  std::optional<StateCodec> m_codec;
};

}  // namespace

Board randomBoard(common::Rng& rng, int pieces) {
  Board board;
  board.place(kCaterpillar, {.vertical = false, .col = static_cast<int>(rng.range(0, 3)), .row = kExitRow});
  for (int attempt = 0; attempt < 40 && board.usedCount() < pieces; ++attempt) {
    const int n = randomUnused(rng, board);
    if (n == 0) break;
    addRandomPiece(rng, board, n);
  }
  return board;
}

std::vector<Candidate> runUnit(const UnitPlan& plan) {
  common::Rng rng(plan.seed);
  Evaluator eval;
  std::vector<Candidate> kept;
  std::set<std::string> keys;
  auto keep = [&](Candidate c) {
    if (c.maxMoves < plan.keepFrom) return;
    c.key = eval.key();
    if (keys.insert(c.key).second) kept.push_back(std::move(c));
  };
  auto freshPieces = [&] { return static_cast<int>(rng.range(plan.minPieces, plan.maxPieces)); };

  if (plan.kind == UnitPlan::Kind::Sample) {
    for (int i = 0; i < plan.boards; ++i) {
      Candidate c;
      uint64_t hardest = 0;
      const Board board = randomBoard(rng, freshPieces());
      if (board.usedCount() >= plan.minPieces && eval.evaluate(board, rng, c, hardest)) keep(std::move(c));
    }
    return kept;
  }

  // Hill climbing: change the hardest state of the current component a little and
  // keep the change when the new component is at least as hard.
  Board base;
  int currentMax = -1;
  int stale = 0;
  for (int step = 0; step < plan.boards; ++step) {
    Board next;
    if (currentMax < 0 || stale > plan.patience) {
      next = randomBoard(rng, freshPieces());
      currentMax = -1;
      stale = 0;
    } else {
      next = mutate(rng, base);
    }
    const int used = next.usedCount();
    Candidate c;
    uint64_t hardest = 0;
    if (used < plan.minPieces || used > plan.maxPieces || !eval.evaluate(next, rng, c, hardest)) {
      ++stale;
      continue;
    }
    const int found = c.maxMoves;
    if (found >= currentMax) {
      stale = found > currentMax ? 0 : stale + 1;
      currentMax = found;
      base = eval.decode(hardest);
    } else {
      ++stale;
    }
    keep(std::move(c));
  }
  return kept;
}

}  // namespace rushgen
