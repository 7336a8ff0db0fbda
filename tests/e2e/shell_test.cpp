// The game menu, the logo splash and the options overlay, driven end to end.
#include <algorithm>

#include "engine/core/rng.h"
#include "harness.h"

using e2e::runScript;

namespace {

// The menu has finished showing (fade done at 4400) and the strip rests (5000).
const char* kAtMenu = "wait 5100\n";

nlohmann::json one(const nlohmann::json& dump, const std::string& name) {
  const auto found = e2e::named(dump, name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.empty() ? nlohmann::json::object() : found[0];
}

double width(const nlohmann::json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

}  // namespace

TEST(Menu, PlacementFollowsTheScreen) {
  // The options button's lowest part is cut off by the visible bottom edge,
  // by the same 9 units on every shape.
  struct Row { const char* screen; double optionsX, optionsBottom, pubX, pubY; };
  const Row rows[] = {{"1024x768", 1136 - 141.3333 - 64, 640 + 9, 904.6667, 610},
                      {"2160x1080", 1136 - 64, 604 + 9, 1046, 574}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    const auto r = runScript("wait 1000\ndump @splash.json\nwait 4100\ndump @menu.json\nquit\n", {.screen = row.screen});
    const auto pub = one(r.dump("splash.json"), "publisher");
    EXPECT_NEAR(pub["x"].get<double>(), row.pubX, 0.01);
    EXPECT_NEAR(pub["y"].get<double>(), row.pubY, 0.01);
    const auto opt = one(r.dump("menu.json"), "options");
    EXPECT_NEAR((opt["bounds"][0].get<double>() + opt["bounds"][2].get<double>()) / 2, row.optionsX, 0.01);
    EXPECT_NEAR(opt["bounds"][3].get<double>(), row.optionsBottom, 0.01);
  }
}

TEST(Menu, SplashPiecesInsideTheVisibleAreaOnA43Screen) {
  const auto r = runScript("wait 3000\ndump @d.json\nquit\n", {.screen = "1024x768"});
  const auto d = r.dump("d.json");
  int pieces = 0;
  for (auto& o : d) {
    const std::string n = o.value("name", "");
    if (n.rfind("piece", 0) != 0) continue;
    ++pieces;
    EXPECT_GT(o["x"].get<double>(), 141.33) << n;
    EXPECT_LT(o["x"].get<double>(), 994.67) << n;
  }
  EXPECT_EQ(pieces, 10);
}

TEST(Menu, StripRestsWithLogoOneAt500) {
  const auto r = runScript(std::string(kAtMenu) + "dump @d.json\nquit\n");
  const auto d = r.dump("d.json");
  for (int n = 1; n <= 12; ++n) {
    const auto logo = one(d, "logo" + std::to_string(n));
    EXPECT_NEAR(logo["x"].get<double>(), 500.0 * n, 0.01);
    EXPECT_NEAR(logo["y"].get<double>(), 320, 0.01);
  }
}

TEST(Menu, StripSlidesInFromTheRightOnEveryVisit) {
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\nwait 1500\nkey back\nwait 200\ndump @d.json\nquit\n");
  const auto d = r.dump("d.json");
  EXPECT_GT(one(d, "logo1")["x"].get<double>(), 1000);  // still sliding in
}

TEST(Menu, HorizontalMoveOfFiveLaunchesSixScrolls) {
  const auto five = runScript(std::string(kAtMenu) + "down 500 320\nmove 505 320\nup 505 320\nwait 800\nquit\n");
  ASSERT_EQ(five.of("scene").size(), 3u);
  EXPECT_EQ(five.of("scene")[2]["name"], "nivelestren");
  EXPECT_EQ(five.of("scene")[2]["effect"], "crossFade");
  EXPECT_EQ(five.of("scene")[2]["ms"], 500);
  const auto six = runScript(std::string(kAtMenu) + "down 500 320\nmove 506 320\nup 506 320\nwait 800\nquit\n");
  EXPECT_EQ(six.of("scene").size(), 2u);
}

TEST(Menu, LaunchComesOneHundredMillisecondsAfterTheTap) {
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\nwait 800\nquit\n");
  ASSERT_EQ(r.of("scene").size(), 3u);
  const int64_t up = 5100 + 16;  // the release, one frame after the press
  EXPECT_GE(r.of("scene")[2]["t"].get<int64_t>(), up + 100);
  EXPECT_LE(r.of("scene")[2]["t"].get<int64_t>(), up + 100 + 17);
  ASSERT_FALSE(r.of("sound").empty());
  EXPECT_EQ(r.of("sound").back()["file"], "mp3/pulsa1.mp3");
}

TEST(Menu, VerticalSwipeEndingOnALogoLaunches) {
  const auto r = runScript(std::string(kAtMenu) + "drag 500 150 500 480 300\nwait 800\nquit\n");
  ASSERT_EQ(r.of("scene").size(), 3u);
  EXPECT_EQ(r.of("scene")[2]["name"], "nivelestren");
}

TEST(Menu, SecondTapWithinTheWaitOpensTheLastLogosGame) {
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\ntap 1000 320\nwait 800\nquit\n");
  ASSERT_EQ(r.of("scene").size(), 3u);
  EXPECT_EQ(r.of("scene")[2]["name"], "introfindit");
}

TEST(Menu, ScrollingReachesLogoTwelve) {
  std::string s = kAtMenu;
  for (int i = 0; i < 6; ++i) s += "drag 1000 320 100 320 200\nwait 300\n";
  s += "wait 2000\ndump @d.json\n";
  const auto r0 = runScript(s + "quit\n");
  const auto logo12 = one(r0.dump("d.json"), "logo12");
  const double x = logo12["x"].get<double>();
  ASSERT_GT(x, 0);
  ASSERT_LT(x, 1136);
  const auto r = runScript(s + "tap " + std::to_string(int(x)) + " 320\nwait 800\nquit\n");
  ASSERT_EQ(r.of("scene").size(), 3u);
  EXPECT_EQ(r.of("scene")[2]["name"], "2048");
}

TEST(Menu, BackKeyOnTheMenuAndWithALaunchPendingOffersTheExitAlert) {
  const auto r = runScript(std::string(kAtMenu) + "key back\nwait 100\nalert 1\nquit\n");
  EXPECT_EQ(r.of("alert").size(), 1u);
  const auto pending = runScript(std::string(kAtMenu) + "tap 500 320\nkey back\nwait 300\nquit\n");
  EXPECT_EQ(pending.of("alert").size(), 1u);
}

TEST(Menu, BackKeyInAGameGoesStraightToTheMenu) {
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\nwait 1000\nkey back\nwait 1000\nquit\n");
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[3]["name"], "intro");
  EXPECT_EQ(scenes[3]["effect"], "crossFade");
  EXPECT_EQ(scenes[3]["ms"], 400);
  EXPECT_TRUE(r.of("alert").empty());
}

TEST(Options, OpensGrowingEachTimeAndATapOnTheFrameCloses) {
  const std::string open = "tap 1072 600\n";
  // Dumps during the overlay's 400 ms fade-in (the panel still small) and
  // once it has grown. The tap that closes it lands on the frame's header,
  // above the grown-ups' button.
  const auto r = runScript(std::string(kAtMenu) + open + "wait 300\ndump @a.json\nwait 700\ndump @b.json\n" +
                           "tap 568 130\nwait 600\n" + open + "wait 300\ndump @c.json\nquit\n");
  const auto shown = r.of("overlay");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]["name"], "mainmenu");
  EXPECT_EQ(shown[0]["shown"], true);
  EXPECT_EQ(shown[1]["shown"], false);
  EXPECT_EQ(shown[2]["shown"], true);
  const double small = width(one(r.dump("a.json"), "frame"));
  const double full = width(one(r.dump("b.json"), "frame"));
  const double again = width(one(r.dump("c.json"), "frame"));
  EXPECT_LT(small, full * 0.9);
  EXPECT_LT(again, full * 0.9);
}

