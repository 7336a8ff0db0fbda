#include "games/eat/rules.h"

namespace games::eat {

bool onAnimal(double x, double y, double cx, double cy) {
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy < kReach * kReach;
}

}  // namespace games::eat
