// Each game's summary of a child's progress, read from the tables the game
// writes: what the grown-ups' corner shows.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "common/progress_summary.h"
#include "games/registry.h"

namespace {

using nlohmann::json;
using K = common::ProgressFigure::Kind;

const common::GameInfo* game(std::string_view id) {
  for (const common::GameInfo* g : games::all())
    if (g->facts.id == id) return g;
  return nullptr;
}

// A list of `n` entries, `value` at the (from 1) slots given, `fill` elsewhere.
json list(int n, json fill, std::map<int, json> at) {
  json l = json::array();
  for (int i = 1; i <= n; ++i) l.push_back(at.count(i) ? at[i] : fill);
  return l;
}

struct Row {
  const char* game;
  const char* file;
  json table;
  std::vector<common::ProgressFigure> want;
};

TEST(ProgressSummary, EachGameCountsWhatItsTableHolds) {
  const std::vector<Row> rows = {
      {"train", "TablaTrain.json", {{"records", list(1000, false, {{1, true}, {2, true}, {50, true}, {51, true}})}},
       {{.kind = K::Done, .value = 3, .total = 50}}},
      {"tangram", "TablaGoals.json", {{"goal", list(100, false, {{1, true}, {36, true}, {37, true}})}},
       {{.kind = K::Done, .value = 2, .total = 36}}},
      // Slot n + 100 x pack; a 0 is a level never done or done without a star.
      {"rush", "TablaRush.json", {{"records", list(1000, 0, {{101, 3}, {130, 1}, {201, 2}, {331, 3}, {150, 3}})}},
       {{.kind = K::Done, .value = 3, .total = 90}, {.kind = K::Stars, .value = 6, .total = 270}}},
      // false: never completed; a 0 is a completion without a star.
      {"memory", "TablaMem.json", {{"records", list(100, false, {{1, 3}, {2, 0}, {24, 2}, {25, 3}})}},
       {{.kind = K::Done, .value = 3, .total = 24}, {.kind = K::Stars, .value = 5, .total = 72}}},
      {"slide", "TablaPuzzles.json", {{"records", list(100, 0, {{1, 3}, {12, 1}, {13, 3}})}},
       {{.kind = K::Done, .value = 2, .total = 12}, {.kind = K::Stars, .value = 4, .total = 36}}},
      {"circus", "TablaSettings.json", {{"circonivel", list(10, 0, {{1, 3}, {2, 1}, {10, 3}})}},
       {{.kind = K::Medals, .value = 3, .total = 10, .gold = 2}}},
      {"candy", "TablaCandy.json", {{"record", {1250}}}, {{.kind = K::Record, .value = 1250}}},
      {"g2048", "Tabla2048.json", {{"record", {4096}}}, {{.kind = K::Record, .value = 4096}}},
      // Damaged entries count nothing.
      {"rush", "TablaRush.json", {{"records", list(1000, 0, {{101, 7}, {102, 2.5}, {103, "3"}})}},
       {{.kind = K::Done, .value = 0, .total = 90}, {.kind = K::Stars, .value = 0, .total = 270}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.game) + " " + r.table.dump().substr(0, 60));
    const common::GameInfo* g = game(r.game);
    ASSERT_TRUE(g && g->summarize);
    std::vector<std::string> asked;
    const common::GameProgress p = g->summarize([&](const std::string& file) -> std::optional<eng::Table> {
      asked.push_back(file);
      if (file != r.file) return std::nullopt;
      return eng::Table(r.table);
    });
    EXPECT_EQ(asked, std::vector<std::string>{r.file});
    ASSERT_EQ(p.figures.size(), r.want.size());
    for (size_t i = 0; i < r.want.size(); ++i) {
      EXPECT_EQ(int(p.figures[i].kind), int(r.want[i].kind)) << i;
      EXPECT_EQ(p.figures[i].value, r.want[i].value) << i;
      EXPECT_EQ(p.figures[i].total, r.want[i].total) << i;
      EXPECT_EQ(p.figures[i].gold, r.want[i].gold) << i;
    }
  }
}

// A child who never played a game: every figure is nought of its total, and
// the games that keep nothing give no figures.
TEST(ProgressSummary, NoTablesGiveNoughts) {
  for (const common::GameInfo* g : games::all()) {
    SCOPED_TRACE(std::string(g->facts.id));
    if (!g->summarize) continue;
    const common::GameProgress p = g->summarize([](const std::string&) { return std::nullopt; });
    ASSERT_FALSE(p.figures.empty());
    for (const auto& f : p.figures) {
      EXPECT_EQ(f.value, 0);
      EXPECT_EQ(f.total > 0, f.kind != K::Record);
    }
  }
}

}  // namespace
