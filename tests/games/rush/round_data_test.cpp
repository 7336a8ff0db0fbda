#include "games/rush/round_data.h"

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

namespace {

using namespace games::rush;
using nlohmann::json;

// Pack 2 level 1 (eight pieces), written out as a record.
json goodLevel() {
  return {{"piezasx", {478, -100, -100, -100, -100, -100, -100, -100, 388, 343, 748, -100, 343, 613, 613, 793}},
          {"piezasy", {275, -140, -140, -140, -140, -140, -140, -140, 95, 500, 455, -140, 275, 275, 545, 185}},
          {"rotate", {0, 0, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 90, 90, 0, 90}},
          {"record", 8}};
}

json packOf(const json& level) {
  json pack = json::array();
  for (int i = 0; i < kLevelsPerPack; ++i) pack.push_back(level);
  return pack;
}

// Sets piece n (1..16) of a level.
void put(json& level, int n, int x, int y, int rotate) {
  level["piezasx"][n - 1] = x;
  level["piezasy"][n - 1] = y;
  level["rotate"][n - 1] = rotate;
}

TEST(RushPackData, GoodPackLoads) {
  std::string why;
  const auto levels = parsePack(packOf(goodLevel()).dump(), &why);
  ASSERT_TRUE(levels.has_value()) << why;
  ASSERT_EQ(levels->size(), 30u);
  // Read as the checked level: its record and its start board, cell by cell.
  const Level& l = levels->front();
  EXPECT_EQ(l.record(), 8);
  const Board& b = l.start();
  EXPECT_EQ(b.piece(16), (Placement{.used = true, .vertical = true, .col = 5, .row = 0, .length = 3}));
  EXPECT_EQ(b.piece(10), (Placement{.used = true, .vertical = true, .col = 0, .row = 4, .length = 2}));
  EXPECT_EQ(b.piece(13), (Placement{.used = true, .vertical = true, .col = 0, .row = 1, .length = 3}));
  EXPECT_FALSE(b.piece(2).used);
  EXPECT_EQ(b.usedCount(), 8);
  // Written out again, it reads back as the same level.
  json again = json::array();
  const LevelRecord r = l.toRecord();
  for (int i = 0; i < kLevelsPerPack; ++i)
    again.push_back({{"piezasx", r.piezasx}, {"piezasy", r.piezasy}, {"rotate", r.rotate}, {"record", r.record}});
  const auto reread = parsePack(again.dump(), &why);
  ASSERT_TRUE(reread.has_value()) << why;
  EXPECT_EQ(reread->front(), l);
}

TEST(RushPackData, ALevelIsCheckedOnceAndKeptAsChecked) {
  LevelRecord r;
  r.piezasx.fill(-100);
  r.piezasy.fill(-140);
  std::string why;
  EXPECT_FALSE(Level::check(r, &why).has_value());  // no caterpillar, too few pieces
  EXPECT_FALSE(why.empty());
  // Pack 2 level 1's layout: a good board, but a record of 0 is no level.
  const json good = goodLevel();
  for (int i = 0; i < kPieceCount; ++i) {
    r.piezasx[size_t(i)] = good["piezasx"][size_t(i)].get<int>();
    r.piezasy[size_t(i)] = good["piezasy"][size_t(i)].get<int>();
    r.rotate[size_t(i)] = good["rotate"][size_t(i)].get<int>();
  }
  r.record = 0;
  EXPECT_FALSE(Level::check(r, &why).has_value());
  EXPECT_NE(why.find("record"), std::string::npos) << why;
  r.record = 8;
  const auto level = Level::check(r, &why);
  ASSERT_TRUE(level.has_value()) << why;
  EXPECT_EQ(level->start(), *Board::fromRecord(r));
  EXPECT_EQ(level->record(), 8);
}

TEST(RushPackData, BrokenLevelsAreRefused) {
  const struct {
    const char* what;
    std::function<void(json&)> spoil;
    const char* says;
  } cases[] = {
      {"caterpillar standing", [](json& l) { put(l, 1, 478, 275, 90); }, "not on the grid"},
      {"caterpillar in row 2", [](json& l) { put(l, 1, 478, 185, 0); }, "row 3"},
      {"caterpillar at the wall",
       [](json& l) {
         l["piezasx"][15] = -100;
         l["piezasx"][0] = 748;
       },
       "right wall"},
      {"caterpillar on piece 16", [](json& l) { l["piezasx"][0] = 748; }, "piece 16 overlaps"},
      {"caterpillar missing", [](json& l) { l["piezasx"][0] = -100; }, "caterpillar is missing"},
      {"off the lattice", [](json& l) { l["piezasx"][8] = 389; }, "piece 9 is not on the grid"},
      {"past the grid", [](json& l) { put(l, 2, 838, 95, 0); }, "piece 2 is not on the grid"},
      {"two pieces overlap", [](json& l) { put(l, 2, 388, 95, 0); }, "piece 9 overlaps"},
      {"another piece lying in row 3",
       [](json& l) {
         l["piezasx"][15] = -100;
         put(l, 12, 748, 275, 0);
       },
       "piece 12 lies horizontally"},
      {"rotation 45", [](json& l) { l["rotate"][4] = 45; }, "rotate"},
      {"five pieces",
       [](json& l) {
         l["piezasx"][9] = -100;
         l["piezasx"][10] = -100;
         l["piezasx"][14] = -100;
       },
       "not 6 to 14"},
      {"fifteen pieces",
       [](json& l) {
         put(l, 2, 568, 95, 0);
         put(l, 3, 478, 185, 0);
         put(l, 4, 703, 140, 90);
         put(l, 5, 703, 320, 90);
         put(l, 6, 478, 365, 0);
         put(l, 7, 433, 500, 90);
         put(l, 8, 568, 455, 0);
       },
       "uses 15 pieces"},
      {"record 0", [](json& l) { l["record"] = 0; }, "record"},
      {"record missing", [](json& l) { l.erase("record"); }, "record"},
      {"fifteen entries", [](json& l) { l["rotate"].erase(15); }, "16 numbers"},
      {"a fraction", [](json& l) { l["piezasy"][0] = 275.5; }, "whole number"},
      {"unknown key", [](json& l) { l["hint"] = 1; }, "unknown key"},
  };
  for (const auto& c : cases) {
    json level = goodLevel();
    c.spoil(level);
    json pack = packOf(goodLevel());
    pack[17] = level;
    std::string why;
    EXPECT_FALSE(parsePack(pack.dump(), &why).has_value()) << c.what;
    EXPECT_NE(why.find("level 18"), std::string::npos) << c.what << ": " << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
}

TEST(RushPackData, WrongShapesAreRefused) {
  json shortPack = packOf(goodLevel());
  shortPack.erase(29);
  const std::string cases[] = {shortPack.dump(), "{}", "[1, 2", ""};
  for (const std::string& text : cases) {
    std::string why;
    EXPECT_FALSE(parsePack(text, &why).has_value()) << text.substr(0, 20);
    EXPECT_FALSE(why.empty());
  }
  std::string why;
  EXPECT_FALSE(loadPack("/nonexistent/pack9.json", &why).has_value());
  EXPECT_NE(why.find("cannot read"), std::string::npos);
}

}  // namespace
