// Several children on one device, driven through the real app as a grown-up
// and a child would: the options overlay's grown-ups' button, the grown-up
// check, the corner's screens, "who is playing?" and the menu's corner picture.
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "e2e/harness.h"
#include "e2e/pipe.h"

namespace {

using e2e::fs::path;
using nlohmann::json;
namespace fs = std::filesystem;

// The app at the menu, driven a line at a time; every event kept.
class Device {
public:
  explicit Device(const path& docs) : m_dir(e2e::makeTempDir()), m_app(docs.string()) {
    send("wait 9000");  // the splash, then the menu (or "who is playing?") once the title has gone
  }
  ~Device() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  void send(const std::string& line) {
    for (auto& e : m_app.send(line)) events.push_back(e);
  }
  json dump() {
    const std::string f = (m_dir / "d.json").string();
    send("dump " + f);
    std::ifstream in(f);
    return json::parse(in, nullptr, false);
  }
  json object(const std::string& name) {
    for (auto& o : dump())
      if (o.value("name", "") == name && o.value("visible", false)) return o;
    return nullptr;
  }
  // Taps the middle of the named object's touch box (its bounds if it has none).
  bool tap(const std::string& name, int waitMs = 700) {
    const json o = object(name);
    if (o.is_null()) return false;
    const json& b = o.contains("touch") ? o["touch"] : o["bounds"];
    send("tap " + std::to_string((b[0].get<double>() + b[2].get<double>()) / 2) + " " +
         std::to_string((b[1].get<double>() + b[3].get<double>()) / 2));
    send("wait " + std::to_string(waitMs));
    return true;
  }
  // Options overlay, its grown-ups' button, the right answer of the check.
  bool openCorner() {
    if (!tap("options", 900) || !tap("grownups", 900)) return false;
    const json d = dump();
    int a = 0, b = 0;
    for (auto& o : d)
      if (o.value("name", "") == "gateQuestion") std::sscanf(o["text"].get<std::string>().c_str(), "%d + %d", &a, &b);
    for (int i = 1; i <= 3; ++i) {
      json button;
      for (auto& o : d)
        if (o.value("name", "") == "gateAnswer" + std::to_string(i)) button = o;
      for (auto& o : d)
        if (o.value("text", "") == std::to_string(a + b) && !button.is_null() &&
            std::abs(o["x"].get<double>() - button["x"].get<double>()) < 1) {
          send("tap " + std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>()));
          send("wait 900");
          return scene() == "grownups";
        }
    }
    return false;
  }
  // From the corner: a new child with `picture`.
  bool addChild(int picture) { return tap("add") && tap("picture" + std::to_string(picture)); }
  std::string scene() const {
    std::string s;
    for (auto& e : events)
      if (e.value("ev", "") == "scene") s = e["name"];
    return s;
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  // The text of a figure of game `game` on a child's page ("1 / 50").
  std::string figure(int game, int k = 1) {
    const json d = dump();
    std::string cell = "game" + std::to_string(game), want = "figure" + std::to_string(k);
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i].value("name", "") == cell)
        for (size_t j = i + 1; j < d.size(); ++j)
          if (d[j].value("name", "") == want) return d[j]["text"];
    return "";
  }

  // Opens the train's level grid from the menu: true when it found a
  // "TablaTrain.json" to read.
  bool trainGridFindsItsTable() {
    if (!tap("logo1", 1500) || scene() != "nivelestren") return false;
    bool found = false;
    for (auto& e : of("load"))
      if (e["file"] == "TablaTrain.json") found = e["found"];
    return found;
  }

  std::vector<json> events;

private:
  path m_dir;
  e2e::Piped m_app;
};

json readJson(const path& p) {
  std::ifstream in(p);
  if (!in) return nullptr;
  return json::parse(in, nullptr, false);
}

