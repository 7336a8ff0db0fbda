// Easier touch, driven end to end: with the device's `easierTouch` setting on,
// a level of each board game is won by taps only (a tap on the thing, then one
// on its place), and it stores the same results as the same level won by
// drags with the setting off. A tap on nothing puts a picked thing back, and
// drags go on working with the setting on.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/harness.h"
#include "e2e/rush_routes.h"
#include "e2e/tangram_drive.h"
#include "e2e/train_harness.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kOn = "setting easierTouch on\n";

// From the start to rush pack 1's level 1, laid out and faded in.
const std::string kToRush1 =
    "wait 4500\ndrag 1000 320 100 320 300\nwait 1500\ntap 109 320\nwait 2200\ntap 568 160\nwait 1200\n"
    "tap 222 110\nwait 2700\n";

struct Drag {
  int x1, y1, x2, y2;
};

Drag parseDrag(const std::string& line) {
  Drag d{};
  std::sscanf(line.c_str(), "drag %d %d %d %d", &d.x1, &d.y1, &d.x2, &d.y2);
  return d;
}

// A rush drag from a block's centre to where its centre goes, as two taps:
// the block, then the cell its leading end comes to cover (a centre on a
// cell boundary is a two-cell block's, one on a cell centre a three-cell's).
// The drag past the gap is a tap beyond the wall.
std::string rushTaps(const std::string& dragLine) {
  const Drag d = parseDrag(dragLine);
  const bool vertical = d.x1 == d.x2;
  const int from = vertical ? d.y1 : d.x1, to = vertical ? d.y2 : d.x2, origin = vertical ? 50 : 298;
  const int half = ((from - origin) % 90 == 0 ? 1 : 2) * 45;
  int lead = to > from ? to + half : to - half;
  if (!vertical && to > 838) lead = to;
  const std::string second = vertical ? std::to_string(d.x1) + " " + std::to_string(lead)
                                      : std::to_string(lead) + " " + std::to_string(d.y1);
  return "tap " + std::to_string(d.x1) + " " + std::to_string(d.y1) + "\nwait 200\ntap " + second + "\nwait 800\n";
}

std::string joined(const std::vector<std::string>& lines, const std::string& after) {
  std::string out;
  for (const auto& l : lines) out += l + "\n" + after;
  return out;
}

size_t count(const e2e::Run& r, const std::string& ev) { return r.of(ev).size(); }

}  // namespace

TEST(EasierTouch, RushLevelWonByTapsStoresWhatDragsStore) {
  std::string taps;
  for (const auto& d : rush_e2e::kLevel1) taps += rushTaps(d);
  const auto byDrags = e2e::runScript(kToRush1 + joined(rush_e2e::kLevel1, "wait 200\n") + "wait 1000\nquit\n");
  const auto byTaps = e2e::runScript(kOn + kToRush1 + taps + "wait 1000\nquit\n");
  ASSERT_EQ(byTaps.exitCode, 0) << byTaps.stderrText;
  ASSERT_EQ(count(byDrags, "stars"), 1u);
  ASSERT_EQ(count(byTaps, "stars"), 1u);
  EXPECT_EQ(byTaps.of("stars")[0]["stars"], 3);
  EXPECT_EQ(byTaps.of("stars")[0]["moves"], byDrags.of("stars")[0]["moves"]);
  EXPECT_EQ(byTaps.table("TablaRush.json"), byDrags.table("TablaRush.json"));
  EXPECT_EQ(count(byTaps, "pick"), 5u);
  EXPECT_EQ(count(byDrags, "pick"), 0u) << "the setting off: a tap picks nothing";
}

