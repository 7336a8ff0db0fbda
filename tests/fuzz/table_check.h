// What the table loader promises for any bytes found under a table's name,
// checked through the real store (eng::TableStore) and eng::Table. Shared by
// the libFuzzer targets (tests/fuzz) and the regression test that replays
// their corpus and every crash they found (tests/engine/table_corpus_test.cpp).
//
// For bytes B in file NAME:
// - load gives a table exactly when B is one JSON object nested at most 64
//   deep (and under the size limit); the table then holds what B holds and
//   the file is untouched;
// - otherwise the file is gone from NAME and NAME.bad holds B byte for byte;
// - every read of a loaded table is safe, and a save of it loads back: saving
//   that again writes the same text (one save is a fixed point).
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/table.h"
#include "engine/store/table_store.h"

namespace tablecheck {

namespace fs = std::filesystem;

inline constexpr int kMaxDepth = 64;
inline constexpr size_t kMaxBytes = 4u << 20;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The oracle, apart from the store's own code: valid JSON (no raw NUL byte,
// nlohmann's non-recursive acceptor), an object at the top, and the deepest array or
// object (the top one counting 1) as nlohmann's parser sees it. The callback
// discards every value, so no deep tree is ever built.
inline bool isTable(const std::string& bytes) {
  // nlohmann's acceptor stops at a NUL byte; JSON text never holds a raw one.
  if (bytes.size() > kMaxBytes || bytes.find('\0') != std::string::npos || !nlohmann::json::accept(bytes))
    return false;
  int deepest = 0;
  bool objectAtTop = false;
  auto cb = [&](int depth, nlohmann::json::parse_event_t ev, nlohmann::json&) {
    if (ev == nlohmann::json::parse_event_t::object_start || ev == nlohmann::json::parse_event_t::array_start) {
      if (depth == 0) objectAtTop = ev == nlohmann::json::parse_event_t::object_start;
      deepest = std::max(deepest, depth + 1);
    }
    return false;
  };
  const nlohmann::json discarded = nlohmann::json::parse(bytes, cb, /*allow_exceptions=*/false);
  (void)discarded;
  return objectAtTop && deepest <= kMaxDepth;
}

// Every read the games make, over every key and one entry past each end.
inline double touchAll(const eng::Table& t) {
  double sum = 0;
  for (const auto& [key, value] : t.json().items()) {
    sum += t.number(key) + (t.boolean(key) ? 1 : 0) + (t.has(key) ? 1 : 0);
    const int n = t.listSize(key);
    for (int i = 0; i <= n + 1; ++i) sum += t.numberAt(key, i) + (t.boolAt(key, i) ? 1 : 0);
  }
  return sum;
}

/// A fresh folder for the checks of one process (in memory where the system
/// has /dev/shm: a save syncs to disk).
inline fs::path scratchDir() {
  const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string tmpl = (base / "lumeno-tablecheck-XXXXXX").string();
  const char* d = mkdtemp(tmpl.data());
  return d ? fs::path(d) : fs::path();
}

/// Checks the promises above for `bytes` in folder `dir` (emptied first).
/// Returns "" when all hold, else the first that failed.
inline std::string check(const std::string& bytes, const fs::path& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const std::string name = "TablaCheck.json";
  const fs::path file = dir / name;
  writeFile(file, bytes);

  eng::TableStore store(dir.string(), nullptr);
  const std::optional<eng::Table> table = store.load(name);
  const bool expected = isTable(bytes);
  if (table.has_value() != expected)
    return expected ? "a valid table was refused" : "damaged bytes were loaded as a table";
  if (!table) {
    if (fs::exists(file)) return "a damaged table was left in place";
    if (!fs::exists(dir / (name + ".bad"))) return "a damaged table was not moved aside";
    if (readFile(dir / (name + ".bad")) != bytes) return "the moved-aside file does not hold the bytes read";
    return "";
  }
  if (readFile(file) != bytes) return "loading changed the file";
  if (table->json() != nlohmann::json::parse(bytes)) return "the table does not hold what the file holds";
  (void)touchAll(*table);

  if (!store.save(*table, name)) return "a loaded table could not be saved";
  const std::string first = readFile(file);
  eng::TableStore again(dir.string(), nullptr);
  const std::optional<eng::Table> back = again.load(name);
  if (!back) return "a saved table does not load back";
  (void)touchAll(*back);
  if (!again.save(*back, name)) return "a reloaded table could not be saved";
  if (readFile(file) != first) return "a second save changed the text";
  return "";
}

/// Valid JSON, mostly, grown from arbitrary bytes: objects and arrays nested
/// to any depth (runs of brackets probe the limit of 64 from both sides), the
/// numbers the games' casts trip over, strings with escapes, and now and then
/// one mistake (cut off, a stray byte) so that damage is generated too.
inline std::string nestedJson(const uint8_t* data, size_t size) {
  size_t pos = 0;
  auto next = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };
  static const char* const kNumbers[] = {"0", "-1", "1", "500", "2147483647", "2147483648", "-2147483649",
                                         "1e308", "-1e308", "1e400", "4.5", "-0.0", "9007199254740993",
                                         "18446744073709551616", "1E-400", "0.1"};
  static const char* const kStrings[] = {"\"\"", "\"record\"", "\"a\\u0000b\"", "\"\\ud83d\\ude00\"",
                                         "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\xc3\xa9\"", "\"[{\"", "\"}]\""};
  std::string out = "{";
  std::string closers = "}";  // what closes each open level, innermost last
  std::vector<bool> needComma = {false};
  auto key = [&]() {
    if (closers.back() == '}') out += "\"k" + std::to_string(next() % 8) + "\":";
  };
  auto sep = [&]() {
    if (needComma.back()) out += ',';
    needComma.back() = true;
    key();
  };
  auto open = [&](bool object) {
    sep();
    out += object ? '{' : '[';
    closers += object ? '}' : ']';
    needComma.push_back(false);
  };
  while (pos < size && out.size() < 64 * 1024) {
    const uint8_t op = next();
    switch (op % 10) {
      case 0: open(true); break;
      case 1: open(false); break;
      case 2:
        if (closers.size() > 1) {
          out += closers.back();
          closers.pop_back();
          needComma.pop_back();
        }
        break;
      case 3: sep(); out += kNumbers[next() % 16]; break;
      case 4: sep(); out += (next() & 1) ? "true" : "false"; break;
      case 5: sep(); out += "null"; break;
      case 6: sep(); out += kStrings[next() % 8]; break;
      case 7: {  // a run of brackets: to depth 56..87 from here
        const int run = 55 + next() % 33;
        for (int i = 0; i < run; ++i) open(next() & 1);
        break;
      }
      case 8: sep(); out += std::to_string(int64_t(next()) * 1000 - 100000); break;
      default:
        if (op == 9) return out.substr(0, out.size() / 2);           // cut off
        if (op == 19) out += char(next());                           // a stray byte
        break;
    }
  }
  while (!closers.empty()) {
    out += closers.back();
    closers.pop_back();
  }
  return out;
}

}  // namespace tablecheck
