#include "games/rush/round_data.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace games::rush {
namespace {

using nlohmann::json;

bool readList(const json& level, const char* key, std::array<int, kPieceCount>& out,
              std::string& why) {
  const auto it = level.find(key);
  if (it == level.end() || !it->is_array() || it->size() != kPieceCount) {
    why = std::string("\"") + key + "\" must be a list of 16 numbers";
    return false;
  }
  for (size_t i = 0; i < kPieceCount; ++i) {
    const json& v = (*it)[i];
    if (!v.is_number_integer()) {
      why = std::string("\"") + key + "\" entry " + std::to_string(i + 1) + " is not a whole number";
      return false;
    }
    out[i] = v.get<int>();
  }
  return true;
}

std::optional<Level> readLevel(const json& level, std::string& why) {
  LevelRecord out;
  if (!level.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  for (const auto& [key, value] : level.items()) {
    if (key != "piezasx" && key != "piezasy" && key != "rotate" && key != "record") {
      why = "unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  if (!readList(level, "piezasx", out.piezasx, why) ||
      !readList(level, "piezasy", out.piezasy, why) ||
      !readList(level, "rotate", out.rotate, why)) {
    return std::nullopt;
  }
  const auto rec = level.find("record");
  if (rec == level.end() || !rec->is_number_integer() || rec->get<long long>() < 1) {
    why = "\"record\" must be a whole number of at least 1";
    return std::nullopt;
  }
  out.record = rec->get<int>();
  return Level::check(out, &why);
}

}  // namespace

std::optional<std::vector<Level>> packFromJson(const nlohmann::json& doc, std::string* why) {
  auto fail = [why](std::string text) -> std::optional<std::vector<Level>> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_array() || doc.size() != kLevelsPerPack) {
    return fail("a pack must be a list of 30 levels");
  }
  std::vector<Level> levels;
  levels.reserve(kLevelsPerPack);
  for (size_t i = 0; i < doc.size(); ++i) {
    std::string fault;
    auto level = readLevel(doc[i], fault);
    if (!level) return fail("level " + std::to_string(i + 1) + ": " + fault);
    levels.push_back(*level);
  }
  return levels;
}

std::optional<std::vector<Level>> parsePack(std::string_view jsonText, std::string* why) {
  return packFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<std::vector<Level>> loadPack(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string fault;
  auto levels = parsePack(text.str(), &fault);
  if (!levels && why) *why = path + ": " + fault;
  return levels;
}

std::string packFileName(int pack) { return "pack" + std::to_string(pack) + ".json"; }

}  // namespace games::rush
