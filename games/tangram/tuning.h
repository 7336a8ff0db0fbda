// Tangram timings, places, sizes and physics settings (content units, milliseconds).
#pragma once
#include <array>

namespace games::tangram::tuning {

// --- scene changes -------------------------------------------------------------------
inline constexpr int kSceneFadeMs = 500;

// --- figure menu -----------------------------------------------------------------------
inline constexpr double kColumnPitch = 276;   ///< thumbnail columns
inline constexpr double kColumnShift = 0.3;   ///< column k's centre at (k - 0.3) x pitch
inline constexpr double kRowOffset = 50;      ///< rows at ALTO/4 - 50, ALTO/2, 3 ALTO/4 + 50
inline constexpr double kThumbScale = 0.24;   ///< the figure drawn on its board
inline constexpr double kThumbShiftX = 142;   ///< (x, y) -> (tx - 142 + 0.24 x, ty - 84 + 0.24 y)
inline constexpr double kThumbShiftY = 84;
inline constexpr double kThumbPieceAlpha = 0.8;
inline constexpr double kThumbOutline = 5;    ///< in figure units (1.2 on screen)
inline constexpr double kThumbOutlineAlpha = 0.8;
inline constexpr double kStarDx = 110, kStarDy = -80;
inline constexpr double kStarScale = 0.7;
inline constexpr double kThumbPopScale = 1.1;
inline constexpr int kThumbPopMs = 300;
inline constexpr double kShineX = -100;
inline constexpr double kShineBelowBottom = 200;
inline constexpr double kShineScale = 5;
inline constexpr double kShineTurnPerFrame = -0.05;  ///< degrees
inline constexpr double kShineResolution = 0.5;     ///< of the screen's: a soft glow
inline constexpr double kMenuBackScale = 0.5;

// --- board -----------------------------------------------------------------------------
inline constexpr double kShadowAlpha = 0.7;
inline constexpr double kOutline = 2, kOutlineAlpha = 0.7;
inline constexpr double kWinOutline = 4;
inline constexpr int kWinOutlineGrowMs = 200;
inline constexpr int kWinOutlineBackDelayMs = 6000, kWinOutlineBackMs = 300;
inline constexpr double kHintOutline = 4, kHintAlpha = 0.8;
inline constexpr int kHintHoldMs = 1000, kHintFadeMs = 2000;
inline constexpr double kButtonScale = 0.4;
inline constexpr double kButtonInset = 46, kButtonY = 48;
inline constexpr int kGlideMs = 150;
/// Easier touch: a picked piece glides to a tapped shadow in this long, and a
/// tap on it turns it by kTapTurn degrees in kTapTurnMs.
inline constexpr int kTapGlideMs = 400;
inline constexpr double kTapTurn = 45;
inline constexpr int kTapTurnMs = 150;

/// Where the pieces wait when a figure begins: x (from LEFT or RIGHT side), y, angle.
struct StartPlace {
  double x;
  int side;  ///< 0: x as it stands; -1: x - LEFT; +1: x + LEFT
  double y, angle;
};
inline constexpr std::array<StartPlace, 7> kStart = {{
    {1008, -1, 430, 90},
    {125, +1, 430, 270},
    {452, 0, 50, 45},
    {569, 0, 81, 135},
    {685, 0, 50, 315},
    {424, 0, 548, 0},
    {718, 0, 568, 180},
}};

// --- physics ---------------------------------------------------------------------------
inline constexpr double kWallGap = 186;       ///< walls this far beyond the visible edges
inline constexpr double kWallThickness = 1;
inline constexpr double kWallBounce = 0.3, kWallFriction = 0.1;
inline constexpr double kPieceDensity = 3, kPieceFriction = 0.3, kPieceBounce = 0;
/// A dragged piece slides as on a table: its speed and spin die away, so the
/// point held by the finger leads and the rest trails behind it.
inline constexpr double kDragLinearDamping = 8;
inline constexpr double kDragAngularDamping = 3;
inline constexpr double kTouchHz = 8, kTouchDamping = 1;
inline constexpr double kDragMaxSpeed = 3000;  ///< units/s
inline constexpr int kSubSteps = 2;

// --- the win ---------------------------------------------------------------------------
inline constexpr int kFireworkCount = 10, kFireworkBaseMs = 3000, kFireworkStepMs = 300;
inline constexpr int kNextFigureMs = 9000;
inline constexpr int kJingleChannel = 3;

}  // namespace games::tangram::tuning
