// Memory driven end to end from the menu: the level grid and its table on a
// fresh install, the ring and the deal read from the log, whole levels played
// by tapping the targets the log names, wrong taps and the input hold, the
// stars stored and shown, the end of the game, leaving at awkward moments, and
// the layout on a wide and a 4:3 screen.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/layout_check.h"
#include "harness.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The level table the game is tuned to: rows, columns, targets, interval.
struct Shape {
  int R, C, K, T;
};
const Shape kShapes[24] = {{3, 3, 2, 980},  {3, 3, 2, 960},  {3, 4, 3, 940},  {3, 4, 3, 920},  {3, 4, 4, 900},
                           {4, 4, 4, 880},  {4, 4, 5, 860},  {4, 4, 5, 840},  {3, 6, 6, 820},  {3, 6, 6, 800},
                           {3, 6, 7, 780},  {4, 5, 7, 760},  {4, 5, 8, 740},  {4, 5, 8, 720},  {4, 6, 9, 700},
                           {4, 6, 9, 680},  {4, 6, 10, 660}, {5, 5, 10, 640}, {5, 5, 11, 620}, {4, 7, 11, 600},
                           {4, 7, 12, 580}, {5, 6, 12, 560}, {5, 6, 13, 540}, {5, 6, 13, 520}};

const Shape& shapeOf(int level) { return kShapes[size_t(level - 1)]; }

double scaleOf(int level, double left) {
  const Shape& s = shapeOf(level);
  return 1.96 * (1 - s.R / 20.0) * (1 - s.C / 22.0) * (1136 - left / 2) / 1136;
}

// The app behind pipes (`--script - --log -`) on a chosen screen, with every
// event it logged.
class MemoryApp {
public:
  explicit MemoryApp(const std::string& table = "", uint64_t seed = 1, const std::string& screen = "1136x640")
      : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!table.empty()) std::ofstream(m_docs / "TablaMem.json") << table;
    m_app = std::make_unique<e2e::Piped>(m_docs.string(), std::to_string(seed), screen);
  }
  ~MemoryApp() {
    m_app.reset();  // the app quits before its folder goes
    if (!std::getenv("LUMENO_E2E_KEEP")) {
      std::error_code ec;
      fs::remove_all(m_dir, ec);
    }
  }
  MemoryApp(const MemoryApp&) = delete;
  MemoryApp& operator=(const MemoryApp&) = delete;

  bool ok() const { return m_app->ok(); }

  /// Sends one line and keeps what the app logged until it was done.
  void send(const std::string& line) {
    for (auto& j : m_app->send(line)) {
      if (j.value("ev", "") == "done") {
        m_now = j.value("t", m_now);
        continue;
      }
      if (j.value("ev", "") == "metrics") metrics = j;
      events.push_back(std::move(j));
    }
  }
  void wait(int ms) { send("wait " + std::to_string(ms)); }
  void tap(double x, double y) { send("tap " + std::to_string(x) + " " + std::to_string(y)); }
  int64_t now() const { return m_now; }

  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  void screenshot(const std::string& name) {
    if (const char* dir = std::getenv("LUMENO_MEMORY_SHOTS")) send("screenshot " + std::string(dir) + "/" + name);
  }
  json table() const {
    std::ifstream in(m_docs / "TablaMem.json");
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev, size_t from = 0) const {
    std::vector<json> out;
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].value("ev", "") == ev) out.push_back(events[i]);
    return out;
  }
  /// Lets time pass in steps until an event of a kind is logged (after index `from`).
  std::optional<json> waitFor(const std::string& ev, int maxMs, size_t from) {
    for (int waited = 0; waited <= maxMs; waited += 50) {
      const auto got = of(ev, from);
      if (!got.empty()) return got.front();
      wait(50);
    }
    return std::nullopt;
  }
  double left() const { return metrics.value("LEFT", 0.0); }
  double anchot() const { return metrics.value("ANCHOt", 1136.0); }

  /// From the start to the level grid at rest: the menu strip is dragged
  /// slowly (no fling) until logo 6 is in view, then the logo is tapped.
  void toGrid() {
    // From the start, the menu is at rest by 5.1 s; later, 0.9 s after its fade began.
    if (of("scene").size() <= 2) wait(5100);
    else wait(900);
    for (int i = 0; i < 8; ++i) {
      const auto logo = e2e::named(dump(), "logo6");
      ASSERT_EQ(logo.size(), 1u);
      const double x = logo[0]["x"].get<double>();
      if (x > left() + 80 && x < left() + anchot() - 80) {
        tap(x, 320);
        wait(900);
        ASSERT_EQ(of("scene").back()["name"], "nivelesmem");
        return;
      }
      send("down 1100 320");
      for (int mx = 1000; mx >= 100; mx -= 100) send("move " + std::to_string(mx) + " 320");
      for (int k = 0; k < 12; ++k) send("move 100 320");
      send("up 100 320");
      wait(400);
    }
    FAIL() << "logo 6 never came into view";
  }

  /// Taps tile n of the grid where the dump shows it.
  void openLevel(int n) {
    const auto tile = e2e::named(dump(), "tile" + std::to_string(n));
    ASSERT_EQ(tile.size(), 1u);
    tap(tile[0]["x"].get<double>(), tile[0]["y"].get<double>());
  }

  std::vector<json> events;
  json metrics = json::object();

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

