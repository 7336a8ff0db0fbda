// Timings, sizes and colours of the game, in one place.
#pragma once
#include <cstdint>

namespace games::starter::tuning {

inline constexpr int kStars = 3;
inline constexpr double kStarPitch = 250;   // content units between stars
inline constexpr int64_t kPopMs = 300;      // the elastic pop of a tapped star
inline constexpr int64_t kLeaveMs = 500;    // the fade back to the menu

}  // namespace games::starter::tuning
