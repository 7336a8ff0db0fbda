// The circus train driven end to end: the level grid's table, locks, bounce and
// scrolling; the ride's launch, loss timings, retry, back, dragging rules and
// world panning; a won level's record and what follows it.
#include <string>

#include "train_harness.h"

namespace {

using nlohmann::json;
using train::TrainApp;

// The check is an EXPECT because a fatal gtest assertion cannot stand in a function that returns a
// value. A missing name fails the test here and yields an empty object, so the caller still runs
// on.
json one(const json& d, const std::string& name) {
  const auto o = TrainApp::one(d, name);
  EXPECT_TRUE(o.has_value()) << name;
  return o ? *o : json::object();
}

// A name absent from the dump reads as hidden, but one() has failed the test by then, so
// EXPECT_FALSE(visible(...)) cannot pass merely because the object is gone.
bool visible(const json& d, const std::string& name) { return one(d, name).value("visible", false); }
// Bounds run left, top, right, bottom, so the width is entry 2 less entry 0.
double width(const json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

// Levels count from 1 and flags from 0: recordsOf({1}) sets only r[0]. Unlike recordsUpTo, it can
// leave gaps. Numbers must lie in 1..1000, since the index is not checked.
std::string recordsOf(std::initializer_list<int> levels) {
  std::vector<bool> r(1000, false);
  for (int n : levels) r[size_t(n - 1)] = true;
  return json{{"records", r}}.dump();
}

// Counts the entries into the named scene at or after `since`. The harness keeps its events for
// the app's whole life, so with the default 0 earlier visits count too.
size_t scenesTo(const TrainApp& app, const std::string& name, int64_t since = 0) {
  size_t k = 0;
  for (const auto& e : app.of("scene", since)) k += e["name"] == name;
  return k;
}

// Opens level n from the grid and lets the opening pan end and the pieces settle.
void openLevel(TrainApp& app, int n) {
  app.toGrid();
  // A failed ASSERT leaves only this helper; the calling test carries on from its next line.
  ASSERT_GE(app.tapCard(n), 0);
  // 600 ms for the change of scene, then 3700 ms for the opening pan of 3.6 s. Settling any sooner
  // would compare pieces that are still landing.
  app.wait(600 + 3700);
  app.settle(int(train::level(n)["pieces"].size()));
}

TEST(TrainGrid, FreshInstallWritesTheTableAndOnlyLevelOneIsOpen) {
  TrainApp app;
  ASSERT_TRUE(app.ok());
  app.toGrid();
  // The harness wrote no table for this app, so the file must come from the app itself. A missing
  // file gives null and an unreadable one a discarded value; is_object() turns down both.
  const json t = app.table();
  ASSERT_TRUE(t.is_object());
  ASSERT_EQ(t["records"].size(), 1000u);
  for (const auto& r : t["records"]) EXPECT_EQ(r, false);
  const json d = app.dump();
  EXPECT_FALSE(visible(d, "lock1"));
  for (int n = 2; n <= 50; ++n) EXPECT_TRUE(visible(d, "lock" + std::to_string(n))) << n;
  // The locked card is tried first, while no ride has been entered, so the count of 0 and then of
  // 1 tells the two taps apart.
  app.tapCard(2);
  app.wait(800);
  EXPECT_EQ(scenesTo(app, "circustrain"), 0u);
  app.tapCard(1);
  app.wait(800);
  EXPECT_EQ(scenesTo(app, "circustrain"), 1u);
  ASSERT_EQ(app.of("trainlevel").size(), 1u);
  EXPECT_EQ(app.of("trainlevel")[0]["n"], 1);
}

TEST(TrainGrid, ALockedCardBouncesAndDoesNothingElse) {
  TrainApp app;
  app.toGrid();
  const double rest = width(one(app.dump(), "card3"));
  app.tapCard(3);
  // Dumped straight after the tap, with no wait between, to catch the card while it is enlarged;
  // 400 ms later it must be back within 0.5 units of its resting width.
  const double bounced = width(one(app.dump(), "card3"));
  EXPECT_GT(bounced, rest * 1.3);
  app.wait(400);
  EXPECT_NEAR(width(one(app.dump(), "card3")), rest, 0.5);
  EXPECT_EQ(scenesTo(app, "circustrain"), 0u);
  EXPECT_TRUE(app.of("sound").empty() || app.of("sound").back()["file"] != "mp3/button.mp3");
}

TEST(TrainGrid, AfterLevelOneTheLocksOfOneAndTwoAreHidden) {
  TrainApp app(recordsOf({1}));
  app.toGrid();
  const json d = app.dump();
  EXPECT_FALSE(visible(d, "lock1"));
  EXPECT_FALSE(visible(d, "lock2"));
  EXPECT_TRUE(visible(d, "lock3"));
  app.tapCard(3);
  app.wait(800);
  EXPECT_EQ(scenesTo(app, "circustrain"), 0u);
  app.tapCard(2);
  app.wait(800);
  ASSERT_EQ(app.of("trainlevel").size(), 1u);
  EXPECT_EQ(app.of("trainlevel")[0]["n"], 2);
}

TEST(TrainGrid, WithEveryLevelDoneNoLockShowsAndFiftyIsReachedByScrolling) {
  std::vector<bool> r(1000, false);
  for (int i = 0; i < 50; ++i) r[size_t(i)] = true;
  TrainApp app(json{{"records", r}}.dump());
  app.toGrid();
  const json d = app.dump();
  for (int n = 1; n <= 50; ++n) EXPECT_FALSE(visible(d, "lock" + std::to_string(n))) << n;
  // The card starts beyond the right edge, so tapCard has to scroll. It taps only when x lies
  // between 80 and 1056, and otherwise drags the grid by 700 and looks again, up to six times.
  EXPECT_GT(one(d, "card50")["x"].get<double>(), 1136);
  ASSERT_GE(app.tapCard(50), 0);
  app.wait(800);
  ASSERT_EQ(app.of("trainlevel").size(), 1u);
  EXPECT_EQ(app.of("trainlevel")[0]["n"], 50);
}

TEST(TrainRide, EveryVisitStartsAFreshRide) {
  TrainApp app;
  openLevel(app, 1);
  app.play();
  app.wait(300);
  ASSERT_EQ(app.of("launch").size(), 1u);
  app.send("tap 46 598");
  app.wait(900);
  // One entry came from toGrid, the second from leaving the ride.
  EXPECT_EQ(scenesTo(app, "nivelestren"), 2u);
  app.tapCard(1);
  app.wait(700);
  // The camera opening plays again from the tent...
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), -1500, 0.01);
  // With the 700 ms already waited this makes 4300 ms, the same time openLevel allows before a
  // level is ready.
  app.wait(3600);
  // ...and the new ride takes a launch of its own.
  app.play();
  app.wait(300);
  EXPECT_EQ(app.of("launch").size(), 2u);
  EXPECT_EQ(app.of("trainlevel").size(), 2u);
}

