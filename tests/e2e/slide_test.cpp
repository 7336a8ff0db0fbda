// The slide puzzle driven end to end from the game menu: the progress table's
// first start, the thumbnails and their stars, the whole picture breaking into
// tiles that play in step, drags with their snapping and counting, the back
// button's quiet times, a puzzle of each grid solved from the logged mix, the
// star rating against the move count, and the end after the twelfth picture.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Grid {
  int rows = 3, cols = 4;
  int count() const { return rows * cols; }
  double w() const { return 640.0 / cols; }
  double h() const { return 480.0 / rows; }
  // Centre of a cell in board units (the picture's top-left corner at (248, 80)).
  double bx(int cell) const { return 248 + w() * ((cell - 1) % cols + 0.5); }
  double by(int cell) const { return 80 + h() * ((cell - 1) / cols + 0.5); }
  // The same on screen: the board is shown at 1.25 about the content centre.
  double sx(int cell) const { return 1.25 * bx(cell) - 142; }
  double sy(int cell) const { return 1.25 * by(cell) - 80; }
};

// The stars the game gives for a solved board of n tiles.
int starsFor(int moves, int n) { return moves <= n - 4 ? 3 : moves <= n + 4 ? 2 : moves <= n + 8 ? 1 : 0; }

std::string num(double v) { return std::to_string(int(std::lround(v))); }

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

// The app behind a pipe, with every event it logged and helpers to reach and play the game.
class SlideApp {
public:
  explicit SlideApp(const std::string& table = "") : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!table.empty()) std::ofstream(m_docs / "TablaPuzzles.json") << table;
    m_app = std::make_unique<e2e::Piped>(m_docs.string());
  }
  ~SlideApp() {
    m_app.reset();
    std::error_code ec;
    if (!std::getenv("LUMENO_E2E_KEEP")) fs::remove_all(m_dir, ec);
  }
  bool ok() const { return m_app->ok(); }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done") m_now = e.value("t", m_now);
      else events.push_back(e);
    }
  }
  void wait(int ms) { send("wait " + std::to_string(ms)); }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  json table() const {
    std::ifstream in(m_docs / "TablaPuzzles.json");
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  size_t count(const std::string& ev) const { return of(ev).size(); }
  int64_t now() const { return m_now; }

  // From the start to the game's menu: the strip is dragged left twice and
  // logo 7 tapped where it rests; the menu has faded in when this returns.
  void toMenu() {
    wait(4500);
    send("drag 1000 320 100 320 300");
    wait(300);
    send("drag 1000 320 100 320 300");
    wait(1500);
    const json logo = one(dump(), "logo7");
    ASSERT_TRUE(logo.contains("x"));
    const double x = logo["x"].get<double>();
    ASSERT_GT(x, 60);
    ASSERT_LT(x, 1076);
    send("tap " + num(x) + " 320");
    wait(1000);
    ASSERT_EQ(of("scene").back()["name"], "menuslide");
  }
  // Taps puzzle n's thumbnail (scrolling first if it lies off the screen) and
  // returns once its whole picture is shown.
  void openPuzzle(int n) {
    for (int i = 0; i < 3; ++i) {
      const json t = one(dump(), "thumb" + std::to_string(n));
      const double x = t["x"].get<double>(), y = t["y"].get<double>();
      if (x > 100 && x < 1036) {
        const size_t before = count("puzzle");
        send("tap " + num(x) + " " + num(y));
        wait(1300);
        ASSERT_EQ(count("puzzle"), before + 1) << "puzzle " << n << " did not start";
        const json p = of("puzzle").back();
        EXPECT_EQ(p["n"], n);
        grid = Grid{p["rows"].get<int>(), p["cols"].get<int>()};
        return;
      }
      send("drag 1000 320 300 320 300");
      wait(1500);
    }
    FAIL() << "thumbnail " << n << " never came into view";
  }
  // Touches the whole picture and waits until the mixed tiles have arrived.
  void breakUp() {
    const size_t before = count("shuffle");
    send("tap 568 320");
    ASSERT_EQ(count("shuffle"), before + 1);
    cells = of("shuffle").back()["perm"].get<std::vector<int>>();
    ASSERT_EQ(int(cells.size()), grid.count());
    wait(25 * grid.count() + 200);
  }
  // Drags the tile lying in cell `from` so that its centre is released at
  // board point (bx, by): the finger moves by the board distance.
  void dropAt(int from, double bx, double by, int dragMs = 200) {
    const double x0 = grid.sx(from), y0 = grid.sy(from);
    send("drag " + num(x0) + " " + num(y0) + " " + num(x0 + bx - grid.bx(from)) + " " + num(y0 + by - grid.by(from)) +
         " " + std::to_string(dragMs));
  }
  // Drags the tile of cell a onto cell b and lets the swap finish (with
  // `byTaps`, the easier touch's way: a tap on each).
  void swapCells(int a, int b) {
    if (byTaps) {
      send("tap " + num(grid.sx(a)) + " " + num(grid.sy(a)));
      wait(200);
      send("tap " + num(grid.sx(b)) + " " + num(grid.sy(b)));
    } else {
      dropAt(a, grid.bx(b), grid.by(b));
    }
    if (a != b) std::swap(cells[size_t(a - 1)], cells[size_t(b - 1)]);
    wait(400);
  }
  // Puts every tile home, cell by cell, with the fewest swaps; `padding`
  // drops on a tile's own cell are made first. Returns the moves made.
  int solve(int padding = 0) {
    int moves = 0;
    for (int i = 0; i < padding; ++i, ++moves) {
      int c = 1;
      while (cells[size_t(c - 1)] == c) ++c;  // a tile not at home: its drop changes nothing
      swapCells(c, c);
    }
    for (int c = 1; c <= grid.count(); ++c) {
      if (cells[size_t(c - 1)] == c) continue;
      const int a = int(std::find(cells.begin(), cells.end(), c) - cells.begin()) + 1;
      swapCells(a, c);
      ++moves;
    }
    return moves;
  }
  // Fewest swaps that solve the present cells.
  int minimumSwaps() const {
    std::vector<bool> seen(cells.size(), false);
    int cycles = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (seen[i]) continue;
      ++cycles;
      for (size_t k = i; !seen[k]; k = size_t(cells[k] - 1)) seen[k] = true;
    }
    return int(cells.size()) - cycles;
  }
  void tapBack() { send("tap 50 590"); }

  Grid grid;
  bool byTaps = false;     ///< swaps by two taps (the easier-touch setting on)
  std::vector<int> cells;  ///< the tile (its home) in each cell, as the game logged it
  std::vector<json> events;

