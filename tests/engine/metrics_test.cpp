#include "engine/core/metrics.h"

#include <gtest/gtest.h>

TEST(Metrics, ZoomEvenCentred) {
  struct Row { int w, h; double anchot, altot, left, right, top, bottom; };
  const Row rows[] = {
      {1024, 768, 853.3333, 640, 141.3333, 994.6667, 0, 640},
      {2160, 1080, 1136, 568, 0, 1136, 36, 604},
      {1136, 640, 1136, 640, 0, 1136, 0, 640},
      {1920, 1080, 1136, 639, 0, 1136, 0.5, 639.5},
  };
  for (const Row& r : rows) {
    const eng::ScreenMetrics m = eng::computeMetrics(r.w, r.h);
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
    EXPECT_DOUBLE_EQ(m.ANCHO, 1136);
    EXPECT_DOUBLE_EQ(m.ALTO, 640);
    EXPECT_NEAR(m.ANCHOt, r.anchot, 1e-3);
    EXPECT_NEAR(m.ALTOt, r.altot, 1e-3);
    EXPECT_NEAR(m.LEFT, r.left, 1e-3);
    EXPECT_NEAR(m.RIGHT, r.right, 1e-3);
    EXPECT_NEAR(m.TOP, r.top, 1e-3);
    EXPECT_NEAR(m.BOTTOM, r.bottom, 1e-3);
  }
}

TEST(Metrics, VisibleAreaAlwaysInsideTheContent) {
  for (int w = 300; w <= 3000; w += 137)
    for (int h = 300; h <= 3000; h += 211) {
      const eng::ScreenMetrics m = eng::computeMetrics(w, h);
      EXPECT_LE(m.ANCHOt, 1136 + 1e-9);
      EXPECT_LE(m.ALTOt, 640 + 1e-9);
      EXPECT_GE(m.LEFT, -1e-9);
      EXPECT_GE(m.TOP, -1e-9);
      EXPECT_TRUE(m.LEFT < 1e-9 || m.TOP < 1e-9);
    }
}
