#include "shell/options_scene.h"

#include "common/parental_gate.h"
#include "common/shared.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/app/packs.h"
#include "engine/app/settings.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "shell/pack_wait.h"

#ifndef LUMENO_RATE_URL
#define LUMENO_RATE_URL "https://lumeno.example.org/rate"
#endif
#ifndef LUMENO_MORE_APPS_URL
#define LUMENO_MORE_APPS_URL "https://lumeno.example.org/apps"
#endif

namespace shell {

namespace {
constexpr int kCloseDelayMs = 200;
constexpr int kCloseFadeMs = 250;
constexpr int kGrowMs = 300;
}  // namespace

void OptionsScene::click() { ctx().audio().play(m_shared.soundBoton1); }

void OptionsScene::requestClose() {
  OptionsVisit& v = visit();
  if (v.closeTimer) timers().cancel(v.closeTimer);
  v.closeTimer = timers().after(kCloseDelayMs, [this] {
    visit().closeTimer = {};
    ctx().scenes().hideOverlay({eng::Effect::CrossFade, kCloseFadeMs});
  });
}

void OptionsScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  OptionsVisit& v = visit();

  auto& dim = root().add<eng::Rect>(1704, 960);
  dim.name = "dim";
  dim.fill = {0, 0, 0, 1};
  dim.alpha = 0.8;
  dim.setPosition(568, 320);
  dim.onTouch = [this, &dim](eng::TouchEvent& ev) {
    // Every phase of a touch begun here is the dimming's: sliding onto a
    // button of the panel does not press it.
    if (ev.phase == eng::TouchPhase::Began) {
      ev.setFocus(&dim);
      requestClose();
    }
    if (ev.phase == eng::TouchPhase::Ended || ev.phase == eng::TouchPhase::Cancelled) ev.setFocus(nullptr);
    return true;
  };

  auto& panel = root().add<eng::Group>();
  panel.name = "panel";
  // The panel grows about the content centre: its origin sits there.
  panel.setPosition(568, 320);
  v.panel = &panel;
  auto& frame = panel.add<eng::Image>(a.texture("marcomenu.png"));
  frame.name = "frame";
  frame.xScale = 1.4;
  frame.yScale = 1.5;

  auto& close = panel.add<eng::Button>(a, eng::ButtonDef{.image = "backx.png"});
  close.name = "close";
  close.setPosition(230, -250);
  close.minTouchSize = common::kMinTouch;
  close.onRelease = [this] {
    click();
    requestClose();
  };

  auto link = [&](const char* image, const char* pressed, const char* caption, double y, const char* name,
                  std::string url) {
    auto& b = panel.add<eng::Button>(a, eng::ButtonDef{.image = image, .pressed = pressed});
    b.name = name;
    b.setPosition(0, y);
    b.minTouchSize = common::kMinTouch;  // also where the panel is shrunk to fit
    for (auto& child : b.children()) child->xScale = 1.3;
    auto& cap = b.add<eng::Image>(a.texture(caption));
    cap.name = std::string(name) + "Caption";
    b.onRelease = [this, url] {
      click();
      requestClose();
      visit().pendingLink = url;
    };
    // School mode: no links out of the app.
    b.visible = !c.settings().flag("school");
  };
  // The grown-ups' corner: the children of the device and their progress.
  auto& corner = panel.add<eng::Button>(a, eng::ButtonDef{.image = "button5.png", .pressed = "button5p.png"});
  corner.name = "grownups";
  corner.setPosition(0, -100);
  corner.minTouchSize = common::kMinTouch;
  for (auto& child : corner.children()) child->xScale = 1.3;
  corner.add<eng::Image>(a.texture("texto_corner.png")).name = "grownupsCaption";
  corner.onRelease = [this] {
    click();
    // In the browser the corner's pictures may still be on their way: the
    // overlay stays until they are in (a new tap once they could not be
    // loaded asks again).
    if (visit().cornerPack) return;
    visit().cornerPack = waitForPack(ctx(), timers(),
                                     {.pack = kChildrenPack,
                                      .event = "childrenpack",
                                      .scene = kCornerScene,
                                      .ready =
                                          [this] {
                                            visit().cornerPack = {};
                                            requestClose();
                                            visit().pendingCorner = true;
                                          },
                                      .failed = [this] { visit().cornerPack = {}; }});
  };
  link("button3.png", "button3p.png", "texto_rate.png", 0, "rate", LUMENO_RATE_URL);
  link("button4.png", "button4p.png", "texto_more.png", 100, "moreApps", LUMENO_MORE_APPS_URL);

  // Its full size: as drawn, or shrunk to fit a screen too short for it.
  v.panelScale = common::fitToVisibleHeight(panel, c.metrics());
  panel.alpha = 0;
  panel.setScale(0.11);
}

void OptionsScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  OptionsVisit& v = visit();
  if (v.panelTween) tweens().cancel(v.panelTween);
  v.panelTween = tweens().to(*v.panel, {.xScale = v.panelScale, .yScale = v.panelScale, .alpha = 1},
                             {.timeMs = kGrowMs, .ease = eng::Ease::OutElastic, .onComplete = [this] { visit().panelTween = {}; }});
}

void OptionsScene::hide(eng::Phase phase) {
  // Will: the scope's closing cancels the close timer, and a wait for the
  // corner's pictures, whose waiting animation goes with the overlay.
  if (phase == eng::Phase::Will) {
    if (visit().cornerPack) eng::packs::show(eng::packs::Sign::None);
    return;
  }
  OptionsVisit& v = visit();
  if (v.panelTween) tweens().cancel(v.panelTween);
  v.panelTween = {};
  // The overlay has closed: now a grown-up may follow the link.
  if (!v.pendingLink.empty()) common::askGrownUp(ctx(), v.pendingLink);
  v.pendingLink.clear();
  if (v.pendingCorner) {
    eng::Context& c = ctx();
    common::askGrownUp(c, [&c] { c.scenes().gotoScene(kCornerScene, {eng::Effect::CrossFade, 400}); });
  }
  v.pendingCorner = false;
}

}  // namespace shell
