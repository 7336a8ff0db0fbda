#include "games/habitat/rules.h"

#include <gtest/gtest.h>

using games::habitat::atHabitatHeight;

// The picture's centre line is y = 192; only |y - 192| below 128 counts.
TEST(HabitatRules, OnlyTheHeightCountsStrictlyWithin128) {
  struct Case { double y; bool on; };
  const Case cases[] = {
      {192, true}, {319, true}, {319.99, true}, {320, false}, {65, true},
      {64, false}, {64.01, true}, {522.7, false}, {0, false}, {-200, false},
  };
  for (const auto& c : cases) EXPECT_EQ(atHabitatHeight(c.y, 192), c.on) << "y " << c.y;
}
