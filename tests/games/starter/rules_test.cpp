// The template's round: each star counts once, the last one ends the round.
#include <gtest/gtest.h>

#include "games/starter/rules.h"

namespace {

using games::starter::Outcome;
using games::starter::Round;

TEST(StarterRules, EachStarCountsOnceAndTheLastEndsTheRound) {
  Round r(3);
  const struct {
    int star;
    Outcome outcome;
    int left;
  } taps[] = {{2, Outcome::Counted, 2},       {2, Outcome::AlreadyTapped, 2}, {0, Outcome::AlreadyTapped, 2},
              {4, Outcome::AlreadyTapped, 2}, {1, Outcome::Counted, 1},       {3, Outcome::RoundDone, 0}};
  for (const auto& t : taps) {
    EXPECT_EQ(r.tap(t.star), t.outcome) << "star " << t.star;
    EXPECT_EQ(r.left(), t.left) << "after star " << t.star;
  }
}

}  // namespace
