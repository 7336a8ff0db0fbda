#include "games/rush/round_data.h"

#include <nlohmann/json.hpp>

#include "common/record_table.h"

namespace games::rush {
namespace {

std::optional<Level> readLevel(const nlohmann::json& level, std::string& why) {
  LevelRecord out;
  if (!level.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  if (!common::onlyKeys(level, {"piezasx", "piezasy", "rotate", "record"}, why) ||
      !common::readWholeList(level, "piezasx", out.piezasx, why) ||
      !common::readWholeList(level, "piezasy", out.piezasy, why) ||
      !common::readWholeList(level, "rotate", out.rotate, why)) {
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
  return common::readRecords<Level>(doc, kLevelsPerPack, "a pack must be a list of 30 levels", "level", readLevel, why);
}

std::optional<std::vector<Level>> parsePack(std::string_view jsonText, std::string* why) {
  return packFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<std::vector<Level>> loadPack(const std::string& path, std::string* why) {
  return common::loadTable(path, why, parsePack);
}

std::string packFileName(int pack) { return "pack" + std::to_string(pack) + ".json"; }

}  // namespace games::rush