double widthOf(const json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

int visibleStars(const json& dump, int level) {
  int n = 0;
  for (int k = 1; k <= 3; ++k)
    n += one(dump, "tile" + std::to_string(level) + "star" + std::to_string(k))["visible"].get<bool>();
  return n;
}

std::string recordsTable(const std::map<int, int>& results, const std::string& extra = "") {
  json r = json::array();
  for (int n = 1; n <= 100; ++n) {
    auto it = results.find(n);
    if (it == results.end()) r.push_back(false);
    else r.push_back(it->second);
  }
  json t = {{"records", r}};
  if (!extra.empty()) t[extra] = 7;
  return t.dump();
}

// One level as the log tells it: the ring's targets and the dealt figures.
struct Dealt {
  int level = 0;
  int64_t ringT = 0, dealT = 0;
  std::vector<int> targets, cells;
  std::vector<int> targetCells() const {
    std::vector<int> out;
    for (int t : targets)
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == t) out.push_back(int(i) + 1);
    return out;
  }
  std::vector<int> otherCells() const {
    std::vector<int> out;
    for (size_t i = 0; i < cells.size(); ++i)
      if (std::find(targets.begin(), targets.end(), cells[i]) == targets.end()) out.push_back(int(i) + 1);
    return out;
  }
};

// Waits for the next ring and its deal (logged after index `from`), then for
// the figures to have grown, and reads where the cells stand.
struct Level {
  Dealt d;
  std::map<int, std::pair<double, double>> at;  // cell -> centre
};

std::optional<Level> awaitDeal(MemoryApp& app, size_t from) {
  const auto ring = app.waitFor("ring", 9000, from);
  if (!ring) return std::nullopt;
  const auto deal = app.waitFor("deal", 20000, from);
  if (!deal) return std::nullopt;
  Level l;
  l.d.level = (*ring)["level"];
  l.d.ringT = (*ring)["t"];
  l.d.dealT = (*deal)["t"];
  l.d.targets = (*ring)["targets"].get<std::vector<int>>();
  l.d.cells = (*deal)["cells"].get<std::vector<int>>();
  EXPECT_EQ((*deal)["level"], l.d.level);
  app.wait(int(100 * l.d.cells.size()) + 350);
  const json d = app.dump();
  for (size_t i = 1; i <= l.d.cells.size(); ++i) {
    const json c = one(d, "cell" + std::to_string(i));
    l.at[int(i)] = {c["x"].get<double>(), c["y"].get<double>()};
  }
  return l;
}

// The back buttons' bottom-left corner, which no figure of a grid covers.
void tapBack(MemoryApp& app) {
  app.tap(app.left() + 14, 626);
  app.wait(34);
}

void tapCell(MemoryApp& app, const Level& l, int cell) { app.tap(l.at.at(cell).first, l.at.at(cell).second); }

// Plays the level in front: `wrong` wrong taps first (each waiting out the
// hold), then every target. Returns the level's `memstars`.
std::optional<json> playLevel(MemoryApp& app, const Level& l, int wrong) {
  const size_t from = app.events.size();
  const auto others = l.d.otherCells();
  for (int k = 0; k < wrong; ++k) {
    tapCell(app, l, others[size_t(k) % others.size()]);
    app.wait(850);
  }
  for (int cell : l.d.targetCells()) {
    tapCell(app, l, cell);
    app.wait(34);
  }
  const auto s = app.of("memstars", from);
  if (s.empty()) return std::nullopt;
  return s.front();
}

