// Who lives where: places and sizes of the habitat pictures and the tray (content
// units, milliseconds). The quiz's shared timings are in common/quiz/quiz_tuning.h.
#pragma once

namespace games::habitat {

// The habitat picture and its second version: centre (ANCHO / 2, kHabitatY).
inline constexpr double kHabitatY = 192;
inline constexpr double kHabitatScale = 1.3;
inline constexpr double kFrameWidth = 4;      ///< on screen, around each picture
inline constexpr int kSecondVersionFadeMs = 1000;

// The tray under the animals: centre (ANCHO / 2, ALTO - kTrayFromBottom).
inline constexpr double kTrayFromBottom = 120;
inline constexpr double kTrayWidthFraction = 0.9;  ///< of ANCHOt
inline constexpr double kTrayHeight = 160;
inline constexpr double kTrayRadius = 32;
inline constexpr double kTrayGrey = 0.9;
inline constexpr double kTrayStrokeWidth = 6;
inline constexpr double kTrayAlpha = 0.5;

// The animals stand at this fraction of ALTO.
inline constexpr double kItemYFraction = 4.9 / 6;

}  // namespace games::habitat