private:
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
};

std::string tableWith(std::initializer_list<std::pair<int, int>> entries) {
  std::vector<int> r(100, 0);
  for (auto [n, stars] : entries) r[size_t(n - 1)] = stars;
  return json{{"records", r}}.dump();
}

int visibleStars(const json& dump, int n) {
  int k = 0;
  for (int s = 1; s <= 3; ++s) k += one(dump, "thumb" + std::to_string(n) + "star" + std::to_string(s))["visible"].get<bool>();
  return k;
}

// --- the menu ----------------------------------------------------------------------------

TEST(Slide, FirstVisitWritesATableOfZerosAndShowsNoStar) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  EXPECT_TRUE(app.table().is_null());
  app.toMenu();
  const json t = app.table();
  ASSERT_TRUE(t.is_object());
  EXPECT_EQ(t["records"], json(std::vector<int>(100, 0)));
  const json d = app.dump();
  // The columns start just right of the back button's touch box.
  const double inset = one(d, "thumb1")["x"].get<double>() - 0.7 * 276;
  EXPECT_GT(inset, 0);
  EXPECT_NEAR(one(d, "thumb1")["bounds"][0].get<double>(), one(d, "back")["touch"][2].get<double>(), 0.01);
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(visibleStars(d, n), 0) << "puzzle " << n;
    // Down the first column 1..3, then the next; the picture is the puzzle's first.
    const json thumb = one(d, "thumb" + std::to_string(n));
    const int column = (n + 2) / 3, row = n - 3 * (column - 1);
    EXPECT_NEAR(thumb["x"].get<double>(), (column - 0.3) * 276 + inset, 0.01) << n;
    EXPECT_NEAR(thumb["y"].get<double>(), (row == 1 ? 110 : row == 2 ? 320 : 530), 0.01) << n;
  }
  EXPECT_EQ(e2e::withAsset(d, "puzles/puzle7/1.jpg").size(), 1u);
}

