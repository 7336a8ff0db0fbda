// 2048 driven end to end from the menu: swipe detection, the record file, the
// back button, the help picture, and a whole game played to the win overlay.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "g2048_player.h"
#include "harness.h"
#include "menu_tour.h"
#include "pipe.h"

namespace {

using e2e::runScript;
using nlohmann::json;

// From start to the game: the strip is dragged to its end, logo 12 is tapped
// where a dump finds it, the cross-fade ends.
std::string toGame() {
  std::string s = "wait 4500\n";
  for (int i = 0; i < 7; ++i) s += "drag 1000 320 100 320 300\nwait 300\n";
  s += "wait 1500\n";
  return s + e2e::tapLogoAfter(s, 12, "1136x640", "") + "wait 1000\n";
}
// The back button's centre (half-size "pageback.png", bottom-left at (LEFT, ALTO)).
constexpr const char* kBack = "tap 50 590\n";

std::vector<json> sinceEntry(const e2e::Run& r, const std::string& ev, int entry = 1) {
  int seen = 0;
  std::vector<json> out;
  for (const auto& e : r.events) {
    if (e.value("ev", "") == "scene" && e.value("name", "") == "2048") ++seen;
    if (seen == entry && e.value("ev", "") == ev) out.push_back(e);
    if (seen > entry) break;
  }
  return out;
}

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

int finalScore(const e2e::Run& r) {
  const auto s = r.of("score");
  return s.empty() ? 0 : s.back()["score"].get<int>();
}

std::vector<json> savesOf(const e2e::Run& r, const std::string& file) {
  std::vector<json> out;
  for (const auto& e : r.of("save"))
    if (e.value("file", "") == file) out.push_back(e);
  return out;
}

void writeFile(const e2e::fs::path& p, const std::string& text) {
  e2e::fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

TEST(G2048, EnteringFromTheMenuShowsAFreshBoard) {
  const auto r = runScript(toGame() + "dump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "2048");
  EXPECT_EQ(scenes[2]["effect"], "crossFade");
  EXPECT_EQ(scenes[2]["ms"], 500);
  const auto spawns = r.of("spawn");
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_FALSE(spawns[0]["row"] == spawns[1]["row"] && spawns[0]["col"] == spawns[1]["col"]);
  const auto d = r.dump("a.json");
  EXPECT_EQ(e2e::named(d, "cell").size(), 16u);
  EXPECT_EQ(e2e::named(d, "tile").size(), 2u);
  // Board: top-left (304, 15), 612 x 612; score panel from (12.2, 19.6) to (152.2, 103.6).
  const auto board = one(d, "board")["bounds"];
  EXPECT_NEAR(board[0].get<double>(), 304, 0.01);
  EXPECT_NEAR(board[1].get<double>(), 15, 0.01);
  EXPECT_NEAR(board[2].get<double>(), 916, 0.01);
  EXPECT_NEAR(board[3].get<double>(), 627, 0.01);
  const auto panel = one(d, "scorePanel")["bounds"];
  EXPECT_NEAR(panel[0].get<double>(), 12.2, 0.01);
  EXPECT_NEAR(panel[1].get<double>(), 19.6, 0.01);
  EXPECT_NEAR(panel[2].get<double>(), 152.2, 0.01);
  EXPECT_NEAR(panel[3].get<double>(), 103.6, 0.01);
  EXPECT_EQ(one(d, "score")["text"], "0");
  EXPECT_EQ(one(d, "record")["text"], "0");
  EXPECT_FALSE(one(d, "winOverlay")["visible"].get<bool>());
  EXPECT_FALSE(one(d, "help")["visible"].get<bool>());
  // Every picture the scene asks for exists (the table is new: not found).
  int pictures = 0;
  for (const auto& e : sinceEntry(r, "load")) {
    if (e["file"] == "Tabla2048.json") continue;
    ++pictures;
    EXPECT_TRUE(e["found"].get<bool>()) << e["file"];
  }
  EXPECT_GE(pictures, 3);  // info, help, back button
}

TEST(G2048, FirstEntryWritesTheDefaultRecordAtOnce) {
  const auto r = runScript(toGame() + kBack + "wait 800\nquit\n");
  const auto scenes = r.of("scene");
  ASSERT_GE(scenes.size(), 3u);
  const auto saves = savesOf(r, "Tabla2048.json");
  ASSERT_GE(saves.size(), 1u);
  EXPECT_EQ(saves[0]["t"], scenes[2]["t"]);  // saved as the scene is made
  EXPECT_EQ(r.table("Tabla2048.json"), json::parse(R"({"record":[0]})"));
  // A score of 0 left by the back button is not above the record: no second save.
  EXPECT_EQ(saves.size(), 1u);
}

TEST(G2048, ASwipeNeedsMoreThanAHundredUnitsAndTheVerticalComesFirst) {
  const auto r = runScript(toGame() +
                           "drag 500 200 600 300 200\nwait 300\n"   // exactly 100 both ways: no move
                           "drag 500 200 601 301 200\nwait 300\n"   // 101 both ways: down
                           "drag 500 300 650 250 200\nwait 300\n"   // 150 right, 50 up: right
                           "down 500 100\nmove 500 250\nmove 700 250\nmove 700 100\nup 700 100\nwait 300\n"
                           "quit\n");
  const auto moves = r.of("move");
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0]["dir"], "down");
  EXPECT_EQ(moves[1]["dir"], "right");
  EXPECT_EQ(moves[2]["dir"], "down");  // one move per touch
}

TEST(G2048, ArrowKeysMakeTheSameMoves) {
  const auto r = runScript(toGame() + "key left\nwait 300\nkey up\nwait 300\nkey right\nwait 300\nkey down\nwait 300\nquit\n");
  const auto moves = r.of("move");
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0]["dir"], "left");
  EXPECT_EQ(moves[1]["dir"], "up");
  EXPECT_EQ(moves[2]["dir"], "right");
  EXPECT_EQ(moves[3]["dir"], "down");
  // A move that moved spawns exactly one tile; one that did not, none.
  int expected = 2;
  for (const auto& m : moves) expected += m["moved"].get<bool>() ? 1 : 0;
  EXPECT_EQ(int(r.of("spawn").size()), expected);
}

