#include "engine/store/table_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

using eng::Table;
using eng::TableStore;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

class TableStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/lumeno-store-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    m_root = tmpl;
    m_docs = m_root / "docs";
    fs::create_directories(m_docs);
    m_events.setObserver([this](const json& line) { m_lines.push_back(line); });
    eng::setLogQuiet(true);
  }
  void TearDown() override {
    eng::setLogQuiet(false);
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  TableStore store() { return TableStore(m_docs.string(), &m_events); }
  // The file names in the documents directory, sorted.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_docs)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_root, m_docs;
  eng::Clock m_clock;
  eng::EventLog m_events{m_clock};
  std::vector<json> m_lines;
};

}  // namespace

TEST_F(TableStoreTest, RoundTripKeepsNumbersBooleansAndLists) {
  Table t;
  t.set("best", 2048);
  t.set("ratio", 0.25);
  t.set("musicOn", false);
  t.setList("goal", std::vector<bool>{true, false, true});
  t.setList("records", std::vector<double>{0, 3, 1.5});
  TableStore s = store();
  ASSERT_TRUE(s.save(t, "TablaTest.json"));
  const std::optional<Table> back = s.load("TablaTest.json");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, t);
  EXPECT_EQ(back->number("best"), 2048);
  EXPECT_TRUE(back->boolAt("goal", 1));
  EXPECT_FALSE(back->boolAt("goal", 2));
  EXPECT_EQ(back->numberAt("records", 2), 3);
  EXPECT_EQ(back->numberAt("records", 3), 1.5);
}

TEST_F(TableStoreTest, FreshRecordFileTextIsExact) {
  Table t;
  t.setList("record", std::vector<double>{0});
  ASSERT_TRUE(store().save(t, "TablaCandy.json"));
  EXPECT_EQ(readFile(m_docs / "TablaCandy.json"), R"({"record":[0]})");
}

TEST_F(TableStoreTest, UnknownKeysSurviveLoadAndSave) {
  const std::string text =
      R"({"records":[true,false,false],"later":{"deep":[1,2.0,"x",null]},"note":"keep me","f":1.0})";
  writeFile(m_docs / "TablaTrain.json", text);
  TableStore s = store();
  std::optional<Table> t = s.load("TablaTrain.json");
  ASSERT_TRUE(t.has_value());
  t->setAt("records", 2, true);
  ASSERT_TRUE(s.save(*t, "TablaTrain.json"));
  const json in = json::parse(text), out = json::parse(readFile(m_docs / "TablaTrain.json"));
  for (const char* key : {"later", "note", "f"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(out[key].dump(), in[key].dump());
  }
  EXPECT_EQ(out["records"], json::parse("[true,true,false]"));
}

TEST_F(TableStoreTest, SaveReplacesTheFileWholeAndLeavesNoTempFile) {
  writeFile(m_docs / "TablaMem.json", R"({"records":[false,false,false,false,false,false,false],"old":1})");
  Table t;
  t.setList("records", std::vector<double>{2});
  ASSERT_TRUE(store().save(t, "TablaMem.json"));
  EXPECT_EQ(readFile(m_docs / "TablaMem.json"), R"({"records":[2]})");
  EXPECT_EQ(listing(), std::vector<std::string>{"TablaMem.json"});
}

TEST_F(TableStoreTest, StaleTempFileFromACrashedSaveIsHarmless) {
  const std::string good = R"({"goal":[true,false]})";
  writeFile(m_docs / "TablaGoals.json", good);
  writeFile(m_docs / "TablaGoals.json.tmp", R"({"goal":[tr)");  // cut off mid-write
  TableStore s = store();
  std::optional<Table> t = s.load("TablaGoals.json");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->text(), good);
  t->setAt("goal", 2, true);
  ASSERT_TRUE(s.save(*t, "TablaGoals.json"));
  EXPECT_EQ(readFile(m_docs / "TablaGoals.json"), R"({"goal":[true,true]})");
  EXPECT_EQ(listing(), std::vector<std::string>{"TablaGoals.json"});
}

