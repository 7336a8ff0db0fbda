// The shipped level table and piece list load through the real loaders and
// hold what the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "games/train/round_data.h"

namespace games::train {
namespace {

const std::string kDir = std::string(LUMENO_SOURCE_DIR) + "/games/train/data/";

TEST(TrainData, FiftyLevelsWithTheirPiecesTerrainsAndSolutions) {
  std::string why;
  const auto levels = loadLevels(kDir + "levels.json", &why);
  ASSERT_TRUE(levels) << why;
  ASSERT_EQ(levels->size(), 50u);
  size_t least = 99, most = 0;
  std::set<int> kinds;
  for (const auto& lv : *levels) {
    least = std::min(least, lv.pieces.size());
    most = std::max(most, lv.pieces.size());
    kinds.insert(lv.pieces.begin(), lv.pieces.end());
    EXPECT_EQ(lv.solution.size(), lv.pieces.size()) << lv.n;
    for (const auto& d : lv.solution) {
      // Every drop lands between the start wall and the goal wall.
      EXPECT_GT(d.x, 280) << lv.n;
      EXPECT_LT(d.x, 2038) << lv.n;
    }
  }
  EXPECT_EQ(least, 2u);
  EXPECT_EQ(most, 20u);
  EXPECT_EQ((*levels)[33].pieces.size(), 20u);  // level 34
  EXPECT_EQ((*levels)[11].pieces, (std::vector<int>{9, 44}));
  EXPECT_EQ((*levels)[0].h, 200);
  EXPECT_FALSE(kinds.count(36));
  EXPECT_EQ(*kinds.begin(), 1);
  EXPECT_EQ(*kinds.rbegin(), 44);
}

TEST(TrainData, FortyFourPieceKindsWithTheBallRadii) {
  std::string why;
  const auto pieces = loadPieces(kDir + "pieces.json", &why);
  ASSERT_TRUE(pieces) << why;
  for (int k = 40; k <= 44; ++k) EXPECT_EQ((*pieces)[size_t(k - 1)].r, ballRadius(k));
  EXPECT_EQ(ballRadius(44), 96);
  EXPECT_EQ(ballRadius(39), 0);
}

TEST(TrainData, BrokenLevelRecordsAreRefusedWithAReason) {
  using nlohmann::json;
  const json good = {{"n", 1}, {"pieces", {1, 1}}, {"h", 200},
                     {"ground", {{0, 0}, {1000, 0}, {1000, 60}, {1300, 60}, {1300, 0}, {2048, 0}}},
                     {"solution", {{{"piece", 1}, {"x", 1100}, {"y", 450}}, {{"piece", 2}, {"x", 1220}, {"y", 450}}}}};
  ASSERT_TRUE(parseLevels(json{{"levels", {good}}}));
  struct Case { const char* what; json level; };
  std::vector<Case> cases;
  auto with = [&](const char* what, auto change) {
    json l = good;
    change(l);
    cases.push_back({what, l});
  };
  with("wrong number", [](json& l) { l["n"] = 2; });
  with("a kind outside 1..44", [](json& l) { l["pieces"] = {1, 45}; });
  with("ground not to 2048", [](json& l) { l["ground"].back() = {2000, 0}; });
  with("ground not starting at depth 0", [](json& l) { l["ground"][0] = {0, 10}; });
  with("x going back", [](json& l) { l["ground"][2] = {900, 60}; });
  with("deeper than the picture", [](json& l) { l["ground"][2] = {1000, 199}; });
  with("a piece left out", [](json& l) { l["solution"].erase(1); });
  with("a piece twice", [](json& l) { l["solution"][1]["piece"] = 1; });
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parseLevels(json{{"levels", {c.level}}}, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

}  // namespace
}  // namespace games::train