TEST(Memory, FreshInstallWritesOneHundredFalseEntriesAndShowsNoStar) {
  MemoryApp app;
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const auto saves = app.of("save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["file"], "TablaMem.json");
  const auto scenes = app.of("scene");
  EXPECT_EQ(scenes.back()["effect"], "crossFade");
  EXPECT_EQ(scenes.back()["ms"], 500);
  // Written as the grid was entered, before any level was played.
  EXPECT_EQ(saves[0]["t"], scenes.back()["t"]);
  const json t = app.table();
  ASSERT_TRUE(t.is_object());
  ASSERT_EQ(t["records"].size(), 100u);
  for (const auto& v : t["records"]) EXPECT_EQ(v, false);
  const json grid = app.dump();
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(visibleStars(grid, n), 0) << "tile " << n;
  EXPECT_EQ(e2e::withAsset(grid, "objetos/canvas2.png").size(), 24u);
  EXPECT_EQ(e2e::withAsset(grid, "objetos/star0.png").size(), 72u);
  // The glow turns by -0.05 degrees a frame while the grid is on screen.
  const double turned = one(grid, "glow")["rotation"].get<double>();
  app.wait(600);
  EXPECT_NEAR(one(app.dump(), "glow")["rotation"].get<double>() - turned, -0.05 * 36, 0.051);
  // A second visit in the run reads the table in memory and writes nothing.
  tapBack(app);
  ASSERT_EQ(app.of("scene").back()["name"], "intro");
  EXPECT_EQ(app.of("scene").back()["effect"], "fade");
  app.toGrid();
  EXPECT_EQ(app.of("save").size(), 1u);
}

TEST(Memory, GridShowsTheLatestResultOfEachLevel) {
  MemoryApp app(recordsTable({{1, 3}, {2, 0}, {3, 2}, {5, 1}, {24, 3}}));
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const json grid = app.dump();
  const int want[24] = {3, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(visibleStars(grid, n), want[n - 1]) << "tile " << n;
  // The first stars of a row are the ones shown.
  EXPECT_TRUE(one(grid, "tile3star1")["visible"].get<bool>());
  EXPECT_TRUE(one(grid, "tile3star2")["visible"].get<bool>());
  EXPECT_FALSE(one(grid, "tile3star3")["visible"].get<bool>());
  EXPECT_TRUE(app.of("save").empty());
  app.screenshot("grid.png");
}

TEST(Memory, LevelOnePlayedWithoutAMistakeStoresThreeStarsAndGoesStraightOnToLevelTwo) {
  MemoryApp app(recordsTable({{2, 1}}, "other"));
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  // The tile springs from 1.1 as the game is asked for, with the shared click.
  const json sprung = app.dump();
  EXPECT_GT(widthOf(one(sprung, "tile1")), 136 * 1.05);
  ASSERT_FALSE(app.of("sound", from).empty());
  EXPECT_EQ(app.of("sound", from)[0]["file"], "mp3/boton1.mp3");
  app.wait(100);
  const auto toGame = app.of("scene", from);
  ASSERT_EQ(toGame.size(), 1u);
  EXPECT_EQ(toGame[0]["name"], "memorycheck");
  EXPECT_EQ(toGame[0]["effect"], "zoomInOut");
  EXPECT_EQ(toGame[0]["ms"], 500);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->d.level, 1);
  ASSERT_EQ(l->d.targets.size(), 2u);
  ASSERT_EQ(l->d.cells.size(), 9u);
  // The ring stays 1.6 x T x K, then fades for a second before the deal.
  EXPECT_NEAR(double(l->d.dealT - l->d.ringT), 1.6 * 980 * 2 + 1000, 34);
  app.screenshot("dealt.png");

  const size_t before = app.events.size();
  const auto stars = playLevel(app, *l, 0);
  ASSERT_TRUE(stars);
  EXPECT_EQ((*stars)["level"], 1);
  EXPECT_EQ((*stars)["stars"], 3);
  EXPECT_EQ((*stars)["taps"], 2);
  const auto taps = app.of("tap", before);
  ASSERT_EQ(taps.size(), 2u);
  for (const auto& t : taps) {
    EXPECT_TRUE(t["right"].get<bool>());
    EXPECT_TRUE(t["counted"].get<bool>());
  }
  // Saved at once: entry 1 replaced, the rest and unknown keys kept.
  const json t = app.table();
  ASSERT_EQ(t["records"].size(), 100u);
  EXPECT_EQ(t["records"][0], 3);
  EXPECT_EQ(t["records"][1], 1);
  EXPECT_EQ(t["records"][2], false);
  EXPECT_EQ(t["other"], 7);
  const int64_t tDone = (*stars)["t"];
  const auto save = app.of("save", before);
  ASSERT_EQ(save.size(), 1u);
  EXPECT_EQ(save[0]["t"], tDone);

  // The level's tune came with the ring; completion stops all sound for its own.
  const auto ringSound = std::find_if(app.events.begin(), app.events.end(), [&](const json& e) {
    return e.value("ev", "") == "sound" && e["t"] == l->d.ringT;
  });
  ASSERT_NE(ringSound, app.events.end());
  EXPECT_TRUE((*ringSound)["file"] == "mp3/intro1.mp3" || (*ringSound)["file"] == "mp3/intro2.mp3");
  bool stoppedAll = false, levelTune = false;
  for (const auto& e : app.events) {
    if (e["t"] != tDone) continue;
    if (e.value("ev", "") == "stop" && e["channel"] == "all") stoppedAll = true;
    if (stoppedAll && e.value("ev", "") == "sound")
      levelTune = e["file"] == "mp3/level1.mp3" || e["file"] == "mp3/level2.mp3";
  }
  EXPECT_TRUE(stoppedAll);
  EXPECT_TRUE(levelTune);
  // Fireworks go off over the banner.
  app.wait(1000);
  int particles = 0;
  for (const auto& o : app.dump())
    particles += o.value("asset", "").rfind("particle", 0) == 0 && o.value("scene", "") == "memorycheck";
  EXPECT_GT(particles, 20);

  // The banner with three stars, which come up 1.0, 1.6 and 2.2 s after completion.
  app.wait(1600);
  const json banner = app.dump();
  EXPECT_EQ(one(banner, "bannerNumber")["text"], "1");
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(one(banner, "star" + std::to_string(k))["visible"].get<bool>());
  EXPECT_NEAR(one(banner, "dim")["alpha"].get<double>(), 0.6, 0.01);
  app.screenshot("banner.png");
  std::vector<int64_t> starSounds;
  for (const auto& s : app.of("sound", before))
    if (s["file"] == "mp3/estrellas.mp3" && s["t"].get<int64_t>() > tDone) starSounds.push_back(s["t"].get<int64_t>() - tDone);
  ASSERT_EQ(starSounds.size(), 3u);
  EXPECT_NEAR(double(starSounds[0]), 1000, 17);
  EXPECT_NEAR(double(starSounds[1]), 1600, 17);
  EXPECT_NEAR(double(starSounds[2]), 2200, 17);

  // Level 2 follows on its own, 7 s + 200 ms after completion, on the same scene.
  const auto next = app.waitFor("ring", 6000, before);
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["level"], 2);
  EXPECT_NEAR(double((*next)["t"].get<int64_t>() - tDone), 7200, 34);
  EXPECT_EQ(app.of("scene", before).size(), 0u);
  app.wait(50);
  const json fresh = app.dump();
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(one(fresh, "star" + std::to_string(k))["visible"].get<bool>());
  EXPECT_TRUE(e2e::named(fresh, "cell1").empty());
}

