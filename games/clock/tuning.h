// Clock game timings, places and sizes (content units, milliseconds).
#pragma once
#include <array>

namespace games::clock {

// Sound channels: spoken chains, and the hands' gear and the victory chime.
inline constexpr int kSpeechChannel = 10;
inline constexpr int kGearChannel = 11;

// The clock centre is this far left of the content centre.
inline constexpr double kClockOffsetX = -128;
inline constexpr int kFaceCount = 11;          ///< "relojes/1.png" .. "relojes/11.png"
inline constexpr double kFaceScale = 1.1;
inline constexpr double kFrameAlpha = 0.9;
inline constexpr double kCapScale = 0.9;
inline constexpr double kBackScale = 0.5;
// Pivots of the hands along their length, from the end behind the centre.
inline constexpr double kMinutePivot = 19.0 / 240.0;
inline constexpr double kHourPivot = 19.0 / 170.0;

// The day-and-night disc and the window onto it, from the right edge.
inline constexpr double kWindowFromRight = 160;
inline constexpr double kWindowY = 130;
inline constexpr double kDiscY = 310;
inline constexpr double kDiscScale = 0.8;

// The language flags, from the top-left corner of the screen.
inline constexpr double kFlagInset = 48;

// The digital readout, below the clock centre.
inline constexpr double kReadoutDy = 130;
inline constexpr double kReadoutFrameXScale = 1.1;
inline constexpr double kReadoutTextSize = 52;
inline constexpr int kReadoutFadeMs = 300;

// The owl panel.
inline constexpr double kTargetTextSize = 160;
inline constexpr double kTargetTextDy = 110;
inline constexpr std::array<double, 2> kEyeX = {687, 725};
inline constexpr double kEyeY = 118;
inline constexpr double kBeakX = 704, kBeakY = 139;
inline constexpr int kEyeW = 22, kEyeH = 26, kBeakW = 34, kBeakH = 40;
inline constexpr int kBlinkCycleMs = 2000, kBeakCycleMs = 2000;
inline constexpr double kCornerFromRight = 420, kCornerFromBottom = 320, kCornerScale = 0.5;

// A question: the first prompt after arriving, then the panel leaves for its corner.
inline constexpr int kFirstPromptDelayMs = 2000;
inline constexpr int kBackdropOutDelayMs = 6000, kBackdropFadeMs = 300;
inline constexpr int kCornerDelayMs = 6500, kCornerMoveMs = 500;

// The victory.
inline constexpr int kFireworkCount = 10, kFireworkEveryMs = 150;
inline constexpr int kHomeDelayMs = 4000, kHomeMoveMs = 1000;
inline constexpr int kBackdropInDelayMs = 5000;
inline constexpr int kNextPromptDelayMs = 8000;

// Repeating the question by touching the panel.
inline constexpr int kRepeatHomeMs = 1300;

inline constexpr int kSceneFadeMs = 500;

}  // namespace games::clock
