// The find-it level table, "findit/levels.json": a JSON array with one entry
// per picture (picture 1 first), each an object with two lists of whole
// numbers of equal length N, `objetosx` and `objetosy`: the centre of object i
// (i from 1) in pixels of the picture, measured from its top-left corner.
//
//   [ {"objetosx": [753, 73, ...], "objetosy": [166, 656, ...]}, ... ]
//
// Object i is drawn from "fondoL/objeto (i).png" over "fondoL/fondo.jpg".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace games::findit {

/// One picture's objects.
struct Picture {
  std::vector<int> objetosx, objetosy;
  int count() const { return int(objetosx.size()); }
};

/// The pictures of a level-table text; nothing (and the reason in `error`)
/// when it is not an array of entries with equal, non-empty lists of more
/// than five whole numbers.
std::optional<std::vector<Picture>> parseLevels(const std::string& text, std::string* error = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<std::vector<Picture>> levelsFromJson(const nlohmann::json& doc, std::string* error = nullptr);
/// The same, read from a file.
std::optional<std::vector<Picture>> loadLevels(const std::string& path, std::string* error = nullptr);

}  // namespace games::findit