// Moves that score on seed 1; the same script gives the same game.
const char* kPlay =
    "key down\nwait 300\nkey left\nwait 300\nkey down\nwait 300\nkey left\nwait 300\n"
    "key down\nwait 300\nkey left\nwait 300\nkey down\nwait 300\nkey left\nwait 300\n";
const char* kPlayMore = "key right\nwait 300\nkey down\nwait 300\nkey left\nwait 300\nkey down\nwait 300\n"
                        "key right\nwait 300\nkey down\nwait 300\nkey left\nwait 300\nkey down\nwait 300\n";

TEST(G2048, TheRecordIsSavedOnlyWhenTheBackButtonLeavesWithAHigherScore) {
  // A first game sets the record.
  const auto first = runScript(toGame() + kPlay + kBack + "wait 800\nquit\n");
  const int record = finalScore(first);
  ASSERT_GT(record, 0);
  EXPECT_EQ(savesOf(first, "Tabla2048.json").size(), 2u);  // created, then the new record
  EXPECT_EQ(first.table("Tabla2048.json"), (json{{"record", {record}}}));
  const auto leave = first.of("scene").back();
  EXPECT_EQ(leave["name"], "intro");
  EXPECT_EQ(leave["effect"], "fade");
  EXPECT_EQ(leave["ms"], 500);

  // The same game again, against that record: equal is not higher, nothing saved.
  const auto docs = e2e::makeTempDir() / "docs";
  writeFile(docs / "Tabla2048.json", "{\"record\":[" + std::to_string(record) + "]}");
  const auto equal = runScript(toGame() + "dump @a.json\n" + kPlay + kBack + "wait 800\nquit\n",
                               {.documents = docs.string()});
  EXPECT_EQ(one(equal.dump("a.json"), "record")["text"], std::to_string(record));
  ASSERT_EQ(finalScore(equal), record);
  EXPECT_TRUE(savesOf(equal, "Tabla2048.json").empty());
  EXPECT_EQ(equal.table("Tabla2048.json"), (json{{"record", {record}}}));

  // A longer game beats it: saved as the back button is released, and the next
  // entry's record panel shows it.
  std::string again = toGame();
  again = again.substr(again.find("drag"));  // from the menu, the strip again
  const auto higher = runScript(toGame() + kPlay + kPlayMore + kBack + "wait 800\n" + again + "dump @b.json\nquit\n",
                                {.documents = docs.string()});
  const int best = sinceEntry(higher, "score").back()["score"].get<int>();
  ASSERT_GT(best, record);
  const auto saves = savesOf(higher, "Tabla2048.json");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(higher.table("Tabla2048.json"), (json{{"record", {best}}}));
  ASSERT_EQ(higher.of("scene").size(), 5u);
  EXPECT_EQ(higher.of("scene")[4]["name"], "2048");
  const auto d = higher.dump("b.json");
  EXPECT_EQ(one(d, "record")["text"], std::to_string(best));
  EXPECT_EQ(one(d, "score")["text"], "0");
}

