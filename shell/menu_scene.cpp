#include "shell/menu_scene.h"

#include <algorithm>
#include <cmath>

#include "common/screen_fit.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/app/packs.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/registry.h"
#include "shell/corner_look.h"
#include "shell/family.h"

namespace shell {

std::vector<std::string> MenuScene::pictures() const {
  std::vector<std::string> out = {"fondointro.jpg", "moreapps.png", "moreappsp.png"};
  for (int n = 1; n <= int(games::all().size()); ++n) out.push_back("logojuegos/logo" + std::to_string(n) + ".png");
  if (m_family.children.playing().size() >= 2)
    if (const Child* c = m_family.children.child(m_family.children.current())) out.push_back(animalPicture(c->picture));
  return out;
}

void MenuScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  auto& bg = root().add<eng::Image>(c.assets().texture("fondointro.jpg"));
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);

  auto& scroll = root().add<eng::ScrollView>(eng::ScrollViewDef{
      .width = m.ANCHO,
      .height = m.ALTO,
      .scrollWidth = m.LEFT + (double(games::all().size()) + 0.5) * kPitch,
      .listener =
          [this](eng::TouchEvent& ev) {
            if (ev.phase == eng::TouchPhase::Moved) m_guard.scrolled();
            if (ev.phase == eng::TouchPhase::Ended && m_guard.scrollEnded()) scheduleLaunch();
          }});
  scroll.name = "strip";
  MenuVisit& v = visit();
  v.scroll = &scroll;
  auto& strip = scroll.content().add<eng::Group>();
  const int count = int(games::all().size());
  for (int n = 1; n <= count; ++n) {
    auto& logo = strip.add<eng::Image>(c.assets().texture("logojuegos/logo" + std::to_string(n) + ".png"));
    logo.setPosition(kPitch * n, m.ALTO / 2);
    logo.setScale(kLogoScale);
    logo.name = "logo" + std::to_string(n);
    logo.hitMargin = kLogoMargin;
    logo.onTouch = [this, n, &logo](eng::TouchEvent& ev) {
      onLogoTouch(n, logo, ev);
      return true;
    };
  }
  // Every visit: the strip slides in from the right, the view at the first logo.
  strip.x = 3 * m.ANCHOt;
  tweens().to(strip, {.x = 0}, {.timeMs = kSlideInMs, .ease = eng::Ease::OutQuad});

  auto& options = root().add<eng::Button>(c.assets(), eng::ButtonDef{.image = "moreapps.png", .pressed = "moreappsp.png"});
  options.name = "options";
  options.setScale(0.6);
  // A disc inside a transparent margin: it answers on the disc alone.
  options.round = true;
  options.hitMargin = kOptionsMargin;
  const double h = options.image().height() * 0.6;
  // Cut a little by the bottom edge on purpose, on every screen shape.
  options.setPosition(m.ANCHO - m.LEFT - 64, m.BOTTOM + 9 - h / 2);
  options.onRelease = [&c] { c.scenes().showOverlay("mainmenu", {eng::Effect::Fade, 400}, true); };

  // On a screen wider than 16:9 the visible height is less than the logos
  // and the button need: the logos shrink about their centres (the strip's
  // pitch kept) until, at rest, the one over the button ends above its disc.
  const double discTop = options.hitShapeBox().y1;
  const double logoHalf = (380.0 / 2 - kLogoMargin) * kLogoScale;
  v.logoScale = kLogoScale * std::min(1.0, (discTop + common::kControlGap - m.ALTO / 2) / logoHalf);
  for (auto& logo : strip.children()) logo->setScale(v.logoScale);

  if (!m_click) m_click = c.audio().load("mp3/pulsa1.mp3");
  // One child: the menu is as it always was.
  if (m_family.children.playing().size() >= 2) addChildBadge();
}

void MenuScene::addChildBadge() {
  const auto& m = ctx().metrics();
  const Child* child = m_family.children.child(m_family.children.current());
  if (!child) return;
  auto& badge = addAnimal(*this, root(), child->picture, m.LEFT + kBadgeSize / 2 + 8, m.TOP + kBadgeSize / 2 + 8, kBadgeSize);
  badge.name = "whoBadge";
  onTap(badge, [this] {
    if (leaving()) return;
    ctx().audio().play(m_click);
    if (visit().pendingLaunch) timers().cancel(visit().pendingLaunch);
    leaveTo("whoplays", {eng::Effect::CrossFade, 400});
  });
}

