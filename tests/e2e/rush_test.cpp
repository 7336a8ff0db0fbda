// Rush driven end to end from the menu: the progress table's first start, the
// pack select and level menus with their stars, the board's drags, snapping,
// restart, a fling that cannot push a piece through another, the win with its
// rating and the next level, leaving during the win or mid-drag, and the end of
// a pack.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "menu_tour.h"
#include "pipe.h"
#include "rush_routes.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The shortest solutions of pack 1's levels 1 (e2e/rush_routes.h), 2 and 30
// (from the level solver), as drags from each piece's centre to where it goes;
// the last one is the escape.
using rush_e2e::kLevel1;
const std::vector<std::string> kLevel30 = {"drag 793 230 793 140 300", "drag 523 320 523 410 300",
                                           "drag 568 95 478 95 300", "drag 613 230 613 140 300",
                                           "drag 388 275 1000 275 300"};

json levelsOf(int pack) {
  std::ifstream in(std::string(LUMENO_SOURCE_DIR) + "/games/rush/data/pack" + std::to_string(pack) + ".json");
  return json::parse(in);
}

bool present(const json& level, int piece) {
  return level["piezasx"][size_t(piece - 1)].get<int>() >= 0 && level["piezasy"][size_t(piece - 1)].get<int>() >= 0;
}

// The app behind a pipe, with every event it logged and helpers to reach rush.
class RushApp {
public:
  explicit RushApp(const std::string& records = "")
      : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!records.empty()) std::ofstream(m_docs / "TablaRush.json") << records;
    m_app = std::make_unique<e2e::Piped>(m_docs.string());
  }
  bool ok() const { return m_app->ok(); }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done") m_now = e.value("t", m_now);
      else events.push_back(e);
    }
  }
  void send(const std::vector<std::string>& lines, int waitMs = 200) {
    for (const auto& l : lines) {
      send(l);
      send("wait " + std::to_string(waitMs));
    }
  }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  json table() const {
    std::ifstream in(m_docs / "TablaRush.json");
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  /// Engine time when the last line was done.
  int64_t now() const { return m_now; }

  // The strip is dragged left once; logo 4 is tapped where it rests. Returns when
  // the pack buttons have dropped in (unless `settle` is false).
  void toPackSelect(bool settle = true) {
    send("wait 4500");
    send("drag 1000 320 100 320 300");
    send("wait 1500");
    const auto logo = e2e::named(dump(), "logo4");
    ASSERT_EQ(logo.size(), 1u);
    const double x = logo[0]["x"].get<double>();
    ASSERT_GT(x, 60);
    ASSERT_LT(x, 1076);
    send("tap " + std::to_string(int(std::lround(x))) + " 320");
    if (settle) send("wait 2200");
  }
  // Pack buttons rest at (568, 160 p); the menu has faded in after 600 ms.
  void openPack(int pack) {
    send("tap 568 " + std::to_string(160 * pack));
    send("wait 1200");
  }
  // Taps a level's thumbnail (scrolling first if it lies off the screen).
  void openLevel(int level) {
    for (int i = 0; i < 4; ++i) {
      const auto t = e2e::named(dump(), "level" + std::to_string(level));
      ASSERT_EQ(t.size(), 1u);
      const double x = t[0]["x"].get<double>(), y = t[0]["y"].get<double>();
      if (x > 130 && x < 1000) {
        send("tap " + std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))));
        send("wait 700");
        return;
      }
      send("drag 1000 320 200 320 300");
      send("wait 1500");
    }
    FAIL() << "level " << level << " never came into view";
  }
  void toLevel(int pack, int level) {
    toPackSelect();
    openPack(pack);
    openLevel(level);
  }

  std::vector<json> events;

private:
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
};

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

std::string records(std::initializer_list<std::pair<int, int>> slots) {
  std::vector<int> r(1000, 0);
  for (auto [slot, stars] : slots) r[size_t(slot - 1)] = stars;
  return json{{"records", r}}.dump();
}

int visibleStars(const json& dump, int level) {
  int n = 0;
  for (int k = 1; k <= 3; ++k) n += one(dump, "level" + std::to_string(level) + "star" + std::to_string(k))["visible"].get<bool>();
  return n;
}

