// Cutting triangles to a box before they are drawn. Every vertex attribute
// (position, colour, texture coordinate) is interpolated along the cut edges,
// so the part that remains looks exactly as it did inside the whole triangle.
#pragma once
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace eng {

/// The part of triangle `tri` inside `box` as a convex polygon (0 or 3..9
/// vertices, same winding as the triangle) in `out`, which is overwritten.
void clipTriangle(const Vertex tri[3], const Box& box, std::vector<Vertex>& out);

}  // namespace eng
