// What they eat: places and sizes of the target circle and the animal (content
// units, milliseconds). The quiz's shared timings are in common/quiz/quiz_tuning.h.
#pragma once

namespace games::eat {

// The target circle: centre (ANCHO / 2, kCircleYFraction x ALTO).
inline constexpr double kCircleYFraction = 1.35 / 6;
inline constexpr double kCircleRadius = 100;
inline constexpr double kCircleFillAlpha = 0.4;
inline constexpr double kCircleStrokeWidth = 6;
inline constexpr double kCircleStrokeAlpha = 0.6;

// The animal in the circle, and its jump when it gets its food.
inline constexpr double kAnimalScale = 1.3;
inline constexpr double kJumpScale = 1.9;
inline constexpr int kJumpBackMs = 1000;

// The right food comes to rest this far right of the circle's centre.
inline constexpr double kRestDx = 128;

// The foods stand at this fraction of ALTO.
inline constexpr double kItemYFraction = 4.4 / 6;

}  // namespace games::eat
