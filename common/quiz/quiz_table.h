// Reading a quiz table from its JSON file.
//
// File form: {"about": "...", "rows": [["subject", "right", "wrong", ...], ...]}
// (see common/quiz/quiz_rules.h for what the entries mean). "about" is free text.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/quiz/quiz_rules.h"

namespace common::quiz {

/// The table in a parsed file, or nothing (with the reason in `why`) when it is
/// not of the form above or fails checkTable().
std::optional<Table> parseTable(const nlohmann::json& file, std::string* why = nullptr);

/// Reads and parses a table file by its path on disk.
std::optional<Table> loadTable(const std::string& path, std::string* why = nullptr);

}  // namespace common::quiz