// The pieces of a level stand where its record says (those it uses, and only those).
void expectLaidOut(const json& dump, const json& level) {
  for (int p = 1; p <= 16; ++p) {
    const json piece = one(dump, "piece" + std::to_string(p));
    EXPECT_EQ(piece["visible"].get<bool>(), present(level, p)) << "piece " << p;
    if (!present(level, p)) continue;
    EXPECT_NEAR(piece["x"].get<double>(), level["piezasx"][size_t(p - 1)].get<double>(), 0.01) << "piece " << p;
    EXPECT_NEAR(piece["y"].get<double>(), level["piezasy"][size_t(p - 1)].get<double>(), 0.01) << "piece " << p;
    EXPECT_NEAR(piece["rotation"].get<double>(), level["rotate"][size_t(p - 1)].get<double>(), 0.01);
  }
}

// The deepest overlap of two visible pieces' boxes on the board, 0 if none.
double worstOverlap(const json& dump, std::string* who) {
  double worst = 0;
  for (int a = 1; a <= 16; ++a) {
    const json pa = one(dump, "piece" + std::to_string(a));
    if (!pa["visible"].get<bool>()) continue;
    for (int b = a + 1; b <= 16; ++b) {
      const json pb = one(dump, "piece" + std::to_string(b));
      if (!pb["visible"].get<bool>()) continue;
      const auto& p = pa["bounds"];
      const auto& q = pb["bounds"];
      const double dx = std::min(p[2].get<double>(), q[2].get<double>()) - std::max(p[0].get<double>(), q[0].get<double>());
      const double dy = std::min(p[3].get<double>(), q[3].get<double>()) - std::max(p[1].get<double>(), q[1].get<double>());
      if (dx > 0 && dy > 0 && std::min(dx, dy) > worst) {
        worst = std::min(dx, dy);
        *who = std::to_string(a) + " and " + std::to_string(b);
      }
    }
  }
  return worst;
}

TEST(Rush, FirstStartWritesATableOfZerosBeforeAnyPackOpens) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toPackSelect(false);
  app.send("wait 600");
  // The buttons drop in from above, pack 3 first.
  const json dropping = app.dump();
  const double y1 = one(dropping, "pack1")["y"], y2 = one(dropping, "pack2")["y"], y3 = one(dropping, "pack3")["y"];
  EXPECT_EQ(y1, -300);
  EXPECT_EQ(y2, -300);
  EXPECT_GT(y3, -300);
  EXPECT_LT(y3, 480);
  app.send("wait 1500");
  const json rest = app.dump();
  for (int p = 1; p <= 3; ++p) {
    EXPECT_NEAR(one(rest, "pack" + std::to_string(p))["x"].get<double>(), 568, 0.01);
    EXPECT_NEAR(one(rest, "pack" + std::to_string(p))["y"].get<double>(), 160.0 * p, 0.01);
  }
  EXPECT_TRUE(app.of("pack").empty());
  const auto scenes = app.of("scene");
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes.back()["name"], "menurushlevel");
  EXPECT_EQ(scenes.back()["effect"], "crossFade");
  const auto saves = app.of("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["file"], "TablaRush.json");
  const json t = app.table();
  ASSERT_TRUE(t.is_object());
  ASSERT_EQ(t["records"].size(), 1000u);
  for (const auto& v : t["records"]) ASSERT_EQ(v, 0);
  // Opening a pack now shows no star on any level.
  app.openPack(3);
  const json menu = app.dump();
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(visibleStars(menu, n), 0) << "level " << n;
}

