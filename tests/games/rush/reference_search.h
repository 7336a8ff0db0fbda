// A plain breadth-first search over whole Board values, written apart from the
// packed solver so that the two can check each other.
#pragma once
#include <map>
#include <optional>
#include <queue>
#include <vector>

#include "games/rush/rules.h"

namespace rush_test {

/// Positions of the used pieces along their lines: the part of a board that moves.
inline std::vector<int> positionsOf(const games::rush::Board& b) {
  std::vector<int> pos;
  for (int n = 1; n <= games::rush::kPieceCount; ++n) {
    const auto& p = b.piece(n);
    pos.push_back(p.used ? (p.vertical ? p.row : p.col) : -1);
  }
  return pos;
}

/// Least moves to free the caterpillar, the final slide out counted; nullopt if never.
inline std::optional<int> referenceLeastMoves(const games::rush::Board& start) {
  std::map<std::vector<int>, int> dist;
  std::queue<games::rush::Board> open;
  dist[positionsOf(start)] = 0;
  open.push(start);
  while (!open.empty()) {
    const games::rush::Board b = open.front();
    open.pop();
    const int d = dist[positionsOf(b)];
    if (b.canEscape()) return d + 1;
    for (int n = 1; n <= games::rush::kPieceCount; ++n) {
      if (!b.piece(n).used) continue;
      const auto reach = b.reach(n);
      for (int cells = reach.back; cells <= reach.ahead; ++cells) {
        if (cells == 0) continue;
        games::rush::Board next = b;
        next.slide(n, cells);
        if (dist.emplace(positionsOf(next), d + 1).second) open.push(next);
      }
    }
  }
  return std::nullopt;
}

}  // namespace rush_test
