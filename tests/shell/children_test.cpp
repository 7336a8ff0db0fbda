// The list of children ("profiles.json"): what is read, what is refused as a
// whole, and how taking a child off the list keeps their tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "shell/children.h"
#include "shell/progress_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using shell::Children;

std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

struct TempDir {
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "lumeno-children-XXXXXX").string();
    path = mkdtemp(tmpl.data());
    eng::setLogQuiet(true);
  }
  ~TempDir() {
    eng::setLogQuiet(false);
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

TEST(ChildrenList, NoFileIsOneChildOnTheDocumentsFolderAndWritesNothing) {
  TempDir d;
  Children c;
  c.load(d.path.string());
  ASSERT_EQ(c.playing(), std::vector<int>{1});
  EXPECT_EQ(c.dirOf(1), d.path.string());
  EXPECT_EQ(c.child(1)->picture, 1);
  EXPECT_TRUE(fs::is_empty(d.path));
}

// Any part of the list that is wrong refuses the whole of it (moved aside):
// a half-read list could give one child's tables to another.
TEST(ChildrenList, AListWithAnyFaultIsRefusedWhole) {
  struct Row {
    const char* what;
    const char* file;
    size_t playing;  // 0: refused
  };
  const Row rows[] = {
      {"two children", R"({"children":[{"picture":1,"folder":""},{"picture":5,"folder":"child2"}],"nextFolder":3})", 2},
      {"a removed one", R"({"children":[{"picture":1,"folder":""},{"picture":5,"folder":"child2","removed":true}]})", 1},
      {"cut off", R"({"children":[{"picture":1,"folder":""},{"pict)", 0},
      {"a picture not ours", R"({"children":[{"picture":1,"folder":""},{"picture":17,"folder":"child2"}]})", 0},
      {"a folder out of the documents", R"({"children":[{"picture":1,"folder":""},{"picture":2,"folder":"../x"}]})", 0},
      {"two sharing a folder", R"({"children":[{"picture":1,"folder":"child2"},{"picture":2,"folder":"child2"}]})", 0},
      {"nobody left", R"({"children":[{"picture":1,"folder":"","removed":true}]})", 0},
      {"a name that is no text", R"({"children":[{"picture":1,"folder":"","name":7}]})", 0},
      {"not a list", R"({"children":{"picture":1}})", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir d;
    writeFile(d.path / "profiles.json", r.file);
    Children c;
    c.load(d.path.string());
    if (r.playing == 0) {
      EXPECT_EQ(c.playing(), std::vector<int>{1});
      EXPECT_EQ(c.all().size(), 1u);
      EXPECT_EQ(readFile(d.path / "profiles.json.bad"), r.file) << "kept aside";
      EXPECT_FALSE(fs::exists(d.path / "profiles.json"));
    } else {
      EXPECT_EQ(c.playing().size(), r.playing);
      EXPECT_TRUE(fs::exists(d.path / "profiles.json"));
    }
  }
}

TEST(ChildrenList, AddedChildrenGetFoldersNeverUsedBefore) {
  TempDir d;
  Children c;
  c.load(d.path.string());
  ASSERT_EQ(c.add(4), 2);
  ASSERT_EQ(c.add(9), 3);
  EXPECT_EQ(c.dirOf(3), (d.path / "child3").string());
  ASSERT_TRUE(c.remove(3));
  ASSERT_EQ(c.add(2), 4);
  EXPECT_EQ(c.child(4)->folder, "child4") << "a removed child's folder name is not handed on";
  EXPECT_FALSE(c.add(17)) << "not one of the pictures";
  // Read again, the list is the same.
  Children again;
  again.load(d.path.string());
  EXPECT_EQ(again.table(), c.table());
}

TEST(ChildrenList, TheListHoldsAtMostEightAndNeverLessThanOne) {
  TempDir d;
  Children c;
  c.load(d.path.string());
  for (int i = 2; i <= Children::kMaxChildren; ++i) ASSERT_TRUE(c.add(i));
  EXPECT_FALSE(c.add(1));
  for (int n = 1; n < Children::kMaxChildren; ++n) ASSERT_TRUE(c.remove(n));
  EXPECT_FALSE(c.remove(Children::kMaxChildren)) << "the last child stays";
  EXPECT_EQ(c.playing(), std::vector<int>{Children::kMaxChildren});
  EXPECT_EQ(c.current(), Children::kMaxChildren);
}

// The first child's tables are the documents folder's own: removing them
// moves just those files, and putting them back returns them.
TEST(ChildrenList, RemovingAndPuttingBackKeepsEveryTable) {
  TempDir d;
  writeFile(d.path / "TablaTrain.json", R"({"records":[true]})");
  writeFile(d.path / "TablaMem.json", R"({"records":[3]})");
  Children c;
  c.load(d.path.string());
  ASSERT_TRUE(c.add(6));
  writeFile(d.path / "child2" / "TablaRush.json", R"({"records":[2]})");
  ASSERT_TRUE(c.remove(1));
  EXPECT_FALSE(fs::exists(d.path / "TablaTrain.json"));
  EXPECT_EQ(readFile(d.path / "first.removed" / "TablaTrain.json"), R"({"records":[true]})");
  EXPECT_TRUE(fs::exists(d.path / "profiles.json")) << "the list stays where it was";
  EXPECT_TRUE(fs::exists(d.path / "child2" / "TablaRush.json")) << "another child's folder stays";
  ASSERT_TRUE(c.remove(1) == false);
  ASSERT_TRUE(c.restore(1));
  EXPECT_EQ(readFile(d.path / "TablaTrain.json"), R"({"records":[true]})");
  EXPECT_EQ(readFile(d.path / "TablaMem.json"), R"({"records":[3]})");
  EXPECT_FALSE(fs::exists(d.path / "first.removed"));

  ASSERT_TRUE(c.remove(2));
  EXPECT_EQ(readFile(d.path / "child2.removed" / "TablaRush.json"), R"({"records":[2]})");
  ASSERT_TRUE(c.restore(2));
  EXPECT_EQ(readFile(d.path / "child2" / "TablaRush.json"), R"({"records":[2]})");
}

// A removal or a put-back stopped between moving the tables and writing the
// list: at the next start the tables follow what the list says.
TEST(ChildrenList, TablesFollowTheListAfterAnInterruptedMove) {
  TempDir d;
  writeFile(d.path / "profiles.json",
            R"({"children":[{"picture":1,"folder":"","removed":true},{"picture":2,"folder":"child2"},)"
            R"({"picture":3,"folder":"child3","removed":true}],"nextFolder":4})");
  writeFile(d.path / "TablaTrain.json", "1");                  // the first child's, still in place
  writeFile(d.path / "child2.removed" / "TablaRush.json", "2");  // moved aside, list not yet written
  writeFile(d.path / "child3" / "TablaMem.json", "3");          // put back, list not yet written
  Children c;
  c.load(d.path.string());
  EXPECT_EQ(readFile(d.path / "first.removed" / "TablaTrain.json"), "1");
  EXPECT_FALSE(fs::exists(d.path / "TablaTrain.json"));
  EXPECT_EQ(readFile(d.path / "child2" / "TablaRush.json"), "2");
  EXPECT_FALSE(fs::exists(d.path / "child2.removed"));
  EXPECT_EQ(readFile(d.path / "child3.removed" / "TablaMem.json"), "3");
  EXPECT_FALSE(fs::exists(d.path / "child3"));
  EXPECT_EQ(c.current(), 2);
}

// The progress file holds a child's tables as they stand and is checked whole
// before anything is written.
TEST(ProgressFile, ExportThenImportCarriesEveryTable) {
  TempDir from, to;
  writeFile(from.path / "TablaTrain.json", R"({"records":[true,false]})");
  writeFile(from.path / "TablaGoals.json", R"({"goal":[true],"kept":1.5})");
  writeFile(from.path / "TablaTrain.json.bad", "damaged");
  Children a;
  a.load(from.path.string());
  const auto out = shell::exportProgress(a, 1);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.tables, 2);
  fs::copy_file(from.path / shell::kProgressFile, to.path / shell::kProgressFile);
  Children b;
  b.load(to.path.string());
  ASSERT_TRUE(b.add(3));
  const auto in = shell::importProgress(b, 2);
  ASSERT_TRUE(in.ok) << in.why;
  EXPECT_EQ(json::parse(readFile(to.path / "child2" / "TablaGoals.json")), json::parse(R"({"goal":[true],"kept":1.5})"));
  EXPECT_EQ(json::parse(readFile(to.path / "child2" / "TablaTrain.json")), json::parse(R"({"records":[true,false]})"));
  EXPECT_FALSE(fs::exists(to.path / "TablaGoals.json")) << "the first child's folder is not touched";
  EXPECT_FALSE(fs::exists(to.path / "child2" / "TablaGoals.json.import"));
}

TEST(ProgressFile, AFileWithAnyFaultWritesNothing) {
  const char* rows[] = {
      "",
      "[1,2]",
      R"({"lumenoProgress":"1","tables":{}})",
      R"({"lumenoProgress":2,"tables":{}})",
      R"({"lumenoProgress":1,"tables":[]})",
      R"({"lumenoProgress":1,"tables":{"TablaA.json":{"a":[1]},"TablaB.json":{"b":{"c":1}}}})",
      R"({"lumenoProgress":1,"tables":{"TablaA.json":{"a":[1]},"profiles.json":{"b":[1]}}})",
      R"({"lumenoProgress":1,"tables":{"TablaA.json":{"a":[1]},"TablaB.json":[1]}})",
  };
  for (const char* file : rows) {
    SCOPED_TRACE(file);
    TempDir d;
    writeFile(d.path / shell::kProgressFile, file);
    writeFile(d.path / "TablaA.json", R"({"a":[0]})");
    Children c;
    c.load(d.path.string());
    const auto r = shell::importProgress(c, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.why.empty());
    EXPECT_EQ(readFile(d.path / "TablaA.json"), R"({"a":[0]})");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.path)) ++files;
    EXPECT_EQ(files, 2u);
  }
}

}  // namespace
