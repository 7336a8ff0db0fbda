#include "games/circus/rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "common/shuffle.h"

namespace games::circus {
namespace {

TEST(StepUnit, EachLevelFromTwoHundredDownToOneHundredTen) {
  const double want[kLevels] = {200, 150, 133.333333, 125, 120, 116.666667, 114.285714, 112.5, 111.111111, 110};
  for (int done = 0; done < kLevels; ++done) EXPECT_NEAR(stepUnitMs(done), want[done], 1e-5) << "level " << done + 1;
}

TEST(Showing, TentsOpenFifteenStepsApartInOrder) {
  struct Case {
    int levelsDone;
    double apartMs;
  };
  for (const Case c : {Case{0, 3000}, Case{9, 1650}, Case{1, 2250}}) {
    const double s = stepUnitMs(c.levelsDone);
    const ShowingSchedule sh = showingSchedule(s);
    ASSERT_EQ(sh.revealMs.size(), size_t(kTents));
    EXPECT_DOUBLE_EQ(sh.revealMs[0], 0);
    for (int t = 2; t <= kTents; ++t)
      EXPECT_NEAR(sh.revealMs[size_t(t - 1)] - sh.revealMs[size_t(t - 2)], c.apartMs, 1e-9) << "tent " << t;
    // The fifth figure grows for 5 s, stays 15 s, then all fade over 2 s.
    EXPECT_NEAR(sh.fadeStartMs, 4 * c.apartMs + 20 * s, 1e-9);
    EXPECT_NEAR(sh.firstQuestionMs, sh.fadeStartMs + 2 * s, 1e-9);
  }
}

TEST(Showing, RevealTimelineInSteps) {
  const RevealTimeline r = revealTimeline(200);
  EXPECT_DOUBLE_EQ(r.growMs, 1000);
  EXPECT_DOUBLE_EQ(r.shrinkAtMs, 2000);
  EXPECT_DOUBLE_EQ(r.shrinkMs, 400);
  EXPECT_DOUBLE_EQ(r.nextTentMs, 3000);
  EXPECT_DOUBLE_EQ(r.fadeAtMs, 4000);
  EXPECT_DOUBLE_EQ(r.fadeMs, 400);
  EXPECT_DOUBLE_EQ(r.nextQuestionMs, 2600);
  const RevealTimeline last = revealTimeline(110);
  EXPECT_DOUBLE_EQ(last.growMs, 550);
  EXPECT_DOUBLE_EQ(last.nextQuestionMs, 1430);
}

TEST(Shuffle, EveryNumberOnceAndTheSameMixAsTheApp) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    for (int n : {5, 19}) {
      common::Rng a(seed), b(seed);
      const std::vector<int> got = shuffledOrder(n, a);
      std::vector<int> sorted = got;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[size_t(i)], i + 1);
      std::vector<int> app(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) app[size_t(i)] = i + 1;
      common::shuffle(app, b);
      EXPECT_EQ(got, app) << "seed " << seed << " n " << n;
    }
  }
}

TEST(Shuffle, SwapRuleFavoursSomeOrders) {
  // Three swaps with any position: 27 equally likely paths onto 6 orders, which
  // come up 4, 5, 5, 5, 4 and 4 times (a uniform mix would give 4.5 each).
  std::map<std::vector<int>, int> counts;
  common::Rng rng(7);
  const int draws = 27000;
  for (int i = 0; i < draws; ++i) ++counts[shuffledOrder(3, rng)];
  const std::map<std::vector<int>, int> paths = {{{1, 2, 3}, 4}, {{1, 3, 2}, 5}, {{2, 1, 3}, 5},
                                                 {{2, 3, 1}, 5}, {{3, 1, 2}, 4}, {{3, 2, 1}, 4}};
  ASSERT_EQ(counts.size(), paths.size());
  for (const auto& [order, n] : paths) EXPECT_NEAR(counts[order], n * 1000, 150) << order[0] << order[1] << order[2];
}

