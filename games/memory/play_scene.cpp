#include "games/memory/play_scene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "common/bursts.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/input/widgets.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scene_manager.h"
#include "games/memory/memory_state.h"
#include "games/memory/tuning.h"

namespace games::memory {

namespace {

const char* const kSounds[] = {"mp3/intro1.mp3",  "mp3/intro2.mp3",  "mp3/estrellas.mp3", "mp3/fallo1.mp3",
                               "mp3/fallo2.mp3",  "mp3/fallo3.mp3",  "mp3/fallo4.mp3",    "mp3/fallo5.mp3",
                               "mp3/fallo6.mp3",  "mp3/level1.mp3",  "mp3/level2.mp3"};

std::string figurePath(int figure) { return "objetos/j" + std::to_string(figure) + ".png"; }

// One time in three the first of two sounds, else the second.
std::string oneInThree(eng::Rng& rng, const char* first, const char* second) {
  return rng.range(1, 3) == 1 ? first : second;
}

}  // namespace

PlayScene::PlayScene(std::shared_ptr<MemoryState> state) : m_state(std::move(state)) {}

eng::Image& PlayScene::figureImage(eng::Node& parent, int figure, double size) {
  return parent.add<eng::Image>(ctx().assets().texture(figurePath(figure)), size, size);
}

std::vector<std::string> PlayScene::pictures() const {
  return {"fondonubes.jpg", "texturas/fondobrillos.png", "objetos/star0.png"};
}

std::vector<std::string> PlayScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void PlayScene::create() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();

