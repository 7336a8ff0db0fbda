// Find-it rules: the target order, the bar with its finds, misses and
// refills, completion, the hit test and the pan bands.
#include "games/findit/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace games::findit {
namespace {

// The order the mixing rule gives, written out step by step from the same draws.
std::vector<int> swapRule(int n, common::Rng& rng) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  for (int i = 1; i <= n; ++i) {
    const int j = int(rng.range(1, n));
    std::swap(v[size_t(i - 1)], v[size_t(j - 1)]);
  }
  return v;
}

TEST(TargetOrder, FollowsTheSwapRuleDrawForDraw) {
  for (int n : {24, 26, 31, 40, 50}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      common::Rng a(seed), b(seed);
      const auto got = makeTargetOrder(n, a);
      EXPECT_EQ(got, swapRule(n, b)) << "n " << n << " seed " << seed;
      // Exactly n draws were taken: both generators are at the same place.
      EXPECT_EQ(a.next(), b.next()) << "n " << n << " seed " << seed;
      auto sorted = got;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(static_cast<size_t>(n));
      std::iota(all.begin(), all.end(), 1);
      EXPECT_EQ(sorted, all);
    }
  }
}

TEST(TargetOrder, DrawsFromTheWholeRangeNotAUniformMix) {
  // With three entries the 27 equally likely swap sequences give the six
  // orders 4, 5, 5, 5, 4 and 4 times; a uniform mix would give each 1/6.
  std::map<std::vector<int>, int> expected;
  for (int j1 = 1; j1 <= 3; ++j1)
    for (int j2 = 1; j2 <= 3; ++j2)
      for (int j3 = 1; j3 <= 3; ++j3) {
        std::vector<int> v = {1, 2, 3};
        std::swap(v[0], v[size_t(j1 - 1)]);
        std::swap(v[1], v[size_t(j2 - 1)]);
        std::swap(v[2], v[size_t(j3 - 1)]);
        ++expected[v];
      }
  EXPECT_EQ(expected[(std::vector<int>{1, 2, 3})], 4);
  EXPECT_EQ(expected[(std::vector<int>{1, 3, 2})], 5);
  std::map<std::vector<int>, int> seen;
  common::Rng rng(7);
  const int runs = 54000;
  for (int k = 0; k < runs; ++k) ++seen[makeTargetOrder(3, rng)];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : expected) {
    const double share = double(seen[order]) / runs;
    EXPECT_NEAR(share, count / 27.0, 0.008) << order[0] << order[1] << order[2];
  }
}

std::vector<int> identity(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 1);
  return v;
}

TEST(Hunt, FillsTheFiveSlotsFromTheOrder) {
  Hunt h({9, 3, 7, 1, 12, 5, 2, 4, 6, 8, 10, 11});
  EXPECT_EQ(h.slots(), (std::array<int, 5>{9, 3, 7, 1, 12}));
  EXPECT_EQ(h.cursor(), 5);
  EXPECT_EQ(h.foundCount(), 0);
  EXPECT_FALSE(h.input());
}

TEST(Hunt, TapsDoNothingWhileInputIsOff) {
  Hunt h(identity(24));
  const auto out = h.tap(1);
  EXPECT_EQ(out.kind, TapOutcome::Kind::Ignored);
  EXPECT_EQ(h.foundCount(), 0);
  EXPECT_EQ(h.slots()[0], 1);
}

TEST(Hunt, AMatchEmptiesItsSlotUntilRefilled) {
  Hunt h(identity(24));
  h.setInput(true);
  const auto out = h.tap(3);
  EXPECT_EQ(out.kind, TapOutcome::Kind::Match);
  EXPECT_EQ(out.slot, 3);
  EXPECT_FALSE(out.completes);
  EXPECT_EQ(h.foundCount(), 1);
  EXPECT_TRUE(h.isFound(3));
  EXPECT_EQ(h.slots(), (std::array<int, 5>{1, 2, 0, 4, 5}));
  EXPECT_EQ(h.refill(3), 6);
  EXPECT_EQ(h.slots(), (std::array<int, 5>{1, 2, 6, 4, 5}));
  EXPECT_EQ(h.cursor(), 6);
  // A full slot takes nothing.
  EXPECT_EQ(h.refill(3), 0);
  EXPECT_EQ(h.cursor(), 6);
}

TEST(Hunt, AnObjectNotInTheBarIsAMissEvenIfAskedLater) {
  Hunt h(identity(24));
  h.setInput(true);
  auto out = h.tap(6);
  EXPECT_EQ(out.kind, TapOutcome::Kind::Miss);
  EXPECT_EQ(out.object, 6);
  EXPECT_EQ(h.foundCount(), 0);
  EXPECT_FALSE(h.isFound(6));
  ASSERT_EQ(h.tap(1).kind, TapOutcome::Kind::Match);
  EXPECT_EQ(h.refill(1), 6);
  out = h.tap(6);
  EXPECT_EQ(out.kind, TapOutcome::Kind::Match);
  EXPECT_EQ(out.slot, 1);
}