void MenuScene::onLogoTouch(int game, eng::Node& logo, eng::TouchEvent& ev) {
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      // Every later phase of this touch is the logo's until it hands it over,
      // also where the finger has left the logo: the strip never sees them.
      ev.setFocus(&logo);
      break;
    case eng::TouchPhase::Moved:
      if (std::fabs(ev.x - ev.xStart) > 5 && visit().scroll) visit().scroll->takeFocus(ev);
      break;
    case eng::TouchPhase::Ended:
      if (!logo.touchHit({ev.x, ev.y})) break;  // lifted off the logo: nothing
      tweens().cancelAll(logo);
      logo.setScale(1.1 / kLogoScale * visit().logoScale);
      tweens().to(logo, {.xScale = visit().logoScale, .yScale = visit().logoScale}, {.timeMs = 300, .ease = eng::Ease::OutElastic});
      if (m_guard.logoTapped(game)) scheduleLaunch();
      break;
    case eng::TouchPhase::Cancelled: break;
  }
}

void MenuScene::scheduleLaunch() {
  ctx().audio().play(m_click);
  // In the browser the game's pictures and sounds may still be on their way.
  const common::GameInfo* g = games::byNumber(m_guard.selected());
  if (g && eng::packs::request(g->facts.id) != eng::packs::State::Ready) {
    waitForPack();
    return;
  }
  launchSoon();
}

void MenuScene::launchSoon() {
  // The game's first scene decodes its pictures and sounds while the click
  // sounds.
  if (const common::GameInfo* g = games::byNumber(m_guard.selected()))
    ctx().scenes().prepare(std::string(g->facts.firstScene));
  MenuVisit& v = visit();
  if (v.pendingLaunch) timers().cancel(v.pendingLaunch);
  v.pendingLaunch = timers().after(kLaunchDelayMs, [this] {
    visit().pendingLaunch = {};
    launch();
  });
}

void MenuScene::waitForPack() {
  MenuVisit& v = visit();
  v.packGame = m_guard.selected();
  v.packFrames = 0;
  ctx().events().emit("gamepack", {{"game", std::string(games::byNumber(v.packGame)->facts.id)}, {"state", "loading"}});
  if (v.packPoll) timers().cancel(v.packPoll);
  v.packPoll = timers().after(1, [this] { pollPack(); }, 0);  // every frame
}

void MenuScene::pollPack() {
  MenuVisit& v = visit();
  const common::GameInfo* g = games::byNumber(m_guard.selected());
  if (!g) {  // the strip scrolled: nothing is selected any more
    timers().cancel(v.packPoll);
    v.packPoll = {};
    eng::packs::show(eng::packs::Sign::None);
    m_guard.menuShown();
    return;
  }
  // Another logo tapped meanwhile: that game's pack is the one to wait for.
  if (m_guard.selected() != v.packGame) {
    v.packGame = m_guard.selected();
    v.packFrames = 0;
    eng::packs::request(g->facts.id);
  }
  const std::string id(g->facts.id);
  const eng::packs::State s = eng::packs::state(id);
  if (s == eng::packs::State::Loading) {
    if (++v.packFrames == kPackWaitFrames) {
      eng::packs::show(eng::packs::Sign::Waiting);
      ctx().events().emit("gamepack", {{"game", id}, {"state", "waiting"}});
    }
    return;
  }
  timers().cancel(v.packPoll);
  v.packPoll = {};
  if (s == eng::packs::State::Ready) {
    eng::packs::show(eng::packs::Sign::None);
    ctx().events().emit("gamepack", {{"game", id}, {"state", "ready"}});
    launchSoon();
    return;
  }
  // Not loaded: the child stays on the menu, which takes taps again.
  eng::packs::show(eng::packs::Sign::Failed);
  ctx().events().emit("gamepack", {{"game", id}, {"state", "failed"}});
  m_guard.menuShown();
}

void MenuScene::launch() {
  m_shared.MenuInicio = false;
  const common::GameInfo* g = games::byNumber(m_guard.selected());
  if (!g) return;
  ctx().scenes().gotoScene(std::string(g->facts.firstScene), g->facts.launch);
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  ctx().scenes().removeHidden();
  m_shared.MenuInicio = true;
  m_guard.menuShown();
}

}  // namespace shell
