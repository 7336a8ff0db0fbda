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
  FindVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();

  // What shows wherever the picture is pulled away from an edge.
  auto& backdrop = root().add<eng::Image>(a.texture("barrav.png"));
  backdrop.name = "backdrop";
  backdrop.setPosition(m.ANCHO / 2, m.ALTO / 2);
  backdrop.xScale = tn::kBackdropXScale;
  backdrop.yScale = tn::kBackdropYScale;

  // The dim overlay and the three banner texts, hidden until the picture is done.
  v.banner = common::makeLevelBanner(*this, root(), common::BannerDef{.level = 0});
  v.banner.number->setText("00");
  for (eng::Text* t : {v.banner.word, v.banner.number, v.banner.done}) t->alpha = 0;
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

void FindScene::cancelAll() {
  FindVisit& v = visit();
  v.live = false;
  if (v.hunt) v.hunt->setInput(false);
  v.pan.reset();
  // The scope's closing cancels the timers; the tweens would run on through
  // the fade.
  tweens().cancelAll();
}

void FindScene::layOut() {
  FindVisit& v = visit();
  eng::Context& c = ctx();
  // The visit is new (show(Will) follows its create()): nothing of it to
  // cancel, but the sounds the picker left playing stop.
  c.audio().stopAll();

  if (!m_state->loaded) {
    const eng::JsonRead doc = c.assets().readJson("findit/levels.json");
    std::string why = doc.why;
    auto pics = doc.ok() ? levelsFromJson(doc.value, &why) : std::nullopt;
    if (pics) m_state->pictures = std::move(*pics);
    else eng::log("findit: level table unreadable: %s", why.c_str());
    m_state->loaded = true;
  }
  v.level = std::clamp(m_state->level, 1, std::max(1, int(m_state->pictures.size())));
  if (m_state->pictures.empty()) return;  // nothing to play; the back button still leads out
  const Picture& pic = m_state->pictures[size_t(v.level - 1)];

  buildPicture(pic);
  buildBar();

  std::vector<int> order = makeTargetOrder(pic.count(), c.rng());
  v.hunt.emplace(std::move(order));
  for (int p = 1; p <= kSlotCount; ++p) showTarget(p);
  logTargets();

  auto& layer = *v.picture;
  timers().after(tn::kZoomDelayMs, [this, &layer] {
    tweens().to(layer, {.xScale = tn::kPlayZoom, .yScale = tn::kPlayZoom},
                {.timeMs = tn::kZoomMs, .ease = eng::Ease::OutQuad});
  });
  timers().after(tn::kBarDelayMs, [this] {
    tweens().to(*visit().bar, {.x = visit().barHomeX},
                {.timeMs = tn::kBarSlideMs, .ease = eng::Ease::OutElastic, .onComplete = [this] { startPlay(); }});
  });
}

void FindScene::buildPicture(const Picture& pic) {
  FindVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  if (v.picture) v.picture->removeSelf();
  v.picture = &root().add<eng::Group>();
  v.picture->name = "picture";
  v.pictureImage = &v.picture->add<eng::Image>(a.texture(folder(v.level) + "fondo.jpg"));
  v.pictureImage->name = "pictureImage";
  v.pictureImage->setAnchor(eng::Anchor::topLeft());
  v.pictureW = v.pictureImage->width();
  v.pictureH = v.pictureImage->height();
  v.fitScale = c.metrics().ANCHO / std::max(1.0, v.pictureW);
  v.objects.clear();
  v.boxes.clear();
  for (int i = 1; i <= pic.count(); ++i) {
    auto& o = v.picture->add<eng::Image>(a.texture(objectPath(v.level, i)));
    o.name = "object" + std::to_string(i);
    o.setPosition(pic.objetosx[size_t(i - 1)], pic.objetosy[size_t(i - 1)]);
    v.objects.push_back(&o);
    v.boxes.push_back({o.x, o.y, o.width(), o.height()});
  }
  v.passThrough.assign(v.objects.size(), false);
  // From the visible top: the picture zooms in about its top-left corner there.
  v.picture->setPosition(0, c.metrics().TOP);
  v.picture->setScale(v.fitScale);
  v.picture->onTap = [this](eng::TouchEvent& ev) { return onPictureTap(ev); };
  v.picture->onTouch = [this](eng::TouchEvent& ev) { return onPictureTouch(ev); };
}