TEST(G2048, TheBackKeyLeavesWithoutKeepingTheScore) {
  const auto r = runScript(toGame() + kPlay + "key back\nwait 800\nquit\n");
  ASSERT_GT(finalScore(r), 0);
  EXPECT_EQ(r.of("scene").back()["name"], "intro");
  EXPECT_EQ(savesOf(r, "Tabla2048.json").size(), 1u);  // only the new file
  EXPECT_EQ(r.table("Tabla2048.json"), json::parse(R"({"record":[0]})"));
}

TEST(G2048, ATileThatMergesAwayWhileItsDoublingWaitsStillScores) {
  // Seed 1 starts with 2s at (1, 4) and (4, 1). Quick keys, two frames apart:
  // down slides the 2 of column 4 to (4, 4) (200 ms); right joins the 2 of (4, 1)
  // into it while it still slides, so its doubling waits; left then joins that
  // waiting tile, still a 2, into the new 2 sliding to (4, 1). Two merges of 2s: 8.
  const auto r = runScript(toGame() + "key down\nkey down\nkey right\nkey left\nwait 500\ndump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto moves = r.of("move");
  ASSERT_EQ(moves.size(), 4u);
  auto row4 = [](const json& m) {
    std::vector<int> out;
    for (int c = 0; c < 4; ++c) out.push_back(m["board"][size_t(12 + c)].get<int>());
    return out;
  };
  ASSERT_EQ(row4(moves[2]), (std::vector<int>{0, 0, 0, 2}));  // the receiver still shows its old value
  ASSERT_EQ(row4(moves[3]), (std::vector<int>{2, 0, 0, 0}));  // and has merged away
  const int64_t firstSlideEnds = moves[0]["t"].get<int64_t>() + 200;
  ASSERT_LT(moves[3]["t"].get<int64_t>(), firstSlideEnds);
  // Its slide ends out of sight and its doubling counts; the tile it joined doubles later.
  const auto scores = r.of("score");
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_NEAR(double(scores[0]["t"].get<int64_t>()), double(firstSlideEnds), 17);
  EXPECT_EQ(scores[0]["score"], 4);
  EXPECT_EQ(scores[1]["score"], 8);
  const auto doubles = r.of("double");
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0]["row"], 4);
  EXPECT_EQ(doubles[0]["col"], 1);
  EXPECT_EQ(doubles[0]["value"], 4);
  EXPECT_EQ(one(r.dump("a.json"), "score")["text"], "8");
}

TEST(G2048, TheHelpPictureFadesInAndATouchOnItOnlyHidesIt) {
  const auto r = runScript(toGame() + "tap 1100 40\nwait 350\ndump @a.json\n"
                           "drag 568 200 568 400 200\nwait 350\ndump @b.json\nquit\n");
  const auto a = one(r.dump("a.json"), "help");
  EXPECT_TRUE(a["visible"].get<bool>());
  EXPECT_NEAR(a["alpha"].get<double>(), 1, 1e-6);
  EXPECT_EQ(a["asset"], "2048.jpg");
  EXPECT_FALSE(one(r.dump("b.json"), "help")["visible"].get<bool>());
  EXPECT_TRUE(r.of("move").empty());  // the swipe began on the help picture
}

// --- a whole game to the win, played through the pipe by a small player ---

using e2e::g2048::Grid;
using e2e::g2048::choose;

