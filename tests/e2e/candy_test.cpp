// Candy driven end to end from the menu: the first entry and its record file,
// the board and its feet, the selection and swap rules, a swap undone, the
// idle limit, the score screen and the record, the next game's carried score,
// and whole games played with swaps chosen by the plain line rule.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "games/candy/rules.h"
#include "games/candy/tuning.h"
#include "harness.h"
#include "menu_tour.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
namespace candy = games::candy;
namespace tn = games::candy::tuning;
using candy::Board;
using candy::Cell;

// A fully emptied column's top new sweet lands this long after the refill.
constexpr int64_t kRefillBaseMs6 = candy::kRefillBaseMs + 6 * candy::kRefillStepMs;

// Where a cell's gem shows on a 1136 x 640 screen.
double cellX(int col) { return tn::kBoardScale * tn::columnX(col) + tn::kBoardShiftX; }
double cellY(int row) { return tn::kBoardScale * tn::rowY(row) + tn::kBoardShiftY; }
std::string tapCell(Cell c) {
  return "tap " + std::to_string(std::lround(cellX(c.col))) + " " + std::to_string(std::lround(cellY(c.row)));
}

Board boardOf(const json& ev) {
  Board b;
  for (int row = 1; row <= candy::kRows; ++row)
    for (int col = 1; col <= candy::kCols; ++col) b.set(col, row, ev["kinds"][size_t(row - 1)][size_t(col - 1)].get<int>());
  for (int col = 1; col <= candy::kCols; ++col) b.setFoot(col, ev["feet"][size_t(col - 1)].get<int>());
  return b;
}

std::vector<Cell> cellsOf(const json& clear) {
  std::vector<Cell> out;
  for (const auto& c : clear["cells"]) out.push_back({c[0].get<int>(), c[1].get<int>()});
  return out;
}

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

double widthOf(const json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

// The app behind a pipe, with every event it logged.
class CandyApp {
public:
  explicit CandyApp(const std::string& table = "", const std::string& seed = "1")
      : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!table.empty()) std::ofstream(m_docs / "TablaCandy.json") << table;
    m_app = std::make_unique<e2e::Piped>(m_docs.string(), seed);
  }
  ~CandyApp() {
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
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  json table() const {
    std::ifstream in(m_docs / "TablaCandy.json");
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev, size_t from = 0) const {
    std::vector<json> out;
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].value("ev", "") == ev) out.push_back(events[i]);
    return out;
  }
  int64_t now() const { return m_now; }

  /// Waits (in steps of 50 ms, at most `maxMs`) until an event of this kind
  /// is logged after index `from`; returns it.
  std::optional<json> waitFor(const std::string& ev, size_t from, int64_t maxMs) {
    for (int64_t waited = 0; waited <= maxMs; waited += 50) {
      const auto got = of(ev, from);
      if (!got.empty()) return got.front();
      send("wait 50");
    }
    return std::nullopt;
  }

  /// From the start to a board that takes taps: the strip dragged to its end,
  /// logo 11 tapped where a dump finds it; returns the `candyboard`.
  json toGame() {
    send("wait 4500");
    return fromMenu();
  }
  /// From the menu at rest, as toGame().
  json fromMenu() {
    const size_t from = events.size();
    for (int i = 0; i < 7; ++i) {
      send("drag 1000 320 100 320 300");
      send("wait 300");
    }
    send("wait 1500");
    e2e::MenuSession menu{[this](const std::string& line) { send(line); }, [this] { return dump(); },
                          e2e::visibleOf(events)};
    e2e::tapLogo(menu, 11, "");
    const auto b = waitFor("candyboard", from, 3000);
    EXPECT_TRUE(b.has_value());
    return b ? *b : json::object();
  }

  /// Swaps two cells by two taps; returns the next `candyboard` (the board
  /// ready again), or null when none came within 8 s.
  json swapAndSettle(Cell a, Cell b) {
    const size_t from = events.size();
    send(tapCell(a));
    send(tapCell(b));
    const auto next = waitFor("candyboard", from, 8000);
    return next ? *next : json();
  }

  std::vector<json> events;

private:
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
};

int64_t sceneStart(const CandyApp& app) {
  for (const auto& s : app.of("scene"))
    if (s["name"] == "candy") return s["t"].get<int64_t>();
  return -1;
}

