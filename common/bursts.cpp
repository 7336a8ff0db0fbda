#include "common/bursts.h"

#include "engine/app/context.h"
#include "engine/scene/scene.h"

namespace common {

const std::vector<std::string>& sparklePictures() {
  static const std::vector<std::string> kPictures = {"brillo1.png", "brillo2.png", "brillo3.png"};
  return kPictures;
}

const std::vector<std::string>& colouredPictures() {
  static const std::vector<std::string> kPictures = {"particle0.png", "particle1.png", "particle2.png",
                                                     "particle3.png", "particle4.png"};
  return kPictures;
}

eng::BurstDef sparkleSettings() {
  return {.count = 30, .reach = 200, .turn = 720, .scaleStart = 0.4, .scaleEnd = 0.8, .alphaStart = 1,
          .alphaEnd = 0, .durationMs = 1600, .images = sparklePictures()};
}

eng::BurstDef fireworkSettings() {
  eng::BurstDef def{.count = 20, .reach = 640, .turn = 720, .scaleStart = 0.4, .scaleEnd = 2, .alphaStart = 1,
                    .alphaEnd = 0, .durationMs = 2200, .randomPoints = true, .images = sparklePictures()};
  def.images.insert(def.images.end(), colouredPictures().begin(), colouredPictures().end());
  return def;
}

void sparkle(eng::Scene& scene, eng::Node& layer, double x, double y, const eng::BurstDef& def) {
  eng::burst(layer, scene.tweens(), scene.ctx().assets(), scene.ctx().rng(), x, y, def);
}

void firework(eng::Scene& scene, eng::Node& layer, const eng::BurstDef& def) {
  eng::BurstDef coloured = def;
  coloured.randomPoints = true;
  coloured.images = colouredPictures();
  eng::BurstDef sparkles = coloured;
  sparkles.images = sparklePictures();
  auto& ctx = scene.ctx();
  eng::burst(layer, scene.tweens(), ctx.assets(), ctx.rng(), 0, 0, coloured);
  eng::burst(layer, scene.tweens(), ctx.assets(), ctx.rng(), 0, 0, sparkles);
}

}  // namespace common