TEST(TrainRide, TheLeavingWhistlePlaysOnOverTheFadeWhileTheRidesOwnSoundsStop) {
  TrainApp app;
  openLevel(app, 1);
  app.play();
  app.wait(300);
  // The launch's "mp3/tren4.mp3" (1.9 s) is still playing when the child leaves.
  const auto launch = app.of("sound", app.now() - 400);
  // 0 means not found, and the ASSERT below stops the test if it stays so; otherwise the later
  // comparison with stopped channels would be meaningless.
  int rideChannel = 0;
  for (const auto& e : launch)
    if (e["file"] == "mp3/tren4.mp3") rideChannel = e["channel"];
  ASSERT_NE(rideChannel, 0);
  // Taken before the tap, because of() includes events at exactly `since`: all that the press
  // causes is counted, and the earlier visit to the grid is not.
  const int64_t pressed = app.now();
  app.send("tap 46 598");
  app.wait(900);
  ASSERT_EQ(scenesTo(app, "nivelestren", pressed), 1u);
  int whistle = 0;
  int64_t whistleT = 0;
  for (const auto& e : app.of("sound", pressed))
    if (e["file"] == "mp3/tren2.mp3") {
      whistle = e["channel"];
      whistleT = e["t"];
    }
  ASSERT_NE(whistle, 0) << "the back button whistles";
  bool rideStopped = false;
  // A stop names either one channel or "all". The whistle need not be stopped at all, but if it
  // is, then no sooner than 548 ms after it began. The ride's channel must turn up among the stops
  // at least once.
  for (const auto& e : app.of("stop", pressed)) {
    EXPECT_NE(e["channel"], "all") << "leaving stops only the ride's own sounds, at " << e["t"];
    if (e["channel"] == whistle) EXPECT_GE(e["t"].get<int64_t>(), whistleT + 548) << "the whistle is cut short";
    rideStopped = rideStopped || e["channel"] == rideChannel;
  }
  EXPECT_TRUE(rideStopped) << "the launch sound stops as the ride goes";
}

