#include "common/rounding.h"

#include <gtest/gtest.h>

TEST(SnapRound, NearestWithExactHalfGoingDown) {
  struct Row { double in, out; };
  const Row rows[] = {{2.5, 2}, {-0.5, -1}, {1.5, 1}, {1.51, 2}, {2.49, 2}, {-1.5, -2}, {-1.49, -1},
                      {0, 0},   {3, 3},     {433.0 / 90, 5}, {(433.0 - 388) / 90, 0}, {(434.0 - 388) / 90, 1}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(common::snapRound(r.in), r.out) << r.in;
}