TEST(Layout, TentsDoorsAndFigures) {
  struct Case {
    int tent;
    double x, y, scale;
    bool mirrored;
    double doorScale;
  };
  const Case cases[] = {{1, 568, 627.4, 1.75, false, 0.55},
                        {2, 268, 499.4, 1.7, true, 0.5},
                        {3, 418, 294.6, 1.65, true, 0.45},
                        {4, 718, 294.6, 1.65, false, 0.45},
                        {5, 868, 499.4, 1.7, false, 0.5}};
  for (const Case& c : cases) {
    const TentPlace p = tentPlace(c.tent);
    EXPECT_NEAR(p.base.x, c.x, 1e-9) << c.tent;
    EXPECT_NEAR(p.base.y, c.y, 1e-9) << c.tent;
    EXPECT_DOUBLE_EQ(p.scale, c.scale);
    EXPECT_EQ(p.mirrored, c.mirrored) << c.tent;
    EXPECT_NEAR(doorBase(c.tent).y, c.y - 15, 1e-9);
    EXPECT_NEAR(tentFigureBase(c.tent).y, c.y - 30, 1e-9);
    EXPECT_NEAR(tentFigureBase(c.tent).x, c.x, 1e-9);
    EXPECT_NEAR(doorRevealScale(c.tent), c.doorScale, 1e-9) << c.tent;
  }
  EXPECT_EQ(askedBase(), (Point{568, 416}));
}

TEST(Layout, MedalBoardClimbsBothSidesOfTheCircle) {
  const Point want[kLevels] = {{309.1, 508.1}, {826.9, 508.1}, {263.7, 418.9}, {872.3, 418.9}, {248, 320},
                               {888, 320},     {263.7, 221.1}, {872.3, 221.1}, {309.1, 131.9}, {826.9, 131.9}};
  for (int level = 1; level <= kLevels; ++level) {
    const Point p = medalPoint(level);
    EXPECT_NEAR(p.x, want[level - 1].x, 0.06) << "level " << level;
    EXPECT_NEAR(p.y, want[level - 1].y, 0.06) << "level " << level;
    EXPECT_NEAR(std::hypot(p.x - 568, p.y - 320), 320, 1e-9);
  }
}

TEST(Drop, UnderOneHundredTwentyEightUnitsIsRight) {
  const Point target = tentFigureBase(4);
  struct Case {
    double distance;
    bool right;
  };
  for (const Case c : {Case{0, true}, Case{127, true}, Case{127.99, true}, Case{128, false}, Case{200, false}}) {
    for (double deg : {0.0, 90.0, 135.0, 250.0}) {
      const double a = deg * std::numbers::pi / 180;
      const Point at{target.x + c.distance * std::cos(a), target.y + c.distance * std::sin(a)};
      EXPECT_EQ(isRightDrop(at, target), c.right) << c.distance << " at " << deg;
    }
  }
  // Axis-aligned, where the squared distance is exact.
  EXPECT_TRUE(isRightDrop({target.x + 127, target.y}, target));
  EXPECT_FALSE(isRightDrop({target.x, target.y - 128}, target));
}

TEST(Medal, BandsOfWrongDrops) {
  const int want[] = {3, 2, 2, 1, 1, 1, 1};
  for (int wrong = 0; wrong < 7; ++wrong) EXPECT_EQ(medalFor(wrong), want[wrong]) << wrong << " wrong";
}

TEST(Medal, ASlotKeepsTheBetterMedal) {
  struct Case {
    int stored, medal;
    bool keep;
  };
  const Case cases[] = {{0, 1, true},  {0, 3, true},  {1, 2, true},  {2, 3, true},  {1, 1, false},
                        {2, 1, false}, {3, 2, false}, {3, 3, false}, {9, 1, true},  {-1, 2, true}};
  for (const Case c : cases) EXPECT_EQ(keepsNewMedal(c.stored, c.medal), c.keep) << c.stored << " <- " << c.medal;
  EXPECT_EQ(storedMedal(2), 2);
  EXPECT_EQ(storedMedal(0), 0);
  EXPECT_EQ(storedMedal(2.5), 0);
  EXPECT_EQ(storedMedal(4), 0);
}

// Plays the level in play: right drops for every question, after `wrong` wrong
// drops on the first one (each onto another tent).
void play(CircusGame& g, int wrong) {
  ASSERT_TRUE(g.start());
  for (int q = 1; q <= kTents; ++q) {
    const Question ask = g.nextQuestion();
    ASSERT_FALSE(ask.won);
    for (int i = 0; q == 1 && i < wrong; ++i) {
      const int other = ask.tent % kTents + 1;
      EXPECT_FALSE(g.drop(tentFigureBase(other)).right);
    }
    EXPECT_TRUE(g.drop(tentFigureBase(ask.tent)).right);
  }
  EXPECT_TRUE(g.nextQuestion().won);
  EXPECT_EQ(g.phase(), Phase::Won);
}