// Level 1 won on a 19.5:9 phone and a 4:3 tablet: the grid, and the banner
// that ends the level, keep every control and cell inside the visible area.
TEST(Memory, TheGridAndTheWinBannerKeepToTheScreenOnAPhoneAndATablet) {
  for (const char* shape : {"2340x1080", "1024x768"}) {
    SCOPED_TRACE(shape);
    MemoryApp app(recordsTable({}), 1, shape);
    ASSERT_TRUE(app.ok());
    app.toGrid();
    const layout::Visible v = layout::Visible::of(app.metrics);
    EXPECT_EQ(layout::faults(app.dump(), v), std::vector<std::string>{});
    const size_t from = app.events.size();
    app.openLevel(1);
    const auto l = awaitDeal(app, from);
    ASSERT_TRUE(l);
    EXPECT_EQ(layout::faults(app.dump(), v), std::vector<std::string>{});
    const auto stars = playLevel(app, *l, 0);
    ASSERT_TRUE(stars);
    EXPECT_EQ((*stars)["stars"], 3);
    app.wait(2600);  // the banner with its stars is up
    const json banner = app.dump();
    EXPECT_TRUE(one(banner, "star3")["visible"].get<bool>());
    EXPECT_GT(layout::held(banner), 0) << "the back button at least";
    EXPECT_EQ(layout::faults(banner, v), std::vector<std::string>{});
    app.screenshot(std::string("banner-") + shape + ".png");
  }
}

TEST(Memory, ThreeWrongTapsStoreZeroAndTheGridThenShowsNoStar) {
  MemoryApp app(recordsTable({{1, 3}}), 5);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  EXPECT_EQ(visibleStars(app.dump(), 1), 3);
  const size_t from = app.events.size();
  app.openLevel(1);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  const auto stars = playLevel(app, *l, 3);
  ASSERT_TRUE(stars);
  EXPECT_EQ((*stars)["stars"], 0);
  EXPECT_EQ((*stars)["taps"], 5);
  EXPECT_EQ(app.table()["records"][0], 0);
  // Back to the grid during the banner: the level shows no star, though completed.
  app.wait(1500);
  tapBack(app);
  app.wait(900);
  ASSERT_EQ(app.of("scene").back()["name"], "nivelesmem");
  EXPECT_EQ(app.of("scene").back()["effect"], "crossFade");
  EXPECT_EQ(visibleStars(app.dump(), 1), 0);
}

TEST(Memory, OneAndTwoWrongTapsGiveTwoAndOneStarsAndTheGridShowsTheLatestNotTheBest) {
  MemoryApp app(recordsTable({{1, 3}}), 9);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  size_t from = app.events.size();
  app.openLevel(1);
  auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  auto stars = playLevel(app, *l, 1);
  ASSERT_TRUE(stars);
  EXPECT_EQ((*stars)["stars"], 2);
  EXPECT_EQ((*stars)["taps"], 3);
  from = app.events.size();
  l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->d.level, 2);
  stars = playLevel(app, *l, 2);
  ASSERT_TRUE(stars);
  EXPECT_EQ((*stars)["level"], 2);
  EXPECT_EQ((*stars)["stars"], 1);
  tapBack(app);
  app.wait(900);
  const json grid = app.dump();
  EXPECT_EQ(visibleStars(grid, 1), 2);
  EXPECT_EQ(visibleStars(grid, 2), 1);
  const json t = app.table();
  EXPECT_EQ(t["records"][0], 2);
  EXPECT_EQ(t["records"][1], 1);
}

