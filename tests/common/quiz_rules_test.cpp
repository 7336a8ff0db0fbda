#include "common/quiz/quiz_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/shuffle.h"

using common::quiz::chooseFour;
using common::quiz::makeQuestion;
using common::quiz::Row;
using common::quiz::Table;

namespace {

Row numberedRow(int n) {
  Row r;
  for (int i = 1; i <= n; ++i) r.push_back("e" + std::to_string(i));
  return r;
}

}  // namespace

TEST(QuizChoice, RightAnswerOnceAndNeverTheLastEntryForRowsOfSixOrMore) {
  for (int n : {6, 7, 11, 20, 34, 43}) {
    std::set<int> seenPositions;
    std::set<int> seenRightPlaces;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
      common::Rng rng(seed);
      const auto pos = chooseFour(n, rng);
      EXPECT_EQ(std::count(pos.begin(), pos.end(), 2), 1) << "n " << n << " seed " << seed;
      std::set<int> distinct(pos.begin(), pos.end());
      EXPECT_EQ(distinct.size(), 4u) << "a row position is offered twice";
      for (int p : pos) {
        EXPECT_GE(p, 2);
        EXPECT_LE(p, n - 1) << "the last entry of a row of " << n << " was offered";
        seenPositions.insert(p);
      }
      seenRightPlaces.insert(int(std::find(pos.begin(), pos.end(), 2) - pos.begin()));
    }
    // Every wrong entry 3..n-1 turns up, and the right one stands in every place.
    EXPECT_EQ(int(seenPositions.size()), n - 2) << "n " << n;
    EXPECT_EQ(seenRightPlaces.size(), 4u) << "n " << n;
  }
}

TEST(QuizChoice, RowOfFiveShowsAllFourOtherEntries) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    common::Rng rng(seed);
    auto pos = chooseFour(5, rng);
    std::sort(pos.begin(), pos.end());
    EXPECT_EQ(pos, (std::array<int, 4>{2, 3, 4, 5}));
  }
}

// The two stages, enumerated over every draw for a row of six: stage one swaps
// list places 2..4 with uniform picks of 2..4 (27 cases), stage two swaps
// places 1..4 with picks of 1..4 (256 cases). The generator's frequencies
// must match that exact distribution.
TEST(QuizChoice, FrequenciesFollowTheTwoStageRule) {
  const int n = 6;
  std::map<std::array<int, 4>, int> exact;
  int total = 0;
  for (int a = 2; a <= 4; ++a)
    for (int b = 2; b <= 4; ++b)
      for (int c = 2; c <= 4; ++c)
        for (int s = 0; s < 256; ++s) {
          std::array<int, 5> L{2, 3, 4, 5, 6};
          const int first[3] = {a, b, c};
          for (int p = 2; p <= 4; ++p) std::swap(L[size_t(p - 1)], L[size_t(first[p - 2] - 1)]);
          for (int p = 1; p <= 4; ++p) std::swap(L[size_t(p - 1)], L[size_t(((s >> (2 * (p - 1))) & 3))]);
          ++exact[{L[0], L[1], L[2], L[3]}];
          ++total;
        }
  common::Rng rng(99);
  std::map<std::array<int, 4>, int> seen;
  const int runs = 200000;
  for (int i = 0; i < runs; ++i) ++seen[chooseFour(n, rng)];
  ASSERT_EQ(seen.size(), exact.size());
  for (const auto& [pos, count] : exact) {
    const double expected = double(count) / total;
    const double got = double(seen[pos]) / runs;
    EXPECT_NEAR(got, expected, 0.0035) << pos[0] << pos[1] << pos[2] << pos[3];
  }
}

TEST(QuizChoice, ARepeatedWrongNameCanBeShownTwice) {
  const Table table = {{"farm", "hen", "bear", "lion", "bear", "whale", "cat"}};
  bool twice = false;
  for (uint64_t seed = 1; seed <= 500 && !twice; ++seed) {
    common::Rng rng(seed);
    const auto q = makeQuestion(table, 1, rng);
    twice = std::count(q.items.begin(), q.items.end(), "bear") == 2;
  }
  EXPECT_TRUE(twice);
}

TEST(QuizQuestion, ItemsAndTheRightFlagFollowTheRow) {
  const Table table = {numberedRow(9), {"cat", "fish", "bone", "hay", "corn", "last"}};
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    common::Rng rng(seed);
    const auto q = makeQuestion(table, 2, rng);
    EXPECT_EQ(q.row, 2);
    EXPECT_EQ(q.subject, "cat");
    ASSERT_GE(q.rightIndex, 1);
    ASSERT_LE(q.rightIndex, 4);
    EXPECT_EQ(q.items[size_t(q.rightIndex - 1)], "fish");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(q.right[size_t(i)], i + 1 == q.rightIndex);
      EXPECT_NE(q.items[size_t(i)], "last");
      EXPECT_NE(q.items[size_t(i)], "cat");
    }
  }
}

TEST(QuizDeck, IsAPermutationMixedByTheSeed) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    common::Rng rng(seed);
    auto deck = common::quiz::makeDeck(12, rng);
    orders.insert(deck);
    std::sort(deck.begin(), deck.end());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(deck[size_t(i)], i + 1);
  }
  EXPECT_GT(orders.size(), 15u);
}

TEST(QuizDeck, IsTheSharedMixOfOneToR) {
  // The deck is the shared shuffle applied to 1..R, draw for draw.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    common::Rng a(seed), b(seed);
    const auto deck = common::quiz::makeDeck(7, a);
    std::vector<int> expected{1, 2, 3, 4, 5, 6, 7};
    common::shuffle(expected, b);
    EXPECT_EQ(deck, expected) << "seed " << seed;
    EXPECT_EQ(a.next(), b.next()) << "seed " << seed;
  }
}

TEST(QuizRound, WalksTheDeckOnceAndKnowsTheLastQuestion) {
  Table table;
  for (int i = 0; i < 5; ++i) {
    Row r = numberedRow(7);
    r[0] = "s" + std::to_string(i + 1);
    table.push_back(r);
  }
  common::Rng rng(3);
  common::quiz::Round round(table, rng);
  EXPECT_EQ(round.k(), 0);
  std::set<int> rows;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_FALSE(round.onLast());
    const auto q = round.next(rng);
    EXPECT_EQ(round.k(), k);
    EXPECT_EQ(q.row, round.deck()[size_t(k - 1)]);
    EXPECT_EQ(q.subject, "s" + std::to_string(q.row));
    rows.insert(q.row);
  }
  EXPECT_TRUE(round.onLast());
  EXPECT_EQ(rows.size(), 5u);
}

TEST(QuizTable, CheckNamesTheFault) {
  struct Case { Table table; std::string fault; };
  const std::vector<Case> cases = {
      {{}, "the table has no rows"},
      {{numberedRow(5), numberedRow(4)}, "row 2 has 4 entries, fewer than 5"},
      {{{"a", "b", "", "d", "e"}}, "row 1 entry 3 is empty"},
      {{numberedRow(5), numberedRow(43)}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(common::quiz::checkTable(c.table), c.fault);
}