TEST(Hunt, TheBarePictureAndAFoundObjectAreNeitherFindNorMiss) {
  Hunt h(identity(24));
  h.setInput(true);
  ASSERT_EQ(h.tap(2).kind, TapOutcome::Kind::Match);
  h.refill(2);
  const auto slots = h.slots();
  struct Case { int object; const char* what; };
  for (const Case& c : {Case{0, "the bare picture"}, Case{2, "a found object"}, Case{25, "past the last object"}}) {
    const auto out = h.tap(c.object);
    EXPECT_EQ(out.kind, TapOutcome::Kind::Ignored) << c.what;
    EXPECT_EQ(out.object, c.object) << c.what;
    EXPECT_EQ(h.foundCount(), 1) << c.what;
    EXPECT_EQ(h.slots(), slots) << c.what;
    EXPECT_TRUE(h.input()) << c.what;
  }
}

TEST(Hunt, TwoFindsBeforeEitherRefillBothCountInTheirOwnSlots) {
  Hunt h(identity(30));
  h.setInput(true);
  ASSERT_EQ(h.tap(4).slot, 4);
  ASSERT_EQ(h.tap(2).slot, 2);
  EXPECT_EQ(h.foundCount(), 2);
  EXPECT_EQ(h.slots(), (std::array<int, 5>{1, 0, 3, 0, 5}));
  // Each slot takes the next of the order when its fade ends, first come first.
  EXPECT_EQ(h.refill(4), 6);
  EXPECT_EQ(h.refill(2), 7);
  EXPECT_EQ(h.slots(), (std::array<int, 5>{1, 7, 3, 6, 5}));
}

TEST(Hunt, CompletesAfterAllButFiveAreFound) {
  for (int n : {24, 26, 31, 40, 50}) {
    common::Rng rng(static_cast<uint64_t>(n));
    Hunt h(makeTargetOrder(n, rng));
    h.setInput(true);
    int finds = 0;
    bool done = false;
    while (!done) {
      // Find whichever slot is asked first, then let its slot refill.
      int slot = 0;
      for (int p = 1; p <= kSlotCount && !slot; ++p)
        if (h.slots()[size_t(p - 1)]) slot = p;
      ASSERT_NE(slot, 0) << "n " << n;
      const auto out = h.tap(h.slots()[size_t(slot - 1)]);
      ASSERT_EQ(out.kind, TapOutcome::Kind::Match);
      ++finds;
      done = out.completes;
      EXPECT_EQ(h.complete(), done);
      h.refill(slot);
      ASSERT_LE(finds, n);
    }
    EXPECT_EQ(finds, n - 5) << "n " << n;
    // The last find's slot takes the last object of the order: all N drawn.
    EXPECT_EQ(h.cursor(), n);
    EXPECT_FALSE(h.input());
    h.setInput(true);
    EXPECT_FALSE(h.input()) << "input stays off once complete";
    EXPECT_EQ(h.tap(h.slots()[0]).kind, TapOutcome::Kind::Ignored);
    EXPECT_EQ(h.foundCount(), n - 5);
    // The five left in the bar are the ones never found.
    for (int p = 0; p < kSlotCount; ++p) {
      ASSERT_NE(h.slots()[size_t(p)], 0);
      EXPECT_FALSE(h.isFound(h.slots()[size_t(p)]));
    }
  }
}

