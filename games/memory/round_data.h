// The memory game's level file: the grid of each of the 24 levels.
//
// "data/levels.json" in this folder (in the asset tree "memory/levels.json") is
// one JSON object with one key:
//   "levels": [24 objects, level 1 first], each {"rows": R, "columns": C}
// with whole numbers R 1..6 and C 1..8. The grid of level L must have room for
// the figures to remember and as many others, 2 K <= R C <= 68, where
// K = (L + 3) / 2 (rules.h). The other settings of a level (K, its interval
// T) follow from its number.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/memory/rules.h"

namespace games::memory {

/// Asset path of the level file in the generated tree.
inline constexpr const char* kLevelsAsset = "memory/levels.json";

/// Parses and checks the level file's text; on failure nullopt and `why` (if
/// given) names the level and the fault.
std::optional<std::vector<GridSize>> parseLevels(std::string_view jsonText, std::string* why = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<std::vector<GridSize>> levelsFromJson(const nlohmann::json& doc, std::string* why = nullptr);
/// Reads and checks the level file, as parseLevels.
std::optional<std::vector<GridSize>> loadLevels(const std::string& path, std::string* why = nullptr);

}  // namespace games::memory