  auto& bg = root().add<eng::Image>(a.texture("fondonubes.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);

  v.glow = &root().add<eng::Image>(a.texture("texturas/fondobrillos.png"));
  v.glow->name = "glow";
  v.glow->resolution = kGlowResolution;
  v.glow->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.glow->alpha = kPlayGlowAlpha;
  v.glow->setScale(kPlayGlowScale);

  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";

  // The banner: dimming, "LEVEL", the number, "COMPLETED"; all hidden.
  v.banner = common::makeLevelBanner(*this, root(), {.level = 0, .dimAlpha = kDimAlpha});
  v.banner.dim->name = "dim";
  v.banner.word->name = "bannerLevel";
  v.banner.number->name = "bannerNumber";
  v.banner.done->name = "bannerCompleted";
  v.banner.number->setText("00");
  for (eng::Text* t : {v.banner.word, v.banner.number, v.banner.done}) {
    t->visible = false;
    t->alpha = 0;
  }

  v.resultStars = &root().add<eng::Group>();
  v.resultStars->name = "resultStars";
  for (int k = 0; k < 3; ++k) {
    auto& s = v.resultStars->add<eng::Image>(a.texture("objetos/star0.png"));
    s.name = "star" + std::to_string(k + 1);
    s.setPosition(m.ANCHO - m.LEFT - kResultStarFromRight[size_t(k)], kResultStarY);
    s.setScale(kResultStarScale);
    s.visible = false;
    v.stars[size_t(k)] = &s;
  }

  // Back to the grid at any time; leaving in the middle of a level records nothing.
  v.back = &common::addBackButton(*this, root(), kPlayBackScale,
                                  [this] { leaveTo("nivelesmem", {eng::Effect::CrossFade, kSceneFadeMs}); });
}

void PlayScene::show(eng::Phase phase) {
  if (phase == eng::Phase::Will) {
    for (const char* s : kSounds) view().sounds().load(s);
    return;
  }
  frames().add([this](int64_t) { visit().glow->rotation += kPlayGlowTurnPerFrame; });
  timers().after(kFirstLevelDelayMs, [this] { startLevel(); });
}

void PlayScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

void PlayScene::leave() {
  PlayVisit& v = visit();
  if (!v.live) return;
  // Leaving in the middle of a level records nothing; nothing started here
  // acts once the scene starts to go (the scope's closing stops the timers
  // and the glow's frame task).
  v.live = false;
  if (v.round) v.round->setInput(false);
  tweens().cancelAll();
  ctx().audio().stopAll();
}

void PlayScene::startLevel() {
  PlayVisit& v = visit();
  if (!v.live) return;
  eng::Context& c = ctx();
  for (eng::Image* s : v.stars) s->visible = false;
  if (m_state->level < 1 || m_state->level > kLevelCount) m_state->level = 1;
  view().sounds().play(oneInThree(c.rng(), "mp3/intro1.mp3", "mp3/intro2.mp3"));
  // A fresh round: input off, no taps, the deck mixed over all the figures.
  v.round.emplace(m_state->level, m_state->grid(c, m_state->level), c.rng());
  const LevelShape& s = v.round->shape();
  v.scale = figureScale(s.R, s.C, c.metrics().LEFT);
  showRing();
}

void PlayScene::showRing() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  const LevelShape& s = v.round->shape();
  const auto& targets = v.round->targets();
  c.events().emit("ring", {{"level", v.round->level()}, {"targets", targets}});

  auto& ring = root().add<eng::Group>();
  ring.name = "ring";
  v.ring = &ring;
  for (int i = 1; i <= s.K; ++i) {
    const Point p = ringPosition(i, s.K, m.ANCHO, m.ALTO);
    const int figure = targets[size_t(i - 1)];
    const int64_t delay = int64_t(i - 1) * s.T;
    auto& shadow = figureImage(ring, figure, kFigureSize);
    shadow.name = "ring" + std::to_string(i) + "shadow";
    shadow.tint = {0, 0, 0, 1};
    shadow.setPosition(p.x + kRingShadowOffset, p.y + kRingShadowOffset);
    shadow.setScale(kGrowFromScale);
    shadow.alpha = 0;
    tweens().to(shadow, {.xScale = kRingShadowScale * v.scale, .yScale = kRingShadowScale * v.scale,
                         .alpha = kRingShadowAlpha},
                {.timeMs = s.T, .delayMs = delay, .ease = eng::Ease::OutElastic});
    auto& fig = figureImage(ring, figure, kFigureSize);
    fig.name = "ring" + std::to_string(i);
    fig.setPosition(p.x, p.y);
    fig.playArea = true;  // a cell of the grid: its figure is its touch box
    fig.setScale(kGrowFromScale);
    fig.alpha = 0;
    tweens().to(fig, {.xScale = v.scale, .yScale = v.scale, .alpha = 1},
                {.timeMs = s.T, .delayMs = delay, .ease = eng::Ease::OutElastic});
  }
  tweens().to(ring, {.alpha = 0}, {.timeMs = kRingFadeMs, .delayMs = ringHoldMs(s), .onComplete = [this] {
                                        if (eng::Node* r = visit().ring.get()) r->removeSelf();
                                        deal();
                                      }});
}

void PlayScene::deal() {
  PlayVisit& v = visit();
  if (!v.live) return;
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  v.round->deal(c.rng());  // input goes on now, while the figures still grow
  const LevelShape& s = v.round->shape();

  auto& grid = root().add<eng::Group>();
  grid.name = "grid";
  v.grid = &grid;
  v.cells.clear();
  nlohmann::json figures = nlohmann::json::array();
  for (int i = 1; i <= s.N(); ++i) {
    const Cell& cell = v.round->cell(i);
    figures.push_back(cell.figure);
    const Point p = cellCentre(i, s.R, s.C, m.ANCHOt, m.ALTO, m.LEFT);
    const int64_t delay = int64_t(kDealStepMs) * i;
    auto& shadow = figureImage(grid, cell.figure, kFigureSize);
    shadow.name = "cell" + std::to_string(i) + "shadow";
    shadow.tint = {0, 0, 0, 1};
    shadow.alpha = kCellShadowAlpha;
    shadow.setPosition(p.x + kCellShadowOffset, p.y + kCellShadowOffset);
    shadow.setScale(kGrowFromScale);
    tweens().to(shadow, {.xScale = kCellShadowScale * v.scale, .yScale = kCellShadowScale * v.scale},
                {.timeMs = kDealGrowMs, .delayMs = delay, .ease = eng::Ease::OutElastic});
    auto& fig = figureImage(grid, cell.figure, kFigureSize);
    fig.name = "cell" + std::to_string(i);
    fig.setPosition(p.x, p.y);
    fig.playArea = true;  // a cell of the grid: its figure is its touch box
    fig.setScale(kGrowFromScale);
    tweens().to(fig, {.xScale = v.scale, .yScale = v.scale},
                {.timeMs = kDealGrowMs, .delayMs = delay, .ease = eng::Ease::OutElastic});
    // A figure counts when the finger lifts over the figure it pressed: a
    // finger that lands on one figure and slides to another has tapped
    // neither, while a small slide within the figure is still a tap.
    fig.onTouch = [this, i, node = &fig](eng::TouchEvent& ev) {
      switch (ev.phase) {
        case eng::TouchPhase::Began:
          visit().pressed = node;
          ev.setFocus(node);
          break;
        case eng::TouchPhase::Moved: break;
        case eng::TouchPhase::Ended: {
          const bool mine = visit().pressed.get() == node;
          visit().pressed = {};
          ev.setFocus(nullptr);
          if (mine && node->hitTest({ev.x, ev.y})) onCellTap(i);
          break;
        }
        case eng::TouchPhase::Cancelled:
          visit().pressed = {};
          ev.setFocus(nullptr);
          break;
      }
      return true;
    };
    v.cells.push_back(&fig);
  }
  // A grid taller than the visible height (19.5:9, 21:9), or one whose
  // bottom-left cell would lie over the back button (4:3, whose visible sides
  // are cut), shrinks about its centre, the content centre.
  const double half = kFigureSize * v.scale / 2;
  const Point first = cellCentre(1, s.R, s.C, m.ANCHOt, m.ALTO, m.LEFT);
  const Point last = cellCentre(s.N(), s.R, s.C, m.ANCHOt, m.ALTO, m.LEFT);
  const eng::Box box{std::min(first.x, last.x) - half, std::min(first.y, last.y) - half,
                     std::max(first.x, last.x) + half, std::max(first.y, last.y) + half, false};
  const double f = std::min(common::fitVisibleHeight(m, box.y1, box.y2, m.ALTO / 2),
                            common::clearOfControl(box, v.back->touchBox(), m.ANCHO / 2, m.ALTO / 2));
  if (f < 1) common::shrinkAbout(grid, m.ANCHO / 2, m.ALTO / 2, f);
  v.particles->toFront();
  c.events().emit("deal", {{"level", v.round->level()}, {"cells", figures}});
}

void PlayScene::onCellTap(int i) {
  PlayVisit& v = visit();
  if (!v.live || !v.round || size_t(i) > v.cells.size()) return;
  eng::Image& fig = *v.cells[size_t(i - 1)];
  // Every tap springs the figure, counted or not.
  tweens().cancelAll(fig);
  fig.setScale(v.scale);
  tweens().from(fig, {.xScale = kSpringFromScale, .yScale = kSpringFromScale},
                {.timeMs = kSpringMs, .ease = eng::Ease::OutElastic});

  const TapOutcome out = v.round->tap(i);
  const Cell& cell = v.round->cell(i);
  ctx().events().emit("tap", {{"cell", i},
                              {"figure", cell.figure},
                              {"right", cell.target},
                              {"counted", out.kind != TapKind::Ignored}});
  if (out.kind == TapKind::Right) right(i);
  if (out.kind == TapKind::Wrong) wrong(i);
  if (out.complete) complete();
}

void PlayScene::right(int i) {
  PlayVisit& v = visit();
  const eng::Image& fig = *v.cells[size_t(i - 1)];
  view().sounds().play("mp3/estrellas.mp3");
  auto& tick = v.grid.get()->add<eng::Image>(ctx().assets().texture("objetos/ok2.png"), kMarkSize, kMarkSize);
  tick.name = "tick";
  tick.setPosition(fig.x, fig.y);
  tick.alpha = kMarkAlpha;
  tick.setScale(kTickScale * v.scale);
  tweens().from(tick, {.xScale = kMarkFromScale, .yScale = kMarkFromScale},
                {.timeMs = kSpringMs, .ease = eng::Ease::OutElastic});
  v.particles->toFront();
  common::sparkle(*this, *v.particles, fig.x, fig.y);
}

void PlayScene::wrong(int i) {
  PlayVisit& v = visit();
  const eng::Image& fig = *v.cells[size_t(i - 1)];
  eng::Rng& rng = ctx().rng();
  view().sounds().play("mp3/fallo" + std::to_string(rng.range(1, kMissSoundCount)) + ".mp3");
  auto& cross = v.grid.get()->add<eng::Image>(ctx().assets().texture("objetos/ok1.png"), kMarkSize, kMarkSize);
  cross.name = "cross";
  cross.setPosition(fig.x, fig.y);
  cross.alpha = kMarkAlpha;
  cross.setScale(kCrossScale * v.scale);
  tweens().from(cross, {.xScale = kMarkFromScale, .yScale = kMarkFromScale},
                {.timeMs = kSpringMs, .ease = eng::Ease::OutElastic});
  eng::Node* c = &cross;
  tweens().to(cross, {.alpha = 0}, {.timeMs = kCrossFadeMs, .delayMs = kCrossHoldMs, .onComplete = [this, c] {
                                      c->removeSelf();
                                      PlayVisit& v = visit();
                                      if (v.live && v.round && !v.round->complete()) v.round->setInput(true);
                                    }});
}

void PlayScene::complete() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  const int level = v.round->level();
  const int stars = v.round->stars();
  c.audio().stopAll();
  view().sounds().play(oneInThree(c.rng(), "mp3/level1.mp3", "mp3/level2.mp3"));

