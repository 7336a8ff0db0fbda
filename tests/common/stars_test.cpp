#include "common/stars.h"

#include <gtest/gtest.h>

TEST(Stars, MovesAgainstPar) {
  struct Row { int moves, par, stars; };
  const Row rows[] = {{5, 5, 3}, {4, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1}, {9, 5, 1}, {10, 5, 0}, {45, 45, 3}};
  for (const Row& r : rows) EXPECT_EQ(common::starsForMoves(r.moves, r.par), r.stars) << r.moves << "/" << r.par;
}