std::vector<json> savesOfTable(const CandyApp& app, size_t from = 0) {
  std::vector<json> out;
  for (const auto& e : app.of("save", from))
    if (e["file"] == "TablaCandy.json") out.push_back(e);
  return out;
}

TEST(Candy, FirstEntryMakesTheRecordTableAndLaysOutABoardOnFeet) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  const json board = app.toGame();
  const int64_t start = sceneStart(app);
  ASSERT_GE(start, 0);
  const auto scenes = app.of("scene");
  EXPECT_EQ(scenes.back()["name"], "candy");
  EXPECT_EQ(scenes.back()["effect"], "crossFade");
  EXPECT_EQ(scenes.back()["ms"], 500);
  // The table is written at once on first entry.
  EXPECT_EQ(app.table(), json::parse(R"({"record":[0]})"));
  ASSERT_EQ(savesOfTable(app).size(), 1u);
  // The music, on channel 2, with the channel volumes set first.
  bool music = false;
  for (const auto& s : app.of("sound")) music = music || (s["file"] == "mp3/mfondo4.mp3" && s["channel"] == 2);
  EXPECT_TRUE(music);
  // Ready 1.62 s after the board was made.
  const int64_t ready = board["t"].get<int64_t>() - start;
  EXPECT_GE(ready, tn::kFillReadyMs);
  EXPECT_LE(ready, tn::kFillReadyMs + 17);

  // Four kinds; gems made one after another (the feet, then each column
  // bottom up) never share a kind.
  const Board b = boardOf(board);
  std::vector<int> made;
  for (int col = 1; col <= candy::kCols; ++col) made.push_back(b.foot(col));
  for (int col = 1; col <= candy::kCols; ++col)
    for (int row = 1; row <= candy::kRows; ++row) made.push_back(b.kind(col, row));
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_GE(made[i], 1);
    EXPECT_LE(made[i], candy::kStartKinds);
    if (i) {
      EXPECT_NE(made[i], made[i - 1]) << "gem " << i;
    }
  }

  // Each gem shows its kind's sheet at its cell, at 90 %, c/64 of its frame,
  // the board 1.3 x enlarged; the feet are invisible below the screen.
  const json d = app.dump();
  for (int col = 1; col <= candy::kCols; ++col) {
    for (int row = 1; row <= candy::kRows; ++row) {
      const json g = one(d, "gem" + std::to_string(col) + "_" + std::to_string(row));
      EXPECT_EQ(g["type"], "sprite");
      EXPECT_EQ(g["asset"], "images/gem" + std::to_string(b.kind(col, row)) + ".png");
      EXPECT_NEAR(g["x"].get<double>(), 1.3 * tn::columnX(col) - 170, 0.01);
      EXPECT_NEAR(g["y"].get<double>(), 1.3 * tn::rowY(row) - 120, 0.01);
      EXPECT_NEAR(g["alpha"].get<double>(), 0.9, 1e-6);
      EXPECT_NEAR(widthOf(g), 1.3 * 610.0 / 9, 0.01);
    }
    const json f = one(d, "foot" + std::to_string(col));
    EXPECT_EQ(f["asset"], "images/gem" + std::to_string(b.foot(col)) + ".png");
    EXPECT_NEAR(f["alpha"].get<double>(), 0, 1e-9);
    EXPECT_NEAR(f["y"].get<double>(), 1.3 * (640 - 0.5 * 610.0 / 9) - 120, 0.01);
  }
  EXPECT_EQ(one(d, "score")["text"], "0");
  EXPECT_EQ(one(d, "record")["text"], "0");
  EXPECT_FALSE(one(d, "overlay")["visible"].get<bool>());
  EXPECT_FALSE(one(d, "finalScore")["visible"].get<bool>());
  EXPECT_EQ(e2e::named(d, "praise").size(), 4u);
  // The score value's left edge is 10 right of the label's right edge at 468.
  EXPECT_NEAR(one(d, "scoreLabel")["bounds"][2].get<double>(), 468, 0.01);
  EXPECT_NEAR(one(d, "score")["bounds"][0].get<double>(), 478, 0.01);
  EXPECT_NEAR(one(d, "recordLabel")["bounds"][2].get<double>(), 848, 0.01);
}