TEST(Rush, PackTwoThenPackOneShowsAndPlaysPackOnesLevelsAndStars) {
  RushApp app(records({{101, 3}, {201, 1}}));
  ASSERT_TRUE(app.ok());
  app.toPackSelect();
  app.openPack(2);
  const json levels2 = levelsOf(2), levels1 = levelsOf(1);
  auto expectMinis = [](const json& dump, const json& level) {
    const json thumb = one(dump, "level1");
    const double bx = thumb["x"], by = thumb["y"];
    for (int p = 1; p <= 16; ++p) {
      const auto mini = e2e::find(dump, [p](const json& o) {
        return o.value("name", "") == "mini" + std::to_string(p) && o["x"].get<double>() < 330 &&
               o["y"].get<double>() < 215;
      });
      if (!present(level, p)) {
        EXPECT_TRUE(mini.empty()) << "piece " << p << " is absent but has a miniature";
        continue;
      }
      ASSERT_EQ(mini.size(), 1u) << "piece " << p;
      EXPECT_EQ(mini[0]["asset"], "texturas/pieza" + std::to_string(p) + ".png");
      EXPECT_NEAR(mini[0]["x"].get<double>(), bx - 148 + 0.26 * level["piezasx"][size_t(p - 1)].get<double>(), 0.01);
      EXPECT_NEAR(mini[0]["y"].get<double>(), by - 84 + 0.26 * level["piezasy"][size_t(p - 1)].get<double>(), 0.01);
    }
  };
  const json menu2 = app.dump();
  EXPECT_EQ(e2e::withAsset(menu2, "texturas/tablarush.png").size(), 30u);
  expectMinis(menu2, levels2[0]);
  EXPECT_EQ(visibleStars(menu2, 1), 1);
  // Back to the pack select (zoom in-out), then pack 1.
  app.send("tap 46 593");
  app.send("wait 1800");
  EXPECT_EQ(app.of("scene").back()["name"], "menurushlevel");
  EXPECT_EQ(app.of("scene").back()["effect"], "zoomInOut");
  app.openPack(1);
  const json menu1 = app.dump();
  expectMinis(menu1, levels1[0]);
  EXPECT_EQ(visibleStars(menu1, 1), 3);
  app.openLevel(1);
  app.send("wait 2500");
  const auto level = app.of("level");
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0]["pack"], 1);
  EXPECT_EQ(level[0]["n"], 1);
  EXPECT_EQ(level[0]["record"], 5);
  const json board = app.dump();
  expectLaidOut(board, levels1[0]);
  EXPECT_EQ(one(board, "recordValue")["text"], "5");
  EXPECT_EQ(one(board, "levelValue")["text"], "1");
  EXPECT_EQ(one(board, "movesValue")["text"], "0");
}

TEST(Rush, ALevelMenuShowsTheStarsOfEachLevelsLatestResult) {
  RushApp app(records({{101, 3}, {102, 0}, {103, 2}, {201, 3}}));
  ASSERT_TRUE(app.ok());
  app.toPackSelect();
  app.openPack(1);
  const json menu = app.dump();
  EXPECT_EQ(visibleStars(menu, 1), 3);
  EXPECT_EQ(visibleStars(menu, 2), 0);
  EXPECT_EQ(visibleStars(menu, 3), 2);
  EXPECT_EQ(visibleStars(menu, 4), 0);
  // The first stars from the left are the ones shown.
  EXPECT_TRUE(one(menu, "level3star1")["visible"].get<bool>());
  EXPECT_TRUE(one(menu, "level3star2")["visible"].get<bool>());
  EXPECT_FALSE(one(menu, "level3star3")["visible"].get<bool>());
  // The loaded table is used as it is: nothing is written.
  EXPECT_TRUE(app.of("save").empty());
}