TEST(Slide, TheMenuShowsEachPuzzlesLatestStarsAndKeepsUnusedEntries) {
  std::vector<int> r(100, 0);
  r[0] = 3;
  r[4] = 1;
  r[11] = 2;
  r[50] = 7;  // an entry the game never uses is carried along
  SlideApp app(json{{"records", r}}.dump());
  ASSERT_TRUE(app.ok());
  app.toMenu();
  const json d = app.dump();
  const int want[12] = {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2};
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(visibleStars(d, n), want[n - 1]) << "puzzle " << n;
  for (const json& e : app.of("save")) EXPECT_NE(e["file"], "TablaPuzzles.json");  // read, not rewritten
}

TEST(Slide, OnAFourByThreeScreenTheLastColumnIsReachedByScrolling) {
  auto r = e2e::runScript(
      "wait 4500\ndrag 1000 320 100 320 300\nwait 300\ndrag 1000 320 100 320 300\nwait 1500\ndump @logos.json\n",
      {.screen = "1024x768"});
  const json logos = r.dump("logos.json");
  const auto logo = e2e::named(logos, "logo7");
  ASSERT_EQ(logo.size(), 1u);
  const double x = logo[0]["x"].get<double>();
  auto run = e2e::runScript("wait 4500\ndrag 1000 320 100 320 300\nwait 300\ndrag 1000 320 100 320 300\nwait 1500\ntap " +
                                num(x) + " 320\nwait 1000\ndump @menu.json\ndrag 900 320 300 320 300\nwait 1500\n"
                                "dump @scrolled.json\n",
                            {.screen = "1024x768"});
  const json menu = run.dump("menu.json");
  const json scrolled = run.dump("scrolled.json");
  const double right = 994.67;
  const double x10 = one(menu, "thumb10")["x"].get<double>();
  // The first column starts at the back button's right edge.
  const double inset = one(menu, "thumb1")["bounds"][0].get<double>() - one(menu, "back")["touch"][2].get<double>();
  EXPECT_NEAR(inset, 0, 0.01);
  EXPECT_NEAR(x10 - one(menu, "thumb1")["x"].get<double>(), 3 * 276, 0.1);
  EXPECT_GT(x10, right);  // beyond the visible edge
  const double s10 = one(scrolled, "thumb10")["x"].get<double>();
  EXPECT_LT(s10 + 124, right + 1);  // scrolled fully into view, rim and all
  EXPECT_EQ(run.of("scene").back()["name"], "menuslide");
}

// --- the whole picture and the tiles ---------------------------------------------------------

TEST(Slide, TheTilesPlayTheirOwnPartOfThePictureInStepWithTheWholePicture) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(9);
  ASSERT_EQ(app.grid.count(), 20);
  app.breakUp();
  std::vector<int> seen;
  for (int sample = 0; sample < 8; ++sample) {
    const json d = app.dump();
    const json whole = one(d, "whole");
    const int frame = whole["frame"].get<int>();
    seen.push_back(frame);
    for (int k = 1; k <= 20; ++k) {
      const json clip = one(d, "clip" + std::to_string(k));
      EXPECT_EQ(clip["frame"].get<int>(), frame) << "tile " << k << ", sample " << sample;
      EXPECT_EQ(clip["asset"], whole["asset"]);
      // The clip sits so that the tile's window shows its home cell.
      const json tile = one(d, "tile" + std::to_string(k));
      EXPECT_NEAR(clip["x"].get<double>() - tile["x"].get<double>(), 1.25 * (320 - app.grid.bx(k) + 248), 0.01);
      EXPECT_NEAR(clip["y"].get<double>() - tile["y"].get<double>(), 1.25 * (240 - app.grid.by(k) + 80), 0.01);
    }
    app.wait(130);
  }
  // Puzzle 9 plays 10 pictures at 8 a second: the samples walk through them.
  std::sort(seen.begin(), seen.end());
  EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 6);
}