void writeText(const path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

std::string readText(const path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A train table with level 1 done (the first child's, from before children).
const char* kTrainOneDone = "{\"records\":[true,false,false]}";

struct Docs {
  Docs() : dir(e2e::makeTempDir()) {}
  ~Docs() {
    std::error_code ec;
    if (!std::getenv("LUMENO_E2E_KEEP")) fs::remove_all(dir, ec);
  }
  path dir;
};

}  // namespace

// Today's tables become the first child's untouched; a second child plays the
// train on tables of their own, in a folder of their own; the first child's
// progress page and the second's show each their own.
TEST(Children, TwoChildrenPlayAndTheirTablesStayApart) {
  Docs docs;
  writeText(docs.dir / "TablaTrain.json", kTrainOneDone);
  {
    Device d(docs.dir);
    ASSERT_EQ(d.scene(), "intro");
    EXPECT_TRUE(d.object("whoBadge").is_null()) << "one child: the menu as it always was";
    ASSERT_TRUE(d.openCorner());
    ASSERT_TRUE(d.addChild(4));
    ASSERT_EQ(d.of("childadded").size(), 1u);
    EXPECT_EQ(d.of("childadded")[0]["folder"], "child2");
    // Child 2 plays: the menu's corner picture, "who is playing?", the fox.
    ASSERT_TRUE(d.tap("back", 900));
    ASSERT_EQ(d.scene(), "intro");
    ASSERT_TRUE(d.tap("whoBadge", 900));
    ASSERT_EQ(d.scene(), "whoplays");
    ASSERT_TRUE(d.tap("child2", 900));
    EXPECT_EQ(d.scene(), "intro");
    ASSERT_EQ(d.of("child").size(), 1u);
    EXPECT_EQ(d.of("child")[0]["child"], 2);
    EXPECT_EQ(d.object("whoBadge")["asset"], "children/animal4.png");
    // The train's level grid: child 2 has no table yet, so the default is made in their folder.
    ASSERT_TRUE(d.tap("logo1", 1500));
    ASSERT_EQ(d.scene(), "nivelestren");
    d.send("key back");
    d.send("wait 900");
    // Their pages in the corner.
    ASSERT_TRUE(d.openCorner());
    ASSERT_TRUE(d.tap("child1"));
    EXPECT_EQ(d.figure(1), "1 / 50");
    ASSERT_TRUE(d.tap("back"));
    ASSERT_TRUE(d.tap("child2"));
    EXPECT_EQ(d.figure(1), "0 / 50");
  }
  EXPECT_EQ(readText(docs.dir / "TablaTrain.json"), kTrainOneDone) << "the first child's table untouched";
  const json second = readJson(docs.dir / "child2" / "TablaTrain.json");
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["records"][0], false);
  const json list = readJson(docs.dir / "profiles.json");
  ASSERT_TRUE(list.is_object());
  ASSERT_EQ(list["children"].size(), 2u);
  EXPECT_EQ(list["children"][0]["folder"], "");
  EXPECT_EQ(list["children"][1]["picture"], 4);

  // The next start: two children, so "who is playing?" comes after the splash;
  // the first child's train grid reads the first child's table.
  Device again(docs.dir);
  ASSERT_EQ(again.scene(), "whoplays");
  ASSERT_TRUE(again.tap("child1", 900));
  EXPECT_TRUE(again.trainGridFindsItsTable());
}

// Removing a child moves their folder aside and takes them off the list; the
// corner puts them back, tables and all.
TEST(Children, ARemovedChildIsKeptAsideAndBroughtBack) {
  Docs docs;
  writeText(docs.dir / "profiles.json",
            R"({"children":[{"picture":1,"folder":""},{"picture":7,"folder":"child2"}],"nextFolder":3})");
  writeText(docs.dir / "child2" / "TablaTrain.json", kTrainOneDone);
  Device d(docs.dir);
  ASSERT_EQ(d.scene(), "whoplays");
  ASSERT_TRUE(d.tap("child1", 900));
  ASSERT_TRUE(d.openCorner());
  ASSERT_TRUE(d.tap("child2"));
  ASSERT_TRUE(d.tap("remove", 300));
  ASSERT_EQ(d.of("alert").size(), 1u);
  d.send("alert 2");
  d.send("wait 700");
  ASSERT_EQ(d.of("childremoved").size(), 1u);
  EXPECT_EQ(d.of("childremoved")[0]["aside"], "child2.removed");
  EXPECT_FALSE(fs::exists(docs.dir / "child2"));
  EXPECT_EQ(readText(docs.dir / "child2.removed" / "TablaTrain.json"), kTrainOneDone);
  EXPECT_EQ(readJson(docs.dir / "profiles.json")["children"][1]["removed"], true);
  EXPECT_TRUE(d.object("child2").is_null());
  // Back on the menu there is one child: no corner picture.
  ASSERT_TRUE(d.tap("back", 900));
  EXPECT_TRUE(d.object("whoBadge").is_null());
  ASSERT_TRUE(d.openCorner());
  ASSERT_TRUE(d.tap("restore2"));
  ASSERT_EQ(d.of("childrestored").size(), 1u);
  EXPECT_EQ(d.of("childrestored")[0]["ok"], true);
  EXPECT_FALSE(fs::exists(docs.dir / "child2.removed"));
  EXPECT_EQ(readText(docs.dir / "child2" / "TablaTrain.json"), kTrainOneDone);
  EXPECT_FALSE(d.object("child2").is_null());
  EXPECT_EQ(readJson(docs.dir / "profiles.json")["children"][1]["removed"], false);
}

// One child's progress leaves one device as a single file and arrives on
// another, where the games read it.
TEST(Children, ExportThenImportOnAnotherDevice) {
  Docs first, second;
  writeText(first.dir / "TablaTrain.json", kTrainOneDone);
  writeText(first.dir / "TablaGoals.json", "{\"goal\":[true,true,false]}");
  {
    Device d(first.dir);
    ASSERT_TRUE(d.openCorner());
    ASSERT_TRUE(d.tap("child1"));
    ASSERT_TRUE(d.tap("export"));
    ASSERT_EQ(d.of("export").size(), 1u);
    EXPECT_EQ(d.of("export")[0]["ok"], true);
    EXPECT_EQ(d.of("export")[0]["tables"], 2);
    EXPECT_EQ(d.object("sign")["asset"], "grownups/ok.png");
  }
  fs::copy_file(first.dir / "lumeno-progress.json", second.dir / "lumeno-progress.json");
  Device d(second.dir);
  ASSERT_TRUE(d.openCorner());
  ASSERT_TRUE(d.tap("child1"));
  EXPECT_EQ(d.figure(3), "0 / 36");
  ASSERT_TRUE(d.tap("import", 300));
  d.send("alert 2");
  d.send("wait 700");
  ASSERT_EQ(d.of("import").size(), 1u);
  EXPECT_EQ(d.of("import")[0]["ok"], true);
  EXPECT_EQ(d.figure(1), "1 / 50");
  EXPECT_EQ(d.figure(3), "2 / 36");
  EXPECT_EQ(readJson(second.dir / "TablaGoals.json"), readJson(first.dir / "TablaGoals.json"));
  // The playing child's games read what was brought in.
  ASSERT_TRUE(d.tap("back"));
  ASSERT_TRUE(d.tap("back", 900));
  EXPECT_TRUE(d.trainGridFindsItsTable());
}

// A grown-up names a child on the letter keys; the corner calls them so.
TEST(Children, AChildIsNamedOnTheLetterKeys) {
  Docs docs;
  Device d(docs.dir);
  ASSERT_TRUE(d.openCorner());
  ASSERT_TRUE(d.tap("child1"));
  ASSERT_TRUE(d.tap("name"));
  ASSERT_EQ(d.scene(), "childname");
  for (const char* k : {"keyM", "keyI", "keyX", "keyDelete", "keyA", "keyDone"}) ASSERT_TRUE(d.tap(k, 100)) << k;
  d.send("wait 600");
  ASSERT_EQ(d.of("childname").size(), 1u);
  EXPECT_EQ(d.of("childname")[0]["name"], "Mia");
  EXPECT_EQ(readJson(docs.dir / "profiles.json")["children"][0]["name"], "Mia");
  EXPECT_EQ(d.scene(), "childprogress");
  EXPECT_EQ(d.object("title")["text"], "Mia (playing now)");
}

// A file that fails any check is refused with the cross, and nothing of the
// child's is written.
TEST(Children, ADamagedImportIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"cut off", R"({"lumenoProgress":1,"tables":{"TablaTrain.json":{"records":[tr)"},
      {"not a progress file", R"({"records":[true]})"},
      {"a table that is not a table", R"({"lumenoProgress":1,"tables":{"TablaTrain.json":{"records":"all"}}})"},
      {"a table named out of the folder", R"({"lumenoProgress":1,"tables":{"../TablaTrain.json":{"records":[true]}}})"},
      {"nested too deep", R"({"lumenoProgress":1,"tables":{"TablaTrain.json":)" + std::string(70, '[') + std::string(70, ']') + "}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Docs docs;
    writeText(docs.dir / "TablaTrain.json", kTrainOneDone);
    writeText(docs.dir / "lumeno-progress.json", c.file);
    Device d(docs.dir);
    ASSERT_TRUE(d.openCorner());
    ASSERT_TRUE(d.tap("child1"));
    ASSERT_TRUE(d.tap("import", 300));
    d.send("alert 2");
    d.send("wait 700");
    ASSERT_EQ(d.of("import").size(), 1u);
    EXPECT_EQ(d.of("import")[0]["ok"], false);
    EXPECT_EQ(d.object("sign")["asset"], "grownups/bad.png");
    EXPECT_EQ(readText(docs.dir / "TablaTrain.json"), kTrainOneDone);
    EXPECT_EQ(readText(docs.dir / "lumeno-progress.json"), c.file) << "the file itself is left as it was";
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(docs.dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "nothing written";
  }
}
