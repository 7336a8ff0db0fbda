// Start-up, the splash-to-menu timer, the back key and the exit alert, driven
// through the real app.
#include "harness.h"

using e2e::runScript;

TEST(Startup, SplashThenMenuAndTheExitAlert) {
  const auto r = runScript("wait 4500\nkey back\nalert 1\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto scenes = r.of("scene");
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["name"], "lumeno");
  EXPECT_EQ(scenes[0]["effect"], "fade");
  EXPECT_EQ(scenes[0]["ms"], 400);
  EXPECT_EQ(scenes[0]["t"], 0);
  EXPECT_EQ(scenes[1]["name"], "intro");
  EXPECT_EQ(scenes[1]["effect"], "fade");
  EXPECT_EQ(scenes[1]["ms"], 400);
  EXPECT_EQ(scenes[1]["t"], 4000);
  const auto alerts = r.of("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["title"], "Exit Game");
  EXPECT_EQ(alerts[0]["message"], "Do you really want to exit the game?.");
  EXPECT_EQ(alerts[0]["buttons"], (nlohmann::json{"Cancel", "OK"}));
  ASSERT_EQ(r.of("alertclosed").size(), 1u);
  EXPECT_EQ(r.of("alertclosed")[0]["button"], 1);
  EXPECT_TRUE(r.of("quit").empty());
  EXPECT_EQ(r.of("immersive").size(), 1u);
}

TEST(Startup, MetricsLoggedOnceForTheScreen) {
  const auto r = runScript("quit\n", {.screen = "1024x768"});
  const auto m = r.of("metrics");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NEAR(m[0]["ANCHOt"].get<double>(), 853.333, 1e-3);
  EXPECT_NEAR(m[0]["LEFT"].get<double>(), 141.333, 1e-3);
  EXPECT_NEAR(m[0]["RIGHT"].get<double>(), 994.667, 1e-3);
  EXPECT_DOUBLE_EQ(m[0]["TOP"].get<double>(), 0);
}

TEST(Startup, BackKeyDuringTheSplashKeepsTheTimerRunning) {
  const auto r = runScript("wait 1000\nkey back\nwait 3500\nalert 2\nquit\n");
  ASSERT_EQ(r.of("alert").size(), 1u);
  EXPECT_EQ(r.of("alert")[0]["t"].get<int64_t>(), 1016);  // the release, one frame after the press
  EXPECT_EQ(r.sceneChanges(), (std::vector<std::string>{"lumeno@0", "intro@4000"}));
  // "OK": back to immersive mode, then the app asks to close.
  ASSERT_EQ(r.of("quit").size(), 1u);
  EXPECT_GT(r.of("quit")[0]["t"].get<int64_t>(), 4000);
}

TEST(Startup, HoldingTheBackKeyDoesNothingUntilReleased) {
  const auto r = runScript("wait 500\nkeydown back\nwait 2000\nquit\n");
  EXPECT_TRUE(r.of("alert").empty());
  const auto r2 = runScript("wait 500\nkeydown back\nwait 2000\nkeyup back\nwait 100\nquit\n");
  ASSERT_EQ(r2.of("alert").size(), 1u);
  EXPECT_GE(r2.of("alert")[0]["t"].get<int64_t>(), 2500);
}

TEST(Startup, NoSettingsFileIsWrittenAtStart) {
  const auto r = runScript("wait 5000\nquit\n");
  EXPECT_TRUE(r.table("TablaSettings.json").is_null());
  EXPECT_TRUE(r.of("save").empty());
}

TEST(Startup, StartupOverlayFadesOutBy8300) {
  const auto r = runScript("wait 4500\ndump @a.json\nwait 4000\ndump @b.json\nquit\n");
  const auto a = r.dump("a.json");
  const auto b = r.dump("b.json");
  EXPECT_FALSE(e2e::named(a, "startupOverlay").empty());
  EXPECT_FALSE(e2e::withAsset(a, "fondosplash.jpg").empty());
  EXPECT_TRUE(e2e::named(b, "startupOverlay").empty());
}