TEST(G2048, AGamePlayedToTheWinShowsTheOverlayAndPlayGoesOn) {
  const auto dir = e2e::makeTempDir();
  const std::string docs = (dir / "docs").string();
  e2e::Piped app(docs);
  ASSERT_TRUE(app.ok());
  Grid g{};
  auto take = [&g](const std::vector<json>& evs) {
    std::optional<json> win;
    for (const auto& e : evs) {
      const std::string ev = e.value("ev", "");
      if (ev == "move" && e["moved"].get<bool>())
        for (int i = 0; i < 16; ++i) g[size_t(i / 4)][size_t(i % 4)] = e["board"][size_t(i)].get<int>();
      if (ev == "spawn" || ev == "double")
        g[size_t(e["row"].get<int>() - 1)][size_t(e["col"].get<int>() - 1)] = e["value"].get<int>();
      if (ev == "win") win = e;
    }
    return win;
  };
  std::istringstream nav(toGame());
  for (std::string line; std::getline(nav, line);) take(app.send(line));
  const char* keys[] = {"left", "right", "up", "down"};
  std::optional<json> win;
  std::vector<json> winMove;
  int moves = 0;
  while (!win && moves < 5000) {
    const int d = choose(g);
    ASSERT_GE(d, 0) << "the player got stuck after " << moves << " moves";
    winMove = app.send(std::string("key ") + keys[d]);
    win = take(winMove);
    ++moves;
    if (win) break;
    // A receiver that was still sliding doubles (and may win) once its slide ends.
    winMove = app.send("wait 250");
    win = take(winMove);
  }
  ASSERT_TRUE(win.has_value()) << "no win in " << moves << " moves";
  // The win came with this move (a merge into a tile that stood still) or, for
  // a receiver that was still sliding, when its doubling completed.
  bool has2048 = false;
  for (const auto& row : g)
    for (int v : row) has2048 |= v == 2048;
  EXPECT_TRUE(has2048);
  const int scoreAtWin = (*win)["score"].get<int>();
  // A score above the record is saved the moment the overlay comes up.
  std::vector<json> saved;
  for (const auto& e : winMove)
    if (e.value("ev", "") == "save") saved.push_back(e);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["t"], (*win)["t"]);
  std::ifstream table(e2e::fs::path(docs) / "Tabla2048.json");
  EXPECT_EQ(json::parse(table), (json{{"record", {scoreAtWin}}}));

  const std::string a = (dir / "a.json").string(), b = (dir / "b.json").string();
  take(app.send("wait 350"));
  app.send("dump " + a);
  std::ifstream ina(a);
  const auto shown = json::parse(ina);
  const auto overlay = one(shown, "winOverlay");
  EXPECT_TRUE(overlay["visible"].get<bool>());
  EXPECT_NEAR(overlay["alpha"].get<double>(), 1, 1e-6);
  EXPECT_EQ(one(shown, "winScore")["text"], std::to_string(scoreAtWin));
  EXPECT_EQ(one(shown, "record")["text"], "0");  // the panel is not changed by the win
  // Raised above every tile.
  size_t overlayAt = 0, lastTile = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].value("name", "") == "winOverlay") overlayAt = i;
    if (shown[i].value("name", "") == "tile") lastTile = i;
  }
  EXPECT_GT(overlayAt, lastTile);

  // The next touch, a long swipe, only dismisses it.
  const auto dismiss = app.send("drag 568 150 568 450 200");
  take(dismiss);
  int movesInDismiss = 0, dismissed = 0;
  for (const auto& e : dismiss) {
    movesInDismiss += e.value("ev", "") == "move";
    dismissed += e.value("ev", "") == "windismissed";
  }
  EXPECT_EQ(movesInDismiss, 0);
  EXPECT_EQ(dismissed, 1);
  take(app.send("wait 250"));
  app.send("dump " + b);
  std::ifstream inb(b);
  EXPECT_FALSE(one(json::parse(inb), "winOverlay")["visible"].get<bool>());
  // The following swipes play on with the same board.
  bool movedOn = false;
  for (int i = 0; i < 4 && !movedOn; ++i) {
    const int d = choose(g);
    if (d < 0) break;
    for (const auto& e : app.send(std::string("key ") + keys[d]))
      if (e.value("ev", "") == "move") movedOn = e["moved"].get<bool>();
  }
  EXPECT_TRUE(movedOn);
}

}  // namespace