TEST(Rush, SolvingLevelOneInFiveDragsStoresThreeStarsAndLaysOutLevelTwoNineSecondsLater) {
  RushApp app(records({{102, 1}}));
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  app.send(kLevel1);
  const auto moves = app.of("move");
  ASSERT_EQ(moves.size(), 4u);
  for (size_t i = 0; i < moves.size(); ++i) {
    EXPECT_TRUE(moves[i]["counted"].get<bool>());
    EXPECT_EQ(moves[i]["moves"], int(i) + 1);
  }
  const auto escape = app.of("escape");
  ASSERT_EQ(escape.size(), 1u);
  EXPECT_EQ(escape[0]["moves"], 5);
  const int64_t tEscape = escape[0]["t"];
  const auto stars = app.of("stars");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["slot"], 101);
  EXPECT_EQ(stars[0]["stars"], 3);
  const json t = app.table();
  ASSERT_EQ(t["records"].size(), 1000u);
  EXPECT_EQ(t["records"][100], 3);
  EXPECT_EQ(t["records"][101], 1);  // other slots as they were
  // During the win, pieces, back and restart do nothing.
  app.send("wait 1500");
  app.send("tap 36 598");
  app.send("tap 1090 598");
  app.send("drag 523 410 523 230 300");
  app.send("wait 800");
  const json win = app.dump();
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(one(win, "star" + std::to_string(k))["visible"].get<bool>());
  EXPECT_TRUE(one(win, "bigButterfly")["visible"].get<bool>());
  EXPECT_EQ(app.of("grab").size(), 5u);
  EXPECT_TRUE(app.of("restart").empty());
  EXPECT_EQ(app.of("scene").back()["name"], "rush");
  // Nine seconds after the escape: level 2 on the same board.
  app.send("wait 6500");
  const auto level = app.of("level");
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(level[1]["n"], 2);
  EXPECT_NEAR(double(level[1]["t"].get<int64_t>() - tEscape), 9000, 17);
  const json board = app.dump();
  expectLaidOut(board, levelsOf(1)[1]);
  EXPECT_EQ(one(board, "levelValue")["text"], "2");
  EXPECT_EQ(one(board, "movesValue")["text"], "0");
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(one(board, "star" + std::to_string(k))["visible"].get<bool>());
  // Back at the menu, level 1 shows its three stars.
  app.send("wait 2000");
  app.send("tap 36 598");
  app.send("wait 1200");
  EXPECT_EQ(app.of("scene").back()["name"], "menurush1");
  EXPECT_EQ(visibleStars(app.dump(), 1), 3);
}

// Leaves with the back key `afterMs` after the escape and checks that the win
// stops there: the rating stays saved, no star pops, no firework, no next level.
void leaveDuringTheWin(int afterMs) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  app.send(kLevel1);
  ASSERT_EQ(app.of("escape").size(), 1u);
  const int64_t tEscape = app.of("escape")[0]["t"];
  app.send("wait " + std::to_string(afterMs - (app.now() - tEscape)));
  app.send("key back");
  app.send("wait 10000");
  const auto scenes = app.of("scene");
  EXPECT_EQ(scenes.back()["name"], "intro");
  const int64_t tLeft = scenes.back()["t"];
  EXPECT_NEAR(double(tLeft - tEscape), afterMs, 40);
  EXPECT_EQ(app.of("level").size(), 1u);  // only level 1's own set-up
  EXPECT_EQ(app.table()["records"][100], 3);
  // Star 2 is due 1600 ms after the escape, while the board may still be fading out.
  for (const auto& e : app.of("sound")) {
    if (e["t"].get<int64_t>() <= tLeft) continue;
    EXPECT_NE(e["file"], "mp3/estrellas.mp3") << "at " << e["t"];
    EXPECT_NE(e["file"], "mp3/victoria.mp3");
    // The rating voice follows the star jingle: a follow-up of a scene that has gone.
    EXPECT_NE(e["file"].get<std::string>().rfind("mp3/level", 0), 0u) << e["file"] << " at " << e["t"];
  }
}

TEST(Rush, TheBackKeyOneSecondAfterTheEscapeKeepsTheStarsAndStartsNoNextLevel) { leaveDuringTheWin(1000); }

TEST(Rush, LeavingJustBeforeAStarPopsCancelsItWhileTheBoardFadesOut) { leaveDuringTheWin(1500); }

TEST(Rush, FastFlingsStopDeadAtOtherPiecesAndTheWalls) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  struct Fling {
    const char* drag;
    int piece;
    bool counted;
    double x, y;
  } flings[] = {
      // Flicks far past the board in a tenth of a second (and one in two frames).
      {"drag 388 275 1130 275 34", 1, false, 388, 275},    // the caterpillar into piece 11
      {"drag 523 230 523 1400 100", 11, true, 523, 500},   // down to the bottom wall
      {"drag 388 185 1130 185 100", 4, true, 478, 185},    // right into piece 14
      {"drag 613 275 613 -700 100", 14, false, 613, 275},  // up into piece 3
      {"drag 793 230 793 -700 100", 2, true, 793, 140},    // up to the top wall
  };
  for (const Fling& f : flings) {
    app.send(f.drag);
    app.send("wait 250");
    const auto m = app.of("move");
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back()["piece"], f.piece) << f.drag;
    EXPECT_EQ(m.back()["counted"].get<bool>(), f.counted) << f.drag;
    EXPECT_EQ(m.back()["x"], f.x) << f.drag;
    EXPECT_EQ(m.back()["y"], f.y) << f.drag;
    std::string who;
    EXPECT_LE(worstOverlap(app.dump(), &who), 0.5) << f.drag << ": pieces " << who << " overlap";
  }
  // Held far beyond the board: the piece waits against its neighbour.
  app.send("down 478 185");
  app.send("move 1130 185");
  app.send("wait 300");
  const json held = app.dump();
  std::string who;
  EXPECT_LE(worstOverlap(held, &who), 0.5) << who;
  EXPECT_LT(one(held, "piece4")["bounds"][2].get<double>(), one(held, "piece14")["bounds"][0].get<double>() + 0.5);
  app.send("up 1130 185");
  EXPECT_EQ(app.of("move").back()["moves"], 3);
  EXPECT_FALSE(app.of("move").back()["counted"].get<bool>());
}