TEST(Slide, BreakingUpMixesTheTilesByTheLoggedPermutation) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(1);
  // The whole picture waits, fully shown, until it is touched.
  app.wait(2000);
  EXPECT_TRUE(e2e::named(app.dump(), "tile1").empty());
  EXPECT_EQ(app.count("shuffle"), 0u);
  app.breakUp();
  std::vector<int> sorted = app.cells;
  std::sort(sorted.begin(), sorted.end());
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(sorted[size_t(c - 1)], c);
  EXPECT_EQ(app.of("shuffle").back()["minimumSwaps"], app.minimumSwaps());
  const json d = app.dump();
  EXPECT_NEAR(one(d, "whole")["alpha"].get<double>(), 0, 1e-9);
  for (int c = 1; c <= 12; ++c) {
    const json tile = one(d, "tile" + std::to_string(app.cells[size_t(c - 1)]));
    EXPECT_NEAR(tile["x"].get<double>(), app.grid.sx(c), 0.01) << "cell " << c;
    EXPECT_NEAR(tile["y"].get<double>(), app.grid.sy(c), 0.01) << "cell " << c;
  }
  // A second touch where the picture was does not mix again.
  app.send("tap 568 320");
  app.wait(500);
  EXPECT_EQ(app.count("shuffle"), 1u);
}

// --- drops ------------------------------------------------------------------------------------

TEST(Slide, EveryDropCountsAndEndsOnACellOrBackAtItsMark) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(2);
  app.breakUp();
  const Grid g = app.grid;
  struct Case { const char* what; int from; double bx, by; int cell; };
  // Cells of 160 x 160; cell 1's centre is (328, 160), the board's left edge x 248.
  const Case cases[] = {
      {"outside the board", 6, 1000, 320, 0},
      {"on its own cell", 6, 500, 330, 6},
      {"left of the first column, on the edge", 5, 248, 320, 0},
      {"just right of the board's left edge", 5, 249, 320, 5},
      {"halfway between cells 1 and 2", 2, 408, 160, 1},
      {"halfway between rows 1 and 2", 5, 328, 240, 1},
  };
  int moves = 0;
  for (const auto& c : cases) {
    const int tile = app.cells[size_t(c.from - 1)];
    const int partner = c.cell ? app.cells[size_t(c.cell - 1)] : 0;
    const size_t swaps = app.count("swap");
    app.dropAt(c.from, c.bx, c.by);
    app.wait(400);
    ++moves;
    const json rel = app.of("release").back();
    EXPECT_EQ(rel["tile"], tile) << c.what;
    EXPECT_EQ(rel["cell"], c.cell) << c.what;
    EXPECT_EQ(rel["moves"], moves) << c.what;
    const int ends = c.cell ? c.cell : c.from;
    if (c.cell && c.cell != c.from) {
      ASSERT_EQ(app.count("swap"), swaps + 1) << c.what;
      EXPECT_EQ(app.of("swap").back()["a"], tile);
      EXPECT_EQ(app.of("swap").back()["b"], partner);
      std::swap(app.cells[size_t(c.from - 1)], app.cells[size_t(c.cell - 1)]);
    } else {
      EXPECT_EQ(app.count("swap"), swaps) << c.what;
    }
    const json d = app.dump();
    const json t = one(d, "tile" + std::to_string(tile));
    EXPECT_NEAR(t["x"].get<double>(), g.sx(ends), 0.01) << c.what;
    EXPECT_NEAR(t["y"].get<double>(), g.sy(ends), 0.01) << c.what;
  }
}

