// Outlines traced from a picture's opaque pixels, simplified, and cut into
// convex parts small enough for physics shapes. Pure geometry on an alpha
// grid, so it runs without a renderer.
//
// Coordinates are image pixels: x right, y down, (0, 0) the top-left corner
// of the top-left pixel; outlines run along pixel edges before simplifying.
// An outline is a closed polygon (the last point joins the first).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Texture;

/// Alpha values 0..255, row by row.
struct AlphaGrid {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  ///< width x height values
  /// Alpha at a pixel, 0 outside the grid.
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[size_t(y) * width + x];
  }
};

using Outline = std::vector<Vec2>;

/// The alpha of every pixel of a picture (no reference kept).
AlphaGrid alphaGridOf(const Texture& picture);

/// The outer outline of each 4-connected opaque island (alpha > threshold),
/// holes included in the island. Diagonal-only contacts are bridged first so
/// each outline is a simple polygon. Islands are listed top to bottom.
std::vector<Outline> traceOutlines(const AlphaGrid& grid, int alphaThreshold = 127);

/// Douglas-Peucker simplification of a closed outline: no point of the
/// original lies farther than `tolerance` from the result. Keeps the outline
/// simple (not self-crossing) by simplifying less where needed.
Outline simplifyOutline(const Outline& outline, double tolerance);

/// Cuts a simple polygon (any winding) into convex parts of at most
/// maxVertices corners each (ear clipping, then merging across diagonals).
/// Parts run counter-clockwise in x-right, y-up terms (positive area).
std::vector<Outline> convexParts(const Outline& polygon, int maxVertices = 8);

/// Signed area (positive for counter-clockwise in x-right, y-up terms).
double signedArea(const Outline& polygon);
/// True if every corner turns the same way (collinear corners allowed).
bool isConvex(const Outline& polygon);
/// True if no two non-adjacent edges touch or cross.
bool isSimple(const Outline& polygon);

/// Options of the whole pipeline.
struct TraceDef {
  int alphaThreshold = 127;
  double tolerancePx = 2;
  double minAreaPx = 8;    ///< islands with a smaller outline area are dropped
  int maxVertices = 8;
};

/// Trace, simplify and cut: the convex parts covering the opaque islands.
std::vector<Outline> traceConvexParts(const AlphaGrid& grid, const TraceDef& def = {});
/// Trace and simplify only: one closed outline per island.
std::vector<Outline> traceSimplified(const AlphaGrid& grid, const TraceDef& def = {});

}  // namespace eng
