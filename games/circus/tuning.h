// Circus game timings, sizes, channels and sounds (content units, milliseconds).
// The places of tents, doors, figures and medals, and the pace of a level, are
// the rules' (rules.h).
#pragma once
#include <array>

namespace games::circus {

// Music channels, one for each piece so that each fades by itself.
inline constexpr int kTitleChannel = 1;    ///< "mp3/intro1.mp3"
inline constexpr int kShowingChannel = 2;  ///< "mp3/intro2.mp3"
inline constexpr int kPlayChannel = 3;     ///< "mp3/mfondo1..5.mp3"
inline constexpr double kPlayVolume = 0.8;
inline constexpr int kPlayPieces = 5;
inline constexpr int kTitleFadeInMs = 500;
inline constexpr int kTitleFadeOutMs = 1000;
inline constexpr int kShowingFadeInMs = 1000;
inline constexpr int kShowingFadeOutMs = 500;  ///< as the play music comes in
inline constexpr int kPlayFadeInMs = 500;
inline constexpr int kPlayFadeOutMs = 500;
inline constexpr int kWrongSounds = 6;  ///< "mp3/fallo1..6.mp3"

// Drawing order of the tents, back to front (the higher on screen, the further away).
inline constexpr std::array<int, 5> kTentDepthOrder = {3, 4, 2, 5, 1};

// The "ready" button and the title picture.
inline constexpr double kShrunk = 0.01;
inline constexpr int kReadyGrowDelayMs = 1500, kReadyGrowMs = 1000;
inline constexpr int kReadyRegrowDelayMs = 2500;
inline constexpr int kReadyShrinkMs = 500;
inline constexpr int kBoardFadeOutMs = 1500, kTitleFadeMs = 1000;
inline constexpr int kFirstRevealDelayMs = 1000;  ///< after the title has faded

// A reveal.
inline constexpr double kTentFigureRestScale = 0.3, kTentFigureGrownScale = 1, kTentFigureShrunkScale = 0.6;
inline constexpr double kDoorGrownScale = 1.5, kDoorShrunkScale = 0.9;

// A question.
inline constexpr double kAskedScale = 0.7, kAskedHeldScale = 1;
inline constexpr int kAskedGrowDelayMs = 1000, kAskedGrowMs = 800;
inline constexpr int kSpringBackMs = 500;
inline constexpr double kStarBurstAbove = 128;

// The win and the medal board.
inline constexpr int kFireworkCount = 10, kFireworkEveryMs = 150;
inline constexpr int kBoardDelayMs = 2500;
inline constexpr int kBoardFadeInMs = 1500;
inline constexpr double kMedalPopFrom = 0.1;
inline constexpr int kMedalPopDelayMs = 2000, kMedalPopMs = 800;
inline constexpr int kHomeAfterLastMs = 6000;

// The star burst of a right drop and a new medal: 15 sparkles.
inline constexpr int kStarCount = 15;
inline constexpr double kStarReach = 150, kStarTurn = 360, kStarScaleFrom = 0.4, kStarScaleTo = 1;
inline constexpr int kStarMs = 1200;

inline constexpr double kBackScale = 0.5;
inline constexpr int kSceneFadeMs = 500;

}  // namespace games::circus
