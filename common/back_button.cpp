#include "common/back_button.h"

#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene.h"

namespace common {

namespace {
constexpr const char* kPicture = "pageback.png";
constexpr const char* kPressed = "pagebackp.png";
}  // namespace

std::vector<std::string> backButtonPictures() { return {kPicture, kPressed}; }

eng::Button& addBackButton(eng::Scene& scene, eng::Node& parent, double scale, std::function<void()> onRelease) {
  auto& ctx = scene.ctx();
  auto& b = parent.add<eng::Button>(ctx.assets(), eng::ButtonDef{.image = kPicture, .pressed = kPressed});
  b.name = "back";
  b.setScale(scale);
  const double w = b.image().width() * scale, h = b.image().height() * scale;
  // Pinned to the visible corner (on a 16:9 screen the content's corner).
  b.setPosition(ctx.metrics().LEFT + w / 2, ctx.metrics().BOTTOM - h / 2);
  b.minTouchSize = kMinTouch;
  b.onRelease = std::move(onRelease);
  return b;
}

}  // namespace common