TEST_F(TableStoreTest, FailedSaveKeepsThePreviousFileAndTheNextSaveWritesWhole) {
  TableStore s = store();
  Table t;
  t.setList("records", std::vector<double>{1});
  ASSERT_TRUE(s.save(t, "TablaPuzzles.json"));
  // A directory where the temp file goes makes the write fail, even as root.
  fs::create_directory(m_docs / "TablaPuzzles.json.tmp");
  t.setAt("records", 2, 3);
  EXPECT_FALSE(s.save(t, "TablaPuzzles.json"));
  EXPECT_EQ(readFile(m_docs / "TablaPuzzles.json"), R"({"records":[1]})");
  EXPECT_EQ(t.numberAt("records", 2), 3);
  fs::remove(m_docs / "TablaPuzzles.json.tmp");
  ASSERT_TRUE(s.save(t, "TablaPuzzles.json"));
  EXPECT_EQ(readFile(m_docs / "TablaPuzzles.json"), R"({"records":[1,3]})");
}

TEST_F(TableStoreTest, DamagedFileCountsAsMissingAndIsMovedAside) {
  const std::string cases[] = {
      R"({"records":[true,fal)",  // cut off
      "",                         // empty
      "   \n",                    // only blanks
      "[1,2,3]",                  // top level an array
      "42",
      "\"text\"",
      "null",
      R"({"a":1} {"b":2})",       // trailing garbage
      std::string("\xff\xfe{}", 4),
      std::string("{\"record\":[500]}\0", 17),      // a NUL byte: the parser would stop at it
      std::string("{\"a\":1}\0[[[[\n\0", 14),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(json(bytes).dump(-1, ' ', false, json::error_handler_t::replace));
    writeFile(m_docs / "TablaRush.json.bad", "older damage");
    writeFile(m_docs / "TablaRush.json", bytes);
    m_lines.clear();
    EXPECT_FALSE(store().load("TablaRush.json").has_value());
    EXPECT_FALSE(fs::exists(m_docs / "TablaRush.json"));
    EXPECT_EQ(readFile(m_docs / "TablaRush.json.bad"), bytes);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_EQ(m_lines[0]["ev"], "load");
    EXPECT_EQ(m_lines[0]["found"], false);
  }
  // The defaults then go in beside the kept bytes; every earlier damage is kept too.
  Table defaults;
  defaults.setList("records", std::vector<double>(3, 0));
  ASSERT_TRUE(store().save(defaults, "TablaRush.json"));
  EXPECT_EQ(listing(), (std::vector<std::string>{"TablaRush.json", "TablaRush.json.bad", "TablaRush.json.bad.1",
                                                 "TablaRush.json.bad.2", "TablaRush.json.bad.3", "TablaRush.json.bad.4"}));
}

TEST_F(TableStoreTest, ASecondDamagedFileKeepsTheFirstOnesBytes) {
  writeFile(m_docs / "Tabla2048.json", "first damage");
  EXPECT_FALSE(store().load("Tabla2048.json").has_value());
  writeFile(m_docs / "Tabla2048.json", "second damage");
  EXPECT_FALSE(store().load("Tabla2048.json").has_value());
  EXPECT_EQ(readFile(m_docs / "Tabla2048.json.bad"), "second damage");
  EXPECT_EQ(readFile(m_docs / "Tabla2048.json.bad.1"), "first damage");
}

// What no table of the app can be: nested past 64 levels (the recursive parser
// and copier would run out of stack at tens of thousands) or over 4 MiB long.
// It is damage: moved aside, read as missing, nothing lost.
TEST_F(TableStoreTest, DeepNestingAndHugeFilesAreDamage) {
  const std::string deep = "{\"record\":" + std::string(300000, '[') + std::string(300000, ']') + "}";
  const std::string justDeepEnough = "{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}";
  const std::string huge = "{\"record\":[0],\"pad\":\"" + std::string(5u << 20, 'x') + "\"}";
  const struct {
    const std::string* bytes;
    bool kept;
  } cases[] = {{&deep, false}, {&huge, false}, {&justDeepEnough, true}};
  for (const auto& c : cases) {
    writeFile(m_docs / "Tabla2048.json", *c.bytes);
    EXPECT_EQ(store().load("Tabla2048.json").has_value(), c.kept) << c.bytes->size() << " bytes";
    if (!c.kept) {
      EXPECT_EQ(readFile(m_docs / "Tabla2048.json.bad").size(), c.bytes->size());
    }
  }
}