TEST(EasierTouch, RushTapOffTheBlocksAxisPutsItBackAndDragsStillWork) {
  // Block 2 (standing at 793 230) picked, then a tap in another column: back,
  // no move. Then the first drag of the solution, with the setting on.
  const auto r = e2e::runScript(kOn + kToRush1 + "tap 793 230\nwait 200\ndump @picked.json\ntap 433 455\nwait 300\n" +
                                "dump @back.json\n" + rush_e2e::kLevel1[0] + "\nwait 400\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(count(r, "pick"), 1u);
  ASSERT_EQ(count(r, "putBack"), 1u);
  EXPECT_EQ(r.of("putBack")[0]["id"], r.of("pick")[0]["id"]);
  EXPECT_EQ(e2e::named(r.dump("picked.json"), "pickGlow").size(), 1u) << "the picked block glows";
  EXPECT_TRUE(e2e::named(r.dump("back.json"), "pickGlow").empty());
  std::vector<bool> counted;
  for (const auto& m : r.of("move")) counted.push_back(m["counted"]);
  // The tap's own press (not counted), then the drag's move.
  EXPECT_EQ(counted, (std::vector<bool>{false, true}));
}

namespace {

// A point of polygon `p` that lies in none of `above` (the centroid, else a
// point part-way to a corner); nullopt when every try is covered.
std::optional<tangram_e2e::P> freePoint(const tangram_e2e::Poly& p, const std::vector<tangram_e2e::Poly>& above) {
  using tangram_e2e::P;
  const P c = tangram_e2e::centroid(p);
  std::vector<P> tries = {c};
  for (double f : {0.3, 0.55, 0.75})
    for (const P& q : p) tries.push_back({c.x + (q.x - c.x) * f, c.y + (q.y - c.y) * f});
  for (const P& t : tries) {
    bool covered = !tangram_e2e::insidePoly(p, t);
    for (const auto& a : above) covered = covered || tangram_e2e::insidePoly(a, t);
    if (!covered) return t;
  }
  return std::nullopt;
}

std::string tapAt(tangram_e2e::P p) { return "tap " + tangram_e2e::pt(p.x, p.y); }

}  // namespace

TEST(EasierTouch, TangramFigureBuiltByTapsStoresWhatDragsStore) {
  using namespace tangram_e2e;
  const auto figures = loadFigures();
  ASSERT_FALSE(figures.empty());
  // By drags, as the figure's proof builds it.
  json byDrags;
  for (int strategy = 0; strategy < 16 && byDrags.is_null(); ++strategy) {
    Board b;
    ASSERT_TRUE(b.ok());
    b.toMenu();
    ASSERT_TRUE(b.openFigure(1));
    if (Builder(b, figures[0], strategy).build()) byDrags = b.table("TablaGoals.json");
  }
  ASSERT_FALSE(byDrags.is_null()) << "figure 1 was not built by drags";

  // By taps: each piece picked, turned by taps until it looks like its
  // shadow, then its shadow tapped.
  Board b;
  ASSERT_TRUE(b.ok());
  b.send("setting easierTouch on");
  b.toMenu();
  ASSERT_TRUE(b.openFigure(1));
  b.send("wait 1500");
  std::array<Pose, 7> shadows{};
  for (const json& o : b.dump()) {
    const std::string name = o.value("name", "");
    if (name.size() == 7 && name.rfind("shadow", 0) == 0)
      shadows[size_t(name[6] - '1')] = {o["x"].get<double>(), o["y"].get<double>(), o["rotation"].get<double>()};
  }
  size_t turns = 0;
  for (int k = 1; k <= 7; ++k) {
    const std::array<Pose, 7> poses = b.pieces();
    const Pose at = poses[size_t(k - 1)], to = shadows[size_t(k - 1)];
    int steps = -1;
    for (int n = 0; n < 8 && steps < 0; ++n)
      if (std::abs(turnNeeded(k, at.a + 45 * n, to.a)) < 1) steps = n;
    ASSERT_GE(steps, 0) << "piece " << k << " never looks like its shadow by 45-degree turns";
    // Later pieces are drawn over earlier ones: tap where none covers it.
    std::vector<Poly> above, all;
    for (int o = 1; o <= 7; ++o) {
      const Poly q = placed(o, poses[size_t(o - 1)].x, poses[size_t(o - 1)].y, poses[size_t(o - 1)].a);
      if (o > k) above.push_back(q);
      if (o != k) all.push_back(q);
    }
    const auto onPiece = freePoint(placed(k, at.x, at.y, at.a), above);
    const auto onShadow = freePoint(placed(k, to.x, to.y, to.a), all);
    ASSERT_TRUE(onPiece && onShadow) << "piece " << k;
    b.send(tapAt(*onPiece));
    b.send("wait 200");
    for (int n = 0; n < steps; ++n, ++turns) {
      // The turn keeps the piece under the same point near its middle.
      b.send(tapAt(*onPiece));
      b.send("wait 250");
    }
    b.send(tapAt(*onShadow));
    b.send("wait 700");
    const auto drops = b.of("drop");
    ASSERT_FALSE(drops.empty());
    EXPECT_TRUE(drops.back()["fits"].get<bool>()) << "piece " << k;
  }
  b.send("wait 500");
  ASSERT_EQ(b.of("win").size(), 1u);
  EXPECT_EQ(b.of("turn").size(), turns);
  EXPECT_EQ(b.of("pick").size(), 7u);
  EXPECT_EQ(b.table("TablaGoals.json"), byDrags);
}

namespace {

// Train level 1, from a first start to its first try laid out and settled.
void toTrainLevel1(train::TrainApp& app, bool easier) {
  if (easier) app.send("setting easierTouch on");
  app.toGrid();
  ASSERT_GE(app.tapCard(1), 0);
  app.wait(600);
  const json& lv = train::level(1);
  app.kinds = lv["pieces"].get<std::vector<int>>();
  app.levelH = lv["h"].get<double>();
  app.wait(3700);
  app.settle(int(app.kinds.size()));
}

// Pans so that content x `x` of the world comes on screen.
void bringIntoView(train::TrainApp& app, double worldX) { app.panTo(std::clamp(568 - worldX, -1470.0, 470.0)); }

// Piece i tapped where it lies, the world panned, and the ground tapped where
// the piece's middle is to go (the solution's point for its centre of mass).
void tapPieceTo(train::TrainApp& app, int i, int kind, double wx, double wy) {
  json d = app.dump();
  train::PieceView p = app.piece(d, i);
  ASSERT_TRUE(p.found);
  if (p.x < 60 || p.x > 1076) {
    bringIntoView(app, p.x - app.worldOffset(d));
    d = app.dump();
    p = app.piece(d, i);
  }
  app.send("tap " + tangram_e2e::pt(p.x, p.y));
  app.wait(200);
  bringIntoView(app, wx);
  const double o = app.worldOffset(app.dump());
  const auto [cx, cy] = train::centroidOffset(kind);
  app.send("tap " + tangram_e2e::pt(wx - cx + o, wy - cy));
  app.wait(1500);
}

}  // namespace

TEST(EasierTouch, TrainLevelWonByTapsStoresWhatDragsStore) {
  const json& lv = train::level(1);
  json tables[2];
  for (bool taps : {false, true}) {
    train::TrainApp app;
    ASSERT_TRUE(app.ok());
    toTrainLevel1(app, taps);
    for (const auto& step : lv["solution"]) {
      const int i = step["piece"], kind = lv["pieces"][size_t(i - 1)];
      if (taps) tapPieceTo(app, i, kind, step["x"], step["y"]);
      else ASSERT_TRUE(app.dragPiece(i, kind, step["x"], step["y"]));
    }
    for (const auto& step : lv["solution"]) {
      const int i = step["piece"], kind = lv["pieces"][size_t(i - 1)];
      EXPECT_TRUE(app.restsAt(i, kind, step["x"], step["y"])) << (taps ? "taps" : "drags") << ", piece " << i;
    }
    app.settle(int(app.kinds.size()), 3000);
    const int64_t t0 = app.now();
    app.play();
    EXPECT_EQ(app.outcome(1, t0), "win") << (taps ? "by taps" : "by drags");
    EXPECT_EQ(app.of("pick").size(), taps ? lv["solution"].size() : 0u);
    tables[taps] = app.table();
  }
  ASSERT_FALSE(tables[0].is_null());
  EXPECT_EQ(tables[1], tables[0]);
}

TEST(EasierTouch, TrainTapOnThePickedPieceOrOnNothingPutsItBack) {
  train::TrainApp app;
  ASSERT_TRUE(app.ok());
  toTrainLevel1(app, true);
  const json d = app.dump();
  const train::PieceView p = app.piece(d, 1);
  ASSERT_TRUE(p.found);
  app.send("tap " + tangram_e2e::pt(p.x, p.y));
  EXPECT_EQ(e2e::named(app.dump(), "pickGlow").size(), 1u);
  app.send("tap " + tangram_e2e::pt(p.x, p.y));
  EXPECT_TRUE(e2e::named(app.dump(), "pickGlow").empty());
  EXPECT_EQ(app.of("putBack").size(), 1u);
  // Picked again, a pan of the world keeps it picked.
  app.send("tap " + tangram_e2e::pt(p.x, p.y));
  app.send("drag 900 60 700 60 300");
  EXPECT_EQ(e2e::named(app.dump(), "pickGlow").size(), 1u);
}

TEST(EasierTouch, TheSettingIsKeptInTheSettingsFileAndASystemFileLocksIt) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path user = dir / "settings.json", system = dir / "system.json";
  // Switched by the driver: written to the device's file, and in force in the next run.
  auto r = e2e::runScript("setting easierTouch on\nquit\n", {.extraArgs = "--settings '" + user.string() + "'"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(count(r, "setting"), 1u);
  std::ifstream in(user);
  EXPECT_EQ(json::parse(in)["easierTouch"], true);
  r = e2e::runScript(kToRush1 + "tap 793 230\nwait 200\nquit\n", {.extraArgs = "--settings '" + user.string() + "'"});
  EXPECT_EQ(count(r, "pick"), 1u) << "on from the file";
  // The system's file fixes it: shown as locked, and the driver cannot turn it off.
  std::ofstream(system) << R"({"easierTouch": true})";
  r = e2e::runScript("setting easierTouch off\n" + kToRush1 + "tap 793 230\nwait 200\nquit\n",
                     {.extraArgs = "--system-settings '" + system.string() + "'"});
  ASSERT_EQ(count(r, "settings"), 1u);
  EXPECT_EQ(r.of("settings")[0]["locked"], (json{{"easierTouch", "system"}}));
  EXPECT_EQ(count(r, "setting"), 0u);
  EXPECT_EQ(count(r, "pick"), 1u);
  fs::remove_all(dir);
}

TEST(EasierTouch, TheSettingsScreenShowsItAsOneMoreSwitch) {
  const std::string toScreen = "wait 9000\ngoto cornersettings\nwait 800\n";
  const auto look = e2e::runScript(toScreen + "dump @d.json\nquit\n");
  const auto sw = e2e::named(look.dump("d.json"), "easierTouch");
  ASSERT_EQ(sw.size(), 1u);
  const json& box = sw[0]["touch"];
  const double x = (box[0].get<double>() + box[2].get<double>()) / 2, y = (box[1].get<double>() + box[3].get<double>()) / 2;
  const auto r = e2e::runScript(toScreen + "tap " + tangram_e2e::pt(x, y) + "\nwait 100\ndump @after.json\nquit\n");
  ASSERT_EQ(count(r, "setting"), 1u);
  EXPECT_EQ(r.of("setting")[0]["key"], "easierTouch");
  EXPECT_EQ(r.of("setting")[0]["value"], true);
  const auto state = e2e::named(r.dump("after.json"), "easierTouchState");
  ASSERT_EQ(state.size(), 1u);
  EXPECT_EQ(state[0]["text"], "On");
}
