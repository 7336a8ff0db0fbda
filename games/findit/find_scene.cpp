#include "games/findit/find_scene.h"

#include <algorithm>
#include <string>

#include "common/back_button.h"
#include "common/bursts.h"
#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scene_manager.h"
#include "games/findit/tuning.h"

namespace games::findit {

namespace tn = tuning;

namespace {

std::string folder(int level) { return "fondo" + std::to_string(level) + "/"; }
std::string objectPath(int level, int i) { return folder(level) + "objeto (" + std::to_string(i) + ").png"; }

const char* const kSounds[] = {"mp3/fallo1.mp3", "mp3/fallo2.mp3", "mp3/fallo3.mp3",  "mp3/fallo4.mp3",
                               "mp3/fallo5.mp3", "mp3/fallo6.mp3", "mp3/estrellas.mp3", "mp3/level1.mp3",
                               "mp3/aplausos1.mp3"};

}  // namespace

std::vector<std::string> FindScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void FindScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  m_live = true;
  m_picture = nullptr;
  m_bar = nullptr;
  m_particles = nullptr;
  m_targets.fill(nullptr);

  // What shows wherever the picture is pulled away from an edge.
  auto& backdrop = root().add<eng::Image>(a.texture("barrav.png"));
  backdrop.name = "backdrop";
  backdrop.setPosition(m.ANCHO / 2, m.ALTO / 2);
  backdrop.xScale = tn::kBackdropXScale;
  backdrop.yScale = tn::kBackdropYScale;

  // The dim overlay and the three banner texts, hidden until the picture is done.
  m_banner = common::makeLevelBanner(*this, root(), common::BannerDef{.level = 0});
  m_banner.number->setText("00");
  for (eng::Text* t : {m_banner.word, m_banner.number, m_banner.done}) t->alpha = 0;
}

void FindScene::show(eng::Phase phase) {
  if (phase == eng::Phase::Will) {
    layOut();
    return;
  }
  for (const char* s : kSounds) view().sounds().load(s);
  common::addBackButton(*this, root(), tn::kBackScale,
                        [this] { leaveTo("introfindit", {eng::Effect::Fade, tn::kBackFadeMs}); });
}

void FindScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) cancelAll();
}

void FindScene::destroy() {
  m_live = false;
  m_hunt.reset();
  m_pan.reset();
}

void FindScene::cancelAll() {
  m_live = false;
  if (m_hunt) m_hunt->setInput(false);
  m_pan.reset();
  timers().cancelAll();
  tweens().cancelAll();
}

void FindScene::layOut() {
  eng::Context& c = ctx();
  timers().cancelAll();
  tweens().cancelAll();
  c.audio().stopAll();
  m_live = true;

  if (!m_state->loaded) {
    const eng::JsonRead doc = c.assets().readJson("findit/levels.json");
    std::string why = doc.why;
    auto pics = doc.ok() ? levelsFromJson(doc.value, &why) : std::nullopt;
    if (pics) m_state->pictures = std::move(*pics);
    else eng::log("findit: level table unreadable: %s", why.c_str());
    m_state->loaded = true;
  }
  m_level = std::clamp(m_state->level, 1, std::max(1, int(m_state->pictures.size())));
  if (m_state->pictures.empty()) return;  // nothing to play; the back button still leads out
  const Picture& pic = m_state->pictures[size_t(m_level - 1)];

  buildPicture(pic);
  buildBar();

  std::vector<int> order = makeTargetOrder(pic.count(), c.rng());
  m_hunt.emplace(std::move(order));
  for (int p = 1; p <= kSlotCount; ++p) showTarget(p);
  logTargets();

  auto& layer = *m_picture;
  timers().after(tn::kZoomDelayMs, [this, &layer] {
    tweens().to(layer, {.xScale = tn::kPlayZoom, .yScale = tn::kPlayZoom},
                {.timeMs = tn::kZoomMs, .ease = eng::Ease::OutQuad});
  });
  timers().after(tn::kBarDelayMs, [this] {
    tweens().to(*m_bar, {.x = m_barHomeX},
                {.timeMs = tn::kBarSlideMs, .ease = eng::Ease::OutElastic, .onComplete = [this] { startPlay(); }});
  });
}

void FindScene::buildPicture(const Picture& pic) {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  if (m_picture) m_picture->removeSelf();
  m_picture = &root().add<eng::Group>();
  m_picture->name = "picture";
  m_pictureImage = &m_picture->add<eng::Image>(a.texture(folder(m_level) + "fondo.jpg"));
  m_pictureImage->name = "pictureImage";
  m_pictureImage->setAnchor(eng::Anchor::topLeft());
  m_pictureW = m_pictureImage->width();
  m_pictureH = m_pictureImage->height();
  m_fitScale = c.metrics().ANCHO / std::max(1.0, m_pictureW);
  m_objects.clear();
  m_boxes.clear();
  for (int i = 1; i <= pic.count(); ++i) {
    auto& o = m_picture->add<eng::Image>(a.texture(objectPath(m_level, i)));
    o.name = "object" + std::to_string(i);
    o.setPosition(pic.objetosx[size_t(i - 1)], pic.objetosy[size_t(i - 1)]);
    m_objects.push_back(&o);
    m_boxes.push_back({o.x, o.y, o.width(), o.height()});
  }
  m_passThrough.assign(m_objects.size(), false);
  // From the visible top: the picture zooms in about its top-left corner there.
  m_picture->setPosition(0, c.metrics().TOP);
  m_picture->setScale(m_fitScale);
  m_picture->onTap = [this](eng::TouchEvent& ev) { return onPictureTap(ev); };
  m_picture->onTouch = [this](eng::TouchEvent& ev) { return onPictureTouch(ev); };
}