TEST(Rush, ReleasesSnapToTheNearestCellAndCountOnlyWhenThePieceMoved) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  app.send("drag 523 230 523 410 300");  // piece 11 out of row 2
  app.send("wait 300");
  // Piece 4 (row 2, columns 1-2) may now go one cell right.
  struct Release {
    int at;
    double snapped;
    int moves;
  } releases[] = {{430, 388, 1}, {437, 478, 2}, {390, 388, 3}, {478, 478, 4}};
  double from = 388;
  for (const Release& r : releases) {
    app.send("down " + std::to_string(int(from)) + " 185");
    for (int k = 1; k <= 6; ++k) app.send("move " + std::to_string(int(from + (r.at - from) * k / 6)) + " 185");
    app.send("wait 400");
    app.send("up " + std::to_string(r.at) + " 185");
    app.send("wait 300");
    const auto m = app.of("move").back();
    EXPECT_EQ(m["x"], r.snapped) << "released at " << r.at;
    EXPECT_EQ(m["moves"], r.moves) << "released at " << r.at;
    EXPECT_EQ(one(app.dump(), "movesValue")["text"], std::to_string(r.moves));
    from = r.snapped;
  }
  // A drag that goes away and comes back to its cell counts nothing.
  app.send("down 478 185");
  app.send("move 430 185");
  app.send("move 390 185");
  app.send("wait 200");
  app.send("move 470 185");
  app.send("wait 300");
  app.send("up 470 185");
  EXPECT_EQ(app.of("move").back()["moves"], 4);
  EXPECT_FALSE(app.of("move").back()["counted"].get<bool>());
}

TEST(Rush, RestartLaysTheLevelOutAgainAndLeavesTheTableAlone) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  app.send(std::vector<std::string>{"drag 793 230 793 140 300", "drag 523 230 523 410 300"});
  EXPECT_EQ(one(app.dump(), "movesValue")["text"], "2");
  app.send("tap 1090 598");
  app.send("wait 2500");
  EXPECT_EQ(app.of("restart").size(), 1u);
  EXPECT_EQ(app.of("level").size(), 2u);
  const json board = app.dump();
  expectLaidOut(board, levelsOf(1)[0]);
  EXPECT_EQ(one(board, "movesValue")["text"], "0");
  EXPECT_EQ(app.of("save").size(), 1u);  // the first start's only
  // And the level plays from its start: five moves still solve it.
  app.send(kLevel1);
  EXPECT_EQ(app.of("stars").back()["stars"], 3);
}

TEST(Rush, LeavingWithTheBackKeyMidDragLeavesNothingBehind) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  app.send("down 523 230");
  app.send("move 523 300");
  app.send("move 523 380");
  app.send("key back");
  app.send("move 523 420");
  app.send("up 523 420");
  app.send("wait 1500");
  EXPECT_EQ(app.of("scene").back()["name"], "intro");
  EXPECT_TRUE(app.of("move").empty());
  const json menu = app.dump();
  EXPECT_TRUE(e2e::find(menu, [](const json& o) { return o.value("scene", "") == "rush"; }).empty());
  EXPECT_FALSE(e2e::named(menu, "logo4").empty());
}