TEST(Options, BackKeyLeavesTheOverlayOpen) {
  const auto r = runScript(std::string(kAtMenu) + "tap 1072 600\nwait 800\nkey back\nwait 100\nalert 1\nwait 500\nquit\n");
  ASSERT_EQ(r.of("alert").size(), 1u);
  ASSERT_EQ(r.of("overlay").size(), 1u);
  EXPECT_EQ(r.of("overlay")[0]["shown"], true);
}

TEST(Options, RateLinkOpensOnlyAfterTheGrownUpCheck) {
  const auto r = runScript(std::string(kAtMenu) + "tap 1072 600\nwait 800\ntap 568 320\nwait 800\ndump @g.json\nquit\n");
  ASSERT_EQ(r.of("overlay").size(), 2u);
  EXPECT_TRUE(r.of("url").empty());
  ASSERT_EQ(r.of("gate").size(), 1u);
  const auto d = r.dump("g.json");
  const std::string q = one(d, "gateQuestion")["text"];
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(q.c_str(), "%d + %d", &a, &b), 2);
  // Find the answer button showing a + b: each answer text sits on its button.
  std::string tapAt;
  for (int i = 1; i <= 3; ++i) {
    const auto button = one(d, "gateAnswer" + std::to_string(i));
    for (auto& o : d)
      if (o.value("text", "") == std::to_string(a + b) && std::abs(o["x"].get<double>() - button["x"].get<double>()) < 1)
        tapAt = std::to_string(int(button["x"].get<double>())) + " " + std::to_string(int(button["y"].get<double>()));
  }
  ASSERT_FALSE(tapAt.empty());
  const auto passed = runScript(std::string(kAtMenu) + "tap 1072 600\nwait 800\ntap 568 320\nwait 800\ntap " + tapAt +
                                "\nwait 100\nquit\n");
  ASSERT_EQ(passed.of("url").size(), 1u);
  EXPECT_EQ(passed.of("gate").back()["passed"], true);
  const auto wrong = runScript(std::string(kAtMenu) + "tap 1072 600\nwait 800\ntap 568 320\nwait 800\ntap 100 100\nwait 100\nquit\n");
  EXPECT_TRUE(wrong.of("url").empty());
}

