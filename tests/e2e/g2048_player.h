// A small 2048 player for the end-to-end tests: the plain slide-and-merge of
// a move, and the best move by one move, every possible new tile and the best
// reply. It wins a seeded game in well under a thousand moves.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace e2e::g2048 {

using Grid = std::array<std::array<int, 4>, 4>;

// The plain slide-and-merge of one move (the player waits for slides to end).
inline std::optional<Grid> slid(const Grid& g, int dir) {  // 0 left, 1 right, 2 up, 3 down
  Grid out{};
  for (int line = 0; line < 4; ++line) {
    std::array<std::pair<int, int>, 4> cells;
    for (int k = 0; k < 4; ++k) {
      const int j = dir == 1 || dir == 3 ? 3 - k : k;
      cells[size_t(k)] = dir < 2 ? std::pair{line, j} : std::pair{j, line};
    }
    std::vector<int> v;
    for (auto [r, c] : cells)
      if (g[size_t(r)][size_t(c)]) v.push_back(g[size_t(r)][size_t(c)]);
    std::vector<int> merged;
    for (size_t i = 0; i < v.size(); ++i) {
      if (i + 1 < v.size() && v[i] == v[i + 1]) {
        merged.push_back(2 * v[i]);
        ++i;
      } else {
        merged.push_back(v[i]);
      }
    }
    for (size_t k = 0; k < merged.size(); ++k) out[size_t(cells[k].first)][size_t(cells[k].second)] = merged[k];
  }
  if (out == g) return std::nullopt;
  return out;
}

inline double worth(const Grid& g) {
  // Big tiles snaking from the bottom-left corner, and room to move.
  static const int order[4][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {8, 9, 10, 11}, {15, 14, 13, 12}};
  double s = 0;
  int empty = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      s += g[size_t(r)][size_t(c)] * std::pow(4.0, order[r][c]);
      empty += g[size_t(r)][size_t(c)] == 0;
    }
  return s + empty * std::pow(4.0, 9);
}

// Best move by one move, every possible new tile, and the best reply.
inline int choose(const Grid& g) {
  int best = -1;
  double bestWorth = -1;
  for (int d : {3, 0, 1, 2}) {
    const auto after = slid(g, d);
    if (!after) continue;
    double total = 0;
    int cells = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        if ((*after)[size_t(r)][size_t(c)]) continue;
        ++cells;
        for (auto [v, p] : {std::pair{2, 0.8}, std::pair{4, 0.2}}) {
          Grid t = *after;
          t[size_t(r)][size_t(c)] = v;
          double reply = worth(t) * 0.1;
          for (int d2 = 0; d2 < 4; ++d2)
            if (const auto a2 = slid(t, d2)) reply = std::max(reply, worth(*a2));
          total += p * reply;
        }
      }
    const double w = cells ? total / cells : worth(*after);
    if (w > bestWorth) {
      bestWorth = w;
      best = d;
    }
  }
  return best;
}

}  // namespace e2e::g2048