TEST(Rush, WinningAPacksLastLevelPlaysTheVictoryAndReturnsToItsMenu) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 30);
  ASSERT_EQ(app.of("level").back()["n"], 30);
  app.send("wait 1500");
  app.send(kLevel30);
  ASSERT_EQ(app.of("escape").size(), 1u);
  EXPECT_EQ(app.of("stars").back()["slot"], 130);
  EXPECT_EQ(app.of("stars").back()["stars"], 3);
  app.send("wait 9500");
  const auto scenes = app.of("scene");
  EXPECT_EQ(scenes.back()["name"], "menurush1");
  EXPECT_EQ(scenes.back()["effect"], "fade");
  bool victory = false;
  for (const auto& e : app.of("sound")) victory |= e["file"] == "mp3/victoria.mp3";
  EXPECT_TRUE(victory);
  EXPECT_EQ(app.of("level").size(), 1u);
  EXPECT_EQ(visibleStars(app.dump(), 30), 3);
}


// Particles of the board's bursts now on the screen.
int particles(const json& dump) {
  int n = 0;
  for (const auto& o : dump) {
    const std::string a = o.value("asset", "");
    n += o.value("scene", "") == "rush" && (a.rfind("brillo", 0) == 0 || a.rfind("particle", 0) == 0);
  }
  return n;
}

