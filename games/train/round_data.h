// The circus train's level table and piece list, read from JSON.
//
// "levels.json": {"levels": [ one record per level, level 1 first ]}, each
//   {"n": 1, "pieces": [1, 1], "h": 200,
//    "ground": [[0, 0], [700, 0], [720, 60], ... [2048, 0]],
//    "solution": [{"piece": 2, "x": 1290, "y": 420}, ...]}
//   pieces    the piece kinds that drop into the level, in drop order
//   h         the terrain picture's height in units; its top lies at y 640 - h
//   ground    the surface from x 0 to x 2048 as [x, depth below the top]
//             points with x never decreasing (equal x: a vertical wall);
//             it starts and ends at depth 0, where the flat extensions join
//   solution  one drag per piece, in the order a child makes them: piece i
//             (from 1, in drop order) released with its centre at world (x, y)
//
// "pieces.json": {"pieces": [ one record per kind 1..44 ]}, each
//   {"kind": 1, "shape": "rect", "w": 120, "h": 60, ...}      kinds 1..11
//   {"kind": 12, "shape": "poly", "w": .., "h": .., "points": [[x, y], ...]}
//                                         kinds 12..39, points in pixels
//   {"kind": 40, "shape": "ball", "r": 24}                    kinds 40..44
//   (the art reads further keys: colours, decoration)
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace games::train {

/// One drag of the solution.
struct SolutionDrag {
  int piece = 0;       ///< from 1, in drop order
  double x = 0, y = 0; ///< world point of release
};

/// One level record.
struct LevelRecord {
  int n = 0;
  std::vector<int> pieces;                  ///< kinds, in drop order
  int h = 0;                                ///< terrain height, units
  std::vector<std::pair<double, double>> ground;  ///< [x, depth]
  std::vector<SolutionDrag> solution;
};

/// Shape of one piece kind.
struct PieceShape {
  int kind = 0;
  enum class Kind { Rect, Poly, Ball } shape = Kind::Rect;
  double w = 0, h = 0, r = 0;
  std::vector<std::pair<double, double>> points;
};

/// Kinds of pieces: 1..11 rectangles, 12..39 traced shapes, 40..44 balls.
inline constexpr int kPieceKinds = 44;
inline constexpr int kFirstShaped = 12, kFirstBall = 40;
/// The radius of a ball kind (40..44), 0 for other kinds.
double ballRadius(int kind);
/// World width of every terrain picture.
inline constexpr double kTerrainWidth = 2048;

/// Reads and checks the level table; nothing (with the reason) if broken.
std::optional<std::vector<LevelRecord>> parseLevels(const nlohmann::json& j, std::string* why = nullptr);
std::optional<std::vector<LevelRecord>> loadLevels(const std::string& file, std::string* why = nullptr);
/// Reads and checks the piece list (44 kinds).
std::optional<std::vector<PieceShape>> parsePieces(const nlohmann::json& j, std::string* why = nullptr);
std::optional<std::vector<PieceShape>> loadPieces(const std::string& file, std::string* why = nullptr);

}  // namespace games::train
