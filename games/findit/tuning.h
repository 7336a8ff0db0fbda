// Find-it timings, places and sizes (content units, milliseconds).
#pragma once

namespace games::findit::tuning {

// --- picker ---------------------------------------------------------------------------
inline constexpr int kColumns = 3;
inline constexpr int kRows = 2;
inline constexpr int kPickerZoomMs = 400;      ///< thumbnail -> game, zoom in-out
inline constexpr int kPickerBackFadeMs = 500;  ///< back button -> menu
inline constexpr double kPickerBackScale = 0.5;
inline constexpr double kMoreAppsScale = 0.6;
inline constexpr double kMoreAppsInset = 64;   ///< from the visible right edge and the bottom

// --- the picture ------------------------------------------------------------------------
inline constexpr double kPlayZoom = 1.4;
inline constexpr int kZoomDelayMs = 4000;
inline constexpr int kZoomMs = 1000;
inline constexpr int kBarDelayMs = 5000;
inline constexpr int kBarSlideMs = 500;
inline constexpr double kBarOutX = 160;        ///< the bar waits this far right of its home
inline constexpr double kPictureSaturation = 0.6;
inline constexpr double kObjectSaturation = 0.4;
inline constexpr double kBackdropXScale = 10;
inline constexpr double kBackdropYScale = 1.2;

// --- the target bar ---------------------------------------------------------------------
inline constexpr double kBarAlpha = 0.8;
inline constexpr double kSlotFromRight = 78;
inline constexpr double kSlotRaise = 64;       ///< slot p at p x ALTO / 5 - 64
inline constexpr double kSlotBox = 112;

// --- finds and misses ---------------------------------------------------------------------
inline constexpr int kTargetSpringMs = 600;
inline constexpr int kTargetFadeDelayMs = 500;
inline constexpr int kTargetFadeMs = 1000;
inline constexpr double kFoundPopScale = 1.1;
inline constexpr int kFoundPopMs = 300;
inline constexpr int kMissSounds = 6;          ///< "mp3/fallo1.mp3" .. "mp3/fallo6.mp3"

// --- panning ------------------------------------------------------------------------------
inline constexpr int kSpringBackMs = 200;

// --- picture complete -------------------------------------------------------------------
inline constexpr int kZoomOutMs = 4000;
inline constexpr int kMoveHomeMs = 2000;
inline constexpr double kBarAwayX = 300;
inline constexpr int kBarAwayMs = 500;
inline constexpr int kFireworkEveryMs = 150;
inline constexpr int kFireworkCount = 6;
inline constexpr int kBannerDelayMs = 8000;
inline constexpr double kBannerDim = 0.6;
inline constexpr int kBannerDimMs = 500;
inline constexpr int kWordDelayMs = 100, kWordGrowMs = 1600;
inline constexpr int kNumberDelayMs = 300, kNumberGrowMs = 2800;
inline constexpr int kDoneDelayMs = 600, kDoneGrowMs = 2200;
inline constexpr int kReturnDelayMs = 14000;
inline constexpr int kUndimMs = 1000;
inline constexpr int kReturnFadeMs = 300;

// --- the back button --------------------------------------------------------------------
inline constexpr double kBackScale = 0.4;
inline constexpr int kBackFadeMs = 300;

}  // namespace games::findit::tuning
