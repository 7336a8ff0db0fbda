#include "engine/fx/particles.h"

#include <cmath>

#include "engine/anim/scheduler.h"
#include "engine/assets/assets.h"
#include "engine/core/metrics.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"

namespace eng {

void burst(Node& parent, Tweens& tweens, Assets& assets, Rng& rng, double x, double y, const BurstDef& def) {
  const auto& pics = def.images;
  if (pics.empty()) return;
  for (int i = 0; i < def.count; ++i) {
    const std::string& pic = pics[size_t(rng.range(0, int64_t(pics.size()) - 1))];
    auto& p = parent.add<Image>(assets.texture(pic));
    double px = x, py = y;
    if (def.randomPoints) {
      px = double(rng.range(1, int64_t(kContentWidth)));
      py = double(rng.range(1, int64_t(kContentHeight)));
    }
    p.setPosition(px, py);
    p.setScale(def.scaleStart);
    p.alpha = def.alphaStart;
    const double angle = rng.unit() * 2 * M_PI;
    const double dist = rng.unit() * def.reach;
    const double turn = (rng.unit() * 2 - 1) * def.turn;
    Node* node = &p;
    tweens.to(p,
              {.x = px + std::cos(angle) * dist, .y = py + std::sin(angle) * dist, .xScale = def.scaleEnd,
               .yScale = def.scaleEnd, .rotation = turn, .alpha = def.alphaEnd},
              {.timeMs = def.durationMs, .ease = def.ease, .onComplete = [node] { node->removeSelf(); }});
  }
}

}  // namespace eng