// A touch begun on the dimming around the panel belongs to it in every phase:
// slid onto the rate button and lifted there, it opens no link and no check.
TEST(Options, ATouchBegunOnTheDimmingNeverPressesAButton) {
  const auto r = runScript(std::string(kAtMenu) +
                           "tap 1072 600\nwait 800\ndown 100 100\nmove 300 200\nmove 560 315\nmove 568 320\n"
                           "up 568 320\nwait 1500\nquit\n");
  ASSERT_EQ(r.of("overlay").size(), 2u);  // it opened, and the touch on the dimming closed it
  EXPECT_TRUE(r.of("gate").empty());
  EXPECT_TRUE(r.of("url").empty());
}

namespace {

// Launches game 1, comes back with the back key and waits until the strip
// rests again: the guard is armed and game 1 is still the selected game.
const std::string kBackFromGameOne = std::string(kAtMenu) + "tap 500 320\nwait 1000\nkey back\nwait 1200\n";

}  // namespace

TEST(Menu, SixUnitMoveLaunchesNothingAlsoWithAGameStillSelected) {
  const auto six = runScript(kBackFromGameOne + "down 500 320\nmove 506 320\nup 506 320\nwait 800\nquit\n");
  EXPECT_EQ(six.sceneChanges().size(), 4u) << ::testing::PrintToString(six.sceneChanges());
  // The same visit, a tap on the logo instead: the menu is ready to launch.
  const auto tap = runScript(kBackFromGameOne + "tap 500 320\nwait 800\nquit\n");
  ASSERT_EQ(tap.of("scene").size(), 5u);
  EXPECT_EQ(tap.of("scene")[4]["name"], "nivelestren");
}