TEST(Candy, OnlyTheFourNeighboursSwapAndEveryOtherSecondTapClearsTheSelection) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  app.toGame();
  const double full = 1.3 * 610.0 / 9;
  struct Case {
    const char* what;
    Cell a, b;
  };
  const std::vector<Case> refused = {
      {"two cells along a row", {3, 3}, {5, 3}},
      {"two cells up a column", {6, 2}, {6, 4}},
      {"a diagonal neighbour", {4, 4}, {5, 5}},
      {"a knight's move", {2, 2}, {4, 3}},
      {"the same gem twice", {7, 5}, {7, 5}},
  };
  for (const auto& c : refused) {
    const size_t from = app.events.size();
    app.send(tapCell(c.a));
    const auto sel = app.of("select", from);
    ASSERT_EQ(sel.size(), 1u) << c.what;
    EXPECT_EQ(sel[0]["col"], c.a.col);
    EXPECT_EQ(sel[0]["row"], c.a.row);
    const std::string nameA = "gem" + std::to_string(c.a.col) + "_" + std::to_string(c.a.row);
    EXPECT_NEAR(widthOf(one(app.dump(), nameA)), 0.8 * full, 0.01) << c.what;
    app.send(tapCell(c.b));
    app.send("wait 600");
    EXPECT_TRUE(app.of("swap", from).empty()) << c.what;
    EXPECT_EQ(app.of("select", from).size(), 1u) << c.what;
    const json d = app.dump();
    EXPECT_NEAR(widthOf(one(d, nameA)), full, 0.01) << c.what;
    const std::string nameB = "gem" + std::to_string(c.b.col) + "_" + std::to_string(c.b.row);
    EXPECT_NEAR(widthOf(one(d, nameB)), full, 0.01) << c.what;
  }
  // A neighbour above swaps.
  const size_t from = app.events.size();
  app.send(tapCell({5, 2}));
  app.send(tapCell({5, 3}));
  const auto swaps = app.of("swap", from);
  ASSERT_EQ(swaps.size(), 1u);
  EXPECT_EQ(swaps[0]["a"], json::array({5, 2}));
  EXPECT_EQ(swaps[0]["b"], json::array({5, 3}));
}

// Plays line swaps chosen by the plain rule until a board has no line (so
// that a swap can make none); returns that board, or null.
json quietBoard(CandyApp& app, json board) {
  for (int i = 0; i < 8 && !candy::findLines(boardOf(board)).empty(); ++i) {
    const auto s = candy::findLineSwap(boardOf(board));
    if (!s) return json();
    board = app.swapAndSettle(s->first, s->second);
    if (board.is_null()) return board;
  }
  return candy::findLines(boardOf(board)).empty() ? board : json();
}

TEST(Candy, ASwapWithNoLineGoesOverAndBackAndKeepsTheIdleClock) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  json board = quietBoard(app, app.toGame());
  ASSERT_FALSE(board.is_null());
  const Board before = boardOf(board);
  const auto dud = candy::findDudSwap(before);
  ASSERT_TRUE(dud.has_value());
  // The last gem was made by the last refill (250 ms after its clearing), or
  // with the board.
  const auto clears = app.of("clear");
  const int64_t lastGem = clears.empty() ? sceneStart(app) : clears.back()["t"].get<int64_t>() + tn::kRefillAfterClearMs;

  const size_t from = app.events.size();
  app.send(tapCell(dud->first));
  app.send(tapCell(dud->second));
  const auto swaps = app.of("swap", from);
  ASSERT_EQ(swaps.size(), 1u);
  const int64_t t0 = swaps[0]["t"].get<int64_t>();
  // Halfway over: both gems between their cells.
  app.send("wait 100");
  const std::string nameA = "gem" + std::to_string(dud->first.col) + "_" + std::to_string(dud->first.row);
  const json mid = one(app.dump(), nameA);
  const double ax = cellX(dud->first.col), ay = cellY(dud->first.row);
  const double bx = cellX(dud->second.col), by = cellY(dud->second.row);
  EXPECT_NEAR(mid["x"].get<double>(), (ax + bx) / 2, 12);
  EXPECT_NEAR(mid["y"].get<double>(), (ay + by) / 2, 12);
  // Over at 200 ms; at the check (300 ms) they start back.
  app.send("wait 150");
  const json over = one(app.dump(), nameA);
  EXPECT_NEAR(over["x"].get<double>(), bx, 0.01);
  EXPECT_NEAR(over["y"].get<double>(), by, 0.01);
  const auto next = app.waitFor("candyboard", from, 2000);
  ASSERT_TRUE(next.has_value());
  const auto undo = app.of("undo", from);
  ASSERT_EQ(undo.size(), 1u);
  EXPECT_TRUE(app.of("clear", from).empty());
  EXPECT_NEAR(double(undo[0]["t"].get<int64_t>() - t0), double(tn::kCheckAfterSwapMs), 17);
  EXPECT_NEAR(double((*next)["t"].get<int64_t>() - undo[0]["t"].get<int64_t>()), double(tn::kReadyAfterChainMs), 17);
  EXPECT_EQ(boardOf(*next), before);
  const json back = one(app.dump(), nameA);
  EXPECT_NEAR(back["x"].get<double>(), ax, 0.01);
  EXPECT_NEAR(back["y"].get<double>(), ay, 0.01);

  // The swap did not reset the idle clock: the game ends 40 s after the last
  // gem made, not after the swap.
  const auto over40 = app.waitFor("gameover", from, lastGem + 41000 - app.now());
  ASSERT_TRUE(over40.has_value());
  const int64_t idle = (*over40)["t"].get<int64_t>() - lastGem;
  EXPECT_GT(idle, candy::kIdleLimitMs);
  EXPECT_LE(idle, candy::kIdleLimitMs + 34);
}

