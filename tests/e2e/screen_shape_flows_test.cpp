// The end screens of the games' own flows on a 19.5:9 phone and a 4:3
// tablet: every control and part of the play of the screen that ends a game
// is inside the visible area and answers within 72 x 72 (the same rule the
// screen-shape contract test holds every scene to, e2e/layout_check.h).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/layout_check.h"
#include "g2048_player.h"
#include "harness.h"
#include "menu_tour.h"
#include "pipe.h"
#include "rush_routes.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const char* const kShapes[] = {"2340x1080", "1024x768"};

layout::Visible visibleOf(const e2e::Run& r) {
  const auto m = r.of("metrics");
  EXPECT_FALSE(m.empty());
  return m.empty() ? layout::Visible{} : layout::Visible::of(m.front());
}

// The app behind a pipe on a screen of `shape`, with its events and dumps.
struct Session {
  explicit Session(const char* shape) : dir(e2e::makeTempDir()) {
    fs::create_directories(dir / "docs");
    app = std::make_unique<e2e::Piped>((dir / "docs").string(), "11", shape);
  }
  ~Session() {
    app.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void send(const std::string& line) {
    for (auto& e : app->send(line)) events.push_back(e);
  }
  void play(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) send(line);
  }
  json dump() {
    const std::string file = (dir / ("d" + std::to_string(++dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  layout::Visible visible() const {
    const auto m = of("metrics");
    return m.empty() ? layout::Visible{} : layout::Visible::of(m.front());
  }
  fs::path dir;
  std::unique_ptr<e2e::Piped> app;
  std::vector<json> events;
  int dumps = 0;
};

std::string n(double v) { return std::to_string(int(std::lround(v))); }

std::pair<double, double> centreOf(const json& o) {
  const auto& b = o["bounds"];
  return {(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
}

int gameNumber(const std::string& id) {
  for (const auto& f : e2e::menuGames())
    if (f.id == id) return f.number;
  return 0;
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

// The two quizzes played to the end as their own flow plays them (the right
// item of each question let go on the target once input is on, e2e/quiz_test):
// the victory that ends the game, on a phone and a tablet.
struct QuizEnd {
  const char* id;
  const char* scene;
};

class QuizEndScreens : public testing::TestWithParam<QuizEnd> {};

TEST_P(QuizEndScreens, TheVictoryOnAPhoneAndATablet) {
  const QuizEnd& g = GetParam();
  int number = 0;
  for (const auto& f : e2e::menuGames())
    if (f.id == g.id) number = f.number;
  ASSERT_GT(number, 0) << g.id;
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const auto dir = e2e::makeTempDir();
    fs::create_directories(dir / "docs");
    e2e::Piped app((dir / "docs").string(), "11", shape);
    ASSERT_TRUE(app.ok());
    std::vector<json> events;
    auto send = [&](const std::string& line) {
      for (auto& e : app.send(line)) events.push_back(e);
    };
    int dumps = 0;
    auto dump = [&] {
      const std::string file = (dir / ("d" + std::to_string(++dumps) + ".json")).string();
      send("dump " + file);
      std::ifstream in(file);
      return json::parse(in, nullptr, false);
    };
    auto count = [&](const std::string& ev) {
      size_t n = 0;
      for (const auto& e : events) n += e.value("ev", "") == ev;
      return n;
    };
    auto centre = [](const json& o) {
      const auto& b = o["bounds"];
      return std::pair{(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
    };
    std::istringstream route(e2e::startToGame(number, shape));
    for (std::string line; std::getline(route, line);)
      if (!line.empty()) send(line);
    auto won = [&] {
      for (const auto& e : events)
        if (e.value("ev", "") == "sound" && e.value("file", "") == "mp3/victoria.mp3") return true;
      return false;
    };
    // Question after question until the game is won.
    int solved = 0;
    for (int k = 1; k <= 40 && !won(); ++k) {
      for (int i = 0; i < 600 && count("quizquestion") < size_t(k); ++i) send("wait 50");
      ASSERT_EQ(count("quizquestion"), size_t(k));
      send("wait 4900");  // input is on 4.8 s after the question
      json q;
      for (const auto& e : events)
        if (e.value("ev", "") == "quizquestion") q = e;
      const json d = dump();
      const auto item = e2e::named(d, "item" + std::to_string(q["right"].get<int>()));
      auto target = e2e::named(d, "target");
      if (target.empty()) target = e2e::named(d, "subject");
      ASSERT_FALSE(item.empty());
      ASSERT_FALSE(target.empty());
      const double fx = item[0]["x"].get<double>(), fy = item[0]["y"].get<double>();
      const auto [tx, ty] = centre(target[0]);
      auto n = [](double v) { return std::to_string(int(std::lround(v))); };
      send("drag " + n(fx) + " " + n(fy) + " " + n(tx) + " " + n(ty) + " 300");
      for (int i = 0; i < 200 && count("quizsolved") < size_t(k); ++i) send("wait 50");
      ASSERT_EQ(count("quizsolved"), size_t(k)) << "question " << k;
      solved = k;
    }
    ASSERT_TRUE(won());
    std::ifstream tableFile(fs::path(LUMENO_SOURCE_DIR) / "games" / g.id / "data" / "table.json");
    EXPECT_EQ(size_t(solved), json::parse(tableFile, nullptr, false)["rows"].size()) << "every row asked once";
    // The victory, 1.5 s on (its banner up, the menu 6 s away).
    send("wait 1500");
    ASSERT_EQ(count("quizend"), 0u);
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      send(std::string("screenshot ") + shots + "/" + shape + "-" + g.scene + "-end.png");
    const json d = dump();
    ASSERT_FALSE(d.empty());
    EXPECT_GT(layout::held(d), 0) << "the back button";
    std::vector<json> metrics;
    for (const auto& e : events)
      if (e.value("ev", "") == "metrics") metrics.push_back(e);
    ASSERT_FALSE(metrics.empty());
    EXPECT_EQ(layout::faults(d, layout::Visible::of(metrics.front())), std::vector<std::string>{});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

INSTANTIATE_TEST_SUITE_P(Quizzes, QuizEndScreens,
                         testing::Values(QuizEnd{"eat", "quecomen"}, QuizEnd{"habitat", "quienvive"}),
                         [](const testing::TestParamInfo<QuizEnd>& i) { return std::string(i.param.id); });

// The slide puzzle solved as its own flow solves it (each tile dragged onto
// the cell it belongs in, the fewest swaps, e2e/slide_test), the finger's
// travel read from the board as it is shown on this screen: the victory.
TEST(EndScreens, TheSlidePuzzlesVictoryOnAPhoneAndATablet) {
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    Session s(shape);
    ASSERT_TRUE(s.app->ok());
    s.play(e2e::startToGame(gameNumber("slide"), shape));
    s.send("wait 1500");
    const auto thumb = e2e::named(s.dump(), "thumb1");
    ASSERT_FALSE(thumb.empty());
    s.send("tap " + n(thumb[0]["x"].get<double>()) + " " + n(thumb[0]["y"].get<double>()));
    s.send("wait 1300");
    ASSERT_EQ(s.of("puzzle").size(), 1u);
    const auto whole = e2e::named(s.dump(), "whole");
    ASSERT_FALSE(whole.empty());
    const auto [wx, wy] = centreOf(whole[0]);
    const double shown = (whole[0]["bounds"][2].get<double>() - whole[0]["bounds"][0].get<double>()) / 640;
    s.send("tap " + n(wx) + " " + n(wy));
    ASSERT_EQ(s.of("shuffle").size(), 1u);
    std::vector<int> cells = s.of("shuffle")[0]["perm"].get<std::vector<int>>();
    s.send("wait " + std::to_string(25 * cells.size() + 400));
    for (int c = 1; c <= int(cells.size()); ++c) {
      if (cells[size_t(c - 1)] == c) continue;
      const int a = int(std::find(cells.begin(), cells.end(), c) - cells.begin()) + 1;
      // Tile c lies in cell a; the tile now in cell c shows where c is.
      const json d = s.dump();
      const auto from = e2e::named(d, "tile" + std::to_string(c));
      const auto to = e2e::named(d, "tile" + std::to_string(cells[size_t(c - 1)]));
      ASSERT_FALSE(from.empty());
      ASSERT_FALSE(to.empty());
      // A tile's window is its cell (its touch box); what it shows of the
      // picture reaches beyond it.
      const double fx = from[0]["x"].get<double>(), fy = from[0]["y"].get<double>();
      const double tx = to[0]["x"].get<double>(), ty = to[0]["y"].get<double>();
      // The finger's travel counts in board units: the board is shown at the
      // whole picture's width on screen over its 640 units.
      s.send("drag " + n(fx) + " " + n(fy) + " " + n(fx + (tx - fx) / shown) + " " + n(fy + (ty - fy) / shown) + " 200");
      std::swap(cells[size_t(a - 1)], cells[size_t(c - 1)]);
      s.send("wait 400");
    }
    for (int i = 0; i < 100 && s.of("solved").empty(); ++i) s.send("wait 50");
    ASSERT_EQ(s.of("solved").size(), 1u);
    s.send("wait 2500");
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      s.send(std::string("screenshot ") + shots + "/" + shape + "-slideanim-end.png");
    const json d = s.dump();
    EXPECT_GT(layout::held(d), 1) << "the back button and the whole picture";
    EXPECT_EQ(layout::faults(d, s.visible()), std::vector<std::string>{});
  }
}

// Rush's level 1 solved by its own route (e2e/rush_routes.h, drags on a
// 1136 x 640 screen), carried onto the board as this screen shows it: the win
// with its stars.
TEST(EndScreens, RushsWinOnAPhoneAndATablet) {
  // Into pack 1's level 1 from the start; returns the pieces' centres.
  auto toLevel1 = [](Session& s, const std::string& shape) {
    s.play(e2e::startToGame(gameNumber("rush"), shape));
    s.send("wait 2200");
    for (const char* name : {"pack1", "level1"}) {
      const auto b = e2e::named(s.dump(), name);
      if (b.empty()) return std::map<std::string, std::pair<double, double>>{};
      s.send("tap " + n(b[0]["x"].get<double>()) + " " + n(b[0]["y"].get<double>()));
      s.send("wait 1200");
    }
    std::map<std::string, std::pair<double, double>> at;
    for (const auto& o : s.dump())
      if (o.value("name", "").rfind("piece", 0) == 0 && o.value("visible", false)) at[o["name"]] = centreOf(o);
    return at;
  };
  Session plain("1136x640");
  const auto home = toLevel1(plain, "1136x640");
  ASSERT_GE(home.size(), 2u);
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    Session s(shape);
    ASSERT_TRUE(s.app->ok());
    const auto at = toLevel1(s, shape);
    ASSERT_EQ(at.size(), home.size());
    // The board as shown here: x' = x0 + k x, y' = y0 + k y, from the two
    // pieces farthest apart across.
    auto lo = home.begin(), hi = home.begin();
    for (auto it = home.begin(); it != home.end(); ++it) {
      if (it->second.first < lo->second.first) lo = it;
      if (it->second.first > hi->second.first) hi = it;
    }
    ASSERT_GT(hi->second.first - lo->second.first, 50);
    const double k = (at.at(hi->first).first - at.at(lo->first).first) / (hi->second.first - lo->second.first);
    const double x0 = at.at(lo->first).first - k * lo->second.first, y0 = at.at(lo->first).second - k * lo->second.second;
    for (const auto& [name, p] : home) {
      EXPECT_NEAR(at.at(name).first, x0 + k * p.first, 1) << name;
      EXPECT_NEAR(at.at(name).second, y0 + k * p.second, 1) << name;
    }
    for (const std::string& line : rush_e2e::kLevel1) {
      std::istringstream in(line);
      std::string verb;
      double x1, y1, x2, y2;
      int ms;
      in >> verb >> x1 >> y1 >> x2 >> y2 >> ms;
      s.send("drag " + n(x0 + k * x1) + " " + n(y0 + k * y1) + " " + n(x0 + k * x2) + " " + n(y0 + k * y2) + " " +
             std::to_string(ms));
      s.send("wait 200");
    }
    ASSERT_EQ(s.of("escape").size(), 1u);
    s.send("wait 2600");  // the stars are up
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      s.send(std::string("screenshot ") + shots + "/" + shape + "-rush-end.png");
    const json d = s.dump();
    EXPECT_GT(layout::held(d), 1) << "the back and restart buttons";
    EXPECT_EQ(layout::faults(d, s.visible()), std::vector<std::string>{});
  }
}

// A circus level played as its own flow plays it (each asked figure dropped
// on the tent that showed it, e2e/circus_test), read from the board as this
// screen shows it: the medal that ends the level, and the board with it.
TEST(EndScreens, TheCircusMedalOnAPhoneAndATablet) {
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    Session s(shape);
    ASSERT_TRUE(s.app->ok());
    s.play(e2e::startToGame(gameNumber("circus"), shape));
    s.send("wait 3200");  // the "ready" button has grown
    const auto ready = e2e::named(s.dump(), "ready");
    ASSERT_FALSE(ready.empty());
    s.send("tap " + n(ready[0]["x"].get<double>()) + " " + n(ready[0]["y"].get<double>()));
    for (int q = 1; q <= 5; ++q) {
      for (int i = 0; i < 800 && s.of("ask").size() < size_t(q); ++i) s.send("wait 50");
      ASSERT_EQ(s.of("ask").size(), size_t(q)) << "question " << q;
      const int tent = s.of("ask").back()["tent"];
      s.send("wait 1900");  // the figure grows in
      const json d = s.dump();
      const auto asked = e2e::named(d, "asked");
      const auto target = e2e::named(d, "figure" + std::to_string(tent));
      ASSERT_FALSE(asked.empty());
      ASSERT_FALSE(target.empty());
      // Held by its middle, the asked figure's own point (its bottom centre)
      // goes onto the tent's figure's.
      const auto [gx, gy] = centreOf(asked[0]);
      const double dx = target[0]["x"].get<double>() - asked[0]["x"].get<double>();
      const double dy = target[0]["y"].get<double>() - asked[0]["y"].get<double>();
      s.send("drag " + n(gx) + " " + n(gy) + " " + n(gx + dx) + " " + n(gy + dy) + " 300");
      const auto drops = s.of("drop");
      ASSERT_EQ(drops.size(), size_t(q));
      ASSERT_TRUE(drops.back()["right"].get<bool>()) << "question " << q;
    }
    for (int i = 0; i < 100 && s.of("medal").empty(); ++i) s.send("wait 50");
    ASSERT_EQ(s.of("medal").size(), 1u);
    s.send("wait 2000");
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      s.send(std::string("screenshot ") + shots + "/" + shape + "-circo-end.png");
    const json d = s.dump();
    EXPECT_GT(layout::held(d), 1) << "the back button and the tents";
    EXPECT_EQ(layout::faults(d, s.visible()), std::vector<std::string>{});
  }
}

// 2048 played to its win with the arrow keys by the small player of its own
// test (e2e/g2048_test), the board followed through its events: the win
// panel over the board.
TEST(EndScreens, The2048WinPanelOnAPhoneAndATablet) {
  const char* keys[] = {"left", "right", "up", "down"};
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    Session s(shape);
    ASSERT_TRUE(s.app->ok());
    s.play(e2e::startToGame(gameNumber("g2048"), shape));
    for (int i = 0; i < 60 && s.of("spawn").size() < 2; ++i) s.send("wait 50");
    e2e::g2048::Grid g{};
    size_t read = 0;
    auto follow = [&] {
      for (; read < s.events.size(); ++read) {
        const json& e = s.events[read];
        const std::string ev = e.value("ev", "");
        if (ev == "move" && e["moved"].get<bool>())
          for (int i = 0; i < 16; ++i) g[size_t(i / 4)][size_t(i % 4)] = e["board"][size_t(i)].get<int>();
        if (ev == "spawn" || ev == "double")
          g[size_t(e["row"].get<int>() - 1)][size_t(e["col"].get<int>() - 1)] = e["value"].get<int>();
      }
    };
    follow();
    ASSERT_EQ(s.of("spawn").size(), 2u) << "the board is up";
    for (int moves = 0; moves < 5000 && s.of("win").empty(); ++moves) {
      const int d = e2e::g2048::choose(g);
      ASSERT_GE(d, 0) << "the player got stuck after " << moves << " moves";
      s.send(std::string("key ") + keys[d]);
      s.send("wait 250");  // a receiver still sliding doubles when its slide ends
      follow();
    }
    ASSERT_EQ(s.of("win").size(), 1u);
    s.send("wait 350");  // the panel has faded in
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      s.send(std::string("screenshot ") + shots + "/" + shape + "-2048-end.png");
    const json d = s.dump();
    const auto panel = e2e::named(d, "winOverlay");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_TRUE(panel[0]["visible"].get<bool>());
    EXPECT_GT(layout::held(d), 1) << "the back button and the board";
    EXPECT_EQ(layout::faults(d, s.visible()), std::vector<std::string>{});
  }
}

}  // namespace