void FindScene::buildBar() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  if (m_bar) m_bar->removeSelf();
  m_bar = &root().add<eng::Group>();
  m_bar->name = "bar";
  auto& img = m_bar->add<eng::Image>(a.texture("barrav.png"));
  img.name = "barImage";
  img.setAnchor(eng::Anchor::topRight());
  img.setPosition(m.ANCHO - m.LEFT, 0);
  img.alpha = tn::kBarAlpha;
  // Taps on the bar stay on the bar; drags begun on it still pan the picture.
  m_bar->onTap = [](eng::TouchEvent&) { return true; };
  m_barHomeX = 0;
  m_bar->x = m_barHomeX + tn::kBarOutX;
  m_targets.fill(nullptr);
  m_particles = &root().add<eng::Group>();
  m_particles->name = "particles";
}

void FindScene::showTarget(int slot) {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  const int object = m_hunt->slots()[size_t(slot - 1)];
  if (object == 0) return;
  auto& t = m_bar->add<eng::Image>(c.assets().texture(objectPath(m_level, object)));
  t.name = "slot" + std::to_string(slot);
  // The five slots share the visible height; on a screen shorter than the
  // content (19.5:9, 21:9) they shrink with it.
  const double f = m.ALTOt / m.ALTO;
  t.setPosition(m.ANCHO - m.LEFT - tn::kSlotFromRight, m.TOP + slot * m.ALTOt / kSlotCount - tn::kSlotRaise * f);
  const double box = tn::kSlotBox * f;
  const double fit = std::min(box / std::max(1.0, t.width()), box / std::max(1.0, t.height()));
  t.setScale(fit);
  m_targets[size_t(slot - 1)] = &t;
}

void FindScene::startPlay() {
  if (!m_live || !m_hunt) return;
  eng::Assets& a = ctx().assets();
  m_hunt->setInput(true);
  m_pictureImage->setSaturation(a, tn::kPictureSaturation);
  for (size_t k = 0; k < m_objects.size(); ++k)
    if (!m_hunt->isFound(int(k) + 1)) m_objects[k]->setSaturation(a, tn::kObjectSaturation);
}

PanGeometry FindScene::panGeometry() const {
  const auto& m = ctx().metrics();
  return PanGeometry{.LEFT = m.LEFT, .ANCHOt = m.ANCHOt, .ANCHO = m.ANCHO, .ALTO = m.ALTO, .TOP = m.TOP,
                     .BOTTOM = m.BOTTOM, .zoom = tn::kPlayZoom, .width = m_pictureW, .height = m_pictureH};
}

bool FindScene::onPictureTap(eng::TouchEvent& ev) {
  if (!m_live || !m_hunt || !m_hunt->input()) return false;
  const eng::Vec2 p = m_picture->contentToLocal({ev.x, ev.y});
  const int hit = hitObject(m_boxes, m_passThrough, p.x, p.y);
  const TapOutcome out = m_hunt->tap(hit);
  switch (out.kind) {
    case TapOutcome::Kind::Ignored: return false;
    case TapOutcome::Kind::Match: matched(out); break;
    case TapOutcome::Kind::Miss: {
      const int k = int(ctx().rng().range(1, tn::kMissSounds));
      view().sounds().play("mp3/fallo" + std::to_string(k) + ".mp3");
      ctx().events().emit("miss", {{"i", out.object}});
      break;
    }
  }
  return true;
}

void FindScene::matched(const TapOutcome& out) {
  eng::Context& c = ctx();
  const size_t s = size_t(out.slot - 1);
  view().sounds().play("mp3/estrellas.mp3");
  c.events().emit("find", {{"i", out.object}, {"found", m_hunt->foundCount()}});
  if (eng::Image* t = m_targets[s]) {
    tweens().from(*t, {.xScale = 1, .yScale = 1}, {.timeMs = tn::kTargetSpringMs, .ease = eng::Ease::OutElastic});
    common::sparkle(*this, *m_particles, t->x + m_bar->x, t->y + m_bar->y);
    m_targets[s] = nullptr;
    const int slot = out.slot;
    eng::NodeRef ref(t);
    tweens().to(*t, {.alpha = 0}, {.timeMs = tn::kTargetFadeMs, .delayMs = tn::kTargetFadeDelayMs,
                                   .onComplete = [this, ref, slot] {
                                     if (eng::Node* n = ref.get()) n->removeSelf();
                                     refill(slot);
                                   }});
  }
  eng::Image& o = *m_objects[size_t(out.object - 1)];
  m_passThrough[size_t(out.object - 1)] = true;
  o.setSaturation(c.assets(), 1);
  tweens().from(o, {.xScale = tn::kFoundPopScale, .yScale = tn::kFoundPopScale},
                {.timeMs = tn::kFoundPopMs, .ease = eng::Ease::OutElastic});
  logTargets();
  if (out.completes) complete();
}

