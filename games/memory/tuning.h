// Memory game timings, places, sizes and colours (content units, milliseconds).
#pragma once
#include <array>

namespace games::memory {

// --- the level grid (`nivelesmem`) ---
inline constexpr double kTilePitch = 166.4;      ///< column to column
inline constexpr double kTileColumnShift = 0.3;  ///< column c sits at (c - 0.3) x pitch
inline constexpr int kTileRows = 4;
inline constexpr double kTileAlpha = 0.95;
inline constexpr double kTileNumberSize = 48;
inline constexpr double kTileNumberDy = 4;
inline constexpr double kTileStarScale = 0.4;
inline constexpr double kTileStarDx = 36, kTileStarDy = -46;
inline constexpr double kTilePopScale = 1.1;
inline constexpr int kTilePopMs = 300;
inline constexpr double kGridGlowX = 100, kGridGlowBelow = 200, kGridGlowScale = 5;
inline constexpr double kGridGlowTurnPerFrame = -0.05;
inline constexpr double kGridBackScale = 0.5;

// --- the game (`memorycheck`) ---
inline constexpr double kPlayGlowScale = 2, kPlayGlowAlpha = 0.1, kPlayGlowTurnPerFrame = 0.1;
/// Both glows are drawn at this fraction of the screen's resolution (soft pictures).
inline constexpr double kGlowResolution = 0.5;
inline constexpr double kPlayBackScale = 0.6;
/// Figures, tick and cross are shown at this size at scale 1 (their pictures are twice as fine).
inline constexpr double kFigureSize = 100;
inline constexpr double kMarkSize = 100;

inline constexpr int kFirstLevelDelayMs = 400;   ///< after the scene is on screen
inline constexpr int kNextLevelDelayMs = 200;    ///< after a level has ended

// The ring.
inline constexpr double kRingShadowOffset = 3, kRingShadowScale = 1.01, kRingShadowAlpha = 0.4;
inline constexpr double kGrowFromScale = 0.01;
inline constexpr int kRingFadeMs = 1000;

// The deal.
inline constexpr double kCellShadowOffset = 4, kCellShadowScale = 1.02, kCellShadowAlpha = 0.15;
inline constexpr int kDealStepMs = 100, kDealGrowMs = 300;

// A tap.
inline constexpr double kSpringFromScale = 1.1;
inline constexpr int kSpringMs = 300;
inline constexpr double kMarkAlpha = 0.85, kTickScale = 0.7, kCrossScale = 0.5, kMarkFromScale = 0.1;
inline constexpr int kCrossHoldMs = 600, kCrossFadeMs = 200;
inline constexpr int kMissSoundCount = 6;  ///< "mp3/fallo1.mp3" .. "mp3/fallo6.mp3"

// Level complete.
inline constexpr double kDimAlpha = 0.6;
inline constexpr int kDimInMs = 500, kDimOutMs = 1000;
struct Grow {
  int delayMs, timeMs;
};
inline constexpr Grow kWordGrow{100, 1600}, kNumberGrow{300, 2800}, kDoneGrow{600, 2200};
inline constexpr double kResultStarScale = 0.8, kResultStarY = 59;
inline constexpr std::array<double, 3> kResultStarFromRight = {230, 145, 60};
inline constexpr std::array<int, 3> kResultStarDelayMs = {1000, 1600, 2200};
inline constexpr int kResultStarGrowMs = 800;
inline constexpr int kFireworkCount = 6, kFireworkEveryMs = 150;
inline constexpr int kLevelEndMs = 7000;

inline constexpr int kSceneFadeMs = 500;

}  // namespace games::memory
