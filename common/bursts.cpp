#include "common/bursts.h"

#include "engine/app/context.h"
#include "engine/scene/scene.h"

namespace common {

eng::BurstDef sparkleSettings() {
  return {.count = 30, .reach = 200, .turn = 720, .scaleStart = 0.4, .scaleEnd = 0.8, .alphaStart = 1,
          .alphaEnd = 0, .durationMs = 1600, .images = {"brillo1.png", "brillo2.png", "brillo3.png"}};
}

eng::BurstDef fireworkSettings() {
  return {.count = 20, .reach = 640, .turn = 720, .scaleStart = 0.4, .scaleEnd = 2, .alphaStart = 1, .alphaEnd = 0,
          .durationMs = 2200, .randomPoints = true};
}

void sparkle(eng::Scene& scene, eng::Node& layer, double x, double y, const eng::BurstDef& def) {
  eng::burst(layer, scene.tweens(), scene.ctx().assets(), scene.ctx().rng(), x, y, def);
}

void firework(eng::Scene& scene, eng::Node& layer, const eng::BurstDef& def) {
  eng::BurstDef coloured = def;
  coloured.randomPoints = true;
  coloured.images = {"particle0.png", "particle1.png", "particle2.png", "particle3.png", "particle4.png"};
  eng::BurstDef sparkles = coloured;
  sparkles.images = {"brillo1.png", "brillo2.png", "brillo3.png"};
  auto& ctx = scene.ctx();
  eng::burst(layer, scene.tweens(), ctx.assets(), ctx.rng(), 0, 0, coloured);
  eng::burst(layer, scene.tweens(), ctx.assets(), ctx.rng(), 0, 0, sparkles);
}

}  // namespace common