TEST(Menu, TouchBegunOnALogoAndEndingOffItLaunchesNothing) {
  // Begins on logo 2 and lifts below it, on the bare strip.
  const auto off = runScript(kBackFromGameOne + "down 1000 320\nup 1000 600\nwait 800\nquit\n");
  EXPECT_EQ(off.sceneChanges().size(), 4u) << ::testing::PrintToString(off.sceneChanges());
  // A still touch begun on the bare strip (between logos 1 and 2) is the
  // strip's own: it launches the game still selected.
  const auto strip = runScript(kBackFromGameOne + "tap 750 600\nwait 800\nquit\n");
  ASSERT_EQ(strip.of("scene").size(), 5u);
  EXPECT_EQ(strip.of("scene")[4]["name"], "nivelestren");
}

TEST(Menu, VerticalMoveOffALogoKeepsThePendingLaunch) {
  // Logo 1 tapped (launch pending), then a vertical swipe from logo 2 down
  // off it within the 100 ms: the strip never takes that touch.
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\ndown 1000 320\nmove 1000 600\nup 1000 600\nwait 800\nquit\n");
  ASSERT_EQ(r.of("scene").size(), 3u) << ::testing::PrintToString(r.sceneChanges());
  EXPECT_EQ(r.of("scene")[2]["name"], "nivelestren");
}

TEST(Splash, GlowParticlesStartAtTheirDrawnPlacesAndRise) {
  const uint64_t seed = 7;
  // The first dump shows the scene as built (its tweens not yet stepped); the
  // second the state at 2966 ms (after frame 178).
  const auto r = runScript("wait 16\ndump @a.json\nwait 2967\ndump @b.json\nquit\n", {.seed = seed});
  const auto a = e2e::withAsset(r.dump("a.json"), "logo/particula.png");
  const auto b = e2e::withAsset(r.dump("b.json"), "logo/particula.png");
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(b.size(), 20u);
  // Nothing draws from the generator before the splash is built; each
  // particle draws x, y, its fade time, then its rise target.
  eng::Rng rng(seed);
  const double t = 2966;
  for (size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const double x = double(rng.range(1, 1136)), y = double(rng.range(200, 1280));
    const double fadeMs = double(4 * 600 + rng.range(1, 2 * 600));
    const double top = -double(rng.range(1000, 2000));
    EXPECT_EQ(a[i]["x"].get<double>(), x);
    EXPECT_EQ(a[i]["y"].get<double>(), y);
    EXPECT_EQ(a[i]["alpha"].get<double>(), 0);
    EXPECT_NEAR(b[i]["x"].get<double>(), x, 1e-9);
    EXPECT_NEAR(b[i]["y"].get<double>(), y + (top - y) * t / 30000, 0.006);
    EXPECT_NEAR(b[i]["alpha"].get<double>(), std::min(1.0, t / fadeMs), 0.0006);
  }
}

TEST(Menu, AfterALaunchThatOpensNothingTheBackKeyBringsTheMenuAnew) {
  // The tap schedules a launch; a drag at once clears the selection, so the
  // launch opens nothing and the menu counts as a game screen until shown anew.
  const auto r = runScript(std::string(kAtMenu) + "tap 500 320\ndrag 900 320 700 320 100\nwait 500\nkey back\n" +
                           "wait 1000\nkey back\nwait 100\nalert 1\nquit\n");
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "intro");
  EXPECT_EQ(scenes[2]["effect"], "crossFade");
  EXPECT_EQ(scenes[2]["ms"], 400);
  EXPECT_EQ(r.of("alert").size(), 1u);  // the second back key, on the menu shown anew
}