TEST(Candy, FortySecondsWithoutAClearingEndTheGameThirtyNineDoNot) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  app.toGame();
  const int64_t start = sceneStart(app);
  // Taps that swap nothing change nothing.
  app.send(tapCell({2, 2}));
  app.send(tapCell({4, 4}));
  app.send("wait " + std::to_string(start + 39000 - app.now()));
  EXPECT_TRUE(app.of("gameover").empty());
  EXPECT_FALSE(one(app.dump(), "overlay")["visible"].get<bool>());
  app.send("wait 1100");
  const auto over = app.of("gameover");
  ASSERT_EQ(over.size(), 1u);
  const int64_t idle = over[0]["t"].get<int64_t>() - start;
  EXPECT_GT(idle, candy::kIdleLimitMs);
  EXPECT_LE(idle, candy::kIdleLimitMs + 34);
  EXPECT_EQ(over[0]["score"], 0);
  EXPECT_EQ(over[0]["record"], 0);
  // All sound stops, then one of the game-over voices.
  const auto stops = app.of("stop");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back()["channel"], "all");
  const auto sounds = app.of("sound");
  ASSERT_FALSE(sounds.empty());
  const std::string last = sounds.back()["file"];
  EXPECT_TRUE(last == "mp3/level3.mp3" || last == "mp3/level4.mp3" || last == "mp3/level5.mp3") << last;
  // A gem tapped now does nothing.
  const size_t from = app.events.size();
  app.send(tapCell({5, 3}));
  EXPECT_TRUE(app.of("select", from).empty());
  // The score screen: dark at 80 %, the final score, the top score hidden.
  app.send("wait 3000");
  const json d = app.dump();
  const json overlay = one(d, "overlay");
  EXPECT_TRUE(overlay["visible"].get<bool>());
  EXPECT_NEAR(overlay["alpha"].get<double>(), 0.8, 1e-6);
  const json fin = one(d, "finalScore");
  EXPECT_TRUE(fin["visible"].get<bool>());
  EXPECT_EQ(fin["text"], "0");
  EXPECT_FALSE(one(d, "score")["visible"].get<bool>());
  EXPECT_TRUE(one(d, "record")["visible"].get<bool>());
  // 0 equals the record 0: the table is not written again.
  EXPECT_EQ(savesOfTable(app).size(), 1u);
}