// A table that exists but cannot be read (here a folder and a FIFO named like
// it: a FIFO would block a plain open) is not missing: nothing loads, the app
// plays on its defaults, and nothing writes over it in this run.
TEST_F(TableStoreTest, AnUnreadableTableIsLeftAloneForTheRun) {
  fs::create_directories(m_docs / "TablaRush.json");
  ASSERT_EQ(::mkfifo((m_docs / "TablaMem.json").c_str(), 0644), 0);
  TableStore s = store();
  Table defaults;
  defaults.setList("records", std::vector<double>(3, 0));
  for (const char* name : {"TablaRush.json", "TablaMem.json"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(s.load(name).has_value());
    EXPECT_FALSE(s.save(defaults, name));
  }
  EXPECT_TRUE(fs::is_directory(m_docs / "TablaRush.json"));
  EXPECT_TRUE(fs::is_fifo(m_docs / "TablaMem.json"));
  EXPECT_FALSE(fs::exists(m_docs / "TablaRush.json.bad"));
  EXPECT_FALSE(fs::exists(m_docs / "TablaMem.json.bad"));
  // Other tables save as usual.
  EXPECT_TRUE(s.save(defaults, "TablaGoals.json"));
}

TEST_F(TableStoreTest, MissingFileIsNothingAndNothingIsWritten) {
  EXPECT_FALSE(store().load("TablaSettings.json").has_value());
  EXPECT_TRUE(listing().empty());
}

TEST_F(TableStoreTest, NamesThatAreNotPlainFileNamesAreRefused) {
  writeFile(m_root / "outside.json", R"({"secret":1})");
  Table t;
  t.set("x", 1);
  const char* names[] = {"", ".", "..", "../outside.json", "../escape.json", "sub/x.json", "/tmp/x.json", "./x.json"};
  TableStore s = store();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(s.load(name).has_value());
    EXPECT_FALSE(s.save(t, name));
  }
  EXPECT_FALSE(fs::exists(m_root / "escape.json"));
  EXPECT_EQ(readFile(m_root / "outside.json"), R"({"secret":1})");
  EXPECT_TRUE(listing().empty());
  EXPECT_TRUE(TableStore::isPlainName("Tabla2048.json"));
  EXPECT_TRUE(TableStore::isPlainName("a..b.json"));
}

TEST_F(TableStoreTest, SaveMakesAMissingDirectory) {
  const fs::path deep = m_root / "a" / "b" / "docs";
  TableStore s(deep.string() + "/", &m_events);  // a trailing slash, as the system gives it
  EXPECT_FALSE(s.load("Tabla2048.json").has_value());
  Table t;
  t.setList("record", std::vector<double>{512});
  ASSERT_TRUE(s.save(t, "Tabla2048.json"));
  EXPECT_EQ(readFile(deep / "Tabla2048.json"), R"({"record":[512]})");
  EXPECT_EQ(s.pathOf("Tabla2048.json"), deep.string() + "/Tabla2048.json");
}

TEST_F(TableStoreTest, NoDocumentsDirectoryLoadsNothingAndSavesFail) {
  TableStore s("", &m_events);
  Table t;
  t.set("x", 1);
  EXPECT_FALSE(s.save(t, "TablaTest.json"));
  EXPECT_FALSE(s.load("TablaTest.json").has_value());
  EXPECT_FALSE(fs::exists("TablaTest.json"));
}

TEST_F(TableStoreTest, EveryLoadAndSaveIsLogged) {
  TableStore s = store();
  m_clock.step();
  s.load("TablaGoals.json");
  Table t;
  t.setList("goal", std::vector<bool>(100, false));
  s.save(t, "TablaGoals.json");
  s.load("TablaGoals.json");
  TableStore quiet(m_docs.string(), nullptr);  // no event log: still works
  EXPECT_TRUE(quiet.load("TablaGoals.json").has_value());
  ASSERT_EQ(m_lines.size(), 3u);
  EXPECT_EQ(m_lines[0], json::parse(R"({"t":16,"ev":"load","file":"TablaGoals.json","found":false})"));
  EXPECT_EQ(m_lines[1], json::parse(R"({"t":16,"ev":"save","file":"TablaGoals.json"})"));
  EXPECT_EQ(m_lines[2], json::parse(R"({"t":16,"ev":"load","file":"TablaGoals.json","found":true})"));
}