TEST(Game, QuestionsFollowTheTentOrderAndAskTheirTentsFigure) {
  CircusGame g;
  common::Rng rng(3);
  g.setUp(rng);
  ASSERT_TRUE(g.start());
  EXPECT_EQ(g.question().q, 0);
  std::vector<int> tents;
  for (int q = 1; q <= kTents; ++q) {
    const Question ask = g.nextQuestion();
    EXPECT_EQ(ask.q, q);
    EXPECT_EQ(ask.tent, g.tentOrder()[size_t(q - 1)]);
    EXPECT_EQ(ask.figure, g.figureOrder()[size_t(ask.tent - 1)]);
    EXPECT_EQ(g.phase(), Phase::Asking);
    tents.push_back(ask.tent);
    g.drop(tentFigureBase(ask.tent));
  }
  std::sort(tents.begin(), tents.end());
  EXPECT_EQ(tents, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(g.nextQuestion().won);
}

TEST(Game, ADropOnAnotherTentIsWrongEvenWhenClose) {
  CircusGame g;
  common::Rng rng(11);
  g.setUp(rng);
  ASSERT_TRUE(g.start());
  const Question ask = g.nextQuestion();
  for (int t = 1; t <= kTents; ++t) {
    if (t == ask.tent) continue;
    // Right on the other tent's figure: wrong, and counted.
    const int before = g.wrongDrops();
    const DropResult r = g.drop(tentFigureBase(t));
    EXPECT_FALSE(r.right) << "tent " << t;
    EXPECT_EQ(r.wrongDrops, before + 1);
  }
  // Within reach of a neighbour but 128 or more from its own tent: wrong.
  const Point own = tentFigureBase(ask.tent);
  for (int t = 1; t <= kTents; ++t) {
    if (t == ask.tent) continue;
    const Point other = tentFigureBase(t);
    const double d = std::hypot(other.x - own.x, other.y - own.y);
    const Point near{other.x + (own.x - other.x) * 60 / d, other.y + (own.y - other.y) * 60 / d};
    ASSERT_GE(std::hypot(near.x - own.x, near.y - own.y), 128);
    EXPECT_FALSE(g.drop(near).right) << "near tent " << t;
  }
  EXPECT_EQ(g.wrongDrops(), 8);
  const DropResult r = g.drop(own);
  EXPECT_TRUE(r.right);
  EXPECT_EQ(r.wrongDrops, 8);
}

TEST(Game, StartIsTakenOnceUntilTheLevelWaitsAgain) {
  CircusGame g;
  common::Rng rng(5);
  g.setUp(rng);
  EXPECT_TRUE(g.start());
  EXPECT_FALSE(g.start());
  EXPECT_EQ(g.phase(), Phase::Showing);
  g.waitForStart();
  EXPECT_TRUE(g.start());
}

TEST(Game, SetUpMixesAfreshAndClearsTheLevel) {
  CircusGame g;
  common::Rng rng(9);
  g.setUp(rng);
  const auto figures = g.figureOrder();
  ASSERT_TRUE(g.start());
  g.nextQuestion();
  g.drop({0, 0});
  EXPECT_EQ(g.wrongDrops(), 1);
  g.setUp(rng);
  EXPECT_EQ(g.wrongDrops(), 0);
  EXPECT_EQ(g.question().q, 0);
  EXPECT_NE(g.figureOrder(), figures);
  for (int t = 1; t <= kTents; ++t) EXPECT_EQ(g.figureInTent(t), g.figureOrder()[size_t(t - 1)]);
}

TEST(Game, TenWinsEarnMedalsThenTheRunStartsAgain) {
  CircusGame g;
  common::Rng rng(21);
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_EQ(g.level(), level);
    EXPECT_NEAR(g.stepUnit(), stepUnitMs(level - 1), 1e-12);
    g.setUp(rng);
    g.waitForStart();
    const int wrong = level % 4;  // 1, 2, 3, 0, ...
    play(g, wrong);
    const WinResult w = g.win(level == 3 ? 3 : 0);
    EXPECT_EQ(w.level, level);
    EXPECT_EQ(w.medal, medalFor(wrong));
    EXPECT_EQ(w.store, level != 3);
    EXPECT_EQ(w.lastLevel, level == kLevels);
  }
  EXPECT_EQ(g.levelsDone(), 0);
  EXPECT_EQ(g.level(), 1);
}

}  // namespace
}  // namespace games::circus
