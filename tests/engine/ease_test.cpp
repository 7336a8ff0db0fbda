#include "engine/anim/ease.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Ease;

TEST(Ease, EndsAreExact) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutExpo, Ease::OutElastic,
                 Ease::InOutElastic, Ease::OutBack}) {
    EXPECT_DOUBLE_EQ(eng::ease(e, 0), 0) << int(e);
    EXPECT_DOUBLE_EQ(eng::ease(e, 1), 1) << int(e);
  }
}

TEST(Ease, StandardFormulasAtKnownPoints) {
  struct Row { Ease e; double t, expected; };
  const double p = 0.3, s = p / 4;
  const Row rows[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InOutExpo, 0.5, 0.5},
      {Ease::InOutExpo, 0.25, 0.5 * std::pow(2, -5)},
      {Ease::InOutExpo, 0.75, 1 - 0.5 * std::pow(2, -5)},
      {Ease::OutElastic, 0.1, std::pow(2, -1) * std::sin((0.1 - s) * 2 * M_PI / p) + 1},
      {Ease::InOutElastic, 0.5, 1 + 0.5 * std::sin(-0.45 / 4 * 2 * M_PI / 0.45)},
  };
  for (const Row& r : rows) EXPECT_NEAR(eng::ease(r.e, r.t), r.expected, 1e-12) << int(r.e) << " at " << r.t;
}

TEST(Ease, ElasticOvershoots) {
  double maxOut = 0;
  for (int i = 1; i < 100; ++i) maxOut = std::max(maxOut, eng::ease(Ease::OutElastic, i / 100.0));
  EXPECT_GT(maxOut, 1.2);
  double minInOut = 1;
  for (int i = 1; i < 50; ++i) minInOut = std::min(minInOut, eng::ease(Ease::InOutElastic, i / 100.0));
  EXPECT_LT(minInOut, 0);
}
