// The one JSON loader: every file the app reads (tables, settings, the asset
// tree's data) is held to the same limits, read without blocking and only
// when it is a regular file.
#include "engine/core/json_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace {

fs::path tempDir() {
  std::string tmpl = (fs::temp_directory_path() / "lumeno-json-XXXXXX").string();
  return mkdtemp(tmpl.data());
}

}  // namespace

TEST(JsonFile, TextIsHeldToOneSizeAndNestingLimit) {
  std::string longest = "[";
  while (longest.size() < eng::kMaxJsonBytes - 2) longest += ' ';
  longest += "1]";
  const struct {
    const char* what;
    std::string text;
    eng::JsonRead::Status status;
  } cases[] = {
      {"an object", R"({"a": [1, 2, {"b": "[[[["}]})", eng::JsonRead::Ok},
      {"at the depth limit", std::string(eng::kMaxJsonDepth, '[') + std::string(eng::kMaxJsonDepth, ']'),
       eng::JsonRead::Ok},
      {"one deeper", std::string(eng::kMaxJsonDepth + 1, '[') + std::string(eng::kMaxJsonDepth + 1, ']'),
       eng::JsonRead::Damaged},
      {"3000 deep", std::string(3000, '[') + std::string(3000, ']'), eng::JsonRead::Damaged},
      {"at the size limit", longest, eng::JsonRead::Ok},
      {"one byte over", longest + " ", eng::JsonRead::Damaged},
      {"a NUL inside", std::string("{\"a\": 1}\0junk", 13), eng::JsonRead::Damaged},
      {"not JSON", "{\"a\": ", eng::JsonRead::Damaged},
  };
  const fs::path dir = tempDir();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(eng::parseJson(c.text).status, c.status);
    std::ofstream(dir / "f.json", std::ios::binary) << c.text;
    const eng::JsonRead r = eng::readJsonFile((dir / "f.json").string());
    EXPECT_EQ(r.status, c.status) << r.why;
    if (c.status != eng::JsonRead::Ok) {
      EXPECT_FALSE(r.why.empty());
    }
  }
  fs::remove_all(dir);
}

TEST(JsonFile, OnlyRegularFilesAreReadAndNothingBlocks) {
  const fs::path dir = tempDir();
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.json");
  EXPECT_EQ(eng::readJsonFile((dir / "fifo.json").string()).status, eng::JsonRead::Unreadable);
  EXPECT_EQ(eng::readJsonFile((dir / "folder.json").string()).status, eng::JsonRead::Unreadable);
  EXPECT_EQ(eng::readJsonFile((dir / "none.json").string()).status, eng::JsonRead::Missing);
  fs::remove_all(dir);
}

// The asset tree's data files go through the same loader: a level table
// nested too deep or grown past the limit is refused (the game falls back on
// its defaults), whatever it holds.
TEST(JsonFile, AssetDataFilesAreReadWithinTheLimits) {
  const fs::path dir = tempDir();
  fs::create_directories(dir / "memory");
  std::ofstream(dir / "memory" / "levels.json") << R"({"levels": []})";
  std::ofstream(dir / "memory" / "deep.json") << std::string(500, '[') + std::string(500, ']');
  {
    std::ofstream big(dir / "memory" / "big.json");
    big << R"({"levels": [)";
    for (size_t n = 0; n < eng::kMaxJsonBytes / 12; ++n) big << R"({"rows": 4}, )";
    big << "{}]}";
  }
  eng::Assets a(nullptr, nullptr);
  a.setRoot(dir.string());
  EXPECT_EQ(a.readJson("memory/levels.json").status, eng::JsonRead::Ok);
  EXPECT_EQ(a.readJson("memory/deep.json").status, eng::JsonRead::Damaged);
  EXPECT_EQ(a.readJson("memory/big.json").status, eng::JsonRead::Damaged);
  EXPECT_EQ(a.readJson("memory/none.json").status, eng::JsonRead::Missing);
  EXPECT_EQ(a.readJson("../memory/levels.json").status, eng::JsonRead::Missing);
  fs::remove_all(dir);
}
