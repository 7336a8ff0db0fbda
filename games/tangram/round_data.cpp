#include "games/tangram/round_data.h"

#include <nlohmann/json.hpp>

#include "common/record_table.h"

namespace games::tangram {
namespace {

std::optional<FigureRecord> readFigure(const nlohmann::json& fig, std::string& why) {
  FigureRecord out;
  if (!fig.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  if (!common::onlyKeys(fig, {"piezasx", "piezasy", "rotate", "name"}, why)) return std::nullopt;
  if (const auto n = fig.find("name"); n != fig.end()) {
    if (!n->is_string()) {
      why = "\"name\" must be a text";
      return std::nullopt;
    }
    out.name = n->get<std::string>();
  }
  if (!common::readWholeList(fig, "piezasx", out.piezasx, why) ||
      !common::readWholeList(fig, "piezasy", out.piezasy, why) ||
      !common::readWholeList(fig, "rotate", out.rotate, why)) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

Board boardOf(const FigureRecord& figure) {
  std::array<Vec, kPieceCount> at{};
  std::array<double, kPieceCount> angle{};
  for (size_t i = 0; i < kPieceCount; ++i) {
    at[i] = {double(figure.piezasx[i]), double(figure.piezasy[i])};
    angle[i] = figure.rotate[i];
  }
  return Board(at, angle);
}

std::optional<std::vector<FigureRecord>> figuresFromJson(const nlohmann::json& doc, std::string* why) {
  return common::readRecords<FigureRecord>(doc, kFigureCount, "must be a list of 36 figures", "figure", readFigure,
                                           why);
}

std::optional<std::vector<FigureRecord>> parseFigures(std::string_view jsonText, std::string* why) {
  return figuresFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<std::vector<FigureRecord>> loadFigures(const std::string& path, std::string* why) {
  return common::loadTable(path, why, parseFigures);
}

}  // namespace games::tangram
