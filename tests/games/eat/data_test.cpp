// The feeding table as shipped: its form, the first ten animals, and that every
// right answer is true to life while no wrong food of a row is also something
// that animal eats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/quiz/quiz_table.h"

namespace {

const common::quiz::Table& table() {
  static const common::quiz::Table t = [] {
    std::string why;
    auto loaded = common::quiz::loadTable(std::string(LUMENO_SOURCE_DIR) + "/games/eat/data/table.json", &why);
    EXPECT_TRUE(loaded) << why;
    return loaded.value_or(common::quiz::Table{});
  }();
  return t;
}

// What each animal of the table eats in life (enough to judge the table, not a
// full diet): the right answer must be one of these, the wrong ones none.
const std::map<std::string, std::set<std::string>>& eats() {
  static const std::map<std::string, std::set<std::string>> m = {
      {"conejo", {"zanahoria", "lechuga", "heno", "hierba", "manzana", "pera", "flor", "calabaza", "hojas"}},
      {"gato", {"pez", "pez2", "sardinas", "leche", "lata", "filete", "steak", "raton", "camaron", "queso"}},
      {"perro", {"hueso", "filete", "steak", "lata", "hotdog", "hamburgesa", "pez", "sardinas", "queso", "zanahoria"}},
      {"gallina", {"maiz", "lechuga", "calabaza", "gusano", "hierba", "mosca", "heno"}},
      {"caballo", {"heno", "zanahoria", "manzana", "lechuga", "maiz", "pera", "hierba"}},
      {"mono", {"platano", "coco", "manzana", "uvas", "pera", "melocoton", "cerezas", "avellanas", "flor", "hojas",
                "lechuga", "zanahoria", "maiz", "mosca"}},
      {"raton", {"queso", "maiz", "avellanas", "galleta", "cookies", "manzana", "pera", "zanahoria", "uvas", "heno",
                 "cerezas", "calabaza", "lechuga", "platano"}},
      {"ardilla", {"avellanas", "coco", "maiz", "manzana", "pera", "cerezas", "uvas", "flor", "calabaza", "melocoton",
                   "zanahoria", "platano", "hojas"}},
      {"oso", {"miel", "pez", "pez2", "sardinas", "manzana", "pera", "uvas", "cerezas", "avellanas", "melocoton",
               "platano", "raton", "filete", "steak", "maiz", "hierba", "lata", "gusano", "flor", "lechuga"}},
      {"serpiente", {"raton", "pez", "rana", "gusano", "huevofrito", "mosca"}},
      {"vaca", {"hierba", "heno", "maiz", "zanahoria", "lechuga", "manzana", "hojas", "flor", "calabaza"}},
      {"abeja", {"flor", "miel"}},
      {"pinguino", {"pez", "pez2", "sardinas", "camaron"}},
      {"leon", {"filete", "steak", "hueso", "raton"}},
      {"jirafa", {"hojas", "flor", "heno", "hierba", "lechuga", "zanahoria", "manzana"}},
      {"tortuga", {"lechuga", "zanahoria", "flor", "manzana", "hierba", "hojas", "gusano", "pez", "calabaza", "pera",
                   "platano", "uvas", "mosca", "camaron"}},
      {"rana", {"mosca", "gusano"}},
      {"pajaro", {"gusano", "mosca", "maiz", "cerezas", "uvas", "manzana", "pera", "avellanas", "platano", "hojas",
                  "flor", "melocoton"}},
      {"osopanda", {"bambu", "manzana", "zanahoria", "hojas", "hierba"}},
      {"koala", {"eucalipto", "hojas"}},
      {"buho", {"raton", "gusano", "mosca", "pez", "rana"}},
      {"ballena", {"camaron", "pez", "pez2", "sardinas"}},
  };
  return m;
}

// The foods of the first ten rows are these pictures, and only these.
const std::set<std::string> kFirstFoods = {
    "avellanas", "cafe", "cake", "calabaza", "cebolla", "cerezas", "coco", "cookies", "donut", "filete",
    "flor", "galleta", "hamburgesa", "helado", "helado2", "heno", "hotdog", "hueso", "huevofrito", "lata",
    "leche", "lechuga", "limon", "maiz", "manzana", "melocoton", "miel", "muffin", "pastel", "patatas",
    "pera", "pez", "pez2", "pimiento", "pimiento2", "piruleta", "pizza", "platano", "queso", "raton",
    "sardinas", "sopa", "steak", "uvas", "yogurt", "zanahoria"};

}  // namespace

TEST(EatTable, BeginsWithTheTenAnimalsInOrder) {
  const auto& t = table();
  ASSERT_GE(t.size(), 20u) << "ten animals, then at least ten more";
  const std::vector<std::string> first = {"conejo", "gato",  "perro",   "gallina", "caballo",
                                          "mono",   "raton", "ardilla", "oso",     "serpiente"};
  std::set<std::string> used;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(t[i][0], first[i]) << "row " << i + 1;
    EXPECT_GE(t[i].size(), 11u) << first[i];
    EXPECT_LE(t[i].size(), 34u) << first[i];
    for (size_t j = 1; j < t[i].size(); ++j) {
      EXPECT_TRUE(kFirstFoods.count(t[i][j])) << first[i] << " names " << t[i][j];
      used.insert(t[i][j]);
    }
  }
  EXPECT_EQ(used, kFirstFoods);
  EXPECT_EQ(t[9][1], "raton") << "the snake eats the mouse";
}

TEST(EatTable, RightAnswersAreTrueAndNoWrongFoodIsAlsoRight) {
  std::set<std::string> animals;
  for (const auto& row : table()) {
    const std::string& animal = row[0];
    EXPECT_TRUE(animals.insert(animal).second) << animal << " has two rows";
    const auto it = eats().find(animal);
    ASSERT_NE(it, eats().end()) << "no diet known for " << animal;
    EXPECT_TRUE(it->second.count(row[1])) << animal << " does not eat " << row[1];
    // Only entries 3..n-1 are ever offered, but the whole pool is kept honest.
    for (size_t j = 2; j < row.size(); ++j)
      EXPECT_FALSE(it->second.count(row[j])) << row[j] << " is offered as wrong, but " << animal << " eats it";
    EXPECT_FALSE(std::count(row.begin() + 2, row.end(), row[1])) << animal << ": the right food is also in the pool";
    EXPECT_FALSE(std::count(row.begin() + 1, row.end(), animal)) << animal << " is offered as its own food";
  }
}

TEST(EatTable, EveryNameHasItsPicture) {
  namespace fs = std::filesystem;
  const fs::path tree = LUMENO_ASSET_DIR;
  for (const auto& row : table())
    for (const auto& name : row)
      EXPECT_TRUE(fs::exists(tree / "animales" / (name + ".png"))) << name;
  EXPECT_TRUE(fs::exists(tree / "animales" / "0mesa.jpg"));
}
