// Every figure of the table can be built on the real board: a driver reaches
// the figure from the menu, turns each piece by dragging a corner round and
// carries it into a shadow of its type, and the board must log the win. This
// proves the figure data, the fit rule and the physics together.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tangram_drive.h"

namespace {

using namespace tangram_e2e;

class TangramFigureIsBuildable : public ::testing::TestWithParam<int> {};

TEST_P(TangramFigureIsBuildable, OnTheBoard) {
  const int n = GetParam();
  const auto figures = loadFigures();
  ASSERT_EQ(figures.size(), 36u);
  bool won = false;
  std::string tried;
  // A child who gets stuck starts the figure again, putting the pieces down in
  // another order.
  for (int strategy = 0; strategy < 16 && !won; ++strategy) {
    Board b;
    ASSERT_TRUE(b.ok());
    b.toMenu();
    ASSERT_TRUE(b.openFigure(n)) << "figure " << n << " not reached";
    ASSERT_EQ(b.of("figure").back()["n"].get<int>(), n);
    won = Builder(b, figures[size_t(n - 1)], strategy).build();
    tried += "\n strategy " + std::to_string(strategy) + ":";
    for (const auto& d : b.of("drop"))
      tried += " " + std::to_string(d["piece"].get<int>()) + (d["fits"].get<bool>() ? "+" : "-") +
               std::to_string(d["shadow"].get<int>());
    if (std::getenv("TANGRAM_SHOTS")) b.send("screenshot /tmp/tg/proof" + std::to_string(n) + "_" + std::to_string(strategy) + ".png");
    if (won) {
      const auto wins = b.of("win");
      ASSERT_EQ(wins.size(), 1u);
      EXPECT_EQ(wins[0]["n"].get<int>(), n);
      // The win came with the seventh fitting drop.
      int fits = 0;
      for (const auto& d : b.of("drop")) fits += d["fits"].get<bool>();
      EXPECT_GE(fits, 7);
    }
  }
  EXPECT_TRUE(won) << "figure " << n << " was not built;" << tried;
}

// Every figure of the table.
INSTANTIATE_TEST_SUITE_P(All, TangramFigureIsBuildable, ::testing::Range(1, 37));

}  // namespace
