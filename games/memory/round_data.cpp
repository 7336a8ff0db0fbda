#include "games/memory/round_data.h"

#include <nlohmann/json.hpp>

#include "common/record_table.h"

namespace games::memory {

namespace {

bool wholeIn(const nlohmann::json& v, int lo, int hi) {
  return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

}  // namespace

std::optional<std::vector<GridSize>> levelsFromJson(const nlohmann::json& doc, std::string* why) {
  auto fail = [why](const std::string& s) -> std::optional<std::vector<GridSize>> {
    if (why) *why = s;
    return std::nullopt;
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  if (!doc.contains("levels") || !doc["levels"].is_array()) return fail("no \"levels\" list");
  const auto& list = doc["levels"];
  if (list.size() != size_t(kLevelCount))
    return fail(std::to_string(list.size()) + " levels, not " + std::to_string(kLevelCount));
  std::vector<GridSize> out;
  for (size_t i = 0; i < list.size(); ++i) {
    const int L = int(i) + 1;
    const std::string at = "level " + std::to_string(L) + ": ";
    const auto& e = list[i];
    if (!e.is_object() || e.size() != 2 || !e.contains("rows") || !e.contains("columns"))
      return fail(at + "wants exactly \"rows\" and \"columns\"");
    if (!wholeIn(e["rows"], 1, kMaxRows)) return fail(at + "rows must be a whole number 1.." + std::to_string(kMaxRows));
    if (!wholeIn(e["columns"], 1, kMaxColumns))
      return fail(at + "columns must be a whole number 1.." + std::to_string(kMaxColumns));
    const GridSize g{.R = e["rows"].get<int>(), .C = e["columns"].get<int>()};
    const int K = levelShape(L, g).K;
    if (g.R * g.C < 2 * K) return fail(at + "a " + std::to_string(g.R) + " x " + std::to_string(g.C) +
                                       " grid has no room for " + std::to_string(K) + " figures and as many others");
    if (g.R * g.C > kFigureCount) return fail(at + "more cells than figures");
    out.push_back(g);
  }
  return out;
}

std::optional<std::vector<GridSize>> parseLevels(std::string_view jsonText, std::string* why) {
  return levelsFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<std::vector<GridSize>> loadLevels(const std::string& path, std::string* why) {
  return common::loadTable(path, why, parseLevels);
}

}  // namespace games::memory
