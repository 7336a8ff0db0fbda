// Slide puzzle timings, places and sizes (content units, milliseconds).
#pragma once
#include <array>

namespace games::slide::tuning {

// --- the menu `menuslide` ---
inline constexpr double kColumnPitch = 276;       ///< thumbnail column spacing
inline constexpr double kColumnShift = 0.3;       ///< column c's centre is (c - 0.3) x 276 from LEFT
inline constexpr double kRowOffset = 50;          ///< rows at ALTO / 4 - 50, ALTO / 2, 3 ALTO / 4 + 50
inline constexpr double kThumbScale = 0.35;
inline constexpr double kThumbBorder = 12;        ///< white rim around the picture
inline constexpr double kThumbBorderAlpha = 0.6;
inline constexpr double kThumbPopScale = 1.1;     ///< the picture springs from this scale to kThumbScale
inline constexpr int kThumbPopMs = 300;
inline constexpr std::array<double, 3> kThumbStarDx = {-115, -75, -35};
inline constexpr double kThumbStarDy = -80;
inline constexpr double kThumbStarScale = 0.7;
inline constexpr double kMenuBackScale = 0.5;
inline constexpr int kSceneFadeMs = 500;

// --- the puzzle `slideanim` ---
inline constexpr double kBoardScale = 1.25;       ///< board units -> content units, about the centre
inline constexpr double kBackdropPad = 4;         ///< the backdrop is the picture plus 4 each way, x 1.25
inline constexpr double kBackdropRadius = 8;
inline constexpr double kBackdropAlpha = 0.5;
inline constexpr double kBackdropFrameAlpha = 0.05;
inline constexpr double kFramePicture = 512;      ///< "bordemosaico.png" is 512 x 512
inline constexpr double kTileFrameAlpha = 0.35;
inline constexpr double kTimeTextSize = 82, kMovesTextSize = 86;
inline constexpr std::array<double, 3> kStarX = {770, 835, 900};
inline constexpr double kStarY = 60;
inline constexpr double kBackScale = 0.5;

inline constexpr int kFirstPuzzleDelayMs = 300;   ///< after the scene has fully come on screen
inline constexpr int kNextPuzzleDelayMs = 800;    ///< after the end of a solved puzzle
inline constexpr int kWholeFadeInMs = 400;
inline constexpr int kShuffleMoveMs = 100;
inline constexpr int kShuffleStaggerMs = 25;      ///< tile i starts 25 x i ms after the touch
inline constexpr int kWholeFadeOutMs = 400;
inline constexpr int kSnapMs = 300;               ///< snaps, swaps and returns (elastic ease-out)
inline constexpr int kVictoryDelayMs = 300;       ///< from the last swap's arrival

// The victory, counted from its start.
inline constexpr int kConfettiCount = 100;
inline constexpr double kConfettiTurn = 120, kConfettiScaleStart = 0.6, kConfettiScaleEnd = 1.5;
inline constexpr double kConfettiAlphaEnd = 0.5;
inline constexpr int kConfettiMs = 4000;
inline constexpr double kWholeReturnScale = 0.95;
inline constexpr int kWholeReturnMs = 1200;
inline constexpr std::array<int, 3> kStarDelayMs = {1000, 1600, 2200};
inline constexpr double kStarStartScale = 0.01;
inline constexpr int kStarGrowMs = 800;
inline constexpr int kResultsDelayMs = 1000;
inline constexpr double kDimAlpha = 0.5;
inline constexpr int kDimInMs = 3000, kDimOutMs = 1000;
inline constexpr int kTextGrowMs = 500, kTimeTextDelayMs = 500, kMovesTextDelayMs = 1000;
inline constexpr double kTextStartScale = 0.1;
inline constexpr int kFireworkDelayMs = 4000;
inline constexpr int kFireworkCount = 100;        ///< of each kind: coloured particles and sparkles
inline constexpr int kFireworkMaxX = 1000, kFireworkMaxY = 600;
inline constexpr double kFireworkTurn = 720, kFireworkScaleStart = 0.4, kFireworkScaleEnd = 1;
inline constexpr int kFireworkMs = 5200;
inline constexpr int kWholeOutDelayMs = 9000, kWholeOutMs = 900;
inline constexpr int kEndAfterWholeMs = 1000;     ///< from the whole picture's removal to the puzzle's end

}  // namespace games::slide::tuning
