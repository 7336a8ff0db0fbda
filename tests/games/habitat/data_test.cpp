// The habitat table as shipped: the farm's five rows with their shared pool, the
// further habitats, and that every right animal lives there while no wrong one
// of a row does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/quiz/quiz_table.h"

namespace {

// The table is read from the source tree on the first call and kept for the rest of the run, so
// the tests share one copy. A failed load is recorded as a failure in whichever test calls first,
// with the loader's reason.
const common::quiz::Table& table() {
  static const common::quiz::Table t = [] {
    std::string why;
    auto loaded = common::quiz::loadTable(std::string(LUMENO_SOURCE_DIR) + "/games/habitat/data/table.json", &why);
    EXPECT_TRUE(loaded) << why;
    // After a failed load the tests see an empty table instead of dereferencing nothing. Loops
    // over its rows then do nothing, so the load failure above and the size check in the farm test
    // are what show the trouble.
    return loaded.value_or(common::quiz::Table{});
  }();
  return t;
}

// Habitat numbers: 1 farm, 2 sea, 3 jungle, 4 savannah, 5 polar ice, 6 desert, 7 forest.
// Where each animal of the table lives (generously: any habitat where it is at home).
const std::map<std::string, std::set<std::string>>& livesIn() {
  // A name used in the table but absent here stops the animal test, so a new animal needs an
  // entry. Listing an extra habitat is not harmless: it forbids that animal as a wrong choice
  // there.
  static const std::map<std::string, std::set<std::string>> m = {
      {"gallina", {"1"}}, {"gallo", {"1"}}, {"cerdo", {"1"}}, {"caballo", {"1"}}, {"oca", {"1"}},
      {"ballena", {"2", "5"}}, {"delfin", {"2"}}, {"pulpo", {"2"}}, {"pezpayaso", {"2"}}, {"tiburon", {"2"}},
      {"medusa", {"2"}}, {"cangrejo", {"2"}}, {"caballitodemar", {"2"}}, {"mantaraya", {"2"}},
      {"camaron", {"2"}}, {"pez", {"2"}}, {"pez2", {"2"}}, {"tortuga", {"2", "3"}}, {"pelicano", {"2"}},
      {"morsa", {"2", "5"}}, {"pinguino", {"2", "5"}}, {"osopolar", {"5"}}, {"reno", {"5", "7"}},
      {"mono", {"3"}}, {"tigre", {"3", "7"}}, {"loro", {"3"}}, {"gorila", {"3"}}, {"cobra", {"3", "6"}},
      {"cocodrilo", {"3", "4"}}, {"arana", {"3", "7"}}, {"lagarto", {"3", "6"}},
      {"leon", {"4"}}, {"jirafa", {"4"}}, {"elefante", {"3", "4"}}, {"zebra", {"4"}}, {"rinoceronte", {"4"}},
      {"hipopotamo", {"4"}}, {"babuino", {"4"}}, {"escorpion", {"3", "4", "6"}}, {"camello", {"6"}},
      {"aguila", {"4", "6", "7"}}, {"oso", {"7"}}, {"ardilla", {"7"}}, {"buho", {"7"}}, {"mapache", {"7"}},
      {"mofeta", {"7"}}, {"koala", {"7"}}, {"osopanda", {"7"}},
  };
  return m;
}

}  // namespace

