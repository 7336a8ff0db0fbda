// Rush level packs: loading and checking the three pack files.
//
// A pack file ("levels/pack1.json" .. "levels/pack3.json" in this folder) is a JSON
// array of exactly 30 level objects, level 1 first. Each object has exactly these
// keys, all whole numbers:
//   "piezasx": [16 numbers]  centre x of pieces 1..16 in content units
//   "piezasy": [16 numbers]  centre y (downwards)
//   "rotate":  [16 numbers]  0 lying horizontally, 90 standing vertically
//   "record":  number >= 1   least number of moves that solves the level
// Entry i of each list describes piece i + 1. A piece whose x or y is negative
// takes no part in the level. Piece 1 is the caterpillar (two cells), 2..12 are two
// cells long, 13..16 three. The grid's top-left corner is (298, 50), cells 90 units:
// a used piece's centre must be the centre of the cells it covers, so a two-cell
// piece has x (lying) or y (standing) on a cell boundary, other coordinates on cell
// centres. Each level uses 6 to 14 pieces; the caterpillar lies in row 3 (y 275)
// at x 388, 478, 568 or 658; no other piece lies horizontally in row 3; used pieces
// never overlap. Level::check (rules.h) applies these rules; a pack is read as
// the checked levels, which the menus and the board use as they are.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/rush/rules.h"

namespace games::rush {

inline constexpr int kPackCount = 3;
inline constexpr int kLevelsPerPack = 30;

/// Parses and checks a pack's JSON text; on failure nullopt and `why` (if given)
/// names the level and the fault.
std::optional<std::vector<Level>> parsePack(std::string_view jsonText, std::string* why = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<std::vector<Level>> packFromJson(const nlohmann::json& doc, std::string* why = nullptr);
/// Reads and checks a pack file, as parsePack.
std::optional<std::vector<Level>> loadPack(const std::string& path, std::string* why = nullptr);
/// The pack file's name inside the levels folder: "pack" + number + ".json".
std::string packFileName(int pack);

}  // namespace games::rush