TEST_F(TableStoreTest, DefaultDocumentsDirIsAnExistingPerUserFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
  const std::string dir = eng::defaultDocumentsDir("lumeno", "playground");
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.rfind(m_root.string(), 0), 0u) << dir;
  EXPECT_NE(dir.find("playground"), std::string::npos) << dir;
  EXPECT_TRUE(fs::is_directory(dir));
  Table t;
  t.set("x", 1);
  EXPECT_TRUE(TableStore(dir, nullptr).save(t, "TablaTest.json"));
  EXPECT_TRUE(fs::exists(fs::path(dir) / "TablaTest.json"));
}

// Whatever sits at the temp name is neither followed nor waited on: a FIFO, a
// symbolic link (to another file, or to nothing) is removed and the save goes
// through; a folder refuses the save. Each says so in one log line; the
// linked file is never touched.
TEST_F(TableStoreTest, WhatSitsAtTheTempNameIsNeverFollowedNorWaitedOn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& tmp, const fs::path& other)> make;
    bool saved;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& tmp, const fs::path&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }, true},
      {"link to a file", [](const fs::path& tmp, const fs::path& other) { fs::create_symlink(other, tmp); }, true},
      {"dangling link", [](const fs::path& tmp, const fs::path&) { fs::create_symlink("/nonexistent/x", tmp); }, true},
      {"empty folder", [](const fs::path& tmp, const fs::path&) { fs::create_directory(tmp); }, false},
      {"folder with a file",
       [](const fs::path& tmp, const fs::path&) {
         fs::create_directory(tmp);
         writeFile(tmp / "keep", "x");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(m_docs, ec);
    fs::create_directories(m_docs);
    const fs::path other = m_root / "other.txt";
    writeFile(other, "someone else's");
    const fs::path tmp = m_docs / "TablaMem.json.tmp";
    c.make(tmp, other);
    Table t;
    t.setList("records", std::vector<double>{1, 2});
    eng::setLogQuiet(false);
    testing::internal::CaptureStderr();
    const bool ok = store().save(t, "TablaMem.json");
    const std::string said = testing::internal::GetCapturedStderr();
    eng::setLogQuiet(true);
    EXPECT_EQ(ok, c.saved);
    EXPECT_NE(said.find("TablaMem.json.tmp"), std::string::npos) << said;
    EXPECT_EQ(readFile(other), "someone else's");
    if (c.saved) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_docs / "TablaMem.json")));
      EXPECT_EQ(readFile(m_docs / "TablaMem.json"), R"({"records":[1,2]})");
      EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    } else {
      EXPECT_FALSE(fs::exists(m_docs / "TablaMem.json"));
      EXPECT_TRUE(fs::is_directory(tmp));
    }
  }
}

// A table the loader takes is never written back longer than it takes: 1e9
// comes out as 1000000000.0, so a file just under the limit would grow past
// it and be moved aside at the next start, the progress lost. The save is
// refused instead; the file as it was stays, and loads again.
TEST_F(TableStoreTest, ASaveNeverWritesWhatTheLoaderWouldRefuse) {
  std::string text = R"({"records":[)";
  while (text.size() < eng::kMaxJsonBytes - 16) text += "1e9,";
  text += "1e9]}";
  ASSERT_LE(text.size(), eng::kMaxJsonBytes);
  writeFile(m_docs / "TablaMem.json", text);
  TableStore s = store();
  std::optional<Table> t = s.load("TablaMem.json");
  ASSERT_TRUE(t.has_value());
  EXPECT_GT(t->text().size(), eng::kMaxJsonBytes);
  t->setAt("records", 0, 2);
  EXPECT_FALSE(s.save(*t, "TablaMem.json"));
  EXPECT_EQ(readFile(m_docs / "TablaMem.json"), text);
  EXPECT_TRUE(store().load("TablaMem.json").has_value());
  EXPECT_EQ(listing(), std::vector<std::string>{"TablaMem.json"});
}
