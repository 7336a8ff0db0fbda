// The settings table as start-up holds it: forced values, padded medals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/store/table_store.h"
#include "shell/settings.h"

namespace {

namespace fs = std::filesystem;
using eng::Table;
using eng::TableStore;
using nlohmann::json;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(SettingsAtStartup, MissingFileGivesDefaultsWithForcedValues) {
  const Table t = shell::settingsAtStartup(std::nullopt);
  EXPECT_EQ(t.json(), json::parse(R"({"musicOn":false,"soundOn":true,"circonivel":[0,0,0,0,0,0,0,0,0,0]})"));
}

TEST(SettingsAtStartup, LoadedTablesAreForcedAndPadded) {
  struct Row { const char* file; const char* expected; };
  const Row rows[] = {
      {R"({"musicOn":true,"circonivel":[1,2,3,0,0,0,0,0,0,3]})",
       R"({"musicOn":false,"soundOn":true,"circonivel":[1,2,3,0,0,0,0,0,0,3]})"},
      {R"({"musicOn":false,"soundOn":false,"circonivel":[2,1]})",
       R"({"musicOn":false,"soundOn":true,"circonivel":[2,1,0,0,0,0,0,0,0,0]})"},
      {R"({"musicOn":true})",
       R"({"musicOn":false,"soundOn":true,"circonivel":[0,0,0,0,0,0,0,0,0,0]})"},
      {R"({"circonivel":5,"theme":"blue"})",
       R"({"musicOn":false,"soundOn":true,"circonivel":[0,0,0,0,0,0,0,0,0,0],"theme":"blue"})"},
      {R"({"circonivel":[1,1,1,1,1,1,1,1,1,1,2,2]})",
       R"({"musicOn":false,"soundOn":true,"circonivel":[1,1,1,1,1,1,1,1,1,1,2,2]})"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(shell::settingsAtStartup(Table(json::parse(r.file))).json(), json::parse(r.expected));
  }
}

TEST(SettingsAtStartup, SettingsFromAnEarlierRunAreWrittenBackForced) {
  const fs::path docs = fs::path(mkdtemp((fs::temp_directory_path() / "lumeno-settings-XXXXXX").string().data()));
  writeFile(docs / "TablaSettings.json", R"({"musicOn":true,"circonivel":[0,0,0,0,0,0,0,0,0,0],"kept":[1]})");
  TableStore s(docs.string(), nullptr);
  Table settings = shell::settingsAtStartup(s.load("TablaSettings.json"));
  EXPECT_FALSE(settings.boolean("musicOn"));
  // Start-up wrote nothing; the circus game's medal save carries the forced values.
  EXPECT_EQ(json::parse(readFile(docs / "TablaSettings.json"))["musicOn"], true);
  settings.setAt("circonivel", 3, 2);
  ASSERT_TRUE(s.save(settings, "TablaSettings.json"));
  EXPECT_EQ(json::parse(readFile(docs / "TablaSettings.json")),
            json::parse(R"({"musicOn":false,"soundOn":true,"circonivel":[0,0,2,0,0,0,0,0,0,0],"kept":[1]})"));
}

}  // namespace
