// The games of the menu as their folders say: each games/<id>/ with a
// game.json, unless it says "menu": false (the template). Tests read them to
// check the build's list against the folders, and to know the menu's games.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_games {

struct Folder {
  int number = 0;          ///< game.json's "number" (0 when missing)
  std::string id;          ///< the folder's name
  std::string firstScene;  ///< game.json's "firstScene"
};

/// The facts of a folder's game.json, or null when it has none (or it is not an object).
inline nlohmann::json factsOf(const std::filesystem::path& folder) {
  std::ifstream in(folder / "game.json");
  if (!in) return nullptr;
  auto j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j : nullptr;
}

/// A folder of games/ that holds a game.json saying "menu": false.
inline bool isTemplate(const std::filesystem::path& folder) {
  const auto j = factsOf(folder);
  return j.is_object() && j.value("menu", true) == false;
}

/// The menu's game folders under `sourceRoot`/games, by number.
inline std::vector<Folder> menuFolders(const std::string& sourceRoot) {
  std::vector<Folder> out;
  for (const auto& d : std::filesystem::directory_iterator(std::filesystem::path(sourceRoot) / "games")) {
    const auto j = factsOf(d.path());
    if (!d.is_directory() || !j.is_object() || j.value("menu", true) == false) continue;
    const auto number = j.find("number");
    out.push_back({number != j.end() && number->is_number_integer() ? number->get<int>() : 0,
                   d.path().filename().string(), j.value("firstScene", "")});
  }
  std::sort(out.begin(), out.end(), [](const Folder& a, const Folder& b) { return a.number < b.number; });
  return out;
}

}  // namespace test_games