TEST(Slide, ADraggedTileRunsAQuarterFurtherThanTheFinger) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(1);
  app.breakUp();
  const int tile = app.cells[5];
  app.send("down " + num(app.grid.sx(6)) + " " + num(app.grid.sy(6)));
  app.send("move " + num(app.grid.sx(6) + 40) + " " + num(app.grid.sy(6) - 20));
  const json d = app.dump();
  const json t = one(d, "tile" + std::to_string(tile));
  EXPECT_NEAR(t["x"].get<double>(), app.grid.sx(6) + 50, 0.01);
  EXPECT_NEAR(t["y"].get<double>(), app.grid.sy(6) - 25, 0.01);
  app.send("up " + num(app.grid.sx(6) + 40) + " " + num(app.grid.sy(6) - 20));
  app.wait(400);
  EXPECT_EQ(app.of("release").back()["cell"], 6);
}

// --- the back button --------------------------------------------------------------------------

TEST(Slide, TheBackButtonWorksWhileTheWholePictureWaits) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(3);
  app.wait(500);
  app.tapBack();
  app.wait(100);
  const json s = app.of("scene").back();
  EXPECT_EQ(s["name"], "menuslide");
  EXPECT_EQ(s["effect"], "zoomInOutFade");
  EXPECT_EQ(s["ms"], 500);
  EXPECT_EQ(app.table()["records"], json(std::vector<int>(100, 0)));
}

TEST(Slide, TheBackButtonWorksDuringPlayButNotDuringASwap) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(1);
  app.breakUp();
  // Tile of cell 1 onto cell 2; back pressed while the two change places.
  int a = 1, b = 2;
  app.dropAt(a, app.grid.bx(b), app.grid.by(b));
  const size_t scenes = app.count("scene");
  app.tapBack();
  app.wait(100);
  EXPECT_EQ(app.count("scene"), scenes) << "back acted during a swap";
  app.wait(400);
  if (app.of("solved").empty()) {
    app.tapBack();
    app.wait(100);
    ASSERT_EQ(app.count("scene"), scenes + 1);
    EXPECT_EQ(app.of("scene").back()["name"], "menuslide");
  }
  // Leaving before the solve records nothing.
  EXPECT_EQ(app.table()["records"], json(std::vector<int>(100, 0)));
  EXPECT_EQ(app.count("solved"), 0u);
}

// --- solving -------------------------------------------------------------------------------------

// Solves puzzle n from the logged mix after waiting `waitMs`; checks the
// rating, the table, the results texts and the next puzzle.
void solveAndCheck(int n, int waitMs, int padding, int wantRows, int wantCols) {
  SlideApp app(tableWith({{n, 3}}));
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(n);
  ASSERT_EQ(app.grid.rows, wantRows);
  ASSERT_EQ(app.grid.cols, wantCols);
  const int64_t shown = app.of("puzzle").back()["t"].get<int64_t>();
  app.wait(waitMs);
  app.breakUp();
  const int least = app.minimumSwaps();
  const int moves = app.solve(padding);
  ASSERT_EQ(moves, least + padding);
  app.wait(300);
  ASSERT_EQ(app.count("solved"), 1u);
  const json solved = app.of("solved").back();
  const int N = app.grid.count();
  EXPECT_EQ(solved["n"], n);
  EXPECT_EQ(solved["moves"], moves);
  EXPECT_EQ(solved["stars"], starsFor(moves, N)) << moves << " moves on " << N << " tiles";
  // The time counts from the whole picture, the wait before the first touch included.
  const int64_t t = solved["t"].get<int64_t>();
  EXPECT_EQ(solved["seconds"], t / 1000 - shown / 1000);
  EXPECT_GE(solved["seconds"].get<int64_t>(), waitMs / 1000);
  // The latest result replaces the earlier three stars, saved at once.
  EXPECT_EQ(app.table()["records"][size_t(n - 1)], starsFor(moves, N));
  // A hundred pieces of confetti, falling over the returning picture.
  {
    const json v = app.dump();
    int confetti = 0, wholeAt = -1, particlesAt = -1;
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i].value("asset", "").rfind("globos/confeti", 0) == 0) ++confetti;
      if (v[i].value("name", "") == "whole") wholeAt = int(i);
      if (v[i].value("name", "") == "particles") particlesAt = int(i);
    }
    EXPECT_EQ(confetti, 100);
    EXPECT_GT(particlesAt, wholeAt);
    EXPECT_GE(wholeAt, 0);
  }

  // The results: texts in the middle, the stars earned shown.
  app.wait(2600);
  const json d = app.dump();
  EXPECT_EQ(one(d, "timeText")["text"], "Time = " + std::to_string(solved["seconds"].get<int>()) + " sg");
  EXPECT_EQ(one(d, "movesText")["text"], "Total moves = " + std::to_string(moves));
  EXPECT_NEAR(one(d, "timeText")["x"].get<double>(), 568, 0.01);
  EXPECT_NEAR(one(d, "movesText")["x"].get<double>(), 568, 0.01);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(one(d, "star" + std::to_string(k))["visible"].get<bool>(), k <= starsFor(moves, N)) << k;
  EXPECT_TRUE(e2e::named(d, "tile1").empty());
  // Neither the celebration nor the pause after it has a way out: back does nothing.
  const size_t scenes = app.count("scene");
  app.tapBack();
  app.wait(int(t + 11300 - app.now()));
  ASSERT_EQ(app.count("puzzle"), 1u) << "the next puzzle came too early";
  app.tapBack();
  app.wait(800);
  EXPECT_EQ(app.count("scene"), scenes);
  // The next picture about 12 s after the last swap.
  ASSERT_EQ(app.count("puzzle"), 2u);
  const json next = app.of("puzzle").back();
  EXPECT_EQ(next["n"], n + 1);
  EXPECT_NEAR(double(next["t"].get<int64_t>() - t), 9000 + 900 + 1000 + 800, 70);
}

