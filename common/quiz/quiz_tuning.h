// Timings, places and sizes of the drag quiz (content units, milliseconds).
#pragma once

namespace common::quiz {

// Sound channels: the music, and two more set to full volume with it.
inline constexpr int kMusicChannel = 10;
inline constexpr int kFullVolumeChannels[] = {10, 11, 12};
inline constexpr int kMusicFadeInMs = 500;

// Choice items: x = ANCHO/2 + kItemDx + (i - 2.5) x ANCHOt / kItemSpread.
inline constexpr double kItemDx = 15;
inline constexpr double kItemSpread = 4.5;
/// Pictures ("animales/NAME.png") are shown this many units square at scale 1
/// (their files are drawn larger, to stay sharp when enlarged).
inline constexpr double kPictureSize = 150;
inline constexpr double kItemScale = 1.1;
inline constexpr double kPickedScale = 1.5;

// Growing in: from 1 % to full size, elastic.
inline constexpr double kGrowFrom = 0.01;
inline constexpr int kGrowMs = 800;
inline constexpr int kSubjectDelayMs = 100;
inline constexpr int kItemEveryMs = 1000;

// Drops.
inline constexpr int kSpringBackMs = 500;
inline constexpr double kCancelDy = 96;   ///< a cancelled touch leaves its item at (ANCHO/2, ALTO/2 + this)
inline constexpr int kFailSounds = 6;     ///< "mp3/fallo1.mp3" .. "mp3/fallo6.mp3"

// The right drop.
inline constexpr double kSparkleDy = -128;
inline constexpr int kOthersFadeMs = 300;
inline constexpr int kSlideDelayMs = 200;
inline constexpr int kSlideMs = 400;

// A solved question.
inline constexpr int kFireworkCount = 10;
inline constexpr int kFireworkEveryMs = 150;
inline constexpr int kPauseMs = 6000;     ///< to the next question, or to the menu after the last

inline constexpr double kBackScale = 0.5;
inline constexpr int kLeaveFadeMs = 500;

}  // namespace common::quiz
