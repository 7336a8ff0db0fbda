// Replays the table fuzzers' hand-made seeds, their kept corpus and every
// crash they found (tests/fuzz/seeds, corpus, crashes) through the real store: each input
// must keep the loader's promises (tests/fuzz/table_check.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fuzz/table_check.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const std::string& kind) {
  std::vector<fs::path> out;
  for (const char* set : {"seeds", "corpus", "crashes"}) {
    const fs::path dir = fs::path(LUMENO_SOURCE_DIR) / "tests/fuzz" / set / kind;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().filename().string()[0] != '.') out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Replay {
  int loaded = 0, refused = 0;
};

Replay replay(const std::string& kind) {
  Replay r;
  const fs::path dir = tablecheck::scratchDir();
  eng::setLogQuiet(true);
  for (const fs::path& p : inputsOf(kind)) {
    std::string bytes = tablecheck::readFile(p);
    if (kind == "nested")
      bytes = tablecheck::nestedJson(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(tablecheck::check(bytes, dir), "") << p;
    (tablecheck::isTable(bytes) ? r.loaded : r.refused)++;
  }
  eng::setLogQuiet(false);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

TEST(TableCorpus, RawInputsKeepTheLoadersPromises) {
  const Replay r = replay("raw");
  // The kept seeds alone hold both kinds: tables that load and damage.
  EXPECT_GE(r.loaded, 3);
  EXPECT_GE(r.refused, 3);
}

TEST(TableCorpus, NestedInputsKeepTheLoadersPromises) {
  const Replay r = replay("nested");
  EXPECT_GE(r.loaded + r.refused, 2);
}

// The oracle itself, on cases whose answer is known by construction.
TEST(TableCorpus, TheOracleKnowsATable) {
  const std::string deep64 = "{\"a\":" + std::string(63, '[') + std::string(63, ']') + "}";
  const std::string deep65 = "{\"a\":" + std::string(64, '[') + std::string(64, ']') + "}";
  struct Row { std::string bytes; bool table; };
  for (const Row& row : {Row{"{}", true}, Row{"{\"record\":[500]}", true}, Row{deep64, true}, Row{deep65, false},
                         Row{"[]", false}, Row{"5", false}, Row{"", false}, Row{"{\"a\":1", false},
                         Row{"{\"s\":\"[[[[\"}", true}, Row{"{} {}", false},
                         Row{std::string("{}\0", 3), false}, Row{std::string("{\"a\":1}\0[[", 10), false}}) {
    EXPECT_EQ(tablecheck::isTable(row.bytes), row.table) << row.bytes;
  }
}

// The structure-aware generator reaches both sides of the depth limit.
TEST(TableCorpus, NestedGeneratorCrossesTheDepthLimit) {
  int shallow = 0, deep = 0, damaged = 0;
  for (int seed = 0; seed < 400; ++seed) {
    std::vector<uint8_t> in;
    uint32_t x = uint32_t(seed) * 2654435761u + 1;
    for (int i = 0; i < 64; ++i) {
      x = x * 1103515245u + 12345u;
      in.push_back(uint8_t(x >> 24));
    }
    const std::string text = tablecheck::nestedJson(in.data(), in.size());
    if (!nlohmann::json::accept(text)) ++damaged;
    else if (tablecheck::isTable(text)) ++shallow;
    else ++deep;
  }
  EXPECT_GT(shallow, 0);
  EXPECT_GT(deep, 0);
  EXPECT_GT(damaged, 0);
}

}  // namespace
