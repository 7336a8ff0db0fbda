#include "common/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

// The swap rule (i with a uniform position in 1..n) reaches every ordering
// but not evenly: for n = 3, of the 27 equally likely swap sequences, three
// orderings come from 5 each and three from 4 each.
TEST(Shuffle, DistributionForThreeFollowsTheSwapRule) {
  std::map<std::vector<int>, int> exact;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) {
        std::vector<int> v{1, 2, 3};
        std::swap(v[0], v[size_t(a)]);
        std::swap(v[1], v[size_t(b)]);
        std::swap(v[2], v[size_t(c)]);
        ++exact[v];
      }
  ASSERT_EQ(exact.size(), 6u);
  int fives = 0;
  for (auto& [perm, n] : exact) fives += n == 5;
  EXPECT_EQ(fives, 3);

  common::Rng rng(12345);
  std::map<std::vector<int>, int> seen;
  const int runs = 270000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int> v{1, 2, 3};
    common::shuffle(v, rng);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [perm, n] : exact) {
    const double expected = runs * n / 27.0;
    EXPECT_NEAR(seen[perm], expected, expected * 0.02) << perm[0] << perm[1] << perm[2];
  }
}