TEST(Rush, TheWinRunsOnItsNineSecondTimeline) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toLevel(1, 1);
  // Four moves, then the caterpillar is pushed out step by step so the escape's
  // frame is known.
  app.send(std::vector<std::string>(kLevel1.begin(), kLevel1.end() - 1));
  app.send("down 388 275");
  for (int x = 400; x <= 1000 && app.of("escape").empty(); x += 12) app.send("move " + std::to_string(x) + " 275");
  ASSERT_EQ(app.of("escape").size(), 1u);
  const int64_t t0 = app.of("escape")[0]["t"];
  EXPECT_EQ(app.of("escape")[0]["moves"], 5);
  app.send("up 1000 275");
  auto at = [&](int ms) {
    app.send("wait " + std::to_string(t0 + ms - app.now()));
    return app.dump();
  };
  struct Look {
    double x, scale, alpha;
  };
  auto big = [](const json& d) {
    const json b = one(d, "bigButterfly");
    // Turned 60 degrees: the unscaled frame of 223 x 165 spans 223 cos 60 + 165 sin 60 across.
    return Look{b["x"].get<double>(), (b["bounds"][2].get<double>() - b["bounds"][0].get<double>()) / 254.4,
                b["alpha"].get<double>()};
  };

  // Growing from a tenth of its size beside the exit, the first sparkles out.
  json d = at(150);
  Look b = big(d);
  EXPECT_EQ(b.x, 900);
  EXPECT_NEAR(b.scale, 0.1 + 0.9 * 150 / 300.0, 0.04);
  EXPECT_NEAR(b.alpha, 0.5, 0.04);
  EXPECT_EQ(particles(d), 30);
  for (const char* n : {"piece1", "perch", "pair1", "pair4"}) EXPECT_NEAR(one(d, n)["alpha"].get<double>(), 0.5, 0.04) << n;
  // Grown at 300 ms (the second sparkle burst); still in place until 500 ms.
  d = at(484);
  b = big(d);
  EXPECT_EQ(b.x, 900);
  EXPECT_NEAR(b.scale, 1, 0.01);
  EXPECT_EQ(b.alpha, 1);
  EXPECT_EQ(particles(d), 60);
  for (const char* n : {"piece1", "perch", "pair1", "pair2", "pair3", "pair4"}) EXPECT_EQ(one(d, n)["alpha"], 0) << n;
  // Every burst on the timeline: sparkles (30, 1600 ms) at the butterfly at 0 and
  // 300 ms and at each star; ten fireworks (40, 2200 ms) from 2100 to 4800 ms.
  auto live = [](int ms) {
    int n = 0;
    for (int born : {0, 300, 1000, 1600, 2200}) n += (born <= ms && ms < born + 1600) * 30;
    for (int i = 1; i <= 10; ++i) n += (1800 + 300 * i <= ms && ms < 1800 + 300 * i + 2200) * 40;
    return n;
  };
  // The stars pop at 1000, 1600 and 2200 ms.
  for (int k = 1; k <= 3; ++k) {
    const int pop = 400 + 600 * k;
    const std::string star = "star" + std::to_string(k);
    d = at(pop - 20);
    EXPECT_FALSE(one(d, star)["visible"].get<bool>()) << star;
    d = at(pop + 50);
    EXPECT_TRUE(one(d, star)["visible"].get<bool>()) << star;
    EXPECT_LT(one(d, star)["bounds"][2].get<double>() - one(d, star)["bounds"][0].get<double>(), 0.7 * 64) << star;
    EXPECT_EQ(particles(d), live(pop + 50)) << star;
  }
  for (int ms = 2350; ms < 7500; ms += 100) {
    d = at(ms);
    EXPECT_EQ(particles(d), live(ms)) << ms << " ms after the escape";
    // The flight: a quadratic ease-in over 7000 ms to 1.4 x ANCHO, from 500 ms.
    const double u = double(app.now() - t0 - 500) / 7000.0;
    EXPECT_NEAR(big(d).x, 900 + (1.4 * 1136 - 900) * u * u, 4) << ms;  // within a frame
  }
  d = at(7600);
  EXPECT_NEAR(big(d).x, 1.4 * 1136, 0.01);
  EXPECT_EQ(particles(d), 0);
  EXPECT_EQ(app.of("level").size(), 1u);

  // Sounds: the jingle on its own channel at once, the rating voice when it ends,
  // one jingle per star as it pops.
  std::vector<std::pair<int64_t, std::string>> heard;
  for (const auto& e : app.of("sound"))
    if (e["t"].get<int64_t>() >= t0) heard.emplace_back(e["t"].get<int64_t>() - t0, e["file"].get<std::string>());
  ASSERT_GE(heard.size(), 5u);
  EXPECT_EQ(heard[0], (std::pair<int64_t, std::string>{0, "mp3/estrellas.mp3"}));
  EXPECT_EQ(app.of("sound")[app.of("sound").size() - heard.size()]["channel"], 3);
  const auto voice = std::find_if(heard.begin(), heard.end(), [](const auto& h) { return h.second == "mp3/level5.mp3"; });
  ASSERT_NE(voice, heard.end());
  EXPECT_GT(voice->first, 0);
  std::vector<int64_t> pops;
  for (const auto& h : heard)
    if (h.second == "mp3/estrellas.mp3" && h.first > 0) pops.push_back(h.first);
  ASSERT_EQ(pops.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(double(pops[k]), 1000 + 600 * double(k), 17);

  // The next level at 9000 ms brings the decorations back: the perched butterfly
  // after 3000 ms, the pairs after 4000 .. 7000 ms, each over 300 ms.
  d = at(9000 + 2990);
  EXPECT_EQ(one(d, "perch")["alpha"], 0);
  d = at(9000 + 3400);
  EXPECT_EQ(one(d, "perch")["alpha"], 1);
  EXPECT_EQ(one(d, "pair1")["alpha"], 0);
  for (int k = 1; k <= 4; ++k) {
    d = at(9000 + 3000 + 1000 * k + 150);
    EXPECT_NEAR(one(d, "pair" + std::to_string(k))["alpha"].get<double>(), 0.5, 0.06) << "pair " << k;
    if (k < 4) {
      EXPECT_EQ(one(d, "pair" + std::to_string(k + 1))["alpha"], 0) << "pair " << k + 1;
    }
  }
  EXPECT_NEAR(one(d, "bigButterfly")["x"].get<double>(), 1.4 * 1136, 0.01);  // it stays off the screen until the next win
}


TEST(Rush, APackButtonStillDroppingInOpensItsPack) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toPackSelect(false);
  // Pack 3 drops from 400 to 800 ms after the screen is built, pack 1 not before 1000.
  app.send("wait 700");
  const json d = app.dump();
  const double y = one(d, "pack3")["y"];
  ASSERT_GT(y, -300);
  ASSERT_LT(y, 479);
  EXPECT_EQ(one(d, "pack1")["y"], -300);
  app.send("tap 568 " + std::to_string(int(std::lround(y))));
  app.send("wait 100");
  ASSERT_EQ(app.of("pack").size(), 1u);
  EXPECT_EQ(app.of("pack")[0]["pack"], 3);
  EXPECT_EQ(app.of("scene").back()["name"], "menurush3");
}