void FindScene::refill(int slot) {
  if (!m_live || !m_hunt) return;
  if (m_hunt->refill(slot) == 0) return;
  showTarget(slot);
  logTargets();
}

void FindScene::logTargets() {
  nlohmann::json slots = nlohmann::json::array();
  for (int v : m_hunt->slots()) slots.push_back(v);
  ctx().events().emit("targets", {{"slots", slots}});
}

bool FindScene::onPictureTouch(eng::TouchEvent& ev) {
  if (!m_live || !m_hunt) return false;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!m_hunt->input()) return false;
      stopPanTweens();
      ev.setFocus(m_picture);
      m_pan.emplace(panGeometry(), ev.x, ev.y, m_picture->x, m_picture->y);
      return true;
    case eng::TouchPhase::Moved:
      if (!m_pan) return false;
      if (m_hunt->input()) {
        const auto at = m_pan->move(ev.x, ev.y);
        m_picture->x = at[0];
        m_picture->y = at[1];
      }
      return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: {
      if (!m_pan) return false;
      m_pan.reset();
      ev.setFocus(nullptr);
      if (!m_hunt->input()) return true;
      const auto g = panGeometry();
      const eng::TweenDef spring{.timeMs = tn::kSpringBackMs, .ease = eng::Ease::OutElastic};
      if (auto x = releaseX(g, m_picture->x)) {
        eng::TweenDef d = spring;
        d.onComplete = [this] { m_panTweenX = {}; };
        m_panTweenX = tweens().to(*m_picture, {.x = *x}, d);
      }
      if (auto y = releaseY(g, m_picture->y)) {
        eng::TweenDef d = spring;
        d.onComplete = [this] { m_panTweenY = {}; };
        m_panTweenY = tweens().to(*m_picture, {.y = *y}, d);
      }
      return true;
    }
  }
  return false;
}

void FindScene::stopPanTweens() {
  if (m_panTweenX) tweens().cancel(m_panTweenX);
  if (m_panTweenY) tweens().cancel(m_panTweenY);
  m_panTweenX = m_panTweenY = {};
}

void FindScene::complete() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  stopPanTweens();
  m_pan.reset();
  m_pictureImage->setSaturation(a, 1);
  for (eng::Image* o : m_objects) o->setSaturation(a, 1);
  view().sounds().play("mp3/level1.mp3");
  view().sounds().play("mp3/aplausos1.mp3");
  c.events().emit("complete", {{"level", m_level}});
  tweens().to(*m_picture, {.xScale = m_fitScale, .yScale = m_fitScale},
              {.timeMs = tn::kZoomOutMs, .ease = eng::Ease::OutQuad});
  tweens().to(*m_picture, {.x = 0, .y = c.metrics().TOP}, {.timeMs = tn::kMoveHomeMs});
  tweens().to(*m_bar, {.x = m_barHomeX + tn::kBarAwayX}, {.timeMs = tn::kBarAwayMs});
  timers().after(tn::kFireworkEveryMs, [this] { common::firework(*this, *m_particles); }, tn::kFireworkCount);
  timers().after(tn::kBannerDelayMs, [this] { showBanner(); });
  timers().after(tn::kReturnDelayMs, [this] {
    tweens().to(*m_banner.dim, {.alpha = 0}, {.timeMs = tn::kUndimMs});
    for (eng::Text* t : {m_banner.word, m_banner.number, m_banner.done}) t->visible = false;
    leaveTo("introfindit", {eng::Effect::Fade, tn::kReturnFadeMs});
  });
}

void FindScene::showBanner() {
  m_banner.group->toFront();
  tweens().to(*m_banner.dim, {.alpha = tn::kBannerDim}, {.timeMs = tn::kBannerDimMs});
  m_banner.number->setText(std::to_string(m_level));
  struct Grow { eng::Text* t; int delayMs, timeMs; };
  const Grow grows[] = {{m_banner.word, tn::kWordDelayMs, tn::kWordGrowMs},
                        {m_banner.number, tn::kNumberDelayMs, tn::kNumberGrowMs},
                        {m_banner.done, tn::kDoneDelayMs, tn::kDoneGrowMs}};
  for (const auto& g : grows) {
    g.t->setScale(0.01);
    g.t->alpha = 0;
    tweens().to(*g.t, {.xScale = 1, .yScale = 1, .alpha = 1},
                {.timeMs = g.timeMs, .delayMs = g.delayMs, .ease = eng::Ease::OutElastic});
  }
}

}  // namespace games::findit
