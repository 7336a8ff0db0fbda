// Drawing at any screen size: every game's first seconds drawn headless at
// desktop and odd sizes end well, and the drawing shortcuts (cutting geometry
// to the screen, leaving out what a full-screen picture hides) change no pixel.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "menu_tour.h"

using e2e::runScript;

namespace {

// Width and height from a PNG's header (0 x 0 when it is not one).
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Screenshots every `stepMs` for `count` shots, named shot0.png ...
std::string shots(int count, int stepMs) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "wait " + std::to_string(stepMs) + "\nscreenshot @shot" + std::to_string(i) + ".png\n";
  return s;
}

}  // namespace

// A turning picture half off a large screen used to crash the software
// rasteriser while the clock zoomed in.
TEST(Drawing, ClockZoomingInAt1920x1080) {
  const auto r = runScript(e2e::startToGame(5, "1920x1080") + shots(30, 100) + "quit\n", {.screen = "1920x1080"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.sceneChanges().size(), 3u);
  EXPECT_EQ(r.of("scene")[2]["name"], "horas");
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(pngSize(r.path("shot" + std::to_string(i) + ".png").string()), std::make_pair(1920, 1080)) << i;
}

class GameStart : public testing::TestWithParam<int> {};

TEST_P(GameStart, DrawsAtDesktopAndOddSizes) {
  const int game = GetParam();
  struct Size { int w, h; };
  const Size sizes[] = {{1920, 1080}, {2560, 1440}, {1920, 1200}, {2272, 1280}, {1001, 777}, {1366, 767}};
  for (const Size& sz : sizes) {
    const std::string screen = std::to_string(sz.w) + "x" + std::to_string(sz.h);
    SCOPED_TRACE(screen);
    // Through the transition into the game and its first seconds.
    const auto r = runScript(e2e::startToGame(game, screen) + shots(6, 450) + "quit\n", {.screen = screen});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_GE(r.of("scene").size(), 3u);
    EXPECT_EQ(r.of("scene")[2]["name"], e2e::menuGames()[size_t(game - 1)].firstScene);  // from its game.json
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(pngSize(r.path("shot" + std::to_string(i) + ".png").string()), std::make_pair(sz.w, sz.h)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameStart, testing::Range(1, e2e::gameCount() + 1));

// The same frames drawn with and without the shortcuts are the same pixels
// (the encoder is deterministic, so equal pixels give equal files).
TEST(Drawing, ShortcutsChangeNoPixelAt1136x640) {
  struct Case { const char* what; std::string script; int count, stepMs; };
  const Case cases[] = {
      {"splash and menu", "", 12, 450},
      {"rush levels", e2e::startToGame(4), 6, 300},
      {"clock zooming in", e2e::startToGame(5), 8, 150},
      {"2048", e2e::startToGame(12), 5, 300},
      {"candy", e2e::startToGame(11), 5, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = c.script + shots(c.count, c.stepMs) + "quit\n";
    const auto fast = runScript(script);
    const auto plain = runScript(script, {.extraArgs = "--plain-drawing"});
    ASSERT_EQ(fast.exitCode, 0) << fast.stderrText;
    ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
    for (int i = 0; i < c.count; ++i) {
      const std::string name = "shot" + std::to_string(i) + ".png";
      const std::string a = bytes(fast.path(name).string()), b = bytes(plain.path(name).string());
      ASSERT_FALSE(a.empty()) << name;
      EXPECT_TRUE(a == b) << name << " differs";
    }
  }
}
