#include "common/quiz/quiz_table.h"

#include "engine/core/json_file.h"

namespace common::quiz {

namespace {

std::optional<Table> fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<Table> parseTable(const nlohmann::json& file, std::string* why) {
  if (!file.is_object() || !file.contains("rows") || !file["rows"].is_array())
    return fail(why, "no \"rows\" list");
  Table table;
  for (const auto& row : file["rows"]) {
    if (!row.is_array()) return fail(why, "row " + std::to_string(table.size() + 1) + " is not a list");
    Row r;
    for (const auto& name : row) {
      if (!name.is_string())
        return fail(why, "row " + std::to_string(table.size() + 1) + " holds something other than a name");
      r.push_back(name.get<std::string>());
    }
    table.push_back(std::move(r));
  }
  if (std::string fault = checkTable(table); !fault.empty()) return fail(why, fault);
  return table;
}

std::optional<Table> loadTable(const std::string& path, std::string* why) {
  const eng::JsonRead file = eng::readJsonFile(path);
  if (!file.ok()) return fail(why, file.why);
  return parseTable(file.value, why);
}

}  // namespace common::quiz
