#include "common/stars.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/display/image.h"

namespace common {

eng::Group& addStarRow(eng::Node& parent, eng::Assets& assets, double x, double y, const StarRowDef& def) {
  auto& g = parent.add<eng::Group>();
  g.name = "stars";
  g.setPosition(x, y);
  const int earned = std::clamp(def.earned, 0, 3);
  for (int i = 0; i < 3; ++i) {
    const bool on = i < earned;
    if (!on && def.emptyPicture.empty()) continue;
    auto& s = g.add<eng::Image>(assets.texture(on ? def.earnedPicture : def.emptyPicture));
    s.setPosition((i - 1) * def.spacing, 0);
    s.setScale(def.scale);
    s.name = on ? "star" : "starEmpty";
  }
  return g;
}

}  // namespace common
