// Rush timings, places, sizes and physics settings (content units, milliseconds).
#pragma once
#include <array>

namespace games::rush::tuning {

// --- scene changes -------------------------------------------------------------------
inline constexpr int kSceneFadeMs = 500;

// --- sound channels (1..12 are reserved for games) ------------------------------------
inline constexpr int kAmbienceChannel = 1;  ///< "mp3/forest.mp3"
inline constexpr int kMusicChannel = 2;     ///< "mp3/mfondo10.mp3"
inline constexpr int kJingleChannel = 3;    ///< the escape's star jingle and rating voice
inline constexpr double kAmbienceVolume = 0.5;
inline constexpr double kMusicVolume = 0.95;
inline constexpr double kLoweredVolume = 0.15;  ///< both, during a win

// --- pack select ------------------------------------------------------------------------
inline constexpr double kPackDropFromY = -300;
inline constexpr int kPackDropMs = 400;
/// Delay of pack p's drop: kPackDropBaseMs - kPackDropStepMs x p.
inline constexpr int kPackDropBaseMs = 1300;
inline constexpr int kPackDropStepMs = 300;
inline constexpr double kPackBackScale = 0.5;

// --- level menus ------------------------------------------------------------------------
inline constexpr double kColumnPitch = 276;   ///< thumbnail columns
inline constexpr double kColumnShift = 0.3;   ///< column k's centre at (k - 0.3) x pitch
inline constexpr double kRowOffset = 50;      ///< rows at ALTO/4 - 50, ALTO/2, 3 ALTO/4 + 50
inline constexpr double kThumbAlpha = 0.95;
inline constexpr double kMiniScale = 0.26;    ///< miniature pieces against the board
inline constexpr double kMiniShiftX = 148;    ///< x' = bx - 148 + 0.26 x
inline constexpr double kMiniShiftY = 84;     ///< y' = by - 84 + 0.26 y
inline constexpr std::array<double, 3> kThumbStarDx = {-115, -85, -55};
inline constexpr double kThumbStarDy = -80;
inline constexpr double kThumbStarScale = 0.5;
inline constexpr double kThumbPopScale = 1.1;
inline constexpr int kThumbPopMs = 300;
inline constexpr double kShineX = 100;
inline constexpr double kShineBelowBottom = 200;
inline constexpr double kShineScale = 5;
inline constexpr double kShineTurnPerFrame = -0.05;  ///< degrees
inline constexpr double kShineResolution = 0.5;     ///< of the screen's: a soft glow
inline constexpr double kMenuBackDx = 46, kMenuBackDy = 47;

// --- board geometry (from the content size: W = ALTO - 100, G = W / 12) -----------------
inline constexpr double kBoardMargin = 100;  ///< ALTO - W
inline constexpr double kWallBounce = 0.3;
inline constexpr double kWallFriction = 0.1;
/// The right wall's gap: from y0 + 3.8 G to y0 + 6.2 G.
inline constexpr double kGapTopInG = 3.8, kGapBottomInG = 6.2;

// --- pieces ----------------------------------------------------------------------------
/// Pictures (and bodies) of the blocks, lying: a little smaller than their cells.
inline constexpr double kShortW = 174, kLongW = 264, kBlockH = 84;
/// The caterpillar's frames (and body).
inline constexpr int kCaterpillarW = 178, kCaterpillarH = 89;
inline constexpr int kCaterpillarFrames = 4, kCaterpillarCycleMs = 600;
inline constexpr double kPieceDensity = 3, kPieceFriction = 0.3, kPieceBounce = 0;
inline constexpr double kPieceAlpha = 0.95;
inline constexpr int kPieceFadeMs = 500;
inline constexpr int kPieceFadeStepMs = 100;  ///< piece i fades in after 100 x i ms
inline constexpr int kCaterpillarFadeMs = 300, kCaterpillarFadeDelayMs = 1800;
inline constexpr int kGlideMs = 150;
/// Easier touch: a tapped block slides this long per cell it travels.
inline constexpr int kTapSlideMsPerCell = 90;

// --- the drag: a stiff, critically damped pull along the piece's own axis -------------
inline constexpr double kTouchHz = 20;
inline constexpr double kTouchDamping = 1;
inline constexpr double kTouchMaxForce = 0;     ///< 0: the engine's default, 1000 x mass x g
inline constexpr double kDragMaxSpeed = 4800;   ///< units/s: 40 a sub-step, under half a block's width
inline constexpr int kSubSteps = 2;             ///< solver sub-steps a frame
inline constexpr int kVelocityIterations = 8, kPositionIterations = 3;

// --- labels and values -----------------------------------------------------------------
inline constexpr std::array<double, 3> kLabelY = {50, 230, 410};
inline constexpr std::array<double, 3> kValueY = {100, 280, 460};
inline constexpr double kLabelSize = 56, kValueSize = 80;
inline constexpr double kLabelColumnInset = 50;  ///< x = LEFT + (x0 - LEFT - 50) / 2
inline constexpr double kLabelMargin = 6;  ///< least room either side of a label shrunk to fit

// --- board decorations -----------------------------------------------------------------
inline constexpr double kFlowerFromRight = 90;   ///< x = ANCHO - 0.8 LEFT - 90
inline constexpr double kFlowerLeftFactor = 0.8;
inline constexpr double kHedgeDy = 6;
inline constexpr double kBoardStarScale = 0.7;
inline constexpr double kBoardStarSpacing = 50;
inline constexpr double kBoardStarY = 50;
inline constexpr double kPerchX = 1050, kPerchY = 250;
inline constexpr int kPerchFrameW = 70, kPerchFrameH = 80, kPerchFrames = 6, kPerchCycleMs = 2800;
inline constexpr double kBigX = 900, kBigY = 280, kBigRotation = 60;
inline constexpr int kBigFrameW = 223, kBigFrameH = 165, kBigFrames = 8, kBigCycleMs = 380;
inline constexpr double kBigStartScale = 0.1;
inline constexpr double kBigFlightToAncho = 1.4;  ///< flies to x = 1.4 ANCHO
inline constexpr double kBackScale = 0.4, kBackDx = 36, kBackDy = 42;
inline constexpr double kRestartScale = 0.65, kRestartDx = 46, kRestartDy = 42;

// --- ladybug ---------------------------------------------------------------------------
inline constexpr int kLadybugFrame = 100, kLadybugFrames = 4, kLadybugCycleMs = 600;
inline constexpr double kLadybugStartX = 100, kLadybugStartAboveBottom = 100;
inline constexpr double kLadybugClimbPerFrame = 0.2;
inline constexpr double kLadybugX = 120, kLadybugSway = 20, kLadybugSwayPeriod = 19000;
inline constexpr double kLadybugRestartBelow = -1000;

// --- level set-up ----------------------------------------------------------------------
inline constexpr int kDecorFadeMs = 300;
inline constexpr int kPerchBackMs = 3000;
inline constexpr std::array<int, 4> kPairBackMs = {4000, 5000, 6000, 7000};

// --- the win ---------------------------------------------------------------------------
inline constexpr int kWinFadeMs = 300;
inline constexpr int kBigGrowMs = 300;
inline constexpr int kBigFlightDelayMs = 500, kBigFlightMs = 7000;
inline constexpr int kFireworkCount = 10, kFireworkBaseMs = 1800, kFireworkStepMs = 300;
inline constexpr std::array<int, 3> kStarPopMs = {1000, 1600, 2200};
inline constexpr int kStarGrowMs = 800;
inline constexpr double kStarStartScale = 0.01;
inline constexpr int kNextLevelMs = 9000;

}  // namespace games::rush::tuning
