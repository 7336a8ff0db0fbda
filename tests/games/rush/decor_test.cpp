// The wandering butterfly pairs of each rush screen: their sheets against the
// pictures in the asset tree, where each shadow lies beside its butterfly, and
// how a pair wanders.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"
#include "games/rush/decor.h"

namespace games::rush {
namespace {

std::vector<std::pair<std::string, std::vector<PairDef>>> everyScreen() {
  return {{"pack select", menuPairs(0)},
          {"pack 1", menuPairs(1)},
          {"pack 2", menuPairs(2)},
          {"pack 3", menuPairs(3)},
          {"board", boardPairs()}};
}

// Each sprite cuts its sheet into whole frames, the shadow's sheet the same as
// the butterfly's, and a sheet animates alike wherever it flies.
TEST(RushDecor, EverySheetIsCutIntoItsWholeFramesAndAnimatesAlikeOnEveryScreen) {
  eng::setLogQuiet(true);
  eng::Assets assets(nullptr, nullptr);
  assets.setRoot(LUMENO_ASSET_DIR);
  std::map<std::string, PairDef> seen;
  for (const auto& [screen, pairs] : everyScreen()) {
    ASSERT_FALSE(pairs.empty()) << screen;
    for (const PairDef& p : pairs) {
      SCOPED_TRACE(screen + ": " + p.sheet);
      for (const std::string& sheet : {p.sheet, p.shadowSheet}) {
        const auto tex = assets.texture(sheet);
        ASSERT_TRUE(tex->found()) << sheet;
        EXPECT_EQ(tex->width(), p.frameW * p.frames) << sheet;
        EXPECT_EQ(tex->height(), p.frameH) << sheet;
      }
      EXPECT_NE(p.sheet, p.shadowSheet);
      EXPECT_GT(p.cycleMs, 0);
      const auto [it, fresh] = seen.emplace(p.sheet, p);
      if (!fresh) {
        EXPECT_EQ(p.shadowSheet, it->second.shadowSheet);
        EXPECT_EQ(p.frames, it->second.frames);
        EXPECT_EQ(p.cycleMs, it->second.cycleMs);
        EXPECT_EQ(p.butterfly.x, it->second.butterfly.x);  // only the shadows move between screens
        EXPECT_EQ(p.butterfly.y, it->second.butterfly.y);
        EXPECT_EQ(p.A, it->second.A);
        EXPECT_EQ(p.k, it->second.k);
      }
    }
  }
  EXPECT_EQ(seen.size(), 4u);  // four kinds of butterfly, all flying on the board
  eng::setLogQuiet(false);
}

TEST(RushDecor, EachScreenPutsItsShadowsOnItsOwnSide) {
  // Where a shadow lies from its butterfly: the pack select and pack 3 to the
  // lower left, packs 1 and 2 to the lower right, as the board's pairs.
  const struct {
    int pack;
    double dx;
  } menus[] = {{0, -100}, {1, 100}, {2, 100}, {3, -100}};
  for (const auto& c : menus) {
    for (const PairDef& p : menuPairs(c.pack)) {
      EXPECT_EQ(p.shadow.x - p.butterfly.x, c.dx) << "pack " << c.pack << " " << p.sheet;
      EXPECT_EQ(p.shadow.y - p.butterfly.y, 100) << "pack " << c.pack << " " << p.sheet;
    }
  }
  for (const PairDef& p : boardPairs()) {
    EXPECT_GT(p.shadow.x, p.butterfly.x) << p.sheet;
    EXPECT_EQ(p.shadow.x - p.butterfly.x, p.shadow.y - p.butterfly.y) << p.sheet;  // straight down-right
  }
}

TEST(RushDecor, APairWandersSmoothlyAcrossAndOffTheScreen) {
  eng::ScreenMetrics m;
  m.ANCHO = 1136;
  m.ALTO = 640;
  for (const PairDef& p : boardPairs()) {
    SCOPED_TRACE(p.sheet);
    bool onScreen = false, offScreen = false;
    double longestStep = 0;
    eng::Vec2 last = pairPosition(p, 0, 500, m);
    // Ten minutes, frame by frame.
    for (int frame = 1; frame <= 36000; ++frame) {
      const double t = frame * 1000.0 / 60;
      const eng::Vec2 at = pairPosition(p, t, 500, m);
      longestStep = std::max(longestStep, std::hypot(at.x - last.x, at.y - last.y));
      last = at;
      const double bx = at.x + p.butterfly.x, by = at.y + p.butterfly.y;
      const bool inside = bx > 0 && bx < m.ANCHO && by > 0 && by < m.ALTO;
      onScreen = onScreen || inside;
      offScreen = offScreen || !inside;
    }
    EXPECT_TRUE(onScreen);
    EXPECT_TRUE(offScreen);
    EXPECT_LT(longestStep, 5.0);  // drifts: a few units a frame at most
    // Always the same place for the same time and run, another for another run.
    const eng::Vec2 a = pairPosition(p, 123456, 37, m), again = pairPosition(p, 123456, 37, m);
    const eng::Vec2 other = pairPosition(p, 123456, 38, m);
    EXPECT_EQ(a.x, again.x);
    EXPECT_EQ(a.y, again.y);
    EXPECT_GT(std::hypot(a.x - other.x, a.y - other.y), 1.0);
  }
}

}  // namespace
}  // namespace games::rush