TEST(Memory, AWrongTapHoldsInputForEightHundredMsAndTapsInItOnlySpring) {
  MemoryApp app("", 3);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  const double S = scaleOf(1, 0);
  const int wrongCell = l->d.otherCells()[0], target = l->d.targetCells()[0];
  const size_t before = app.events.size();
  tapCell(app, *l, wrongCell);
  const int64_t tWrong = app.of("tap", before).at(0)["t"];
  app.wait(200);
  const json held = app.dump();
  const json cross = one(held, "cross");
  EXPECT_NEAR(cross["x"].get<double>(), l->at.at(wrongCell).first, 0.01);
  EXPECT_NEAR(cross["alpha"].get<double>(), 0.85, 0.01);
  EXPECT_NEAR(widthOf(cross), 100 * 0.5 * S, 3);
  EXPECT_EQ(cross["asset"], "objetos/ok1.png");
  app.screenshot("cross.png");
  // In the hold a target only springs: the tap is not counted.
  tapCell(app, *l, target);
  const json sprung = app.dump();
  EXPECT_LT(widthOf(one(sprung, "cell" + std::to_string(target))), 100 * S - 10);
  app.wait(200);
  tapCell(app, *l, wrongCell);
  // The cross fades out over its last 200 ms.
  app.send("wait " + std::to_string(tWrong + 700 - app.now()));
  const json fading = app.dump();
  const double a = one(fading, "cross")["alpha"].get<double>();
  EXPECT_GT(a, 0.1);
  EXPECT_LT(a, 0.8);
  app.send("wait " + std::to_string(tWrong + 817 - app.now()));
  EXPECT_TRUE(e2e::named(app.dump(), "cross").empty());
  tapCell(app, *l, target);
  const auto taps = app.of("tap", before);
  ASSERT_EQ(taps.size(), 4u);
  EXPECT_TRUE(taps[0]["counted"].get<bool>());
  EXPECT_FALSE(taps[0]["right"].get<bool>());
  EXPECT_FALSE(taps[1]["counted"].get<bool>());
  EXPECT_TRUE(taps[1]["right"].get<bool>());
  EXPECT_FALSE(taps[2]["counted"].get<bool>());
  EXPECT_TRUE(taps[3]["counted"].get<bool>());
  EXPECT_GE(taps[3]["t"].get<int64_t>() - tWrong, 800);
  // One miss sound for the one counted wrong tap.
  int misses = 0;
  for (const auto& s : app.of("sound", before))
    misses += s["file"].get<std::string>().rfind("mp3/fallo", 0) == 0;
  EXPECT_EQ(misses, 1);
  app.wait(200);
  const json found = app.dump();
  const json tick = one(found, "tick");
  EXPECT_NEAR(tick["x"].get<double>(), l->at.at(target).first, 0.01);
  EXPECT_NEAR(widthOf(tick), 100 * 0.7 * S, 1.5);
  EXPECT_EQ(tick["asset"], "objetos/ok2.png");
  EXPECT_NEAR(tick["alpha"].get<double>(), 0.85, 0.01);
  // A found figure still springs, but counts no more.
  tapCell(app, *l, target);
  EXPECT_FALSE(app.of("tap", before).back()["counted"].get<bool>());
  app.screenshot("tick-and-cross.png");
}

TEST(Memory, AFigureCountsWhenTheFingerLiftsOverTheFigureItLandedOn) {
  MemoryApp app("", 3);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  const auto targets = l->d.targetCells();
  ASSERT_EQ(targets.size(), 2u);
  const auto [wx, wy] = l->at.at(l->d.otherCells()[0]);
  const auto [tx, ty] = l->at.at(targets[0]);
  auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
  auto slide = [&](double x0, double y0, double x1, double y1) {
    app.send("down " + at(x0, y0));
    for (int k = 1; k <= 4; ++k) app.send("move " + at(x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4));
    app.send("up " + at(x1, y1));
  };
  // Landing on a wrong figure and sliding onto a target taps neither.
  size_t before = app.events.size();
  slide(wx, wy, tx, ty);
  app.wait(100);
  EXPECT_TRUE(app.of("tap", before).empty());
  for (const auto& e : app.of("sound", before)) ADD_FAILURE() << "a sound on a slide across figures: " << e.dump();
  EXPECT_TRUE(e2e::named(app.dump(), "cross").empty());
  // A press on a target counts only when it lifts, after a slide within it.
  before = app.events.size();
  app.send("down " + at(tx, ty));
  app.send("move " + at(tx + 12, ty + 8));
  app.send("move " + at(tx + 24, ty + 16));
  EXPECT_TRUE(app.of("tap", before).empty()) << "nothing counts while the finger is down";
  const int64_t moved = app.now();
  app.send("up " + at(tx + 24, ty + 16));
  const auto taps = app.of("tap", before);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["cell"], targets[0]);
  EXPECT_TRUE(taps[0]["counted"].get<bool>());
  EXPECT_TRUE(taps[0]["right"].get<bool>());
  EXPECT_GT(taps[0]["t"].get<int64_t>(), moved) << "judged on the lift, not on the landing";
  const auto sounds = app.of("sound", before);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["file"], "mp3/estrellas.mp3");
  EXPECT_EQ(sounds[0]["t"], taps[0]["t"]);
  // The second target, pressed and slid off onto the wrong figure: nothing.
  const auto [sx, sy] = l->at.at(targets[1]);
  before = app.events.size();
  slide(sx, sy, wx, wy);
  app.wait(100);
  EXPECT_TRUE(app.of("tap", before).empty());
  // Tapped properly it completes the level with no wrong tap: three stars.
  tapCell(app, *l, targets[1]);
  const auto stars = app.of("memstars", before);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["stars"], 3);
  EXPECT_EQ(stars[0]["taps"], 2);
}

TEST(Memory, InputComesOnWithTheDealWhileTheFiguresStillGrow) {
  MemoryApp app("", 23);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  ASSERT_TRUE(app.waitFor("ring", 3000, from));
  // During the ring there is nothing to tap where the cells will be.
  app.wait(1500);
  app.tap(1136.0 / 6, 640.0 / 6);
  EXPECT_TRUE(app.of("tap", from).empty());
  const auto deal = app.waitFor("deal", 5000, from);
  ASSERT_TRUE(deal);
  // Cell 1 has grown 400 ms after the deal; cell 9 only starts at 900 ms.
  app.send("wait " + std::to_string((*deal)["t"].get<int64_t>() + 420 - app.now()));
  const json early = app.dump();
  EXPECT_LT(widthOf(one(early, "cell9")), 5);
  app.tap(1136.0 / 6, 640.0 / 6);
  const auto taps = app.of("tap", from);
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0]["cell"], 1);
  EXPECT_EQ(taps[0]["figure"], (*deal)["cells"][0]);
  EXPECT_TRUE(taps[0]["counted"].get<bool>());
}

