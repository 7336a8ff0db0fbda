#include "games/findit/picker_scene.h"

#include <cmath>
#include <string>

#include "common/back_button.h"
#include "common/parental_gate.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/app/settings.h"
#include "engine/display/image.h"
#include "engine/input/touch.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/findit/tuning.h"

#ifndef LUMENO_MORE_APPS_URL
#define LUMENO_MORE_APPS_URL "https://lumeno.example.org/apps"
#endif

namespace games::findit {

namespace tn = tuning;

std::vector<std::string> PickerScene::leadsTo() const { return {"findit"}; }

void PickerScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();

  auto& bg = root().add<eng::Image>(a.texture("fondo.jpg"));
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);

  for (int k = 1; k <= tn::kColumns * tn::kRows; ++k) {
    const int r = (k - 1) / tn::kColumns + 1, col = (k - 1) % tn::kColumns + 1;
    const double x = (col - 0.5) * m.ANCHOt / tn::kColumns + m.LEFT;
    const double y = (r - 0.5) * m.ALTO / tn::kRows;
    auto& slot = root().add<eng::Group>();
    slot.name = "slot" + std::to_string(k);
    slot.setPosition(x, y);
    slot.add<eng::Image>(a.texture("diapos.png")).name = "frame" + std::to_string(k);
    auto& thumb = slot.add<eng::Image>(a.texture("fondo" + std::to_string(k) + "/diapos.jpg"));
    thumb.name = "thumb" + std::to_string(k);
    // The whole framed slot takes the tap: small fingers miss thin edges. It
    // follows the touch itself (not the dispatcher's separate tap), so a
    // touch that an overlay above took, such as the release that answers the
    // grown-up check and closes it, never reaches the slot beneath.
    slot.onTouch = [this, k, &slot](eng::TouchEvent& ev) {
      if (ev.phase == eng::TouchPhase::Began) ev.setFocus(&slot);
      const bool still = std::hypot(ev.x - ev.xStart, ev.y - ev.yStart) < eng::TouchDispatcher::kTapSlop;
      if (ev.phase == eng::TouchPhase::Ended && still && slot.touchHit({ev.x, ev.y})) open(k);
      return true;
    };
  }

  common::addBackButton(*this, root(), tn::kPickerBackScale,
                        [this] { leaveTo("intro", {eng::Effect::Fade, tn::kPickerBackFadeMs}); });
}

void PickerScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  // School mode: no links out of the app.
  if (c.settings().flag("school")) return;
  auto& more = root().add<eng::Button>(c.assets(), eng::ButtonDef{.image = "moreapps.png", .pressed = "moreappsp.png"});
  more.name = "moreApps";
  more.setScale(tn::kMoreAppsScale);
  more.setPosition(m.ANCHO - m.LEFT - tn::kMoreAppsInset, m.BOTTOM - tn::kMoreAppsInset);
  more.minTouchSize = common::kMinTouch;
  more.onRelease = [this] { common::askGrownUp(ctx(), LUMENO_MORE_APPS_URL); };
}

void PickerScene::open(int k) {
  // A second tap while the zoom runs must not change the picture on its way.
  if (leaving()) return;
  m_state->level = k;
  leaveTo("findit", {eng::Effect::ZoomInOut, tn::kPickerZoomMs});
}

}  // namespace games::findit