void FindScene::buildBar() {
  FindVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  if (v.bar) v.bar->removeSelf();
  v.bar = &root().add<eng::Group>();
  v.bar->name = "bar";
  auto& img = v.bar->add<eng::Image>(a.texture("barrav.png"));
  img.name = "barImage";
  img.setAnchor(eng::Anchor::topRight());
  img.setPosition(m.ANCHO - m.LEFT, 0);
  img.alpha = tn::kBarAlpha;
  // Taps on the bar stay on the bar; drags begun on it still pan the picture.
  v.bar->onTap = [](eng::TouchEvent&) { return true; };
  v.barHomeX = 0;
  v.bar->x = v.barHomeX + tn::kBarOutX;
  v.targets.fill(nullptr);
  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
}

void FindScene::showTarget(int slot) {
  FindVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  const int object = v.hunt->slots()[size_t(slot - 1)];
  if (object == 0) return;
  auto& t = v.bar->add<eng::Image>(c.assets().texture(objectPath(v.level, object)));
  t.name = "slot" + std::to_string(slot);
  // The five slots share the visible height; on a screen shorter than the
  // content (19.5:9, 21:9) they shrink with it.
  const double f = m.ALTOt / m.ALTO;
  t.setPosition(m.ANCHO - m.LEFT - tn::kSlotFromRight, m.TOP + slot * m.ALTOt / kSlotCount - tn::kSlotRaise * f);
  const double box = tn::kSlotBox * f;
  const double fit = std::min(box / std::max(1.0, t.width()), box / std::max(1.0, t.height()));
  t.setScale(fit);
  v.targets[size_t(slot - 1)] = &t;
}

void FindScene::startPlay() {
  FindVisit& v = visit();
  if (!v.live || !v.hunt) return;
  eng::Assets& a = ctx().assets();
  v.hunt->setInput(true);
  v.pictureImage->setSaturation(a, tn::kPictureSaturation);
  for (size_t k = 0; k < v.objects.size(); ++k)
    if (!v.hunt->isFound(int(k) + 1)) v.objects[k]->setSaturation(a, tn::kObjectSaturation);
}

PanGeometry FindScene::panGeometry() const {
  FindVisit& v = visit();
  const auto& m = ctx().metrics();
  return PanGeometry{.LEFT = m.LEFT, .ANCHOt = m.ANCHOt, .ANCHO = m.ANCHO, .ALTO = m.ALTO, .TOP = m.TOP,
                     .BOTTOM = m.BOTTOM, .zoom = tn::kPlayZoom, .width = v.pictureW, .height = v.pictureH};
}

bool FindScene::onPictureTap(eng::TouchEvent& ev) {
  FindVisit& v = visit();
  if (!v.live || !v.hunt || !v.hunt->input()) return false;
  const eng::Vec2 p = v.picture->contentToLocal({ev.x, ev.y});
  const int hit = hitObject(v.boxes, v.passThrough, p.x, p.y);
  const TapOutcome out = v.hunt->tap(hit);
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
  FindVisit& v = visit();
  eng::Context& c = ctx();
  const size_t s = size_t(out.slot - 1);
  view().sounds().play("mp3/estrellas.mp3");
  c.events().emit("find", {{"i", out.object}, {"found", v.hunt->foundCount()}});
  if (eng::Image* t = v.targets[s]) {
    tweens().from(*t, {.xScale = 1, .yScale = 1}, {.timeMs = tn::kTargetSpringMs, .ease = eng::Ease::OutElastic});
    common::sparkle(*this, *v.particles, t->x + v.bar->x, t->y + v.bar->y);
    v.targets[s] = nullptr;
    const int slot = out.slot;
    eng::NodeRef ref(t);
    tweens().to(*t, {.alpha = 0}, {.timeMs = tn::kTargetFadeMs, .delayMs = tn::kTargetFadeDelayMs,
                                   .onComplete = [this, ref, slot] {
                                     if (eng::Node* n = ref.get()) n->removeSelf();
                                     refill(slot);
                                   }});
  }
  eng::Image& o = *v.objects[size_t(out.object - 1)];
  v.passThrough[size_t(out.object - 1)] = true;
  o.setSaturation(c.assets(), 1);
  tweens().from(o, {.xScale = tn::kFoundPopScale, .yScale = tn::kFoundPopScale},
                {.timeMs = tn::kFoundPopMs, .ease = eng::Ease::OutElastic});
  logTargets();
  if (out.completes) complete();
}

void FindScene::refill(int slot) {
  FindVisit& v = visit();
  if (!v.live || !v.hunt) return;
  if (v.hunt->refill(slot) == 0) return;
  showTarget(slot);
  logTargets();
}

