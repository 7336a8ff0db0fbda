#include "games/tangram/round_data.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace games::tangram {
namespace {

using nlohmann::json;

bool readList(const json& fig, const char* key, std::array<int, kPieceCount>& out, std::string& why) {
  const auto it = fig.find(key);
  if (it == fig.end() || !it->is_array() || it->size() != kPieceCount) {
    why = std::string("\"") + key + "\" must be a list of 7 numbers";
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

bool readFigure(const json& fig, FigureRecord& out, std::string& why) {
  if (!fig.is_object()) {
    why = "not an object";
    return false;
  }
  for (const auto& [key, value] : fig.items()) {
    if (key != "piezasx" && key != "piezasy" && key != "rotate" && key != "name") {
      why = "unknown key \"" + key + "\"";
      return false;
    }
  }
  if (const auto n = fig.find("name"); n != fig.end()) {
    if (!n->is_string()) {
      why = "\"name\" must be a text";
      return false;
    }
    out.name = n->get<std::string>();
  }
  return readList(fig, "piezasx", out.piezasx, why) && readList(fig, "piezasy", out.piezasy, why) &&
         readList(fig, "rotate", out.rotate, why);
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
  auto fail = [why](std::string text) -> std::optional<std::vector<FigureRecord>> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_array() || doc.size() != kFigureCount) return fail("must be a list of 36 figures");
  std::vector<FigureRecord> out(kFigureCount);
  for (size_t i = 0; i < doc.size(); ++i) {
    std::string fault;
    if (!readFigure(doc[i], out[i], fault)) return fail("figure " + std::to_string(i + 1) + ": " + fault);
  }
  return out;
}

std::optional<std::vector<FigureRecord>> parseFigures(std::string_view jsonText, std::string* why) {
  return figuresFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<std::vector<FigureRecord>> loadFigures(const std::string& path, std::string* why) {
  std::ifstream in(path);
  if (!in) {
    if (why) *why = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseFigures(ss.str(), why);
}

}  // namespace games::tangram