TEST(Rush, ScrollingALevelMenuOpensNothingAndShowsTheLastColumnFully) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toPackSelect();
  app.openPack(2);
  // Drags that start on thumbnails scroll the view as far as it goes.
  for (int i = 0; i < 4; ++i) {
    app.send("drag 600 110 100 110 200");
    app.send("wait 1500");
  }
  EXPECT_TRUE(app.of("levelchosen").empty());
  EXPECT_EQ(app.of("scene").back()["name"], "menurush2");
  const json d = app.dump();
  for (int n = 28; n <= 30; ++n) {
    const json b = one(d, "level" + std::to_string(n))["bounds"];
    EXPECT_GE(b[0].get<double>(), 0) << n;
    EXPECT_LE(b[2].get<double>(), 1136) << n;
  }
  // The scroll stops at LEFT + 11 x 276 of content: level 28's centre at 9.7 x 276 - 1900.
  EXPECT_NEAR(one(d, "level28")["x"].get<double>(), 9.7 * 276 - 1900, 0.01);
}


TEST(Rush, TheLadybugWaitsAtItsStartThenClimbsSwaying) {
  RushApp app;
  ASSERT_TRUE(app.ok());
  app.toPackSelect();
  app.openPack(1);
  app.send("tap 193 110");  // level 1
  app.send("wait 250");     // the board is fading in
  ASSERT_EQ(app.of("scene").back()["name"], "rush");
  ASSERT_TRUE(app.of("level").empty());
  json bug = one(app.dump(), "ladybug");
  EXPECT_EQ(bug["x"], 100);
  EXPECT_EQ(bug["y"], 640 - 100);
  const double w = bug["bounds"][2].get<double>() - bug["bounds"][0].get<double>();
  const double scale = w / 100;
  EXPECT_NEAR(std::fmod(scale * 20 + 1e-6, 1), 0, 1e-4) << scale;  // 0.5 + s / 20
  EXPECT_GE(scale, 0.55 - 1e-9);
  EXPECT_LE(scale, 1 + 1e-9);
  // From the set-up on, 0.2 units up every frame, swaying about x 120.
  app.send("wait 1000");
  ASSERT_EQ(app.of("level").size(), 1u);
  bug = one(app.dump(), "ladybug");
  const double y1 = bug["y"];
  EXPECT_LT(y1, 540);
  EXPECT_GE(bug["x"].get<double>(), 100);
  EXPECT_LE(bug["x"].get<double>(), 140);
  app.send("wait 1000");
  EXPECT_NEAR(one(app.dump(), "ladybug")["y"].get<double>(), y1 - 0.2 * 60, 1e-6);
}

}  // namespace

// The column left of the board keeps its texts whole on any screen: on a wide
// one they stand at their own size, on a 4:3 one (LEFT 141.33) they shrink
// alike until the longest fits between the screen's edge and the board.
TEST(Rush, TheBoardsLabelsFitTheColumnLeftOfTheBoard) {
  struct Case { const char* screen; double left; bool shrunk; };
  const Case cases[] = {{"1136x640", 0, false}, {"1024x768", (1136 - 1024 / 1.2) / 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Pack 1, then the thumbnail at (300, 320), which lies on the screen at both sizes.
    const auto r = e2e::runScript(e2e::startToGame(4) + "wait 2200\ntap 568 160\nwait 1200\ntap 300 320\nwait 1500\n"
                                  "dump @d.json\nquit\n", {.screen = c.screen});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_FALSE(r.sceneChanges().empty());
    ASSERT_EQ(r.sceneChanges().back().substr(0, 4), "rush");
    const json d = r.dump("d.json");
    const double boardLeft = 568 - 3 * 90;
    for (const char* name : {"LevelLabel", "MovesLabel", "RecordLabel", "levelValue", "movesValue", "recordValue"}) {
      SCOPED_TRACE(name);
      const json t = one(d, name);
      EXPECT_GE(t["bounds"][0].get<double>(), c.left);
      EXPECT_LE(t["bounds"][2].get<double>(), boardLeft);
    }
    const json label = one(d, "RecordLabel");
    const double w = label["bounds"][2].get<double>() - label["bounds"][0].get<double>();
    if (c.shrunk) {
      EXPECT_LT(w, boardLeft - c.left);
    } else {
      EXPECT_GT(w, 150);  // its own size at 56 points
    }
  }
}
