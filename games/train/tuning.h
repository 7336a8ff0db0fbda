// The circus train's timings, sizes, placements and physics values.
#pragma once
#include <cstdint>

namespace games::train::tuning {

// --- physics ---------------------------------------------------------------------
// The world runs at the engine's 30 units to the metre with gravity 9.8 m/s²
// (294 units/s²) straight down. Torques are newton-metres on that scale and
// wheel speeds degrees per second; touch joints pull with up to 1000 times the
// piece's weight. See README.md for why these carry the train up its slopes.
inline constexpr double kGravity = 9.8 * 30;
inline constexpr double kDriveTorque = 100;
/// The ride caps the engine's wheels at 1000 speed units; a unit is 0.6 degrees
/// per second, so the train rolls at up to about 190 units/s.
inline constexpr double kWheelCap = 1000, kDegPerSecPerSpeedUnit = 0.6;
inline constexpr double kWheelCapDegPerSec = kWheelCap * kDegPerSecPerSpeedUnit;
inline constexpr int kSubSteps = 2;
inline constexpr int kVelocityIterations = 10, kPositionIterations = 4;

inline constexpr double kTerrainFriction = 1;
inline constexpr double kWallW = 20, kWallH = 2048, kWallY = 128, kWallAlpha = 0.1;
inline constexpr double kStartWallX = 270, kGoalWallX = 2048, kEndWallX = 3584;
inline constexpr double kExtensionLeftX = -1018, kExtensionRightX = 3066;
inline constexpr double kTentScale = 0.7;
inline constexpr double kTerrainAlpha = 0.9;
inline constexpr double kTraceTolerancePx = 2;

inline constexpr double kEngineDensity = 3, kEngineFriction = 0;
inline constexpr double kCarDensity = 1, kCarFriction = 0;
inline constexpr double kWheelDensity = 1, kWheelFriction = 1, kWheelRadius = 18;
inline constexpr double kBoardDensity = 2, kBoardFriction = 0.3;
inline constexpr double kPieceDensity = 2, kPieceFriction = 0.9;
inline constexpr double kWheelHz = 6, kWheelDamping = 0.01;
inline constexpr double kLinkDamping = 0.1;

// The train: origins and wheel centres from each vehicle's origin.
inline constexpr double kEngineX = 110, kCar1X = -65, kCar2X = -230;
inline constexpr double kTrainAboveTop = 62;
inline constexpr double kEngineRearDx = -58, kEngineFrontDx = 30, kEngineWheelDy = 46;
inline constexpr double kCarBodyDy = 10, kCarWheelDx = 50, kCarWheelDy = 51;
inline constexpr double kLinkDx = 75, kBoardDy = 27, kBoardStep = 16, kRearBoardDx = 70, kPivotDx = 8;

// Pieces drop from (ANCHO / 2 + 100 + 10 i, -100 i).
inline constexpr double kDropDx = 100, kDropStepX = 10, kDropStepY = 100;
inline constexpr int64_t kStopAfterReleaseMs = 150;
/// Angular damping of a piece while a finger holds it.
inline constexpr double kHeldSpinDamping = 4;
/// Easier touch: a tapped piece is set down upright this far (content units)
/// above whatever lies under it, looked for this far above the tap.
inline constexpr double kSetDownGap = 2;
inline constexpr double kSetDownLookAbove = 700;

// --- level grid ------------------------------------------------------------------
inline constexpr double kGlowDy = 200, kGlowScale = 3, kGlowAlpha = 0.1, kGlowTurnPerFrame = -0.05;
inline constexpr double kGlowResolution = 0.5;  ///< of the screen's: a soft glow
inline constexpr double kCardScaleX = 0.6, kCardScaleY = 0.35, kCardAlpha = 0.9, kCardDx = 6, kCardDy = 3;
inline constexpr double kCardBounceScale = 1.1;
inline constexpr int64_t kCardBounceMs = 300;
inline constexpr double kNumberSize = 48;
inline constexpr double kLockScale = 0.8, kLockRotation = 35, kLockAlpha = 0.9, kLockDx = 48, kLockDy = -32;
inline constexpr double kGridBackScale = 0.5;
inline constexpr int64_t kToRideMs = 500, kToMenuMs = 500;

// --- ride ------------------------------------------------------------------------
inline constexpr double kTileStretch = 300;
inline constexpr double kCounterSize = 44, kCounterAlpha = 0.8, kCounterDx = 42, kCounterY = 38;
inline constexpr double kButtonScale = 0.6;
inline constexpr double kBackDx = 46, kButtonDy = 42, kPlayDx = 52, kRetryGap = 82;
inline constexpr double kOpeningOffset = -1500;
inline constexpr int64_t kOpeningDelayMs = 600, kOpeningPanMs = 3000, kLaunchPanMs = 1000, kSpringBackMs = 300;
inline constexpr int64_t kLossAfterTipMs = 500, kRebuildAfterLossMs = 5000;
inline constexpr int64_t kNextLevelMs = 10000, kDimInMs = 1500, kDimOutMs = 1000;
inline constexpr double kDimAlpha = 0.5;
inline constexpr int64_t kWordDelayMs = 5000, kWordGrowMs = 1600;
inline constexpr int64_t kNumberDelayMs = 6000, kNumberGrowMs = 2800;
inline constexpr int64_t kDoneDelayMs = 7000, kDoneGrowMs = 2200;
inline constexpr int64_t kConfettiMs = 1000, kBalloonsMs = 1100;
inline constexpr int64_t kBackFadeMs = 300, kLastLevelFadeMs = 1000;
inline constexpr double kWinSparkleDx = 200, kWinSparkleAboveTop = 120;

// Smoke puffs.
inline constexpr double kPuffDx = 50, kPuffUp = 71, kPuffSway = 6;
inline constexpr int kPuffDirMin = 270, kPuffDirMax = 300, kPuffReachMin = 100, kPuffReachMax = 400;
inline constexpr int kPuffTurnMax = 90, kPuffMsMin = 1000, kPuffMsMax = 2000;
inline constexpr double kPuffScaleStart = 0.5, kPuffScaleEnd = 1, kPuffAlphaStart = 0.8, kPuffAlphaEnd = 0.4;

}  // namespace games::train::tuning