TEST(TrainRide, AStuckTrainIsLost2500MsAfterItsLastHeadwayAndRebuilt5000MsLater) {
  TrainApp app;
  openLevel(app, 1);
  const int64_t t0 = app.now();
  app.play();
  ASSERT_EQ(app.outcome(1, t0), "stall");
  const int64_t launch = app.of("launch").back()["t"], lost = app.of("trainloss").back()["t"];
  // Only a lower bound: the 2500 ms count from the last headway, not from the launch, so a train
  // that rolls a while first is lost later than that.
  EXPECT_GE(lost - launch, 2500);
  app.wait(5200);
  const auto rebuilt = app.of("trainlevel", lost);
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_NEAR(rebuilt[0]["t"].get<double>() - lost, 5000, 17);
  // The list starts at the moment of the loss, so its first entry is the first sound the loss
  // brings.
  const auto gameover = app.of("sound", lost);
  ASSERT_FALSE(gameover.empty());
  EXPECT_EQ(gameover[0]["file"], "mp3/gameover.mp3");
}

TEST(TrainRide, TwoQuickPressesOfPlayStartOneLaunch) {
  TrainApp app;
  openLevel(app, 1);
  app.play();
  app.play();
  app.wait(200);
  // A tap on the train asks for the launch as well: ignored now.
  const json d = app.dump();
  // The position is read after the launch, since the engine may have rolled on from where it
  // stood.
  const json engine = one(d, "engine");
  app.send("tap " + std::to_string(int(engine["x"].get<double>())) + " " + std::to_string(int(engine["y"].get<double>())));
  app.wait(200);
  EXPECT_EQ(app.of("launch").size(), 1u);
}

TEST(TrainRide, ATapOnTheTrainLaunchesIt) {
  TrainApp app;
  openLevel(app, 1);
  const json engine = one(app.dump(), "engine");
  app.send("tap " + std::to_string(int(engine["x"].get<double>())) + " " + std::to_string(int(engine["y"].get<double>())));
  app.wait(200);
  EXPECT_EQ(app.of("launch").size(), 1u);
}

TEST(TrainRide, AReleasedPieceStopsDead) {
  TrainApp app;
  openLevel(app, 1);
  json d = app.dump();
  // Bring the pile on screen, then fling piece 2 sideways and let go mid-swing.
  app.panTo(0);
  // Dumped again because panning shifts the pieces on screen; the touch must land where piece 2
  // lies now.
  d = app.dump();
  const auto p = app.piece(d, 2);
  app.send("down " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
  // Lifts the piece 20 x 8 = 160 units, then sweeps it 8 x 30 = 240 to the right. The finger lifts
  // at the last point of the sweep without a rest, so the piece still has its sideways speed.
  for (int k = 1; k <= 20; ++k) app.send("move " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y - 8 * k)));
  for (int k = 1; k <= 8; ++k)
    app.send("move " + std::to_string(int(p.x + 30 * k)) + " " + std::to_string(int(p.y - 160)));
  app.send("up " + std::to_string(int(p.x + 240)) + " " + std::to_string(int(p.y - 160)));
  ASSERT_EQ(app.of("piece").size(), 1u);
  EXPECT_EQ(app.of("piece")[0]["i"], 2);
  EXPECT_EQ(app.of("piece")[0]["kind"], 1);
  app.wait(200);
  const double x1 = app.piece(app.dump(), 2).x;
  app.wait(300);
  const double x2 = app.piece(app.dump(), 2).x;
  // Only x is compared: the piece may go on falling, but must not drift sideways.
  EXPECT_NEAR(x2, x1, 1.0);
}

