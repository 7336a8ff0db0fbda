// The circus game driven end to end from the menu: the tents open in order at
// the level's pace, every figure is dragged back to the tent that showed it
// (read from the `reveal` and `ask` events), wrong drops spring back, a won
// level keeps the better medal in "TablaSettings.json", the run's count of won
// levels survives leaving, and after level 10 the game goes home by itself.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr double kAskedX = 568, kAskedY = 416;  // the asked figure's bottom centre
constexpr double kGrabY = 350;                  // a finger on the asked figure

std::string num(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

std::string settings(const std::vector<int>& medals, const std::string& extra = "") {
  json t = {{"musicOn", true}, {"circonivel", medals}};
  if (!extra.empty()) t["kept"] = json::parse(extra);
  return t.dump();
}

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

// The app behind a pipe, with every event it logged and helpers to play.
class CircusApp {
public:
  explicit CircusApp(const std::string& table = "") : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!table.empty()) std::ofstream(m_docs / "TablaSettings.json") << table;
    m_app = std::make_unique<e2e::Piped>(m_docs.string());
  }
  ~CircusApp() {
    m_app.reset();
    if (!std::getenv("LUMENO_E2E_KEEP")) {
      std::error_code ec;
      fs::remove_all(m_dir, ec);
    }
  }
  bool ok() const { return m_app->ok(); }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done") m_now = e.value("t", m_now);
      else events.push_back(e);
    }
  }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  std::string tableText() const {
    std::ifstream in(m_docs / "TablaSettings.json");
    if (!in) return "";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  json table() const {
    const std::string t = tableText();
    return t.empty() ? json(nullptr) : json::parse(t, nullptr, false);
  }
  std::vector<json> of(const std::string& ev, size_t from = 0) const {
    std::vector<json> out;
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].value("ev", "") == ev) out.push_back(events[i]);
    return out;
  }
  int64_t now() const { return m_now; }

  /// Lets time pass until an event of kind `ev` is logged after event index
  /// `from`; returns it (null after `maxMs`).
  json waitFor(const std::string& ev, size_t from, int maxMs) {
    for (int waited = 0; waited <= maxMs; waited += 50) {
      const auto got = of(ev, from);
      if (!got.empty()) return got.front();
      send("wait 50");
    }
    return nullptr;
  }

  /// From the start of the app (or the menu after leaving) to the title screen
  /// with its "ready" button grown.
  void enter(bool fromStart = true) {
    if (fromStart) send("wait 4500");
    send("drag 1000 320 100 320 300");
    send("wait 1500");
    send("drag 1000 320 100 320 300");
    send("wait 1500");
    const auto logo = e2e::named(dump(), "logo8");
    ASSERT_EQ(logo.size(), 1u);
    const double x = logo[0]["x"].get<double>();
    ASSERT_GT(x, 100);
    ASSERT_LT(x, 1036);
    const size_t mark = events.size();
    send("tap " + num(std::round(x)) + " 320");
    ASSERT_FALSE(waitFor("scene", mark, 500).is_null());
    send("wait 3200");
  }

  /// Taps "ready" and waits for the five reveals; returns figure -> tent.
  std::map<int, int> startAndWatch(int* level = nullptr, double* s = nullptr) {
    const size_t mark = events.size();
    send("tap 568 320");
    const json start = waitFor("circuslevel", mark, 200);
    EXPECT_FALSE(start.is_null()) << "the level did not start";
    if (start.is_null()) return {};
    if (level) *level = start["level"];
    if (s) *s = start["s"];
    std::map<int, int> tents;
    const json ask = waitFor("ask", mark, 30000);
    EXPECT_FALSE(ask.is_null()) << "no question after the showing";
    for (const auto& r : of("reveal", mark)) tents[r["figure"].get<int>()] = r["tent"].get<int>();
    return tents;
  }

  /// Drags the asked figure (grown in) so that its bottom centre lands at (x, y);
  /// with `byTaps` (the easier-touch setting on), taps it, then the tent
  /// a little above that point.
  void dropAt(double x, double y) {
    if (byTaps) {
      send("tap 568 " + num(kGrabY));
      send("wait 200");
      send("tap " + num(x) + " " + num(y - 30));
      return;
    }
    send("drag 568 " + num(kGrabY) + " " + num(x) + " " + num(kGrabY + y - kAskedY) + " 300");
  }
  bool byTaps = false;

  /// Answers the five questions of a level that has started showing, `wrong`
  /// wrong drops (each onto another tent) on the first; waits for the medal.
  json answerAll(const std::map<int, int>& tents, int wrong) {
    size_t mark = events.size() - 1;  // the first `ask` is already in
    while (of("ask", mark).empty() || of("ask", mark).front()["q"] != 1) --mark;
    for (int q = 1; q <= 5; ++q) {
      const json ask = waitFor("ask", mark, 20000);
      EXPECT_FALSE(ask.is_null()) << "question " << q;
      if (ask.is_null()) return nullptr;
      EXPECT_EQ(ask["q"], q);
      const int figure = ask["figure"], tent = ask["tent"];
      const auto it = tents.find(figure);
      EXPECT_TRUE(it != tents.end()) << "figure " << figure << " was never revealed";
      if (it != tents.end()) {
        EXPECT_EQ(it->second, tent) << "question " << q;
      }
      send("wait 1900");  // the figure grows in
      const json d = dump();
      // The asked picture is the figure the tent showed, in its sticker version.
      EXPECT_EQ(one(d, "asked")["asset"], "circo/circo" + std::to_string(figure) + ".png");
      EXPECT_EQ(one(d, "figure" + std::to_string(tent))["asset"], "circo/circob" + std::to_string(figure) + ".png");
      for (int i = 0; q == 1 && i < wrong; ++i) {
        const json other = e2e::named(d, "figure" + std::to_string(tent % 5 + 1)).at(0);
        const size_t before = events.size();
        dropAt(other["x"], other["y"]);
        send("wait 600");  // springs back
        const auto drops = of("drop", before);
        EXPECT_EQ(drops.size(), 1u);
        if (!drops.empty()) {
          EXPECT_FALSE(drops[0]["right"].get<bool>());
        }
      }
      const json target = e2e::named(d, "figure" + std::to_string(tent)).at(0);
      mark = events.size();
      dropAt(target["x"], target["y"]);
      const auto drops = of("drop", mark);
      EXPECT_EQ(drops.size(), 1u) << "question " << q;
      if (!drops.empty()) {
        EXPECT_TRUE(drops[0]["right"].get<bool>()) << "question " << q;
        EXPECT_EQ(drops[0]["tent"], tent);
      }
    }
    return waitFor("medal", mark, 5000);
  }

  /// Plays a whole level from the title (or board) screen; returns the medal event.
  json playLevel(int wrong = 0, int* level = nullptr, double* s = nullptr) {
    const auto tents = startAndWatch(level, s);
    if (tents.size() != 5u) {
      ADD_FAILURE() << "five tents should open, " << tents.size() << " did";
      return nullptr;
    }
    return answerAll(tents, wrong);
  }

  /// After a won level (not the tenth): waits until "ready" is back.
  void waitForReady() { send("wait 6100"); }

  std::vector<json> events;

