#include "common/parental_gate.h"

#include <gtest/gtest.h>

#include <set>

#include "common/rng.h"

TEST(ParentalGate, OneRightAnswerAmongThreeDistinctChoices) {
  common::Rng rng(3);
  for (int i = 0; i < 2000; ++i) {
    const auto q = common::makeGateQuestion(rng.next(), rng.next(), rng.next());
    EXPECT_GE(q.answer(), 7);
    EXPECT_LE(q.answer(), 18);
    std::set<int> distinct(std::begin(q.choices), std::end(q.choices));
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(std::count(std::begin(q.choices), std::end(q.choices), q.answer()), 1);
    for (int c : q.choices) EXPECT_GT(c, 0);
  }
}
