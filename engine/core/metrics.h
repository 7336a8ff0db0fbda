// Screen metrics: where the visible screen lies in the 1136 x 640 content area.
#pragma once

namespace eng {

inline constexpr double kContentWidth = 1136;
inline constexpr double kContentHeight = 640;

/// The visible area in content units, fixed at start-up.
struct ScreenMetrics {
  double ANCHO = kContentWidth;    ///< content width
  double ALTO = kContentHeight;    ///< content height
  double ANCHOt = kContentWidth;   ///< visible width in content units
  double ALTOt = kContentHeight;   ///< visible height in content units
  double LEFT = 0, RIGHT = kContentWidth, TOP = 0, BOTTOM = kContentHeight;
  double scale = 1;                ///< screen pixels per content unit
  int screenWidth = 1136, screenHeight = 640;
};

/// Zoom-even scaling, centred: one factor, the larger of the two ratios, so
/// the content fills the screen and the overflow is cut equally on both sides.
ScreenMetrics computeMetrics(int screenWidth, int screenHeight);

}  // namespace eng