TEST(Candy, ABetterScoreBecomesTheRecordAndTheNextGameCarriesTheScore) {
  CandyApp app(R"({"record":[50]})");
  ASSERT_TRUE(app.ok());
  json board = app.toGame();
  EXPECT_EQ(one(app.dump(), "record")["text"], "50");
  const auto s = candy::findLineSwap(boardOf(board));
  ASSERT_TRUE(s.has_value());
  board = app.swapAndSettle(s->first, s->second);
  ASSERT_FALSE(board.is_null());
  const auto scores = app.of("candyscore");
  ASSERT_FALSE(scores.empty());
  const int score = scores.back()["score"];
  ASSERT_GE(score, 75);
  // Game over 40 s after the last refill.
  const size_t beforeOver = app.events.size();
  const auto over = app.waitFor("gameover", beforeOver, 42000);
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ((*over)["score"], score);
  EXPECT_EQ((*over)["record"], 50);
  app.send("wait 3000");
  EXPECT_EQ(app.table(), json::parse(R"({"record":[)" + std::to_string(score) + "]}"));
  EXPECT_EQ(savesOfTable(app, beforeOver).size(), 1u);
  EXPECT_EQ(one(app.dump(), "finalScore")["text"], std::to_string(score));

  // A tap on the dark screen: a new game, the record shown, the score kept.
  const size_t newGame = app.events.size();
  app.send("tap 568 320");
  const auto next = app.waitFor("candyboard", newGame, 3000);
  ASSERT_TRUE(next.has_value());
  const json d = app.dump();
  EXPECT_EQ(one(d, "record")["text"], std::to_string(score));
  EXPECT_EQ(one(d, "score")["text"], std::to_string(score));
  EXPECT_TRUE(one(d, "score")["visible"].get<bool>());
  EXPECT_EQ(e2e::named(d, "finalScore")[0]["visible"], false);
  // The new board is all new: 54 gems again of four kinds.
  const Board b2 = boardOf(*next);
  EXPECT_TRUE(b2.full());
  for (int col = 1; col <= candy::kCols; ++col)
    for (int row = 1; row <= candy::kRows; ++row) EXPECT_LE(b2.kind(col, row), candy::kStartKinds);

  // This game adds to the carried score.
  const auto s2 = candy::findLineSwap(b2);
  ASSERT_TRUE(s2.has_value());
  const size_t second = app.events.size();
  ASSERT_FALSE(app.swapAndSettle(s2->first, s2->second).is_null());
  const auto clears = app.of("clear", second);
  const auto scores2 = app.of("candyscore", second);
  ASSERT_FALSE(clears.empty());
  ASSERT_EQ(scores2.size(), clears.size());
  EXPECT_EQ(scores2[0]["score"].get<int>(), score + candy::kPointsPerGem * int(clears[0]["cells"].size()));
  const int score2 = scores2.back()["score"];

  // A higher score again is saved once more; then a third game with no
  // clearing ends with a score equal to the record: not written.
  const auto over2 = app.waitFor("gameover", second, 42000);
  ASSERT_TRUE(over2.has_value());
  EXPECT_EQ((*over2)["record"], score);
  app.send("wait 1000");
  EXPECT_EQ(app.table()["record"][0], score2);
  const size_t third = app.events.size();
  app.send("wait 2000");
  app.send("tap 568 320");
  ASSERT_TRUE(app.waitFor("candyboard", third, 3000).has_value());
  const auto over3 = app.waitFor("gameover", third, 42000);
  ASSERT_TRUE(over3.has_value());
  EXPECT_EQ((*over3)["score"], score2);
  EXPECT_EQ((*over3)["record"], score2);
  app.send("wait 1000");
  EXPECT_TRUE(savesOfTable(app, third).empty());
  EXPECT_EQ(app.table()["record"][0], score2);
}

// The line swap that clears the most sweets of one column in its first step.
std::optional<std::pair<Cell, Cell>> deepestColumnSwap(const Board& b, int* depth) {
  std::optional<std::pair<Cell, Cell>> best;
  *depth = 0;
  for (int col = 1; col <= candy::kCols; ++col)
    for (int row = 1; row <= candy::kRows; ++row)
      for (const Cell n : {Cell{col + 1, row}, Cell{col, row + 1}}) {
        if (n.col > candy::kCols || n.row > candy::kRows) continue;
        Board t = b;
        t.swap({col, row}, n);
        std::array<int, candy::kCols + 1> per{};
        for (const Cell& c : candy::findLines(t)) ++per[size_t(c.col)];
        const int d = *std::max_element(per.begin(), per.end());
        if (d > *depth) {
          *depth = d;
          best = std::pair{Cell{col, row}, n};
        }
      }
  return best;
}


// Plays `swaps` line swaps chosen by the plain rule from each ready board and
// checks every clearing against the rule.
struct PlayStats {
  int clears = 0, chains = 0, bonuses = 0, score = 0, praiseSeen = 0;
  int deepSteps = 0;  ///< clearing steps that took five or more sweets from one column
};

// The most sweets a clearing step took from one column.
int deepestColumn(const std::vector<Cell>& cells) {
  std::array<int, candy::kCols + 1> per{};
  for (const Cell& c : cells) ++per[size_t(c.col)];
  return *std::max_element(per.begin(), per.end());
}

