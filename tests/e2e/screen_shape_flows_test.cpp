// The end screens of the games' own flows on a 19.5:9 phone and a 4:3
// tablet: every control and part of the play of the screen that ends a game
// is inside the visible area and answers within 72 x 72 (the same rule the
// screen-shape contract test holds every scene to, e2e/layout_check.h).
#include "e2e/layout_check.h"
#include "harness.h"
#include "menu_tour.h"

namespace {

using nlohmann::json;

const char* const kShapes[] = {"2340x1080", "1024x768"};

layout::Visible visibleOf(const e2e::Run& r) {
  const auto m = r.of("metrics");
  EXPECT_FALSE(m.empty());
  return m.empty() ? layout::Visible{} : layout::Visible::of(m.front());
}

// Candy's score screen comes up 40 s after the last sweet was made, with no
// tap at all.
TEST(EndScreens, CandysScoreScreenOnAPhoneAndATablet) {
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const auto r = e2e::runScript(e2e::startToGame(11, shape) + "wait 46000\ndump @over.json\nquit\n", {.screen = shape});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("gameover").size(), 1u);
    const json d = r.dump("over.json");
    ASSERT_FALSE(d.empty());
    EXPECT_GT(layout::held(d), 50) << "the back button and the board's cells";
    EXPECT_EQ(layout::faults(d, visibleOf(r)), std::vector<std::string>{});
    // The score screen is up, and the board it lies over is whole.
    bool finalShown = false;
    for (const auto& o : d) finalShown |= o.value("name", "") == "finalScore" && o.value("visible", false);
    EXPECT_TRUE(finalShown);
  }
}

}  // namespace
