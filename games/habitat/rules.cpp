#include "games/habitat/rules.h"

namespace games::habitat {

bool atHabitatHeight(double y, double centreY) {
  const double dy = y - centreY;
  return dy * dy < kReach * kReach;
}

}  // namespace games::habitat
