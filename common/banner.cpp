#include "common/banner.h"

#include "engine/app/context.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scene.h"

namespace common {

LevelBanner makeLevelBanner(eng::Scene& scene, eng::Node& parent, const BannerDef& def) {
  auto& assets = scene.ctx().assets();
  LevelBanner b;
  b.group = &parent.add<eng::Group>();
  b.group->name = "levelBanner";
  b.dim = &b.group->add<eng::Rect>(1136 * 1.5, 640 * 1.5);
  b.dim->fill = {0, 0, 0, 1};
  b.dim->setPosition(568, 320);
  b.dim->alpha = 0;
  auto text = [&](const std::string& s, double size, const std::string& pic, double y) {
    auto& t = b.group->add<eng::Text>(
        assets, s, eng::TextStyle{.font = "GROBOLD", .size = size, .fillPicture = pic, .embossed = true});
    t.setPosition(568, y);
    t.setScale(0.01);
    return &t;
  };
  b.word = text("LEVEL", 86, def.wordsPicture, 320 - 200);
  b.number = text(std::to_string(def.level), 200, def.numberPicture, 320);
  b.done = text("COMPLETED", 86, def.wordsPicture, 320 + 200);
  return b;
}

void growBanner(eng::Tweens& tweens, const LevelBanner& b, const BannerDef& def, int64_t delayMs, int64_t staggerMs,
                int64_t growMs) {
  tweens.to(*b.dim, {.alpha = def.dimAlpha}, {.timeMs = growMs / 2, .delayMs = delayMs});
  eng::Text* parts[3] = {b.word, b.number, b.done};
  for (int i = 0; i < 3; ++i)
    tweens.to(*parts[i], {.xScale = 1, .yScale = 1},
              {.timeMs = growMs, .delayMs = delayMs + i * staggerMs, .ease = eng::Ease::OutElastic});
}

}  // namespace common