// `deep`: choose the swap that empties most of one column, else the first.
PlayStats playLines(CandyApp& app, json board, int swaps, bool deep = false) {
  PlayStats st;
  int kinds = candy::kStartKinds;
  for (int n = 0; n < swaps; ++n) {
    const Board b = boardOf(board);
    int depth = 0;
    const auto s = deep ? deepestColumnSwap(b, &depth) : candy::findLineSwap(b);
    if (!s) break;
    Board after = b;
    after.swap(s->first, s->second);
    const auto expected = candy::findLines(after);
    const size_t from = app.events.size();
    app.send(tapCell(s->first));
    app.send(tapCell(s->second));
    const auto next = app.waitFor("candyboard", from, 8000);
    EXPECT_TRUE(next.has_value()) << "swap " << n;
    if (!next) break;
    const auto clears = app.of("clear", from);
    EXPECT_FALSE(clears.empty()) << "swap " << n;
    if (clears.empty()) break;
    // The first step clears exactly what the plain rule finds after the swap.
    EXPECT_EQ(cellsOf(clears[0]), expected) << "swap " << n;
    for (size_t i = 0; i < clears.size(); ++i) EXPECT_EQ(clears[i]["chain"], int(i) + 1);
    // The first check 300 ms after the swap, the next ones 750 ms apart (45
    // frames), the board ready 250 ms after the check that finds nothing. A
    // step that took five sweets from one column refills it with five, the
    // top one landing just at 750 ms: that check waits a frame for it.
    const int64_t swapAt = app.of("swap", from).at(0)["t"];
    EXPECT_EQ(clears[0]["t"].get<int64_t>() - swapAt, tn::kCheckAfterSwapMs);
    const auto undone = app.of("undo", from);
    const int64_t lastCheck =
        undone.empty() ? (*next)["t"].get<int64_t>() - tn::kReadyAfterChainMs : undone[0]["t"].get<int64_t>();
    for (size_t i = 0; i < clears.size(); ++i) {
      const int64_t checkAt = i + 1 < clears.size() ? clears[i + 1]["t"].get<int64_t>() : lastCheck;
      const int64_t gap = checkAt - clears[i]["t"].get<int64_t>();
      const int d = deepestColumn(cellsOf(clears[i]));
      if (d < 5) {
        EXPECT_EQ(gap, tn::kNextCheckMs) << "swap " << n << " step " << i;
      } else if (d == 5) {
        ++st.deepSteps;
        EXPECT_TRUE(gap == 766 || gap == 767) << "swap " << n << " step " << i << ": " << gap;
      } else {
        ++st.deepSteps;
        EXPECT_GE(gap, tn::kRefillAfterClearMs + kRefillBaseMs6) << "swap " << n << " step " << i;
      }
    }
    int cells = 0;
    for (const auto& c : clears) cells += int(c["cells"].size());
    const auto scores = app.of("candyscore", from);
    EXPECT_EQ(scores.back()["score"].get<int>(), st.score + candy::kPointsPerGem * cells);
    st.score = scores.back()["score"];
    st.clears += int(clears.size());
    const auto bonus = app.of("bonus", from);
    if (clears.size() >= 2) {
      ++st.chains;
      EXPECT_EQ(bonus.size(), 1u);
      kinds = std::min(kinds + 1, candy::kMaxKinds);
      if (!bonus.empty()) {
        EXPECT_EQ(bonus[0]["kinds"], kinds);
        ++st.bonuses;
      }
      // Half a second after the bonus one praise picture grows in.
      app.send("wait 700");
      int shown = 0;
      for (const auto& p : e2e::named(app.dump(), "praise"))
        shown += p["visible"].get<bool>() && p["alpha"].get<double>() > 0.9;
      if (shown == 1) ++st.praiseSeen;
    } else {
      EXPECT_TRUE(bonus.empty());
    }
    // The chain went on until no line was left (unless the swap was undone).
    board = *next;
    if (app.of("undo", from).empty()) {
      EXPECT_TRUE(candy::findLines(boardOf(board)).empty()) << "swap " << n;
    }
    const Board nb = boardOf(board);
    EXPECT_TRUE(nb.full());
    for (int col = 1; col <= candy::kCols; ++col)
      for (int row = 1; row <= candy::kRows; ++row) EXPECT_LE(nb.kind(col, row), kinds);
  }
  return st;
}