TEST(HabitatTable, TheFarmComesFirstWithItsSharedPool) {
  const auto& t = table();
  // This has to be fatal, because rows 0 to 4 are indexed below.
  ASSERT_GE(t.size(), 5u);
  const std::vector<std::string> rights = {"gallina", "gallo", "cerdo", "caballo", "oca"};
  // A multiset, because elefante, jirafa and oso are each in the pool twice and a set would lose
  // the repeats.
  const std::multiset<std::string> pool = {
      "aguila", "arana", "babuino", "ballena", "caballitodemar", "camaron", "camello", "cangrejo", "cobra",
      "cocodrilo", "delfin", "elefante", "elefante", "escorpion", "hipopotamo", "jirafa", "jirafa", "koala",
      "leon", "mantaraya", "mapache", "medusa", "mofeta", "mono", "morsa", "oso", "oso", "osopanda",
      "osopolar", "pelicano", "pez", "pez2", "pezpayaso", "pinguino", "pulpo", "reno", "rinoceronte",
      "tiburon", "tigre", "tortuga", "zebra"};
  ASSERT_EQ(pool.size(), 41u);
  for (size_t i = 0; i < rights.size(); ++i) {
    // 43 cells are the habitat number, the right animal and the 41 of the pool.
    EXPECT_EQ(t[i].size(), 43u);
    EXPECT_EQ(t[i][0], "1");
    EXPECT_EQ(t[i][1], rights[i]);
    EXPECT_EQ(std::multiset<std::string>(t[i].begin() + 2, t[i].end()), pool) << "row " << i + 1;
    // The multiset comparison ignores order; this one also demands the order of the first row.
    EXPECT_EQ(std::vector<std::string>(t[i].begin() + 2, t[i].end()),
              std::vector<std::string>(t[0].begin() + 2, t[0].end()))
        << "the five farm rows share one pool";
  }
}

TEST(HabitatTable, FurtherHabitatsEachWithSeveralRows) {
  // Looking up a habitat without rows gives 0, so a missing habitat fails the count below like one
  // with too few rows.
  std::map<std::string, int> rows;
  for (const auto& row : table()) ++rows[row[0]];
  for (const char* h : {"2", "3", "4", "5", "6", "7"}) EXPECT_GE(rows[h], 3) << "habitat " << h;
  EXPECT_EQ(rows["1"], 5);
}

TEST(HabitatTable, RightAnimalsLiveThereAndNoWrongOneDoes) {
  // An animal may be right for several habitats, as morsa could be for 2 and 5; only the same pair
  // of habitat and animal may not come twice.
  std::set<std::pair<std::string, std::string>> pairs;
  for (const auto& row : table()) {
    const std::string& h = row[0];
    EXPECT_TRUE(pairs.insert({h, row[1]}).second) << row[1] << " twice for habitat " << h;
    // Cell 0 is the habitat, cell 1 the right animal and the rest wrong ones. In a row for habitat
    // 5, ballena would pass in cell 1 and fail from cell 2 on, since its set is 2 and 5.
    for (size_t j = 1; j < row.size(); ++j) {
      const auto it = livesIn().find(row[j]);
      // Fatal, since the lines below read through the iterator.
      ASSERT_NE(it, livesIn().end()) << "no habitat known for " << row[j];
      if (j == 1)
        EXPECT_TRUE(it->second.count(h)) << row[1] << " does not live in habitat " << h;
      else
        EXPECT_FALSE(it->second.count(h)) << row[j] << " is offered as wrong, but lives in habitat " << h;
    }
  }
}

TEST(HabitatTable, EveryNameHasItsPictures) {
  namespace fs = std::filesystem;
  const fs::path tree = LUMENO_ASSET_DIR;
  for (const auto& row : table()) {
    // Each habitat number needs two pictures, for habitat 1 these are 1.jpg and 1b.jpg.
    EXPECT_TRUE(fs::exists(tree / "animales" / (row[0] + ".jpg"))) << row[0];
    EXPECT_TRUE(fs::exists(tree / "animales" / (row[0] + "b.jpg"))) << row[0];
    // Starting at 1 takes in the right animal as well as the wrong ones; a name in the table is
    // also the stem of its png.
    for (size_t j = 1; j < row.size(); ++j)
      EXPECT_TRUE(fs::exists(tree / "animales" / (row[j] + ".png"))) << row[j];
  }
  EXPECT_TRUE(fs::exists(tree / "animales" / "0fondo.jpg"));
}