TEST(Memory, TapsDuringTheSevenSecondsAfterCompletionChangeNothing) {
  MemoryApp app("", 11);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  const auto stars = playLevel(app, *l, 0);
  ASSERT_TRUE(stars);
  const size_t after = app.events.size();
  for (int cell = 1; cell <= 9; ++cell) {
    tapCell(app, *l, cell);
    app.wait(300);
  }
  const auto taps = app.of("tap", after);
  ASSERT_EQ(taps.size(), 9u);
  for (const auto& t : taps) EXPECT_FALSE(t["counted"].get<bool>());
  EXPECT_EQ(app.of("memstars").size(), 1u);
  EXPECT_EQ(app.of("save", after).size(), 0u);
  EXPECT_EQ(app.table()["records"][0], 3);
  const json banner = app.dump();
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(one(banner, "star" + std::to_string(k))["visible"].get<bool>());
}

TEST(Memory, BackDuringTheSevenSecondsKeepsTheResultAndStartsNoLevel) {
  MemoryApp app("", 13);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(1);
  const auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  ASSERT_TRUE(playLevel(app, *l, 1));
  app.wait(2000);
  const size_t after = app.events.size();
  tapBack(app);
  app.wait(10000);
  const auto scenes = app.of("scene", after);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "nivelesmem");
  EXPECT_TRUE(app.of("ring", after).empty());
  EXPECT_TRUE(app.of("save", after).empty());
  EXPECT_EQ(app.table()["records"][0], 2);
  EXPECT_EQ(visibleStars(app.dump(), 1), 2);
}

TEST(Memory, LeavingMidLevelRecordsNothingAndNothingActsAfterwards) {
  MemoryApp app("", 17);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  size_t from = app.events.size();
  app.openLevel(3);
  auto l = awaitDeal(app, from);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->d.level, 3);
  tapCell(app, *l, l->d.targetCells()[0]);
  tapCell(app, *l, l->d.otherCells()[0]);
  // Back while the cross shows: no result, no sound or timer of the game afterwards.
  tapBack(app);
  const size_t after = app.events.size();
  app.wait(12000);
  EXPECT_TRUE(app.of("memstars").empty());
  EXPECT_TRUE(app.of("save", from).empty());
  EXPECT_TRUE(app.of("ring", after).empty());
  EXPECT_TRUE(app.of("deal", after).empty());
  EXPECT_TRUE(app.of("sound", after).empty());
  EXPECT_EQ(app.table()["records"][2], false);
  // Leaving during the ring, by the back key, goes to the menu and deals nothing.
  tapBack(app);
  app.wait(600);
  ASSERT_EQ(app.of("scene").back()["name"], "intro");
  app.toGrid();
  from = app.events.size();
  app.openLevel(3);
  ASSERT_TRUE(app.waitFor("ring", 3000, from));
  app.send("key back");
  const size_t gone = app.events.size();
  app.wait(12000);
  EXPECT_EQ(app.of("scene", from).back()["name"], "intro");
  EXPECT_TRUE(app.of("deal", gone).empty());
}

TEST(Memory, RingStandsOnItsEllipseAndComesUpOneFigureEveryT) {
  MemoryApp app("", 21);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  const size_t from = app.events.size();
  app.openLevel(13);  // 8 targets, 740 ms apart
  const auto ring = app.waitFor("ring", 3000, from);
  ASSERT_TRUE(ring);
  const int64_t t0 = (*ring)["t"];
  const std::vector<int> targets = (*ring)["targets"].get<std::vector<int>>();
  ASSERT_EQ(targets.size(), 8u);
  // Halfway through the third figure's interval: two up, the third growing, the rest not yet.
  app.send("wait " + std::to_string(t0 + 2 * 740 + 370 - app.now()));
  const json mid = app.dump();
  EXPECT_GT(one(mid, "ring1")["alpha"].get<double>(), 0.9);
  EXPECT_GT(one(mid, "ring3")["alpha"].get<double>(), 0.05);
  EXPECT_EQ(one(mid, "ring4")["alpha"].get<double>(), 0);
  EXPECT_EQ(one(mid, "ring8")["alpha"].get<double>(), 0);
  // All up: each on the ellipse, the first at the left, at scale S, with its shadow.
  app.send("wait " + std::to_string(t0 + 8 * 740 + 300 - app.now()));
  const json all = app.dump();
  const double S = scaleOf(13, 0), rx = 200 + 12 * 8, ry = 120 + 10 * 8;
  for (int i = 1; i <= 8; ++i) {
    const json f = one(all, "ring" + std::to_string(i));
    EXPECT_EQ(f["asset"], "objetos/j" + std::to_string(targets[size_t(i - 1)]) + ".png");
    const double th = (i - 1) * 2 * 3.14 / 8 - 1.57;
    EXPECT_NEAR(f["x"].get<double>(), 568 + rx * std::sin(th), 0.01) << "figure " << i;
    EXPECT_NEAR(f["y"].get<double>(), 320 + ry * std::cos(th), 0.01) << "figure " << i;
    EXPECT_NEAR(widthOf(f), 100 * S, 2) << "figure " << i;
    const json sh = one(all, "ring" + std::to_string(i) + "shadow");
    EXPECT_NEAR(sh["x"].get<double>(), f["x"].get<double>() + 3, 0.01);
    EXPECT_NEAR(sh["alpha"].get<double>(), 0.4, 0.02);
  }
  EXPECT_LT(one(all, "ring1")["x"].get<double>(), 300);
  // The game's glow turns the other way, 0.1 degrees a frame.
  const double turned = one(all, "glow")["rotation"].get<double>();
  app.wait(600);
  EXPECT_NEAR(one(app.dump(), "glow")["rotation"].get<double>() - turned, 0.1 * 36, 0.11);
  app.screenshot("ring.png");
  const auto deal = app.waitFor("deal", 12000, from);
  ASSERT_TRUE(deal);
  EXPECT_NEAR(double((*deal)["t"].get<int64_t>() - t0), 1.6 * 740 * 8 + 1000, 34);
}

