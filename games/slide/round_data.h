// The puzzle table: which animation each of the twelve puzzles plays, how
// fast, and the grid it breaks into.
//
// Format of "data/puzzles.json" (one object):
//   "classes": {"1": {"rows": R, "cols": C}, ...}   the grids, by class
//   "puzzles": [{"n": 1, "frames": F, "speed": S, "class": K, "subject": "..."}, ...]
// The puzzles are listed in order, n = 1 .. 12. Puzzle n's pictures are
// "puzles/puzle<n>/1.jpg" .. "<F>.jpg", each 640 x 480. `speed` is the clip's
// speed setting (see clipFps); `subject` says what the picture shows (the art
// recipes draw it; the game does not read it).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/slide/rules.h"

namespace games::slide {

/// One puzzle of the table.
struct PuzzleInfo {
  int n = 0;          ///< 1..12
  int frames = 1;     ///< pictures in the loop
  double speed = 0;   ///< the clip's speed setting
  int puzzleClass = 1;
  Grid grid;          ///< from the class
};

inline constexpr int kPuzzleCount = 12;

/// Reads the table from the file's text; nothing (and `why` set) if it is
/// not the shape above.
std::optional<std::vector<PuzzleInfo>> parsePuzzles(const std::string& text, std::string* why = nullptr);
/// The same, from a document already read (the app reads its files through
/// the engine's JSON loader, within its limits).
std::optional<std::vector<PuzzleInfo>> puzzlesFromJson(const nlohmann::json& doc, std::string* why = nullptr);

/// Pictures a second of a clip at a speed setting: speed x 20 (0.2 -> 4, 0.6 -> 12).
double clipFps(double speed);
/// Asset path of picture i (1..F) of puzzle n.
std::string picturePath(int n, int i);

}  // namespace games::slide