PlayStats playToGameOver(const std::string& seed, bool deep = false) {
  CandyApp app("", seed);
  EXPECT_TRUE(app.ok());
  const PlayStats st = playLines(app, app.toGame(), 14, deep);
  EXPECT_GE(st.clears, 10);
  const size_t from = app.events.size();
  const auto over = app.waitFor("gameover", from, 42000);
  EXPECT_TRUE(over.has_value());
  if (!over) return st;
  EXPECT_EQ((*over)["score"], st.score);
  app.send("wait 3000");
  EXPECT_EQ(app.table()["record"][0], st.score);
  EXPECT_EQ(one(app.dump(), "finalScore")["text"], std::to_string(st.score));
  EXPECT_EQ(st.praiseSeen, st.bonuses);
  std::cout << "seed " << seed << ": " << st.clears << " clearing steps, " << st.chains << " chains, score "
            << st.score << "\n";
  return st;
}

TEST(Candy, AGamePlayedByTheLineRuleToGameOverSeed1) { playToGameOver("1"); }
TEST(Candy, AGamePlayedByTheLineRuleToGameOverSeed7) { playToGameOver("7"); }
TEST(Candy, AGameThatEmptiesColumnsWaitsForTheirSweetsToLand) {
  EXPECT_GE(playToGameOver("3", true).deepSteps, 1);
}

TEST(Candy, TheBackButtonLeavesAndNothingOfTheGameActsAfterwards) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  const json board = app.toGame();
  const auto s = candy::findLineSwap(boardOf(board));
  ASSERT_TRUE(s.has_value());
  app.send(tapCell(s->first));
  app.send(tapCell(s->second));
  // Mid-chain: the back button (half-size, bottom-left at (LEFT, ALTO)).
  app.send("wait 400");
  const size_t from = app.events.size();
  app.send("tap 50 590");
  app.send("wait 45000");
  const auto scenes = app.of("scene", from);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "intro");
  EXPECT_EQ(scenes[0]["effect"], "fade");
  EXPECT_EQ(scenes[0]["ms"], 500);
  for (const char* ev : {"clear", "candyboard", "gameover", "bonus", "undo"})
    EXPECT_TRUE(app.of(ev, from).empty()) << ev;
  // Entering again: a new board, the music not started again.
  const size_t again = app.events.size();
  app.fromMenu();
  ASSERT_FALSE(app.of("candyboard", again).empty());
  for (const auto& snd : app.of("sound", again)) EXPECT_NE(snd["file"], "mp3/mfondo4.mp3");
  EXPECT_EQ(one(app.dump(), "score")["text"], "0");
}


TEST(Candy, OnAFourByThreeScreenTheBackButtonLeavesTheFirstColumnFree) {
  // The strip dragged to its end, logo 11 tapped where a dump finds it.
  std::string script = "wait 4500\n";
  for (int i = 0; i < 7; ++i) script += "drag 1000 320 100 320 300\nwait 300\n";
  script += "wait 1500\n";
  script += e2e::tapLogoAfter(script, 11, "1024x768", "") + "wait 2300\n" + tapCell({1, 1}) + "\nwait 100\ndump @d.json\n";
  script += tapCell({1, 2}) + "\nwait 600\nquit\n";
  const auto r = e2e::runScript(script, {.screen = "1024x768"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.of("candyboard").size(), 1u);
  const auto sel = r.of("select");
  ASSERT_EQ(sel.size(), 1u);
  EXPECT_EQ(sel[0]["col"], 1);
  EXPECT_EQ(sel[0]["row"], 1);
  EXPECT_EQ(r.of("swap").size(), 1u);
  // The button sits in the top-left corner of the visible area (LEFT 141.33),
  // clear of the board's rim.
  const json back = one(r.dump("d.json"), "back");
  EXPECT_NEAR(back["bounds"][0].get<double>(), (1136 - 1024 / 1.2) / 2, 0.01);
  EXPECT_NEAR(back["bounds"][1].get<double>(), 0, 0.01);
  EXPECT_LT(back["bounds"][3].get<double>(), 95);
  const auto scenes = r.sceneChanges();
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back().substr(0, 6), "candy@");
}