TEST(TrainRide, PiecesCannotBeMovedOnceTheTrainRuns) {
  TrainApp app;
  openLevel(app, 1);
  app.play();
  app.wait(1300);
  const json d = app.dump();
  const auto p = app.piece(d, 2);
  ASSERT_TRUE(p.found);
  // A piece off screen cannot be touched, so the drag is sent only while its centre is in view.
  if (p.x > 20 && p.x < 1116) {
    app.send("down " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
    for (int k = 1; k <= 10; ++k) app.send("move " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y - 10 * k)));
    app.send("up " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y - 100)));
  }
  EXPECT_TRUE(app.of("piece").empty());
  const json after = app.dump();
  // The finger rose 100 units, so a piece that had followed it would be far outside this margin of
  // 2.
  EXPECT_NEAR(app.piece(after, 2).y, p.y, 2);
}

TEST(TrainRide, RetryDuringALossWaitDoesNothingButWorksWhileRunning) {
  TrainApp app;
  openLevel(app, 1);
  int64_t t0 = app.now();
  app.play();
  ASSERT_FALSE(app.outcome(1, t0).empty());
  const int64_t lost = app.of("trainloss").back()["t"];
  app.send("tap 1002 598");
  app.wait(300);
  EXPECT_TRUE(app.of("retry").empty());
  EXPECT_TRUE(app.of("trainlevel", lost).empty());
  app.wait(5000);
  ASSERT_EQ(app.of("trainlevel", lost).size(), 1u);
  // Rebuilt: launched again and retried while running, a new build follows at once.
  app.wait(3700);
  // Set anew after the rebuild, so that the checks below count only the build made by the retry
  // and not the one that followed the loss.
  t0 = app.now();
  app.play();
  app.wait(1500);
  app.send("tap 1002 598");
  app.wait(100);
  ASSERT_EQ(app.of("retry").size(), 1u);
  EXPECT_EQ(app.of("trainlevel", t0).size(), 1u);
  EXPECT_TRUE(app.of("trainloss", t0).empty());
}

TEST(TrainRide, AWorldPannedToMinus1600SpringsBackToMinus1476) {
  TrainApp app;
  openLevel(app, 1);
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), 428, 0.5);
  // Two sweeps across the sky: 428 -> -700, then on to -1490 and in one last move to -1600.
  app.send("down 1130 60");
  // The offset follows the finger one to one: 1130 to 2 is 1128 to the left, and 428 - 1128 =
  // -700. The loop ends at 6, so the move after it covers the last 4 units.
  for (int x = 1110; x >= 2; x -= 16) app.send("move " + std::to_string(x) + " 60");
  app.send("move 2 60");
  app.send("up 2 60");
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), -700, 0.01);
  app.send("down 1130 60");
  // From 1130 to 340 is 790, which takes -700 to -1490; the single move on to 230 adds 110 and
  // gives -1600.
  for (int x = 1110; x >= 340; x -= 10) app.send("move " + std::to_string(x) + " 60");
  app.send("move 230 60");
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), -1600, 0.01);
  // Past the bound, the finger moves it no more.
  app.send("move 600 60");
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), -1600, 0.01);
  app.send("up 600 60");
  app.wait(400);
  EXPECT_NEAR(one(app.dump(), "world")["x"].get<double>(), -1476, 0.01);
  // The far background moves at 0.4 of the world's pace: -1476 x 0.4 + 710 = 119.6.
  EXPECT_NEAR(one(app.dump(), "farBackground")["x"].get<double>(), -1476 * 0.4 + 710, 0.01);
}

TEST(TrainRide, AWonLevelIsRecordedAndTheNextFollowsTenSecondsLater) {
  TrainApp app;
  openLevel(app, 1);
  const auto& lv = train::level(1);
  // `kinds` is left empty here, so dragPiece skips its step of setting aside pieces that cover the
  // grab point. Pieces are numbered from 1, hence the - 1.
  for (const auto& drag : lv["solution"])
    ASSERT_TRUE(app.dragPiece(drag["piece"], lv["pieces"][size_t(drag["piece"].get<int>() - 1)], drag["x"], drag["y"]));
  const int64_t t0 = app.now();
  app.play();
  ASSERT_EQ(app.outcome(1, t0), "win");
  const int64_t won = app.of("trainwin").back()["t"];
  EXPECT_EQ(app.table()["records"][0], true);
  EXPECT_FALSE(app.of("save", won).empty());
  app.wait(10300);
  const auto next = app.of("trainlevel", won);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["n"], 2);
  EXPECT_NEAR(next[0]["t"].get<double>() - won, 10000, 17);
}

