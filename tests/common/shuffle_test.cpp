#include "common/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

TEST(Shuffle, KeepsTheEntries) {
  common::Rng rng(7);
  std::vector<int> v(40);
  for (int i = 0; i < 40; ++i) v[size_t(i)] = i;
  common::shuffle(v, rng);
  std::vector<int> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(sorted[size_t(i)], i);
}

TEST(Shuffle, EmptyAndSingle) {
  common::Rng rng(1);
  std::vector<int> none;
  common::shuffle(none, rng);
  EXPECT_TRUE(none.empty());
  std::vector<int> one{5};
  common::shuffle(one, rng);
  EXPECT_EQ(one, std::vector<int>{5});
}

// The mix the games are tuned for is not uniform: of the six orders of three
// entries, three come up 5 times in 27 and three 4 times in 27.
TEST(Shuffle, OrdersOfThreeComeUpAtTheirOwnRates) {
  const std::map<std::vector<int>, int> inTwentySeven = {{{1, 2, 3}, 4}, {{1, 3, 2}, 5}, {{2, 1, 3}, 5},
                                                        {{2, 3, 1}, 5}, {{3, 1, 2}, 4}, {{3, 2, 1}, 4}};
  common::Rng rng(12345);
  std::map<std::vector<int>, int> seen;
  const int runs = 270000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int> v{1, 2, 3};
    common::shuffle(v, rng);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, n] : inTwentySeven) {
    const double expected = runs * n / 27.0;
    EXPECT_NEAR(seen[order], expected, expected * 0.02) << order[0] << order[1] << order[2];
  }
}

TEST(Shuffle, TheSameSeedGivesTheSameMixAndEveryOrderIsReached) {
  std::vector<int> base(8);
  for (int i = 0; i < 8; ++i) base[size_t(i)] = i + 1;
  std::set<std::vector<int>> mixes;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    common::Rng a(seed), b(seed);
    std::vector<int> x = base, y = base;
    common::shuffle(x, a);
    common::shuffle(y, b);
    EXPECT_EQ(x, y) << "seed " << seed;
    EXPECT_EQ(a.next(), b.next()) << "seed " << seed;  // and leaves the generator alike
    mixes.insert(x);
  }
  EXPECT_GT(mixes.size(), 45u);
  // All 24 orders of four entries come up.
  common::Rng rng(9);
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 5000; ++i) {
    std::vector<int> v{1, 2, 3, 4};
    common::shuffle(v, rng);
    orders.insert(v);
  }
  EXPECT_EQ(orders.size(), 24u);
}
