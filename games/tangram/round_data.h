// The tangram figure table: loading and checking "tangram/figures.json".
//
// The file (games/tangram/data/figures.json, copied into the asset tree) is a
// JSON array of exactly 36 figure objects, figure 1 first. Each object has
//   "piezasx": [7 whole numbers]  x of the reference point of pieces 1..7 in the
//                                 finished figure, content units
//   "piezasy": [7 whole numbers]  y of the reference points (downwards)
//   "rotate":  [7 whole numbers]  each piece's angle in degrees, clockwise, any
//                                 whole number (brought into 0..360 before use)
//   "name":    text, optional     what the figure shows (for people reading the file)
// Entry i of each list is piece i + 1 (see rules.h for the pieces). No other key
// is allowed.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/tangram/rules.h"

namespace games::tangram {

inline constexpr int kFigureCount = 36;

/// One figure as the table stores it; index i describes piece i + 1.
struct FigureRecord {
  std::array<int, kPieceCount> piezasx{};
  std::array<int, kPieceCount> piezasy{};
  std::array<int, kPieceCount> rotate{};
  std::string name;
};

/// The figure's shadows, ready to play.
Board boardOf(const FigureRecord& figure);

/// Parses and checks the table's JSON text; on failure nullopt and `why` (if
/// given) names the figure and the fault.
std::optional<std::vector<FigureRecord>> parseFigures(std::string_view jsonText, std::string* why = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<std::vector<FigureRecord>> figuresFromJson(const nlohmann::json& doc, std::string* why = nullptr);
/// Reads and checks a table file, as parseFigures.
std::optional<std::vector<FigureRecord>> loadFigures(const std::string& path, std::string* why = nullptr);

}  // namespace games::tangram
