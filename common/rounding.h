// Snapping rounding shared by the games that snap a dragged piece to a grid.
#pragma once
#include <cmath>

namespace common {

/// Nearest whole number, an exact half going down: 2.5 -> 2, -0.5 -> -1, 1.51 -> 2.
inline double snapRound(double v) { return std::ceil(v - 0.5); }

}  // namespace common
