// 2048: layout, timings and colours.
//
// The board and the win overlay are laid out in board units and drawn
// kBoardScale times enlarged, shifted by (kBoardShiftX, kBoardShiftY): a board
// point (x, y) shows at (2x + 290, 2y - 245). The score panels are laid out in
// panel units and drawn kPanelScale times enlarged, shifted by (LEFT - 286, 0).
#pragma once
#include <array>
#include <cstdint>

namespace games::g2048::tuning {

struct Rgb {
  int r, g, b;
};

// --- layout: board units ---
inline constexpr double kBoardScale = 2;
inline constexpr double kBoardShiftX = 290, kBoardShiftY = -245;
inline constexpr double kBoardLeft = 7, kBoardTop = 130, kBoardSide = 306, kBoardRadius = 3;
inline constexpr double kCellLeft = 17, kCellTop = 140;  ///< top-left of cell (1, 1)
inline constexpr double kCellSize = 64, kCellPitch = 74, kCellRadius = 3;
inline constexpr double kNumberSize = 30;      ///< a tile's number, unless it is too wide
inline constexpr double kNumberMaxWidth = 58;  ///< widest number on a 64-unit tile
inline constexpr double kBoldOffset = 0.75;  ///< bold text: copies at x - 0.75 and x + 0.75

inline constexpr double kWinWidth = 320, kWinHeight = 568, kWinCentreX = 160;
inline constexpr double kWinTitleY = 200, kWinTitleSize = 40;
inline constexpr double kWinLabelY = 270, kWinLabelSize = 20;
inline constexpr double kWinScoreY = 300, kWinScoreSize = 40;
inline constexpr double kWinHintY = 380, kWinHintSize = 20;
inline constexpr double kWinDim = 0.5;

// --- layout: panel units ---
inline constexpr double kPanelScale = 1.4;
inline constexpr double kPanelShiftX = -286;  ///< plus LEFT
inline constexpr double kPanelRight = 313, kPanelWidth = 100, kPanelHeight = 60, kPanelRadius = 6;
inline constexpr double kScorePanelTop = 14, kRecordPanelTop = 94;
inline constexpr double kPanelTextX = 263;
inline constexpr double kLabelDy = 10, kLabelSize = 14;  ///< label centre below the panel's top
inline constexpr double kValueDy = 36, kValueSize = 25;  ///< value centre below the panel's top

// --- layout: content units ---
inline constexpr double kInfoAlpha = 0.3;
inline constexpr double kInfoInset = 64;  ///< bottom-left corner at (ANCHO - LEFT - 64, 64)
inline constexpr double kBackScale = 0.5;

// --- swipes ---
inline constexpr double kSwipeUnits = 100;  ///< a move needs strictly more than this

// --- timings (ms) ---
inline constexpr int64_t kSlideMs = 200;        ///< exponential in-out
inline constexpr int64_t kSpawnMs = 200;        ///< quadratic in, from 1 % and transparent
inline constexpr double kSpawnStartScale = 0.01;
inline constexpr int64_t kPulseMs = 100;        ///< each half of a doubling's pulse
inline constexpr double kPulseScale = 1.2;
inline constexpr int64_t kMergedGoneMs = 200;   ///< a merged-away tile is deleted after this
inline constexpr int64_t kWinInMs = 300, kWinOutMs = 200;
inline constexpr int64_t kHelpFadeMs = 300;
inline constexpr int64_t kLeaveMs = 500;

// --- colours (0..255) ---
inline constexpr Rgb kBackground{250, 248, 239};
inline constexpr Rgb kBoardColour{187, 173, 160};
inline constexpr Rgb kEmptyCell{204, 192, 179};
inline constexpr Rgb kPanelColour{187, 173, 160};
inline constexpr Rgb kDarkNumber{119, 110, 101};
inline constexpr Rgb kWinTitle{255, 255, 0};
/// Tile colour of levels 1..11 (values 2..2048).
inline constexpr std::array<Rgb, 11> kTileColours{{
    {238, 228, 218}, {237, 224, 200}, {242, 177, 121}, {245, 149, 99}, {246, 124, 95}, {246, 94, 59},
    {237, 207, 114}, {237, 204, 97}, {237, 200, 80}, {237, 197, 63}, {237, 197, 63},
}};
/// Above level 11 each level moves a quarter of the rest of the way from the
/// last table colour toward this deep amber, so every level looks a little warmer.
inline constexpr Rgb kBeyondTarget{214, 96, 28};
inline constexpr double kBeyondStep = 0.25;
/// From level 3 on a doubled tile's number is white.
inline constexpr int kWhiteNumberLevel = 3;

}  // namespace games::g2048::tuning
