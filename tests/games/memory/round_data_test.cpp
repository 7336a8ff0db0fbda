/*
 * Checks that the memory game's grid table is read faithfully and that a bad one is refused with a
 * message telling where the fault lies. The helpers build a valid table as JSON text, and the
 * tests change single entries of it before handing it to the parser. The shipped file and a
 * missing one go through the loader, which takes a path instead of text.
 */
#include "games/memory/round_data.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace games::memory {
namespace {

std::string levelsText(const std::vector<std::pair<int, int>>& grids) {
  nlohmann::json list = nlohmann::json::array();
  // In nlohmann's library a brace list of pairs that each begin with a string becomes an object,
  // so each grid is written as one object with two keys.
  for (auto [r, c] : grids) list.push_back({{"rows", r}, {"columns", c}});
  return nlohmann::json{{"levels", list}}.dump();
}

// 5 x 6 suits any level as filler: its 30 cells hold twice the 13 targets of the highest levels.
std::vector<std::pair<int, int>> allLevels(int r, int c) { return std::vector<std::pair<int, int>>(24, {r, c}); }

TEST(LevelFile, TheShippedFileLoads) {
  std::string why;
  const auto l = loadLevels(std::string(LUMENO_SOURCE_DIR) + "/games/memory/data/levels.json", &why);
  ASSERT_TRUE(l) << why;
  ASSERT_EQ(l->size(), 24u);
  EXPECT_EQ((*l)[0], (GridSize{3, 3}));
  EXPECT_EQ((*l)[23], (GridSize{5, 6}));
}

TEST(LevelFile, AWellFormedTableIsReadAsItStands) {
  auto grids = allLevels(5, 6);
  grids[0] = {2, 2};  // level 1: K 2 fits four cells
  grids[7] = {6, 8};
  const auto l = parseLevels(levelsText(grids));
  ASSERT_TRUE(l);
  EXPECT_EQ((*l)[0], (GridSize{2, 2}));
  EXPECT_EQ((*l)[7], (GridSize{6, 8}));
  EXPECT_EQ((*l)[8], (GridSize{5, 6}));
}

TEST(LevelFile, FaultsAreRefusedWithTheLevelNamed) {
  struct Case {
    std::string text, mentions;
  };
  // Replaces the whole entry of one level, counted from 1, in an otherwise valid table, so the
  // fault can only come from that entry.
  auto with = [](int level, nlohmann::json entry) {
    auto j = nlohmann::json::parse(levelsText(allLevels(5, 6)));
    j["levels"][size_t(level - 1)] = entry;
    return j.dump();
  };
  // Room means two cells per target: level 24 has 13 targets and needs 26, so 5 x 5 falls one
  // short, and level 2 needs 4 but gets 3. Level 9 needs 12 and 3 x 4 gives just that, which
  // leaves the extra key as its only fault. Nine columns are refused where the test above accepts
  // eight.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"{\"grids\": []}", "\"levels\""},
      {levelsText(std::vector<std::pair<int, int>>(23, {5, 6})), "23 levels"},
      {with(3, {{"rows", 3}}), "level 3:"},
      {with(4, {{"rows", 0}, {"columns", 4}}), "level 4: rows"},
      {with(5, {{"rows", 3}, {"columns", 9}}), "level 5: columns"},
      {with(6, {{"rows", 3.5}, {"columns", 4}}), "level 6: rows"},
      {with(7, {{"rows", "3"}, {"columns", 4}}), "level 7: rows"},
      {with(24, {{"rows", 5}, {"columns", 5}}), "level 24: a 5 x 5 grid has no room for 13"},
      {with(2, {{"rows", 1}, {"columns", 3}}), "level 2: a 1 x 3 grid"},
      {with(9, {{"rows", 3}, {"columns", 4}, {"extra", 1}}), "level 9:"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parseLevels(c.text, &why)) << c.text;
    // Only a part of the message is compared, so its wording can change as long as the level and
    // the cause stay in it.
    EXPECT_NE(why.find(c.mentions), std::string::npos) << "got \"" << why << "\", wanted \"" << c.mentions << "\"";
  }
}

TEST(LevelFile, AMissingFileIsReported) {
  std::string why;
  EXPECT_FALSE(loadLevels("/nonexistent/levels.json", &why));
  EXPECT_NE(why.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace games::memory
