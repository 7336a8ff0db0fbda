#include "engine/core/metrics.h"

#include <algorithm>

namespace eng {

ScreenMetrics computeMetrics(int screenWidth, int screenHeight) {
  ScreenMetrics m;
  m.screenWidth = std::max(1, screenWidth);
  m.screenHeight = std::max(1, screenHeight);
  m.scale = std::max(m.screenWidth / kContentWidth, m.screenHeight / kContentHeight);
  m.ANCHOt = m.screenWidth / m.scale;
  m.ALTOt = m.screenHeight / m.scale;
  m.LEFT = (m.ANCHO - m.ANCHOt) / 2;
  m.RIGHT = m.ANCHO - m.LEFT;
  m.TOP = (m.ALTO - m.ALTOt) / 2;
  m.BOTTOM = m.ALTO - m.TOP;
  return m;
}

}  // namespace eng