// The dealt grid over many seeds: every target dealt once, no figure twice,
// at the cells the layout gives, in the grid's size for the level.
void expectSoundDeals(const std::string& screen, const std::vector<int>& levels, uint64_t seed0, int seeds) {
  for (int s = 0; s < seeds; ++s) {
    MemoryApp app("", seed0 + uint64_t(s), screen);
    ASSERT_TRUE(app.ok());
    app.toGrid();
    for (int level : levels) {
      const size_t from = app.events.size();
      app.openLevel(level);
      const auto l = awaitDeal(app, from);
      ASSERT_TRUE(l) << "level " << level;
      const Shape& sh = shapeOf(level);
      ASSERT_EQ(int(l->d.targets.size()), sh.K);
      ASSERT_EQ(int(l->d.cells.size()), sh.R * sh.C);
      std::set<int> seen(l->d.cells.begin(), l->d.cells.end());
      EXPECT_EQ(seen.size(), l->d.cells.size()) << "a figure dealt twice, level " << level;
      for (int f : l->d.cells) {
        EXPECT_GE(f, 1);
        EXPECT_LE(f, 68);
      }
      EXPECT_EQ(l->d.targetCells().size(), l->d.targets.size()) << "a target not dealt, level " << level;
      const double left = app.left(), w = app.anchot();
      // The cells the layout gives, shrunk by one factor about the content
      // centre where the grid would lie over the back button (its bottom-left
      // cell) or overflow the visible height.
      auto cellAt = [&](int i) {
        const int r = (i - 1) / sh.C + 1, c = (i - 1) % sh.C + 1;
        return std::pair{(c - 0.5) * w / sh.C + left, (r - 0.5) * 640 / sh.R};
      };
      const int last = sh.R * sh.C;
      const double f = (l->at.at(last).second - l->at.at(1).second) / (cellAt(last).second - cellAt(1).second);
      EXPECT_LE(f, 1 + 1e-9);
      EXPECT_GT(f, 0.7);  // the largest grids at 4:3 shrink the most, to 0.74
      for (int i = 1; i <= last; ++i) {
        EXPECT_NEAR(l->at.at(i).first, 568 + (cellAt(i).first - 568) * f, 0.01);
        EXPECT_NEAR(l->at.at(i).second, 320 + (cellAt(i).second - 320) * f, 0.01);
      }
      const json d = app.dump();
      const double S = scaleOf(level, left) * f;
      const double fromRight[3] = {230, 145, 60};
      for (int k = 1; k <= 3; ++k) {
        const json star = one(d, "star" + std::to_string(k));
        EXPECT_NEAR(star["x"].get<double>(), 1136 - left - fromRight[k - 1], 0.01);
        EXPECT_NEAR(star["y"].get<double>(), 59, 0.01);
        EXPECT_FALSE(star["visible"].get<bool>());
      }
      EXPECT_NEAR(widthOf(one(d, "cell1")), 100 * S, 1.5) << "level " << level;
      EXPECT_NEAR(one(d, "cell1shadow")["alpha"].get<double>(), 0.15, 0.01);
      tapBack(app);
      app.wait(900);
      ASSERT_EQ(app.of("scene").back()["name"], "nivelesmem");
    }
  }
}

TEST(Memory, DealsAreSoundOverSeedsOnTheSmallestGrid) { expectSoundDeals("1136x640", {1}, 100, 12); }
TEST(Memory, DealsAreSoundOverSeedsOnTheLargestGrids) { expectSoundDeals("1136x640", {20, 24}, 200, 6); }
TEST(Memory, DealsAreSoundOnAFourByThreeScreen) { expectSoundDeals("1024x768", {9, 18, 22}, 300, 2); }

