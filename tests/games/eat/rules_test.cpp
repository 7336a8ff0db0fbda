#include "games/eat/rules.h"

#include <gtest/gtest.h>

#include <cmath>

using games::eat::onAnimal;

// The circle's centre is (568, 144); only a squared distance below 128 x 128 counts.
TEST(EatRules, OnTheAnimalIsAStrictDistanceOf128) {
  struct Case { double x, y; bool on; };
  const double cx = 568, cy = 144;
  const Case cases[] = {
      {568, 144, true},               // dead centre
      {568 + 127, 144, true},         // 127 to the right
      {568 + 128, 144, false},        // 128: springs back
      {568, 144 + 127.9, true},
      {568, 144 - 128, false},
      {568 - 90, 144 + 90, true},     // 127.3 on the diagonal
      {568 - 91, 144 + 91, false},    // 128.7
      {568 + 127.99, 144, true},
      {568, 469.3, false},            // still at home on the table
  };
  for (const auto& c : cases)
    EXPECT_EQ(onAnimal(c.x, c.y, cx, cy), c.on) << c.x << ", " << c.y << " (distance "
                                                << std::hypot(c.x - cx, c.y - cy) << ")";
}

TEST(EatRules, FollowsTheCircleWherever) {
  EXPECT_TRUE(onAnimal(10 + 100, 20, 10, 20));
  EXPECT_FALSE(onAnimal(568 + 100, 144, 10, 20));
}