TEST(TrainRide, LeavingDuringTheWinKeepsTheRecordAndBuildsNoNextLevel) {
  TrainApp app;
  openLevel(app, 1);
  const auto& lv = train::level(1);
  for (const auto& drag : lv["solution"])
    ASSERT_TRUE(app.dragPiece(drag["piece"], lv["pieces"][size_t(drag["piece"].get<int>() - 1)], drag["x"], drag["y"]));
  const int64_t t0 = app.now();
  app.play();
  ASSERT_EQ(app.outcome(1, t0), "win");
  const int64_t won = app.of("trainwin").back()["t"];
  app.wait(2000);
  app.send("tap 46 598");
  // Past the 10 s after which a won level would be followed by the next, so a build still pending
  // would show up.
  app.wait(11000);
  EXPECT_EQ(app.table()["records"][0], true);
  EXPECT_TRUE(app.of("trainlevel", won).empty());
  const auto scenes = app.of("scene", won);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes[0]["name"], "nivelestren");
  EXPECT_EQ(scenes[0]["ms"], 300);
}

TEST(TrainRide, WinningLevelFiftyReturnsToTheGridWithAOneSecondFade) {
  TrainApp app(train::recordsUpTo(49));
  openLevel(app, 50);
  const auto& lv = train::level(50);
  // Filling these two turns on dragPiece's setting aside of covering pieces: it needs the kinds to
  // drag them and the terrain height to choose where they go.
  app.kinds = lv["pieces"].get<std::vector<int>>();
  app.levelH = lv["h"].get<double>();
  // dragPiece's result is not checked, since restsAt judges each piece afresh in the next round.
  // Later rounds move only what slipped or was missed.
  for (int round = 0; round < 3; ++round)
    for (const auto& drag : lv["solution"]) {
      const int i = drag["piece"], kind = lv["pieces"][size_t(i - 1)];
      if (!app.restsAt(i, kind, drag["x"], drag["y"])) app.dragPiece(i, kind, drag["x"], drag["y"]);
    }
  const int64_t t0 = app.now();
  app.play();
  ASSERT_EQ(app.outcome(50, t0), "win");
  const int64_t won = app.of("trainwin").back()["t"];
  EXPECT_EQ(app.table()["records"][49], true);
  app.wait(10400);
  EXPECT_TRUE(app.of("trainlevel", won).empty());
  const auto scenes = app.of("scene", won);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "nivelestren");
  EXPECT_EQ(scenes[0]["effect"], "fade");
  // The fade after the last win takes 1000 ms, against 300 when the child leaves by the back
  // button.
  EXPECT_EQ(scenes[0]["ms"], 1000);
  EXPECT_NEAR(scenes[0]["t"].get<double>() - won, 10000, 17);
  // Back on the grid every lock is gone.
  app.wait(1200);
  const json d = app.dump();
  for (int n = 1; n <= 50; ++n) EXPECT_FALSE(visible(d, "lock" + std::to_string(n))) << n;
}

TEST(TrainRide, ATippedTrainLosesItsFrontBoards) {
  TrainApp app(train::recordsUpTo(1));
  openLevel(app, 2);
  const int64_t t0 = app.now();
  app.play();
  ASSERT_EQ(app.outcome(2, t0), "tip");
  const json d = app.dump();
  // Asked of TrainApp::one directly, because the local one() fails the test when a name is
  // missing, and here boardA and boardC are meant to be.
  EXPECT_FALSE(TrainApp::one(d, "boardA").has_value());
  EXPECT_FALSE(TrainApp::one(d, "boardC").has_value());
  EXPECT_TRUE(TrainApp::one(d, "boardB").has_value());
  EXPECT_TRUE(TrainApp::one(d, "boardD").has_value());
  const int64_t lost = app.of("trainloss").back()["t"];
  app.wait(5200);
  EXPECT_EQ(app.of("trainlevel", lost).size(), 1u);
}

}  // namespace
