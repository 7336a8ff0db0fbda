// Candy: layout, timings, sounds and burst settings.
//
// The board is laid out in board units and drawn kBoardScale times enlarged,
// shifted by (kBoardShiftX, kBoardShiftY): a board point (x, y) shows at
// (1.3 x - 170, 1.3 y - 120). Everything else is in content units.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/geometry.h"

namespace games::candy::tuning {

// --- board (board units) ---
inline constexpr double kAncho = 1136, kAlto = 640;
inline constexpr double kBoardScale = 1.3;
inline constexpr double kBoardShiftX = -170, kBoardShiftY = -120;
/// The cell: the smaller of 610/9 and 900/6 (a 640 x 960 area less margins,
/// for 9 columns and 6 rows).
inline constexpr double kCell = std::min(610.0 / 9, 900.0 / 6);
/// Centre of column i (1..9) and row j (1 the bottom .. 6); row 0 is the feet.
constexpr double columnX(int i) { return kAncho / 2 - 4 * kCell + (i - 1) * kCell; }
constexpr double rowY(int j) { return kAlto - 1.5 * kCell - (j - 1) * kCell; }
inline constexpr double kFootY = kAlto - 0.5 * kCell;
inline constexpr double kGemFrame = 64;  ///< frames of the gem sheets, 64 x 64
inline constexpr double kGemScale = kCell / kGemFrame;
inline constexpr double kSelectedScale = 0.8;
inline constexpr double kGemAlpha = 0.9;
inline constexpr double kBodyRadius = kCell / 4;
inline constexpr double kBodyBounce = 2, kBodyFriction = 1;
inline constexpr double kRayLength = 2000;    ///< the match check's rays
inline constexpr double kRefillRayLength = 500;
/// Gem sheets: 20 frames, 5 across; one loop's period per kind (ms).
inline constexpr int kGemFrames = 20;
/// Sweet n starts its loop at frame 1 + (n x kFrameStep) mod 20.
inline constexpr int kFrameStep = 7;
inline constexpr std::array<int, 7> kGemPeriodMs = {1600, 1700, 1800, 1900, 1850, 1750, 1650};

// --- timings (ms) ---
inline constexpr int64_t kFillReadyMs = 6 * 9 * 15 * 2;  ///< 1620: a new board takes taps
inline constexpr int64_t kSwapMs = 200;
inline constexpr int64_t kCheckAfterSwapMs = 300;
inline constexpr int64_t kCollapseAfterClearMs = 150;
inline constexpr int64_t kRefillAfterClearMs = 250;
inline constexpr int64_t kNextCheckMs = 750;
inline constexpr int64_t kReadyAfterChainMs = 250;
inline constexpr double kPointsRise = 75;  ///< the "25" text rises this far (board units)
inline constexpr int64_t kPointsFadeMs = 1000, kPointsGoneMs = 1100;
inline constexpr double kPointsSize = 36;
/// A deep berry: it reads on the pale tray and on every sweet.
inline constexpr eng::Color kPointsColour{0.78f, 0.1f, 0.45f, 1};

// --- praise ---
inline constexpr int64_t kPraiseDelayMs = 500;
inline constexpr int64_t kPraiseFadeInMs = 300, kPraiseGrowMs = 500;
inline constexpr double kPraiseAlpha = 0.95, kPraiseStartScale = 0.01;
inline constexpr int64_t kPraiseOutAtMs = 2000, kPraiseFadeOutMs = 300;

// --- game over and the score screen ---
inline constexpr int64_t kDarkMs = 500;
inline constexpr double kDarkAlpha = 0.6, kScoreScreenAlpha = 0.8;
inline constexpr double kFinalLabelDy = -120, kFinalValueDy = 120;
inline constexpr double kFinalLabelSize = 106, kFinalValueSize = 146;
inline constexpr int64_t kFinalLabelDelayMs = 100, kFinalLabelGrowMs = 1600;
inline constexpr int64_t kFinalValueDelayMs = 600, kFinalValueGrowMs = 2200;
inline constexpr double kFinalStartScale = 0.01;
inline constexpr int64_t kOverlayOutMs = 1000, kNewGameAfterMs = 200;

// --- top labels (content units) ---
inline constexpr double kLabelY = 46;
inline constexpr double kScoreLabelRight = kAncho / 2 - 100, kScoreSize = 62;
inline constexpr double kRecordLabelRight = kAncho / 2 + 280, kRecordSize = 46;
inline constexpr double kValueGap = 10;
inline constexpr double kBackScale = 0.5;
/// Left edge of the board's rim on screen; a back button reaching past it
/// moves to the top-left corner at the smaller scale.
inline constexpr double kBoardLeftEdge = 158;
inline constexpr double kNarrowBackScale = 0.4;
inline constexpr int64_t kLeaveMs = 500;

// --- sound ---
inline constexpr int kEffectsChannel = 1, kMusicChannel = 2;
inline constexpr double kEffectsVolume = 0.5, kMusicVolume = 0.8;
inline constexpr int64_t kMusicFadeInMs = 1000;

// --- bursts ---
inline constexpr int kFireworkPairs = 60;
inline constexpr double kFireworkEndScale = 1;
inline constexpr int kSparkleCount = 30;

}  // namespace games::candy::tuning