private:
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
};

// The medal a slot shows: 0 for none, else the one visible star image.
int shownMedal(const json& dump, int level) {
  int shown = 0;
  for (int k = 1; k <= 3; ++k)
    if (one(dump, "medal" + std::to_string(level) + "star" + std::to_string(k))["visible"].get<bool>()) {
      EXPECT_EQ(shown, 0) << "two medals on slot " << level;
      shown = k;
    }
  return shown;
}

double width(const json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

// Reveal times of one level, from its `circuslevel` event on.
std::vector<int64_t> revealTimes(const CircusApp& app, size_t from) {
  std::vector<int64_t> t;
  for (const auto& r : app.of("reveal", from)) {
    t.push_back(r["t"].get<int64_t>());
    if (t.size() == 5) break;
  }
  return t;
}

size_t indexOfNth(const CircusApp& app, const std::string& ev, int n) {
  int seen = 0;
  for (size_t i = 0; i < app.events.size(); ++i)
    if (app.events[i].value("ev", "") == ev && ++seen == n) return i;
  return app.events.size();
}

TEST(Circus, FirstWinStoresAMedalAndWritesTheSettingsFile) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  const json title = app.dump();
  EXPECT_EQ(one(title, "title")["alpha"], 1.0);
  EXPECT_NEAR(width(one(title, "ready")), 300, 0.5);
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(shownMedal(title, level), 0) << level;
  EXPECT_TRUE(app.table().is_null()) << "nothing is written before a medal";

  int level = 0;
  double s = 0;
  const json medal = app.playLevel(0, &level, &s);
  EXPECT_EQ(level, 1);
  EXPECT_DOUBLE_EQ(s, 200);
  // Tent 1 to 5 in order, 3000 ms apart.
  const auto times = revealTimes(app, indexOfNth(app, "circuslevel", 1));
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(double(times[i] - times[i - 1]), 3000, 17) << i;
  const auto first = app.of("reveal");
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(first[size_t(t - 1)]["tent"], t);

  ASSERT_FALSE(medal.is_null());
  EXPECT_EQ(medal["level"], 1);
  EXPECT_EQ(medal["medal"], 3);
  EXPECT_EQ(medal["stored"], true);
  const auto saves = app.of("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["file"], "TablaSettings.json");
  const json t = app.table();
  ASSERT_TRUE(t.is_object());
  EXPECT_EQ(t["musicOn"], false);
  EXPECT_EQ(t["soundOn"], true);
  EXPECT_EQ(t["circonivel"], json({3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The board comes 2500 ms after the win; the new medal pops 2000 ms later,
  // from a tenth of its size.
  const int64_t won = medal["t"];
  app.send("wait " + std::to_string(won + 4300 - app.now()));
  const json popping = app.dump();
  EXPECT_EQ(shownMedal(popping, 1), 3);
  EXPECT_NEAR(width(one(popping, "medal1star3")), 9.6, 0.5);
  app.send("wait " + std::to_string(won + 5600 - app.now()));
  const json board = app.dump();
  EXPECT_NEAR(width(one(board, "medal1star3")), 96, 0.5);
  EXPECT_NEAR(one(board, "medal1")["x"].get<double>(), 309.1, 0.1);
  EXPECT_NEAR(one(board, "medal1")["y"].get<double>(), 508.1, 0.1);
  EXPECT_EQ(one(board, "title")["alpha"], 1.0);
  EXPECT_EQ(one(board, "board")["alpha"], 1.0);
  for (int level = 2; level <= 10; ++level) EXPECT_EQ(shownMedal(board, level), 0) << level;
  EXPECT_EQ(app.of("scene").back()["name"], "circo");
}

TEST(Circus, WithEasierTouchALevelWonByTapsStoresWhatDragsStore) {
  json medal[2], table[2];
  for (bool taps : {false, true}) {
    CircusApp app;
    ASSERT_TRUE(app.ok());
    if (taps) app.send("setting easierTouch on");
    app.byTaps = taps;
    app.enter();
    // One wrong drop (onto another tent): the medal is 2 either way.
    medal[taps] = app.playLevel(1);
    ASSERT_FALSE(medal[taps].is_null());
    EXPECT_EQ(app.of("pick").size(), taps ? 6u : 0u);
    EXPECT_EQ(app.of("drop").size(), 6u) << "a tap on the figure is no drop";
    table[taps] = app.table();
  }
  EXPECT_EQ(medal[1]["medal"], 2);
  EXPECT_EQ(medal[1]["medal"], medal[0]["medal"]);
  EXPECT_EQ(medal[1]["stored"], medal[0]["stored"]);
  EXPECT_EQ(table[1], table[0]);
}

TEST(Circus, WithEasierTouchATapOffTheTentsPutsTheFigureBack) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.send("setting easierTouch on");
  app.enter();
  app.startAndWatch();
  app.send("wait 1900");
  app.send("tap 568 " + num(kGrabY));
  const json d = app.dump();
  EXPECT_EQ(e2e::named(d, "pickGlow").size(), 1u);
  // A point on none of the tents.
  auto onTent = [&](double x, double y) {
    for (int t = 1; t <= 5; ++t) {
      const json b = one(d, "tent" + std::to_string(t))["bounds"];
      if (x >= b[0].get<double>() && x <= b[2].get<double>() && y >= b[1].get<double>() && y <= b[3].get<double>())
        return true;
    }
    return false;
  };
  std::string off;
  for (auto [x, y] : {std::pair{568, 600}, {200, 600}, {936, 600}, {568, 30}, {30, 320}, {1106, 320}})
    if (off.empty() && !onTent(x, y)) off = std::to_string(x) + " " + std::to_string(y);
  ASSERT_FALSE(off.empty());
  app.send("tap " + off);
  EXPECT_TRUE(e2e::named(app.dump(), "pickGlow").empty());
  EXPECT_EQ(app.of("putBack").size(), 1u);
  EXPECT_TRUE(app.of("drop").empty());
  // A drag still drops.
  app.dropAt(100, 100);
  EXPECT_EQ(app.of("drop").size(), 1u);
}

TEST(Circus, AWorseWinLeavesTheSlotAndTheFileAlone) {
  const std::string before = settings({3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "[7]");
  CircusApp app(before);
  ASSERT_TRUE(app.ok());
  app.enter();
  EXPECT_EQ(shownMedal(app.dump(), 1), 3);
  const json medal = app.playLevel(1);
  ASSERT_FALSE(medal.is_null());
  const auto drops = app.of("drop");
  ASSERT_EQ(drops.size(), 6u);
  EXPECT_EQ(drops[0]["right"], false);
  EXPECT_EQ(drops[0]["wrong"], 1);
  EXPECT_EQ(drops.back()["wrong"], 1);
  EXPECT_EQ(medal["medal"], 2);
  EXPECT_EQ(medal["stored"], false);
  EXPECT_TRUE(app.of("save").empty());
  EXPECT_EQ(app.tableText(), before);
  app.send("wait 5600");
  EXPECT_EQ(shownMedal(app.dump(), 1), 3);
}

TEST(Circus, ABetterWinReplacesTheMedalAndKeepsTheOtherKeys) {
  CircusApp app(settings({1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, "[7]"));
  ASSERT_TRUE(app.ok());
  app.enter();
  const json medal = app.playLevel(2);
  ASSERT_FALSE(medal.is_null());
  EXPECT_EQ(medal["medal"], 2);
  EXPECT_EQ(medal["stored"], true);
  ASSERT_EQ(app.of("save").size(), 1u);
  const json t = app.table();
  EXPECT_EQ(t["circonivel"], json({2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t["musicOn"], false);
  EXPECT_EQ(t["soundOn"], true);
  EXPECT_EQ(t["kept"], json({7}));
}

TEST(Circus, AWrongDropSpringsBackAndOneHundredTwentySevenUnitsIsRight) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  const auto tents = app.startAndWatch();
  ASSERT_EQ(tents.size(), 5u);
  const json ask = app.of("ask").at(0);
  app.send("wait 1900");
  const json d = app.dump();
  const json asked = one(d, "asked");
  EXPECT_NEAR(asked["x"].get<double>(), kAskedX, 1e-6);
  EXPECT_NEAR(asked["y"].get<double>(), kAskedY, 1e-6);
  EXPECT_EQ(asked["asset"], "circo/circo" + std::to_string(ask["figure"].get<int>()) + ".png");
  const json target = one(d, "figure" + std::to_string(ask["tent"].get<int>()));
  const double tx = target["x"], ty = target["y"];
  // 128 units beside the target (on the side away from the screen's edge): wrong.
  const double side = tx < 568 ? 1 : -1;
  app.dropAt(tx + side * 128, ty);
  app.send("wait 100");
  const json mid = one(app.dump(), "asked");
  EXPECT_GT(std::hypot(mid["x"].get<double>() - kAskedX, mid["y"].get<double>() - kAskedY), 20);
  app.send("wait 500");
  const json back = one(app.dump(), "asked");
  EXPECT_NEAR(back["x"].get<double>(), kAskedX, 0.5);
  EXPECT_NEAR(back["y"].get<double>(), kAskedY, 0.5);
  EXPECT_NEAR(width(back), 190 * 0.7, 0.5);
  // 127 units: right; the figure goes and its tent opens again.
  const size_t mark = app.events.size();
  app.dropAt(tx + side * 127, ty);
  const auto drops = app.of("drop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0]["right"], false);
  EXPECT_EQ(drops[0]["wrong"], 1);
  EXPECT_EQ(drops[1]["right"], true);
  EXPECT_EQ(drops[1]["wrong"], 1);
  const auto again = app.of("reveal", mark);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["tent"], ask["tent"]);
  app.send("wait 100");
  EXPECT_TRUE(e2e::named(app.dump(), "asked").empty());
  // The next question comes 13 steps (2600 ms) after the reveal.
  const json next = app.waitFor("ask", mark, 3000);
  ASSERT_FALSE(next.is_null());
  EXPECT_EQ(next["q"], 2);
  EXPECT_NEAR(double(next["t"].get<int64_t>() - again[0]["t"].get<int64_t>()), 2600, 17);
}

TEST(Circus, ReadyTappedTwiceStartsOneLevel) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  app.send("tap 568 320");
  app.send("tap 568 320");
  app.send("wait 300");
  app.send("tap 300 300");  // the title picture, still fading
  app.send("wait 800");
  app.send("tap 568 320");
  ASSERT_FALSE(app.waitFor("ask", 0, 30000).is_null());
  EXPECT_EQ(app.of("circuslevel").size(), 1u);
  EXPECT_EQ(app.of("reveal").size(), 5u);
  EXPECT_EQ(app.of("ask").size(), 1u);
}

TEST(Circus, ThreeWonLevelsThenLeavingAndComingBackPlaysLevelFour) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  for (int level = 1; level <= 3; ++level) {
    int got = 0;
    const json medal = app.playLevel(level - 1, &got);
    ASSERT_FALSE(medal.is_null()) << "level " << level;
    EXPECT_EQ(got, level);
    EXPECT_EQ(medal["level"], level);
    app.waitForReady();
  }
  app.send("tap 40 600");  // back
  app.send("wait 1500");
  EXPECT_EQ(app.of("scene").back()["name"], "intro");
  app.enter(false);
  int level = 0;
  double s = 0;
  const size_t mark = app.events.size();
  const json medal = app.playLevel(0, &level, &s);
  EXPECT_EQ(level, 4);
  EXPECT_DOUBLE_EQ(s, 125);
  const auto times = revealTimes(app, mark);
  ASSERT_EQ(times.size(), 5u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(double(times[i] - times[i - 1]), 1875, 17) << i;
  ASSERT_FALSE(medal.is_null());
  EXPECT_EQ(medal["level"], 4);
  EXPECT_EQ(app.table()["circonivel"], json({3, 2, 2, 3, 0, 0, 0, 0, 0, 0}));
}

// Levels won one after the other in one visit, from `first` (levels done
// before it) to 10; checks each level's number and pace.
void playToTheEnd(CircusApp& app, int first) {
  for (int level = first; level <= 10; ++level) {
    int got = 0;
    double s = 0;
    const size_t mark = app.events.size();
    const json medal = app.playLevel(0, &got, &s);
    ASSERT_FALSE(medal.is_null()) << "level " << level;
    EXPECT_EQ(got, level);
    EXPECT_NEAR(s, 100 + 100.0 / level, 1e-9);
    if (level == 10) {
      const auto times = revealTimes(app, mark);
      ASSERT_EQ(times.size(), 5u);
      for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(double(times[i] - times[i - 1]), 1650, 17) << i;
    } else {
      app.waitForReady();
    }
  }
}

TEST(Circus, AfterTheTenthLevelTheGameGoesHomeAndStartsAgainAtLevelOne) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  playToTheEnd(app, 1);
  const json last = app.of("medal").back();
  EXPECT_EQ(last["level"], 10);
  // The board 2500 ms after the win, then home 6000 ms later, by itself.
  const size_t mark = app.events.size();
  const json home = app.waitFor("scene", mark, 9000);
  ASSERT_FALSE(home.is_null());
  EXPECT_EQ(home["name"], "intro");
  EXPECT_EQ(home["effect"], "fade");
  EXPECT_NEAR(double(home["t"].get<int64_t>() - last["t"].get<int64_t>()), 8500, 34);
  bool victory = false;
  for (const auto& s : app.of("sound", indexOfNth(app, "medal", 10)))
    victory = victory || s["file"] == "mp3/victoria.mp3";
  EXPECT_TRUE(victory);
  EXPECT_EQ(app.table()["circonivel"], json({3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
  app.send("wait 1500");
  app.enter(false);
  int level = 0;
  double s = 0;
  app.startAndWatch(&level, &s);
  EXPECT_EQ(level, 1);
  EXPECT_DOUBLE_EQ(s, 200);
}

TEST(Circus, LeavingMidDragAbandonsTheLevelAndNothingOfItActsAfterwards) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  const auto tents = app.startAndWatch();
  ASSERT_EQ(tents.size(), 5u);
  app.send("wait 1900");
  app.send("down 568 350");
  app.send("move 600 300");
  app.send("move 640 260");
  const size_t mark = app.events.size();
  app.send("key back");
  app.send("up 640 260");
  app.send("wait 20000");
  EXPECT_EQ(app.of("scene").back()["name"], "intro");
  EXPECT_TRUE(app.of("drop").empty());
  EXPECT_TRUE(app.of("reveal", mark).empty());
  EXPECT_TRUE(app.of("ask", mark).empty());
  for (const auto& s : app.of("sound", mark)) {
    const std::string f = s["file"];
    EXPECT_TRUE(f.find("mfondo") == std::string::npos && f.find("intro") == std::string::npos &&
                f.find("fallo") == std::string::npos && f.find("boton11") == std::string::npos)
        << f << " played after the game was left";
  }
  // No level was won: the next visit plays level 1 again, and nothing was saved.
  EXPECT_TRUE(app.table().is_null());
  app.enter(false);
  int level = 0;
  app.startAndWatch(&level);
  EXPECT_EQ(level, 1);
}

// The sounds of one event span, as "file@channel".
std::vector<std::string> soundsOf(const CircusApp& app, size_t from, size_t to) {
  std::vector<std::string> out;
  for (size_t i = from; i < to && i < app.events.size(); ++i)
    if (app.events[i].value("ev", "") == "sound")
      out.push_back(app.events[i]["file"].get<std::string>() + "@" + std::to_string(app.events[i]["channel"].get<int>()));
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& prefix) {
  for (const auto& s : v)
    if (s.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(Circus, EachPieceOfMusicHasItsChannelAndEachDropItsSound) {
  CircusApp app;
  ASSERT_TRUE(app.ok());
  app.enter();
  EXPECT_TRUE(has(soundsOf(app, 0, app.events.size()), "mp3/intro1.mp3@1"));
  const size_t start = app.events.size();
  const auto tents = app.startAndWatch();
  ASSERT_EQ(tents.size(), 5u);
  const size_t firstAsk = indexOfNth(app, "ask", 1);
  const auto showing = soundsOf(app, start, firstAsk);
  EXPECT_TRUE(has(showing, "mp3/intro2.mp3@2"));
  bool titleFaded = false, showingFaded = false;
  for (const auto& f : app.of("fade", start)) {
    titleFaded = titleFaded || (f["channel"] == 1 && f["ms"] == 1000);
    showingFaded = showingFaded || (f["channel"] == 2 && f["ms"] == 500);
  }
  EXPECT_TRUE(titleFaded);
  EXPECT_TRUE(showingFaded);
  // The play music starts with the first question (logged just before its `ask`).
  const auto asking = soundsOf(app, firstAsk - 2, firstAsk + 1);
  bool play = false;
  for (int n = 1; n <= 5; ++n) play = play || has(asking, "mp3/mfondo" + std::to_string(n) + ".mp3@3");
  EXPECT_TRUE(play);
  // A wrong drop: a click to grab, a click to let go and one of the six sounds;
  // a right one: the clicks and the stars.
  const json ask = app.of("ask").at(0);
  app.send("wait 1900");
  const json d = app.dump();
  const json other = one(d, "figure" + std::to_string(ask["tent"].get<int>() % 5 + 1));
  size_t mark = app.events.size();
  app.dropAt(other["x"], other["y"]);
  app.send("wait 600");
  const auto wrong = soundsOf(app, mark, app.events.size());
  int clicks = 0;
  for (const auto& s : wrong) clicks += s.rfind("mp3/boton11.mp3@", 0) == 0;
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(has(wrong, "mp3/fallo"));
  EXPECT_FALSE(has(wrong, "mp3/estrellas.mp3"));
  const json target = one(d, "figure" + std::to_string(ask["tent"].get<int>()));
  mark = app.events.size();
  app.dropAt(target["x"], target["y"]);
  const auto right = soundsOf(app, mark, app.events.size());
  EXPECT_TRUE(has(right, "mp3/estrellas.mp3"));
  EXPECT_FALSE(has(right, "mp3/fallo"));
}

}  // namespace
