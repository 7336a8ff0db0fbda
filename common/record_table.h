// Reading the games' data tables: a JSON list of a fixed number of records,
// each an object with known keys and lists of whole numbers, read from a file
// or from a document the engine's loader already read. Each fault is said in
// words that name the record (by its number from 1) and the key. Plain code
// (header only), for the games' rules and data files.
#pragma once
#include <array>
#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace common {

/// True if every key of the object `record` is one of `allowed`; otherwise
/// `why` names the first other key.
inline bool onlyKeys(const nlohmann::json& record, std::initializer_list<std::string_view> allowed, std::string& why) {
  for (const auto& [key, value] : record.items()) {
    bool known = false;
    for (std::string_view k : allowed) known = known || key == k;
    if (!known) {
      why = "unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

/// Reads `record[key]`, a list of exactly N whole numbers, into `out`;
/// otherwise false and `why` names the key (and the entry at fault).
inline bool readWholeList(const nlohmann::json& record, const char* key, int* out, size_t n, std::string& why) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_array() || it->size() != n) {
    why = std::string("\"") + key + "\" must be a list of " + std::to_string(n) + " numbers";
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_number_integer()) {
      why = std::string("\"") + key + "\" entry " + std::to_string(i + 1) + " is not a whole number";
      return false;
    }
    out[i] = v.get<int>();
  }
  return true;
}

template <size_t N>
bool readWholeList(const nlohmann::json& record, const char* key, std::array<int, N>& out, std::string& why) {
  return readWholeList(record, key, out.data(), N, why);
}

/// Reads `doc`, a list of exactly `count` records, each by
/// `read(record, why) -> std::optional<T>`. On failure nullopt and `why` (if
/// given): "not valid JSON", `sizeFault`, or "<noun> <n>: <the record's fault>".
template <class T, class Read>
std::optional<std::vector<T>> readRecords(const nlohmann::json& doc, size_t count, const std::string& sizeFault,
                                          const std::string& noun, Read read, std::string* why) {
  auto fail = [why](std::string text) -> std::optional<std::vector<T>> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_array() || doc.size() != count) return fail(sizeFault);
  std::vector<T> out;
  out.reserve(count);
  for (size_t i = 0; i < doc.size(); ++i) {
    std::string fault;
    std::optional<T> record = read(doc[i], fault);
    if (!record) return fail(noun + " " + std::to_string(i + 1) + ": " + fault);
    out.push_back(std::move(*record));
  }
  return out;
}

/// The whole text of the file at `path`; nullopt and `why` (if given)
/// "cannot read <path>" if it cannot be read.
inline std::optional<std::string> readTextFile(const std::string& path, std::string* why = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Reads the file at `path` and parses its text with
/// `parse(text, why) -> std::optional<...>`; a parse fault comes back in `why`
/// as "<path>: <fault>".
template <class Parse>
auto loadTable(const std::string& path, std::string* why, Parse parse) -> decltype(parse(std::string_view{}, why)) {
  const std::optional<std::string> text = readTextFile(path, why);
  if (!text) return std::nullopt;
  std::string fault;
  auto table = parse(std::string_view(*text), &fault);
  if (!table && why) *why = path + ": " + fault;
  return table;
}

}  // namespace common