  // The banner comes to the front, under the particles.
  v.banner.group->toFront();
  v.resultStars->toFront();
  v.particles->toFront();
  tweens().to(*v.banner.dim, {.alpha = kDimAlpha}, {.timeMs = kDimInMs});
  v.banner.number->setText(std::to_string(level));
  const std::pair<eng::Text*, Grow> grows[] = {
      {v.banner.word, kWordGrow}, {v.banner.number, kNumberGrow}, {v.banner.done, kDoneGrow}};
  for (const auto& [t, g] : grows) {
    tweens().cancelAll(*t);
    t->visible = true;
    t->alpha = 1;
    t->setScale(1);
    tweens().from(*t, {.xScale = kGrowFromScale, .yScale = kGrowFromScale, .alpha = 0},
                  {.timeMs = g.timeMs, .delayMs = g.delayMs, .ease = eng::Ease::OutElastic});
  }
  for (int k = 1; k <= stars; ++k)
    timers().after(kResultStarDelayMs[size_t(k - 1)], [this, k] {
      eng::Image& s = *visit().stars[size_t(k - 1)];
      s.visible = true;
      s.setScale(kGrowFromScale);
      tweens().to(s, {.xScale = kResultStarScale, .yScale = kResultStarScale},
                  {.timeMs = kResultStarGrowMs, .ease = eng::Ease::OutElastic});
      view().sounds().play("mp3/estrellas.mp3");
      common::sparkle(*this, *visit().particles, s.x, s.y);
    });

  // The latest result replaces whatever was stored, and is saved at once.
  m_state->storeResult(c, level, stars);
  c.events().emit("memstars", {{"level", level}, {"stars", stars}, {"taps", v.round->taps()}});
  m_state->level = level + 1;

  eng::BurstDef fw = common::fireworkSettings();
  fw.reach = m.ALTO;
  for (int i = 1; i <= kFireworkCount; ++i)
    timers().after(int64_t(kFireworkEveryMs) * i, [this, fw] { common::firework(*this, *visit().particles, fw); });
  timers().after(kLevelEndMs, [this] { endLevel(); });
}

void PlayScene::endLevel() {
  PlayVisit& v = visit();
  if (!v.live) return;
  tweens().to(*v.banner.dim, {.alpha = 0}, {.timeMs = kDimOutMs});
  for (eng::Text* t : {v.banner.word, v.banner.number, v.banner.done}) t->visible = false;
  if (eng::Node* g = v.grid.get()) g->removeSelf();
  v.cells.clear();
  if (m_state->level > kLevelCount) {
    leaveTo("nivelesmem", {eng::Effect::CrossFade, kSceneFadeMs});
    return;
  }
  timers().after(kNextLevelDelayMs, [this] { startLevel(); });
}

}  // namespace games::memory