TEST(Slide, WithEasierTouchAPuzzleSolvedByTapsStoresWhatDragsStore) {
  json solved[2], table[2];
  for (bool taps : {false, true}) {
    SlideApp app;
    ASSERT_TRUE(app.ok());
    if (taps) app.send("setting easierTouch on");
    app.byTaps = taps;
    app.toMenu();
    app.openPuzzle(1);
    app.breakUp();
    if (taps) {
      // A tap on a tile picks it (it glows); a tap on nothing puts it back, no move.
      app.send("tap " + num(app.grid.sx(1)) + " " + num(app.grid.sy(1)));
      EXPECT_EQ(e2e::named(app.dump(), "pickGlow").size(), 1u);
      app.send("tap 1100 40");
      EXPECT_TRUE(e2e::named(app.dump(), "pickGlow").empty());
      EXPECT_EQ(app.count("putBack"), 1u);
      EXPECT_EQ(app.count("release"), 0u);
    }
    const int moves = app.solve();
    app.wait(300);
    ASSERT_EQ(app.count("solved"), 1u);
    EXPECT_EQ(app.of("solved")[0]["moves"], moves);
    EXPECT_EQ(app.count("swap"), size_t(moves));
    EXPECT_EQ(app.count("pick"), taps ? size_t(moves) + 1 : 0u);
    solved[taps] = app.of("solved")[0];
    table[taps] = app.table();
  }
  EXPECT_EQ(solved[1]["stars"], solved[0]["stars"]);
  EXPECT_EQ(solved[1]["moves"], solved[0]["moves"]);
  EXPECT_EQ(table[1], table[0]);
}

TEST(Slide, APuzzleOfThreeByFourSolvedFromTheMixStoresItsStarsAndMovesOn) { solveAndCheck(1, 3100, 0, 3, 4); }
TEST(Slide, APuzzleOfFourByFourSolvedFromTheMixStoresItsStarsAndMovesOn) { solveAndCheck(5, 0, 0, 4, 4); }
TEST(Slide, APuzzleOfFourByFiveSolvedFromTheMixStoresItsStarsAndMovesOn) { solveAndCheck(9, 0, 0, 4, 5); }