TEST(Memory, TilesStandInSixColumnsOfFourAndScrollOnAFourByThreeScreen) {
  for (const std::string screen : {"1136x640", "1024x768"}) {
    MemoryApp app("", 1, screen);
    ASSERT_TRUE(app.ok());
    app.toGrid();
    const double left = app.left();
    const json grid = app.dump();
    // The columns start just right of the back button's touch box.
    const double inset = one(grid, "tile1")["x"].get<double>() - (0.7 * 166.4 + left);
    const double backRight = one(grid, "back")["touch"][2].get<double>();
    EXPECT_GT(inset, 0);
    EXPECT_NEAR(one(grid, "tile1")["bounds"][0].get<double>(), backRight, 0.01) << screen;
    for (int n = 1; n <= 24; ++n) {
      const int c = (n + 3) / 4, r = n - 4 * (c - 1);
      const json t = one(grid, "tile" + std::to_string(n));
      EXPECT_NEAR(t["x"].get<double>(), (c - 0.3) * 166.4 + left + inset, 0.01) << screen << " tile " << n;
      EXPECT_NEAR(t["y"].get<double>(), r * 740.0 / 5 - 45, 0.01) << screen << " tile " << n;
      const json number = one(grid, "tile" + std::to_string(n) + "number");
      EXPECT_EQ(number["text"], std::to_string(n));
      EXPECT_NEAR(number["y"].get<double>(), t["y"].get<double>() + 4, 0.01);
      const json star = one(grid, "tile" + std::to_string(n) + "star1");
      EXPECT_NEAR(star["x"].get<double>(), t["x"].get<double>() - 36, 0.01);
      EXPECT_NEAR(star["y"].get<double>(), t["y"].get<double>() - 46, 0.01);
    }
    // A drag scrolls and opens nothing; on the wide screen there is nothing to scroll.
    const size_t before = app.events.size();
    app.send("drag 700 251 300 251 300");
    app.wait(1500);
    EXPECT_TRUE(app.of("scene", before).empty()) << screen;
    const json after = app.dump();
    const double moved = one(grid, "tile24")["x"].get<double>() - one(after, "tile24")["x"].get<double>();
    if (left == 0) {
      EXPECT_NEAR(moved, 0, 0.5);
    } else {
      // The view scrolls just far enough for the content's right end to meet the screen's.
      EXPECT_NEAR(moved, 1081.6 + inset - app.anchot(), 0.5);
      const double x24 = one(after, "tile24")["x"].get<double>();
      EXPECT_NEAR(app.left() + app.anchot() - x24, 1081.6 - 5.7 * 166.4, 0.5);
      app.screenshot("grid-4x3.png");
      // A tap on a tile brought into view opens it.
      app.openLevel(24);
      app.wait(100);
      EXPECT_EQ(app.of("scene").back()["name"], "memorycheck");
      const auto ring = app.waitFor("ring", 2000, before);
      ASSERT_TRUE(ring);
      EXPECT_EQ((*ring)["level"], 24);
    }
  }
}

}  // namespace

namespace {

// Plays levels first..last in one visit, each straight after the one before,
// with `wrongAt(level)` wrong taps; checks every ring, deal and result.
void playThrough(int first, int last, uint64_t seed, int (*wrongAt)(int)) {
  MemoryApp app("", seed);
  ASSERT_TRUE(app.ok());
  app.toGrid();
  size_t from = app.events.size();
  app.openLevel(first);
  std::set<int> figuresSeen;
  for (int level = first; level <= last; ++level) {
    const auto l = awaitDeal(app, from);
    ASSERT_TRUE(l) << "level " << level;
    ASSERT_EQ(l->d.level, level);
    const Shape& sh = shapeOf(level);
    EXPECT_NEAR(double(l->d.dealT - l->d.ringT), 1.6 * sh.T * sh.K + 1000, 34) << "level " << level;
    figuresSeen.insert(l->d.cells.begin(), l->d.cells.end());
    from = app.events.size();
    const int wrong = wrongAt(level);
    const auto stars = playLevel(app, *l, wrong);
    ASSERT_TRUE(stars) << "level " << level;
    EXPECT_EQ((*stars)["level"], level);
    EXPECT_EQ((*stars)["taps"], sh.K + wrong);
    EXPECT_EQ((*stars)["stars"], std::max(0, 3 - wrong));
    EXPECT_EQ(app.table()["records"][size_t(level - 1)], std::max(0, 3 - wrong));
  }
  // Every figure the deals showed was drawn from a picture of its own.
  for (const auto& e : app.of("load")) {
    const std::string f = e.value("file", "");
    if (f.rfind("objetos/", 0) == 0) {
      EXPECT_TRUE(e["found"].get<bool>()) << f;
    }
  }
  EXPECT_GT(figuresSeen.size(), 40u);
  if (last < 24) return;
  // After the last level: back to the grid 7 s later, no level 25.
  const int64_t tDone = app.of("memstars").back()["t"];
  const size_t after = app.events.size();
  app.wait(7400);
  const auto scenes = app.of("scene", after);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "nivelesmem");
  EXPECT_EQ(scenes[0]["effect"], "crossFade");
  EXPECT_NEAR(double(scenes[0]["t"].get<int64_t>() - tDone), 7000, 34);
  EXPECT_TRUE(app.of("ring", after).empty());
  app.wait(3000);
  EXPECT_TRUE(app.of("ring", after).empty());
  const json grid = app.dump();
  for (int n = first; n <= last; ++n) EXPECT_EQ(visibleStars(grid, n), std::max(0, 3 - wrongAt(n))) << "tile " << n;
  // The grid sets the level again on the next tap.
  const size_t again = app.events.size();
  app.openLevel(2);
  const auto ring = app.waitFor("ring", 2000, again);
  ASSERT_TRUE(ring);
  EXPECT_EQ((*ring)["level"], 2);
}

TEST(Memory, LevelsOneToTwelvePlayedInARow) {
  playThrough(1, 12, 31, [](int level) { return level % 4; });
}

TEST(Memory, LevelsThirteenToTwentyFourPlayedInARowThenBackToTheGrid) {
  playThrough(13, 24, 37, [](int level) { return (level + 1) % 5; });
}

}  // namespace