TEST(Candy, AClearingShowsRisingPointsAndNewSweetsFallFromAbove) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  const json board = app.toGame();
  const auto s = candy::findLineSwap(boardOf(board));
  ASSERT_TRUE(s.has_value());
  const size_t from = app.events.size();
  app.send(tapCell(s->first));
  app.send(tapCell(s->second));
  const auto clear = app.waitFor("clear", from, 1000);
  ASSERT_TRUE(clear.has_value());
  const auto cells = cellsOf(*clear);
  // Half a second on: one "25" a cleared sweet, half way up its 75-unit
  // rise and half faded; the new sweets are on their way down from above.
  app.send("wait " + std::to_string((*clear)["t"].get<int64_t>() + 500 - app.now()));
  const json d = app.dump();
  const auto points = e2e::named(d, "points");
  ASSERT_EQ(points.size(), cells.size());
  std::vector<std::pair<double, double>> starts;
  for (const Cell& c : cells) starts.push_back({cellX(c.col), cellY(c.row)});
  for (const auto& p : points) {
    EXPECT_EQ(p["text"], "25");
    const double x = p["x"], y = p["y"];
    bool over = false;
    for (auto [sx, sy] : starts)
      over = over || (std::fabs(x - sx) < 0.01 && std::fabs(sy - tn::kBoardScale * tn::kPointsRise / 2 - y) < 3);
    EXPECT_TRUE(over) << "a 25 at " << x << "," << y;
    EXPECT_NEAR(p["alpha"].get<double>(), 0.5, 0.03);
  }
  int falling = 0;
  for (const auto& g : d)
    if (g.value("type", "") == "sprite" && g.value("scene", "") == "candy" && g["y"].get<double>() < cellY(6) - 1) ++falling;
  EXPECT_GT(falling, 0);
  // Gone after 1.1 s: only the later steps' points are left.
  app.send("wait 650");
  size_t later = 0;
  for (const auto& c : app.of("clear", from))
    if (c["t"].get<int64_t>() > app.now() - tn::kPointsGoneMs) later += c["cells"].size();
  EXPECT_EQ(e2e::named(app.dump(), "points").size(), later);
}

// From the menu at rest into candy, as CandyApp::fromMenu() but frame by frame
// once the logo is tapped: returns a dump made `afterMs` after the frame that
// built the board (the `scene` event's), and that frame's distance to it.
std::pair<json, int64_t> enterAndDumpAfter(CandyApp& app, int64_t afterMs) {
  const size_t from = app.events.size();
  for (int i = 0; i < 7; ++i) {
    app.send("drag 1000 320 100 320 300");
    app.send("wait 300");
  }
  app.send("wait 1500");
  e2e::MenuSession menu{[&app](const std::string& line) { app.send(line); }, [&app] { return app.dump(); },
                        e2e::visibleOf(app.events)};
  e2e::tapLogo(menu, 11, "");
  std::optional<json> scene;
  for (int frames = 0; !scene && frames < 120; ++frames) {
    app.send("wait 1");
    for (const auto& s : app.of("scene", from))
      if (s["name"] == "candy") scene = s;
  }
  if (!scene) {
    ADD_FAILURE() << "candy never came";
    return {json::array(), 0};
  }
  const int64_t start = (*scene)["t"].get<int64_t>();
  app.send("wait " + std::to_string(start + afterMs - app.now()));
  return {app.dump(), app.now() - start};
}

TEST(Candy, ASecondVisitStartsItsSweetsOnTheFramesOfTheFirst) {
  CandyApp app;
  ASSERT_TRUE(app.ok());
  app.send("wait 4500");
  // After the board is ready and named by its cells, before any idle end.
  constexpr int64_t kAfterMs = 2500;
  const auto [first, firstAt] = enterAndDumpAfter(app, kAfterMs);
  app.send("tap 50 590");  // the back button
  app.send("wait 1500");
  const auto [second, secondAt] = enterAndDumpAfter(app, kAfterMs);
  ASSERT_EQ(firstAt, secondAt) << "the two dumps must be as far from their boards' start";
  // Each gem loops its kind's sheet from the frame its number in the visit
  // gives: where a cell holds the same kind in both visits, it shows the same
  // frame at the same age.
  int same = 0;
  std::vector<std::string> names;
  for (int col = 1; col <= candy::kCols; ++col) {
    names.push_back("foot" + std::to_string(col));
    for (int row = 1; row <= candy::kRows; ++row) names.push_back("gem" + std::to_string(col) + "_" + std::to_string(row));
  }
  for (const auto& name : names) {
    const json a = one(first, name), b = one(second, name);
    if (a.empty() || b.empty() || a["asset"] != b["asset"]) continue;
    ++same;
    EXPECT_EQ(a["frame"], b["frame"]) << name << " (" << a["asset"] << ")";
  }
  EXPECT_GE(same, 6) << "too few cells of one kind in both visits to compare";
}

}  // namespace