void FindScene::logTargets() {
  FindVisit& v = visit();
  nlohmann::json slots = nlohmann::json::array();
  for (int v : v.hunt->slots()) slots.push_back(v);
  ctx().events().emit("targets", {{"slots", slots}});
}

bool FindScene::onPictureTouch(eng::TouchEvent& ev) {
  FindVisit& v = visit();
  if (!v.live || !v.hunt) return false;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!v.hunt->input()) return false;
      stopPanTweens();
      ev.setFocus(v.picture);
      v.pan.emplace(panGeometry(), ev.x, ev.y, v.picture->x, v.picture->y);
      return true;
    case eng::TouchPhase::Moved:
      if (!v.pan) return false;
      if (v.hunt->input()) {
        const auto at = v.pan->move(ev.x, ev.y);
        v.picture->x = at[0];
        v.picture->y = at[1];
      }
      return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: {
      if (!v.pan) return false;
      v.pan.reset();
      ev.setFocus(nullptr);
      if (!v.hunt->input()) return true;
      const auto g = panGeometry();
      const eng::TweenDef spring{.timeMs = tn::kSpringBackMs, .ease = eng::Ease::OutElastic};
      if (auto x = releaseX(g, v.picture->x)) {
        eng::TweenDef d = spring;
        d.onComplete = [this] { visit().panTweenX = {}; };
        v.panTweenX = tweens().to(*v.picture, {.x = *x}, d);
      }
      if (auto y = releaseY(g, v.picture->y)) {
        eng::TweenDef d = spring;
        d.onComplete = [this] { visit().panTweenY = {}; };
        v.panTweenY = tweens().to(*v.picture, {.y = *y}, d);
      }
      return true;
    }
  }
  return false;
}

void FindScene::stopPanTweens() {
  FindVisit& v = visit();
  if (v.panTweenX) tweens().cancel(v.panTweenX);
  if (v.panTweenY) tweens().cancel(v.panTweenY);
  v.panTweenX = v.panTweenY = {};
}

void FindScene::complete() {
  FindVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  stopPanTweens();
  v.pan.reset();
  v.pictureImage->setSaturation(a, 1);
  for (eng::Image* o : v.objects) o->setSaturation(a, 1);
  view().sounds().play("mp3/level1.mp3");
  view().sounds().play("mp3/aplausos1.mp3");
  c.events().emit("complete", {{"level", v.level}});
  tweens().to(*v.picture, {.xScale = v.fitScale, .yScale = v.fitScale},
              {.timeMs = tn::kZoomOutMs, .ease = eng::Ease::OutQuad});
  tweens().to(*v.picture, {.x = 0, .y = c.metrics().TOP}, {.timeMs = tn::kMoveHomeMs});
  tweens().to(*v.bar, {.x = v.barHomeX + tn::kBarAwayX}, {.timeMs = tn::kBarAwayMs});
  timers().after(tn::kFireworkEveryMs, [this] { common::firework(*this, *visit().particles); }, tn::kFireworkCount);
  timers().after(tn::kBannerDelayMs, [this] { showBanner(); });
  timers().after(tn::kReturnDelayMs, [this] {
    const common::LevelBanner& banner = visit().banner;
    tweens().to(*banner.dim, {.alpha = 0}, {.timeMs = tn::kUndimMs});
    for (eng::Text* t : {banner.word, banner.number, banner.done}) t->visible = false;
    leaveTo("introfindit", {eng::Effect::Fade, tn::kReturnFadeMs});
  });
}

void FindScene::showBanner() {
  FindVisit& v = visit();
  v.banner.group->toFront();
  tweens().to(*v.banner.dim, {.alpha = tn::kBannerDim}, {.timeMs = tn::kBannerDimMs});
  v.banner.number->setText(std::to_string(v.level));
  struct Grow { eng::Text* t; int delayMs, timeMs; };
  const Grow grows[] = {{v.banner.word, tn::kWordDelayMs, tn::kWordGrowMs},
                        {v.banner.number, tn::kNumberDelayMs, tn::kNumberGrowMs},
                        {v.banner.done, tn::kDoneDelayMs, tn::kDoneGrowMs}};
  for (const auto& g : grows) {
    g.t->setScale(0.01);
    g.t->alpha = 0;
    tweens().to(*g.t, {.xScale = 1, .yScale = 1, .alpha = 1},
                {.timeMs = g.timeMs, .delayMs = g.delayMs, .ease = eng::Ease::OutElastic});
  }
}

}  // namespace games::findit
