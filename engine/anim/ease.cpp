#include "engine/anim/ease.h"

#include <cmath>

namespace eng {

double ease(Ease e, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr double kTwoPi = 2 * M_PI;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InOutExpo:
      return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
    case Ease::OutElastic: {
      const double p = 0.3, s = p / 4;
      return std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
      const double p = 0.3 * 1.5, s = p / 4;
      const double u = 2 * t - 1;
      if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * kTwoPi / p);
      return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
    }
    case Ease::OutBack: {
      const double s = 1.70158, u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

}  // namespace eng
