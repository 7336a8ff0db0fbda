// The wandering butterfly pairs of each rush screen: which sheets, where the
// butterfly and its shadow sit in the pair, and the path the pair follows.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/metrics.h"
#include "games/rush/decor.h"

namespace games::rush {
namespace {

struct Expected {
  std::string sheet;
  double bx, by, sx, sy;  // butterfly and shadow places in the pair
  double shadowScale, butterflyScale;
  double A, B, k;
};

void expectPairs(const std::vector<PairDef>& got, const std::vector<Expected>& want, const std::string& screen) {
  ASSERT_EQ(got.size(), want.size()) << screen;
  for (size_t i = 0; i < want.size(); ++i) {
    const PairDef& g = got[i];
    const Expected& w = want[i];
    SCOPED_TRACE(screen + ", pair " + std::to_string(i + 1));
    EXPECT_EQ(g.sheet, w.sheet);
    EXPECT_EQ(g.butterfly.x, w.bx);
    EXPECT_EQ(g.butterfly.y, w.by);
    EXPECT_EQ(g.shadow.x, w.sx);
    EXPECT_EQ(g.shadow.y, w.sy);
    EXPECT_EQ(g.shadowScale, w.shadowScale);
    EXPECT_EQ(g.butterflyScale, w.butterflyScale);
    EXPECT_EQ(g.A, w.A);
    EXPECT_EQ(g.B, w.B);
    EXPECT_EQ(g.k, w.k);
  }
}

const Expected kPair2Left{"texturas/mariposa2.png", -460, -260, -560, -160, 1, 1, 13000, 20300, 1.2};
const Expected kPair3Left{"texturas/mariposa3.png", -404, -260, -504, -160, 1.4, 1.2, 6000, 30300, 1.3};
const Expected kPair2Right{"texturas/mariposa2.png", -460, -260, -360, -160, 1, 1, 13000, 20300, 1.2};
const Expected kPair3Right{"texturas/mariposa3.png", -404, -260, -304, -160, 1.4, 1.2, 6000, 30300, 1.3};

TEST(RushDecor, EachScreenPutsItsShadowsWhereItsOwn) {
  // The pack select and pack 3: shadows 100 left of and 100 below their butterflies;
  // packs 1 and 2: 100 right and 100 below.
  expectPairs(menuPairs(0), {kPair2Left, kPair3Left}, "pack select");
  expectPairs(menuPairs(1), {kPair2Right, kPair3Right}, "pack 1");
  expectPairs(menuPairs(2), {kPair2Right, kPair3Right}, "pack 2");
  expectPairs(menuPairs(3), {kPair2Left, kPair3Left}, "pack 3");
  expectPairs(boardPairs(),
              {{"texturas/mariposa1.png", -260, -260, -210, -210, 1, 1, 10000, 10300, 1},
               kPair2Right,
               kPair3Right,
               {"texturas/mariposa4.png", -604, -260, -544, -200, 1, 1, 19000, 40300, 1.4}},
              "board");
}

TEST(RushDecor, TheSheetsHaveTheirFramesAndCycles) {
  struct Sheet {
    int w, h, frames, cycleMs;
  };
  const std::vector<Sheet> board = {{128, 102, 16, 1000}, {150, 119, 6, 400}, {108, 87, 10, 320}, {80, 80, 2, 180}};
  const auto pairs = boardPairs();
  ASSERT_EQ(pairs.size(), board.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].frameW, board[i].w) << i;
    EXPECT_EQ(pairs[i].frameH, board[i].h) << i;
    EXPECT_EQ(pairs[i].frames, board[i].frames) << i;
    EXPECT_EQ(pairs[i].cycleMs, board[i].cycleMs) << i;
  }
  for (int pack = 0; pack <= 3; ++pack) {
    const auto menu = menuPairs(pack);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].frames, 6);
    EXPECT_EQ(menu[0].cycleMs, 400);
    EXPECT_EQ(menu[1].frames, 10);
    EXPECT_EQ(menu[1].cycleMs, 320);
  }
}

TEST(RushDecor, APairDriftsOnItsClosedPath) {
  eng::ScreenMetrics m;
  m.ANCHO = 1136;
  m.ALTO = 640;
  const PairDef p = boardPairs()[1];  // A 13000, B 20300, k 1.2
  struct Case {
    double t;
    int r;
  } cases[] = {{0, 1}, {0, 1000}, {6500, 37}, {123456, 500}, {2e6, 999}};
  for (const Case& c : cases) {
    const eng::Vec2 at = pairPosition(p, c.t, c.r, m);
    EXPECT_NEAR(at.x, 1136 + 1024 * std::cos(c.t / 13000) * std::cos(c.t / 20300 + 1.2 * c.r), 1e-9) << c.t;
    EXPECT_NEAR(at.y, 640 + 512 * std::sin(c.t / 13000 + 1.2 * c.r), 1e-9) << c.t;
  }
}

}  // namespace
}  // namespace games::rush