// Extra drops on a tile's own cell bring the count to the rating's limits.
int paddedStars(int n, int totalMoves) {
  SlideApp app;
  app.toMenu();
  app.openPuzzle(n);
  app.breakUp();
  const int padding = totalMoves - app.minimumSwaps();
  EXPECT_GE(padding, 0);
  app.solve(std::max(0, padding));
  app.wait(300);
  if (app.count("solved") != 1) return -1;
  const json s = app.of("solved").back();
  EXPECT_EQ(s["moves"], totalMoves);
  EXPECT_EQ(app.table()["records"][size_t(n - 1)], s["stars"]);
  return s["stars"].get<int>();
}

TEST(Slide, StarLimitsOfThreeByFour) {
  EXPECT_EQ(paddedStars(2, 16), 2);
  EXPECT_EQ(paddedStars(2, 17), 1);
  EXPECT_EQ(paddedStars(2, 21), 0);
}

TEST(Slide, StarLimitsOfFourByFive) {
  EXPECT_EQ(paddedStars(10, 24), 2);
  EXPECT_EQ(paddedStars(10, 25), 1);
  EXPECT_EQ(paddedStars(10, 28), 1);
}

// Plays puzzles first..last in turn from one tap on the menu, each solved from
// its logged mix; after the twelfth the menu comes back.
void playInTurn(int first, int last) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(first);
  const int rows[13] = {0, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
  const int cols[13] = {0, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};
  for (int n = first; n <= last; ++n) {
    const json p = app.of("puzzle").back();
    ASSERT_EQ(p["n"], n);
    app.grid = Grid{p["rows"].get<int>(), p["cols"].get<int>()};
    EXPECT_EQ(app.grid.rows, rows[n]) << "puzzle " << n;
    EXPECT_EQ(app.grid.cols, cols[n]) << "puzzle " << n;
    app.breakUp();
    const int least = app.minimumSwaps();
    app.solve();
    app.wait(300);
    ASSERT_EQ(app.of("solved").size(), size_t(n - first + 1)) << "puzzle " << n << " was not solved";
    const json s = app.of("solved").back();
    EXPECT_EQ(s["n"], n);
    EXPECT_EQ(s["moves"], least);
    EXPECT_EQ(app.table()["records"][size_t(n - 1)], s["stars"]);
    std::cout << "puzzle " << n << ": " << app.grid.rows << " x " << app.grid.cols << ", " << least << " swaps, "
              << s["seconds"] << " s, " << s["stars"] << " stars\n";
    // The next picture 11.7 s after the solve.
    app.wait(int(s["t"].get<int64_t>() + 11800 - app.now()));
    if (n < 12) {
      ASSERT_EQ(app.of("puzzle").size(), size_t(n - first + 2)) << "no puzzle after " << n;
    }
  }
  if (last == 12) {
    EXPECT_EQ(app.of("scene").back()["name"], "menuslide");
    EXPECT_EQ(app.of("puzzle").size(), size_t(12 - first + 1));
  }
}

TEST(Slide, PuzzlesOneToFourPlayInTurn) { playInTurn(1, 4); }
TEST(Slide, PuzzlesFiveToEightPlayInTurn) { playInTurn(5, 8); }
TEST(Slide, PuzzlesNineToTwelvePlayInTurnAndEndOnTheMenu) { playInTurn(9, 12); }

TEST(Slide, AfterTheTwelfthPictureTheMenuReturnsAndNoThirteenthStarts) {
  SlideApp app;
  ASSERT_TRUE(app.ok());
  app.toMenu();
  app.openPuzzle(12);
  app.breakUp();
  app.solve();
  app.wait(300);
  ASSERT_EQ(app.count("solved"), 1u);
  const int stars = app.of("solved").back()["stars"].get<int>();
  // Near the celebration's end back does nothing either.
  app.wait(10650);
  const size_t scenes = app.count("scene");
  app.tapBack();
  app.wait(100);
  EXPECT_EQ(app.count("scene"), scenes);
  app.wait(3000);
  const json s = app.of("scene").back();
  EXPECT_EQ(s["name"], "menuslide");
  EXPECT_EQ(s["effect"], "zoomInOutFade");
  EXPECT_EQ(app.count("puzzle"), 1u);
  EXPECT_EQ(visibleStars(app.dump(), 12), stars);
}

}  // namespace
