#include "shell/menu_rules.h"

#include <gtest/gtest.h>

using shell::MenuGuard;

TEST(MenuGuard, StartsDisarmedAndIsArmedWhenTheMenuHasShown) {
  MenuGuard g;
  EXPECT_FALSE(g.armed());
  EXPECT_FALSE(g.logoTapped(3));  // arms, launches nothing
  EXPECT_TRUE(g.armed());
  EXPECT_TRUE(g.logoTapped(3));
  EXPECT_FALSE(g.armed());
  g.menuShown();
  EXPECT_TRUE(g.armed());
}

TEST(MenuGuard, SecondTapWithinThePendingLaunchArmsAgainAndSelectsTheLastLogo) {
  MenuGuard g;
  g.menuShown();
  EXPECT_TRUE(g.logoTapped(2));   // launch scheduled
  EXPECT_FALSE(g.logoTapped(7));  // arms again, no new launch
  EXPECT_EQ(g.selected(), 7);     // the pending launch opens game 7
  EXPECT_TRUE(g.armed());
}

TEST(MenuGuard, ScrollingClearsTheSelection) {
  MenuGuard g;
  g.menuShown();
  g.logoTapped(4);
  g.menuShown();
  g.scrolled();
  EXPECT_EQ(g.selected(), 0);
  EXPECT_FALSE(g.scrollEnded());
  EXPECT_TRUE(g.armed());
}

TEST(MenuGuard, ScrollTouchEndingWithAGameSelectedLaunches) {
  MenuGuard g;
  EXPECT_FALSE(g.logoTapped(5));  // disarmed: this tap only arms, selecting 5
  EXPECT_TRUE(g.scrollEnded());   // a still touch on the strip then launches 5
  EXPECT_FALSE(g.armed());
  EXPECT_FALSE(g.scrollEnded());  // once
}
