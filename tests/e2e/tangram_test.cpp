// Tangram driven end to end from the menu: the progress table's first start,
// the figure menu's thumbnails and stars, a piece snapping in and being lifted
// out again, the win (once, saved at once, the next figure 9 s later), leaving
// during the win, and the end of the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tangram_drive.h"

namespace {

using namespace tangram_e2e;

std::string goalsWith(std::initializer_list<int> solved) {
  json g = json::array();
  for (int i = 1; i <= 100; ++i) g.push_back(std::find(solved.begin(), solved.end(), i) != solved.end());
  return json{{"goal", g}}.dump();
}

json named(const json& dump, const std::string& name) {
  for (const json& o : dump)
    if (o.value("name", "") == name) return o;
  return nullptr;
}

bool sounded(const Board& b, const std::string& file, int64_t after = 0) {
  for (const auto& e : b.of("sound"))
    if (e["file"] == file && e["t"].get<int64_t>() >= after) return true;
  return false;
}

TEST(Tangram, FirstStartWritesTheTableAndShowsNoStar) {
  Board b;
  ASSERT_TRUE(b.ok());
  b.toMenu();
  const json t = b.table("TablaGoals.json");
  ASSERT_TRUE(t.is_object());
  ASSERT_EQ(t["goal"].size(), 100u);
  for (const auto& g : t["goal"]) EXPECT_EQ(g, false);
  const json d = b.dump();
  for (int n = 1; n <= 36; ++n) {
    ASSERT_FALSE(named(d, "thumb" + std::to_string(n)).is_null()) << n;
    EXPECT_FALSE(named(d, "star" + std::to_string(n))["visible"].get<bool>()) << n;
  }
  // Thumbnails on the three rows of column 1 and 2: (k - 0.3) x 276, 110 / 320 / 530,
  // the columns moved right until the first starts at the back button's edge.
  const double inset = named(d, "thumb1")["x"].get<double>() - 193.2;
  EXPECT_GT(inset, 0);
  EXPECT_NEAR(named(d, "thumb1")["bounds"][0].get<double>(), named(d, "back")["touch"][2].get<double>(), 0.5);
  EXPECT_NEAR(named(d, "thumb1")["y"].get<double>(), 110, 0.5);
  EXPECT_NEAR(named(d, "thumb5")["x"].get<double>(), 469.2 + inset, 0.5);
  EXPECT_NEAR(named(d, "thumb5")["y"].get<double>(), 320, 0.5);
}

TEST(Tangram, StarsShowTheSolvedFigures) {
  Board b(goalsWith({1, 36}));
  ASSERT_TRUE(b.ok());
  b.toMenu();
  const json d = b.dump();
  const json s1 = named(d, "star1"), t1 = named(d, "thumb1");
  EXPECT_TRUE(s1["visible"].get<bool>());
  EXPECT_NEAR(s1["x"].get<double>(), t1["x"].get<double>() + 110, 0.5);
  EXPECT_NEAR(s1["y"].get<double>(), t1["y"].get<double>() - 80, 0.5);
  EXPECT_TRUE(named(d, "star36")["visible"].get<bool>());
  for (int n = 2; n <= 35; ++n) EXPECT_FALSE(named(d, "star" + std::to_string(n))["visible"].get<bool>()) << n;
  // The last figure sits at the bottom of column 12.
  EXPECT_NEAR(named(d, "thumb36")["y"].get<double>(), 530, 0.5);
}

TEST(Tangram, APlacedPieceLiftedOutFreesItsShadow) {
  const auto figures = loadFigures();
  ASSERT_EQ(figures.size(), 36u);
  Board b;
  ASSERT_TRUE(b.ok());
  b.toMenu();
  ASSERT_TRUE(b.openFigure(3));
  // The square fits its shadow at any angle: carry it there by its middle.
  const Pose sq = figures[2].at[3];
  auto drop = [&](double x0, double y0, double x1, double y1) {
    b.send("drag " + pt(x0, y0) + " " + pt(x1, y1) + " 800");
    b.send("wait 300");
    return b.of("drop").back();
  };
  const Pose start = b.pieces()[3];
  json d = drop(start.x, start.y, sq.x, sq.y);
  EXPECT_EQ(d["piece"], 4);
  EXPECT_EQ(d["shadow"], 4);
  EXPECT_TRUE(d["fits"].get<bool>());
  EXPECT_EQ(d["x"].get<double>(), sq.x);
  EXPECT_EQ(b.of("grab").back()["piece"], 4);
  // Out again, away from every shadow: no fit, the bump sound.
  const int64_t t0 = b.events.back()["t"].get<int64_t>();
  d = drop(sq.x, sq.y, sq.x, 600);
  EXPECT_EQ(d["shadow"], 0);
  EXPECT_FALSE(d["fits"].get<bool>());
  EXPECT_TRUE(sounded(b, "mp3/boton10.mp3", t0));
  // Back in: the shadow was freed, so it fits again.
  const Pose now = b.pieces()[3];
  d = drop(now.x, now.y, sq.x, sq.y);
  EXPECT_TRUE(d["fits"].get<bool>());
  EXPECT_TRUE(sounded(b, "mp3/boton5.mp3", t0));
  EXPECT_TRUE(sounded(b, "mp3/boton11.mp3", t0));
  EXPECT_TRUE(b.of("win").empty());
}

// A board on which one of the easy figures has just been won (the driver's
// first order of play is enough for these); its number in `n`.
std::unique_ptr<Board> wonBoard(int& n) {
  const auto figures = loadFigures();
  for (int f : {3, 6, 8, 9, 12, 13, 14, 17}) {
    auto b = std::make_unique<Board>();
    b->toMenu();
    if (!b->openFigure(f)) continue;
    if (Builder(*b, figures[size_t(f - 1)], 0).build()) {
      n = f;
      return b;
    }
  }
  return nullptr;
}

TEST(Tangram, AWinIsSavedAtOnceAndTheNextFigureFollows) {
  int n = 0;
  auto board = wonBoard(n);
  ASSERT_TRUE(board);
  Board& b = *board;
  ASSERT_EQ(b.of("win").size(), 1u);
  const int64_t tWin = b.of("win")[0]["t"].get<int64_t>();
  EXPECT_EQ(b.of("win")[0]["n"], n);
  // Saved at the win, not later.
  bool saved = false;
  for (const auto& e : b.of("save"))
    if (e["file"] == "TablaGoals.json" && e["t"].get<int64_t>() == tWin) saved = true;
  EXPECT_TRUE(saved);
  EXPECT_EQ(b.table("TablaGoals.json")["goal"][size_t(n - 1)], true);
  EXPECT_TRUE(sounded(b, "mp3/estrellas.mp3", tWin));
  // During the 9 s no piece can be picked up, and no second win comes.
  const size_t grabs = b.of("grab").size();
  b.send("drag 1008 430 600 300 300");
  EXPECT_EQ(b.of("grab").size(), grabs);
  b.send("wait 7500");
  EXPECT_EQ(b.of("figure").back()["n"], n);
  b.send("wait 1200");
  EXPECT_EQ(b.of("figure").back()["n"], n + 1);
  EXPECT_GE(b.of("figure").back()["t"].get<int64_t>(), tWin + 9000);
  EXPECT_EQ(b.of("win").size(), 1u);
  EXPECT_TRUE(sounded(b, "mp3/aplausos1.mp3", tWin));
}

TEST(Tangram, BackDuringTheWinKeepsTheGoalAndStopsTheRest) {
  int n = 0;
  auto board = wonBoard(n);
  ASSERT_TRUE(board);
  Board& b = *board;
  b.send("wait 1000");
  b.send("tap 46 48");  // the board's back button
  b.send("wait 9000");
  const auto scenes = b.of("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back()["name"], "menutangram");
  EXPECT_EQ(scenes.back()["effect"], "zoomInOut");
  EXPECT_EQ(b.of("figure").back()["n"], n);  // no next figure
  EXPECT_EQ(b.table("TablaGoals.json")["goal"][size_t(n - 1)], true);
  const json d = b.dump();
  EXPECT_TRUE(named(d, "star" + std::to_string(n))["visible"].get<bool>());
  // Fireworks were due from 3.3 s after the win: none was sent from the board.
  for (const json& o : d) EXPECT_NE(o.value("scene", ""), "tangram");
}

TEST(Tangram, AfterTheLastFigureTheMenuShowsItsStar) {
  const auto figures = loadFigures();
  Board b(goalsWith({}));
  ASSERT_TRUE(b.ok());
  b.toMenu();
  ASSERT_TRUE(b.openFigure(36));
  ASSERT_TRUE(Builder(b, figures[35], 0).build());
  const int64_t tWin = b.of("win")[0]["t"].get<int64_t>();
  b.send("wait 10000");
  EXPECT_TRUE(sounded(b, "mp3/victoria.mp3", tWin + 9000));
  EXPECT_EQ(b.of("scene").back()["name"], "menutangram");
  EXPECT_TRUE(named(b.dump(), "star36")["visible"].get<bool>());
}

TEST(Tangram, AFlungPieceStopsAtPiecesAndWalls) {
  Board b;
  ASSERT_TRUE(b.ok());
  b.toMenu();
  ASSERT_TRUE(b.openFigure(1));
  // The medium triangle thrown hard at the large one on the right, then far past
  // the right edge: each frame no piece may lie inside another, and the piece
  // may not leave the walls (186 beyond the visible edge).
  double worst = 0, farthest = 0;
  auto watch = [&] {
    const auto ps = b.pieces();
    for (int a = 0; a < 7; ++a)
      for (int c = a + 1; c < 7; ++c)
        worst = std::max(worst, overlap(placed(a + 1, ps[size_t(a)].x, ps[size_t(a)].y, ps[size_t(a)].a),
                                        placed(c + 1, ps[size_t(c)].x, ps[size_t(c)].y, ps[size_t(c)].a)));
    for (const P& v : placed(6, ps[5].x, ps[5].y, ps[5].a)) farthest = std::max(farthest, v.x);
  };
  b.send("down 424 560");
  for (int x = 500; x <= 3000; x += 250) {
    b.send("move " + std::to_string(x) + " 450");
    watch();
  }
  for (int i = 0; i < 30; ++i) {
    b.send("move 3000 450");
    watch();
  }
  b.send("up 3000 450");
  b.send("wait 300");
  // A few square units of contact skin, never more.
  EXPECT_LT(worst, 60);
  EXPECT_LE(farthest, 1136 + 186 + 2);
  EXPECT_EQ(b.of("drop").back()["piece"], 6);
  // A small triangle flung straight up, where nothing is in its way but the wall.
  double highest = 1e9;
  b.send("down 452 40");
  for (int y = -100; y >= -3000; y -= 300) {
    b.send("move 452 " + std::to_string(y));
    for (const P& v : placed(3, b.pieces()[2].x, b.pieces()[2].y, b.pieces()[2].a)) highest = std::min(highest, v.y);
  }
  for (int i = 0; i < 30; ++i) {
    b.send("move 452 -3000");
    for (const P& v : placed(3, b.pieces()[2].x, b.pieces()[2].y, b.pieces()[2].a)) highest = std::min(highest, v.y);
  }
  EXPECT_GE(highest, -186 - 2);
  EXPECT_LT(highest, -100);  // it did fly off the top
  b.send("up 452 -3000");
  b.send("wait 300");
  // Let go more than S / 3.5 above the top, it comes back to y = 0.
  const auto drop = b.of("drop").back();
  EXPECT_EQ(drop["piece"], 3);
  EXPECT_EQ(drop["y"].get<double>(), 0);
}

TEST(Tangram, BackButtonsLeadToTheMenus) {
  Board b;
  ASSERT_TRUE(b.ok());
  b.toMenu();
  ASSERT_TRUE(b.openFigure(1));
  b.send("tap 46 48");
  b.send("wait 1200");
  EXPECT_EQ(b.of("scene").back()["name"], "menutangram");
  b.send("tap 40 600");  // the figure menu's back button
  b.send("wait 1200");
  EXPECT_EQ(b.of("scene").back()["name"], "intro");
  EXPECT_EQ(b.of("scene").back()["effect"], "fade");
}

}  // namespace