TEST(HitTest, LaterObjectsLieOnTopAndFoundOnesLetTapsThrough) {
  const std::vector<ObjectBox> boxes = {
      {100, 100, 80, 80},  // 1
      {130, 120, 60, 60},  // 2, over the lower right of 1
      {400, 300, 40, 20},  // 3
  };
  std::vector<bool> through(3, false);
  struct Case { double x, y; int want; };
  const Case cases[] = {
      {70, 70, 1},     // only 1
      {120, 110, 2},   // both: 2 is later
      {159, 149, 2},   // 2 alone
      {161, 110, 0},   // right of both
      {140, 140, 2},   // 1 ends at 140 too; 2 wins
      {400, 300, 3},   {420, 310, 3},  // rectangle edges count
      {420.5, 300, 0}, {400, 289, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(hitObject(boxes, through, c.x, c.y), c.want) << c.x << "," << c.y;
  through[1] = true;  // 2 found
  EXPECT_EQ(hitObject(boxes, through, 120, 110), 1);
  EXPECT_EQ(hitObject(boxes, through, 159, 149), 0);
  through[0] = true;
  EXPECT_EQ(hitObject(boxes, through, 120, 110), 0);
}

struct Screen { const char* name; double LEFT, ANCHOt; };
constexpr Screen kScreens[] = {{"1136x640", 0, 1136}, {"1024x768", (1136 - 1024 / 1.2) / 2, 1024 / 1.2}};

PanGeometry geometryOf(const Screen& s) {
  return PanGeometry{.LEFT = s.LEFT, .ANCHOt = s.ANCHOt, .ANCHO = 1136, .ALTO = 640, .zoom = 1.4, .width = 1290,
                     .height = 810};
}

TEST(PanBands, EdgesAreOpenOnBothSides) {
  for (const auto& s : kScreens) {
    const auto g = geometryOf(s);
    const double lo = s.LEFT + s.ANCHOt - 1.4 * 1290 - 140, hi = s.LEFT + 10;
    EXPECT_FALSE(xInBand(g, hi)) << s.name;
    EXPECT_TRUE(xInBand(g, hi - 0.01)) << s.name;
    EXPECT_FALSE(xInBand(g, lo)) << s.name;
    EXPECT_TRUE(xInBand(g, lo + 0.01)) << s.name;
    const double ylo = 640 - 1.4 * 810;
    EXPECT_FALSE(yInBand(g, 10)) << s.name;
    EXPECT_TRUE(yInBand(g, 9.99)) << s.name;
    EXPECT_FALSE(yInBand(g, ylo)) << s.name;
    EXPECT_TRUE(yInBand(g, ylo + 0.01)) << s.name;
  }
}

TEST(PanBands, ReleaseTargets) {
  for (const auto& s : kScreens) {
    const auto g = geometryOf(s);
    const double far = 1136 - 1.4 * 1290;               // -670
    const double farRest = s.LEFT + s.ANCHOt - 1.4 * 1290 - 138;
    EXPECT_EQ(releaseX(g, 10), s.LEFT) << s.name;
    EXPECT_EQ(releaseX(g, 300), s.LEFT) << s.name;
    EXPECT_FALSE(releaseX(g, 9.99).has_value()) << s.name;
    EXPECT_FALSE(releaseX(g, far + 0.01).has_value()) << s.name;
    ASSERT_TRUE(releaseX(g, far).has_value());
    EXPECT_DOUBLE_EQ(*releaseX(g, far), farRest) << s.name;
    EXPECT_DOUBLE_EQ(*releaseX(g, -2000), farRest) << s.name;
    EXPECT_EQ(releaseY(g, 10), 0.0);
    EXPECT_FALSE(releaseY(g, 9.99).has_value());
    const double ylo = 640 - 1.4 * 810;
    EXPECT_FALSE(releaseY(g, ylo + 0.01).has_value());
    ASSERT_TRUE(releaseY(g, ylo).has_value());
    EXPECT_DOUBLE_EQ(*releaseY(g, ylo), ylo + 2);
    // Every resting place lies inside the bands, so the next drag can move it.
    EXPECT_TRUE(xInBand(g, s.LEFT));
    EXPECT_TRUE(xInBand(g, farRest));
    EXPECT_TRUE(yInBand(g, 0));
    EXPECT_TRUE(yInBand(g, ylo + 2));
  }
}

// On a screen shorter than the content (21:9: TOP 80.4, BOTTOM 559.6) the
// vertical band and resting places follow the visible top and bottom.
TEST(PanBands, FollowTheVisibleTopAndBottom) {
  const PanGeometry g{.LEFT = 0, .ANCHOt = 1136, .ANCHO = 1136, .ALTO = 640, .TOP = 80.4, .BOTTOM = 559.6,
                      .zoom = 1.4, .width = 1290, .height = 810};
  const double ylo = 559.6 - 1.4 * 810;
  EXPECT_TRUE(yInBand(g, 90.3));
  EXPECT_FALSE(yInBand(g, 90.4));
  EXPECT_TRUE(yInBand(g, ylo + 0.01));
  EXPECT_FALSE(yInBand(g, ylo));
  EXPECT_DOUBLE_EQ(*releaseY(g, 90.4), 80.4);
  EXPECT_FALSE(releaseY(g, 90.3).has_value());
  EXPECT_DOUBLE_EQ(*releaseY(g, ylo), ylo + 2);
}

TEST(Pan, FollowsTheFingerUntilAnAxisLeavesItsBand) {
  const auto g = geometryOf(kScreens[0]);
  Pan p(g, 500, 300, -100, -100);
  auto at = p.move(450, 260);
  EXPECT_DOUBLE_EQ(at[0], -150);
  EXPECT_DOUBLE_EQ(at[1], -140);
  // One big move from inside the band goes past it: it is judged before the move.
  at = p.move(650, 260);
  EXPECT_DOUBLE_EQ(at[0], 50);
  // Now x is out of its band and stays put for the rest of the drag, even when
  // the finger comes back; y still follows.
  at = p.move(500, 200);
  EXPECT_DOUBLE_EQ(at[0], 50);
  EXPECT_DOUBLE_EQ(at[1], -200);
  at = p.move(400, 900);
  EXPECT_DOUBLE_EQ(at[0], 50);
  EXPECT_DOUBLE_EQ(at[1], 500);
  at = p.move(400, 300);
  EXPECT_DOUBLE_EQ(at[1], 500);
  EXPECT_EQ(releaseX(g, p.x()), 0.0);
  EXPECT_EQ(releaseY(g, p.y()), 0.0);
}

}  // namespace
}  // namespace games::findit
