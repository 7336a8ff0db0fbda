#include "games/train/ride_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/bursts.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/app/stage.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/metrics.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/fx/particles.h"
#include "engine/input/touch.h"
#include "engine/input/touch_event.h"
#include "engine/input/widgets.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scope.h"
#include "games/train/train_state.h"
#include "games/train/tuning.h"
#include "games/train/world.h"

namespace games::train {

namespace tn = tuning;

namespace {

const char* const kSounds[] = {"mp3/tren2.mp3", "mp3/tren3.mp3",     "mp3/tren4.mp3",
                               "mp3/level.mp3", "mp3/estrellas.mp3", "mp3/gameover.mp3"};

std::vector<std::string> numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(stem + std::to_string(k) + ".png");
  return out;
}

}  // namespace

RideScene::RideScene(std::shared_ptr<TrainState> state) : m_state(std::move(state)) {}
RideScene::~RideScene() = default;
RideVisit::~RideVisit() = default;

void RideScene::create() {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();

  eng::Physics& physics = view().physics();
  physics.setGravity({0, tn::kGravity});
  physics.setSubSteps(tn::kSubSteps);
  physics.setIterations(tn::kVelocityIterations, tn::kPositionIterations);

  auto& tile = root().add<eng::Image>(a.texture("circustrain/fondotile.jpg"));
  tile.name = "tiles";
  tile.setPosition(m.ANCHO / 2, m.ALTO / 2);
  tile.xScale = tn::kTileStretch;
  v.background = &root().add<eng::Image>(a.texture("circustrain/background.jpg"));
  v.background->name = "farBackground";
  v.background->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.worldLayer = &root().add<eng::Group>();
  v.worldLayer->name = "worldLayer";
  v.pick.begin(c, view());
  v.pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                    [this](eng::Vec2 at) { onWorldTap(at); });
}

void RideScene::show(eng::Phase phase) {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  if (phase == eng::Phase::Will) {
    v.banner = common::makeLevelBanner(*this, root(),
                                       {.level = m_state->npuzzle,
                                        .wordsPicture = "circustrain/texturabrillos2.jpg",
                                        .numberPicture = "circustrain/texturabrillos1.jpg",
                                        .dimAlpha = tn::kDimAlpha});
    for (eng::Text* t : {v.banner.word, v.banner.number, v.banner.done}) t->visible = false;
    v.banner.group->inputEnabled = false;
    v.counter = &root().add<eng::Text>(
        c.assets(), "1", eng::TextStyle{.font = "GROBOLD", .size = tn::kCounterSize, .embossed = true});
    v.counter->name = "levelCounter";
    v.counter->alpha = tn::kCounterAlpha;
    v.counter->setPosition(m.ANCHO - m.LEFT - tn::kCounterDx, tn::kCounterY);
    for (const char* s : kSounds) view().sounds().load(s);
    return;
  }
  buildLevel();
  buildButtons();
  v.fx = &root().add<eng::Group>();
  v.fx->name = "particles";
  v.fx->inputEnabled = false;
  view().onScreenTouch([this](eng::TouchEvent& ev) { return onScreenTouch(ev); });
  v.frameTask = frames().add([this](int64_t now) { stepFrame(now); });
}

void RideScene::hide(eng::Phase) {
  RideVisit& v = visit();
  // Only the ride's own sounds: the leaving whistle is the app's and plays on.
  // (The scope's closing stops the timers and the frame task.)
  view().sounds().stopAll();
  stopPan();
  if (v.dimTween) tweens().cancel(v.dimTween);
  v.dimTween = {};
  v.panOn = false;
  v.pan.reset();
}

void RideScene::buildButtons() {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  auto make = [&](const char* name, const char* image, const char* pressed, double x) -> eng::Button& {
    auto& b = root().add<eng::Button>(a, eng::ButtonDef{.image = image, .pressed = pressed});
    b.name = name;
    b.setScale(tn::kButtonScale);
    b.setPosition(x, m.BOTTOM - tn::kButtonDy);
    b.minTouchSize = common::kMinTouch;
    return b;
  };
  const double playX = m.LEFT + m.ANCHOt - tn::kPlayDx;
  make("back", "circustrain/botonb.png", "circustrain/botonbp.png", m.LEFT + tn::kBackDx).onRelease = [this] { leave(); };
  make("play", "circustrain/botonplay.png", "circustrain/botonplayp.png", playX).onRelease = [this] { requestLaunch(); };
  make("retry", "circustrain/botonredo.png", "circustrain/botonredop.png", playX - tn::kRetryGap).onRelease = [this] {
    retry();
  };
}

// --- the camera ------------------------------------------------------------------

eng::Group* RideScene::worldGroup() const { return static_cast<eng::Group*>(visit().worldGroup.get()); }

double RideScene::offset() const {
  const eng::Group* g = worldGroup();
  return g ? g->x : 0;
}

void RideScene::setOffset(double x) {
  eng::Group* g = worldGroup();
  if (!g) return;
  g->x = x;
  visit().background->x = backgroundX(x, ctx().metrics().ANCHO);
}

void RideScene::stopPan() {
  RideVisit& v = visit();
  if (v.worldTween) tweens().cancel(v.worldTween);
  if (v.bgTween) tweens().cancel(v.bgTween);
  v.worldTween = v.bgTween = {};
}

void RideScene::panTo(double target, int64_t ms, int64_t delayMs, std::function<void()> onDone) {
  RideVisit& v = visit();
  stopPan();
  v.worldTween = tweens().to(*worldGroup(), {.x = target},
                             {.timeMs = ms, .delayMs = delayMs, .ease = eng::Ease::OutQuad, .onComplete = [this, onDone] {
                                visit().worldTween = {};
                                if (onDone) onDone();
                              }});
  v.bgTween = tweens().to(*v.background, {.x = backgroundX(target, ctx().metrics().ANCHO)},
                          {.timeMs = ms, .delayMs = delayMs, .ease = eng::Ease::OutQuad,
                           .onComplete = [this] { visit().bgTween = {}; }});
}

bool RideScene::onScreenTouch(eng::TouchEvent& ev) {
  RideVisit& v = visit();
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!v.panOn || !v.building) return false;
      v.pan = beginPan(ev.x, offset());
      return true;
    case eng::TouchPhase::Moved:
      if (!v.pan) return false;
      if (v.panOn) {
        if (auto o = movePan(*v.pan, ev.x, offset())) setOffset(*o);
      }
      return v.building;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: {
      if (!v.pan) return false;
      v.pan.reset();
      if (!v.panOn) return v.building;
      if (auto back = panSpringBack(offset())) panTo(*back, tn::kSpringBackMs, 0, nullptr);
      return v.building;
    }
  }
  return false;
}

// --- the level -------------------------------------------------------------------

void RideScene::buildLevel() {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  const int n = m_state->npuzzle;
  v.counter->setText(std::to_string(n));
  v.counter->visible = true;
  stopPan();
  timers().cancelAll();
  endDrag(false);
  v.pick.settle();
  if (eng::Group* old = worldGroup()) old->removeSelf();
  v.world.reset();
  v.pan.reset();
  v.panOn = false;

  auto& group = v.worldLayer->add<eng::Group>();
  group.name = "world";
  group.scrolls = true;  // the camera follows the train along the ground
  v.worldGroup = &group;
  eng::Physics& physics = view().physics();
  physics.setFrame(&group);
  v.world = std::make_unique<TrainWorld>(physics, c.assets(), group);
  const bool known = n >= 1 && n <= m_state->npuzzles;
  v.h = v.world->buildTerrain(known ? n : 1);
  v.world->buildTrain(v.h);
  for (eng::Image* img : v.world->trainImages()) {
    img->playArea = true;
    img->onTap = [this](eng::TouchEvent&) {
      requestLaunch();
      return true;
    };
  }
  if (known) v.world->dropPieces(m_state->NIVELES[size_t(n - 1)].pieces, c.metrics().ANCHO);
  const auto& pieces = v.world->pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int index = int(i) + 1;
    pieces[i].image->playArea = true;
    pieces[i].image->onTouch = [this, index](eng::TouchEvent& ev) { return onPieceTouch(index, ev); };
    if (v.pick.active())
      pieces[i].image->onTap = [this, index](eng::TouchEvent&) {
        onPieceTap(index);
        return true;
      };
  }

  v.building = true;
  v.launched = v.ended = v.crashed = false;
  const double engineX = v.world->position(v.world->engine().body).x;
  v.judge = startJudge(engineX, c.clock().nowMs());
  setOffset(tn::kOpeningOffset);
  panTo(cameraFor(engineX), tn::kOpeningPanMs, tn::kOpeningDelayMs, [this] { visit().panOn = true; });
  c.events().emit("trainlevel", {{"n", n}});
}

void RideScene::requestLaunch() {
  RideVisit& v = visit();
  if (!v.building || v.launched || !v.world) return;
  eng::Context& c = ctx();
  v.launched = true;
  view().sounds().play("mp3/tren3.mp3");
  v.panOn = false;
  v.pan.reset();
  v.judge.stallMs = c.clock().nowMs();
  v.world->removeStartAndGoalWalls();
  view().sounds().play("mp3/tren4.mp3");
  c.events().emit("launch", {{"n", m_state->npuzzle}});
  const double engineX = v.world->position(v.world->engine().body).x;
  panTo(cameraFor(engineX), tn::kLaunchPanMs, 0, [this] {
    visit().building = false;
    // The pieces are frozen for the child once the train runs.
    endDrag(true);
  });
}

void RideScene::retry() {
  RideVisit& v = visit();
  if (v.ended || v.leaving || !v.world) return;
  ctx().events().emit("retry", {{"n", m_state->npuzzle}});
  buildLevel();
  view().sounds().play("mp3/tren4.mp3");
}

void RideScene::leave() {
  RideVisit& v = visit();
  if (v.leaving) return;
  v.leaving = true;
  if (v.frameTask) frames().remove(v.frameTask);
  v.frameTask = {};
  // The app's sound, not the ride's: it is heard over the fade to the grid.
  ctx().audio().play("mp3/tren2.mp3");
  v.panOn = false;
  leaveTo("nivelestren", {eng::Effect::Fade, tn::kBackFadeMs});
}

// --- dragging pieces -------------------------------------------------------------

bool RideScene::onPieceTouch(int i, eng::TouchEvent& ev) {
  RideVisit& v = visit();
  if (!v.world) return false;
  eng::Physics& physics = view().physics();
  const Piece& piece = v.world->pieces()[size_t(i - 1)];
  const eng::Vec2 at = physics.contentToWorld({ev.x, ev.y});
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!v.building || v.dragged != 0) return false;
      v.dragged = i;
      v.dragJoint = physics.createJoint(eng::TouchJointDef{.body = piece.body, .anchor = at});
      // A held piece hangs steady from the finger instead of spinning on.
      physics.setDamping(piece.body, 0, tn::kHeldSpinDamping);
      ev.setFocus(piece.image);
      return true;
    case eng::TouchPhase::Moved:
      if (v.dragged != i) return false;
      physics.setTarget(v.dragJoint, at);
      return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (v.dragged != i) return false;
      endDrag(true, at);
      return true;
  }
  return false;
}

void RideScene::endDrag(bool log, eng::Vec2 at) {
  RideVisit& v = visit();
  if (v.dragged == 0 || !v.world) {
    v.dragged = 0;
    return;
  }
  const int i = v.dragged;
  v.dragged = 0;
  eng::Physics& physics = view().physics();
  if (v.dragJoint) physics.destroyJoint(v.dragJoint);
  v.dragJoint = {};
  ctx().touch().setFocus(nullptr);
  const Piece& piece = v.world->pieces()[size_t(i - 1)];
  physics.setDamping(piece.body, 0, 0);
  if (log) ctx().events().emit("piece", {{"i", i}, {"kind", piece.kind}, {"x", at.x}, {"y", at.y}});
  const eng::BodyId body = piece.body;
  // A released piece stops dead instead of flying on.
  timers().after(tn::kStopAfterReleaseMs, [this, body] {
    eng::Physics& p = view().physics();
    if (!p.valid(body)) return;
    p.setVelocity(body, {0, 0});
    p.setSpin(body, 0);
  });
}

void RideScene::onPieceTap(int i) {
  RideVisit& v = visit();
  if (!v.world || !v.building || v.launched || v.dragged != 0) return;
  if (v.pick.picked() == i) {
    v.pick.putBack();
    return;
  }
  v.pick.pick(i, *v.world->pieces()[size_t(i - 1)].image);
}

void RideScene::onWorldTap(eng::Vec2 at) {
  RideVisit& v = visit();
  const int i = v.pick.picked();
  if (i == 0) return;
  if (!v.world || !v.building || v.launched || v.dragged != 0) {
    v.pick.putBack();
    return;
  }
  v.pick.settle();
  eng::Physics& physics = view().physics();
  const Piece& piece = v.world->pieces()[size_t(i - 1)];
  const eng::Vec2 p = physics.contentToWorld(at);
  // Upright, its middle at the tap, unless that would sink it into what lies
  // there: then on top of it, as a careful hand would lower it.
  const double hw = piece.image->width() / 2, hh = piece.image->height() / 2;
  double y = p.y;
  for (double dx : {-0.8 * hw, 0.0, 0.8 * hw}) {
    const auto hit = physics.rayCastNearest({p.x + dx, p.y - tn::kSetDownLookAbove}, {p.x + dx, p.y + hh},
                                            {.ignore = piece.body});
    if (hit) y = std::min(y, hit->point.y - hh - tn::kSetDownGap);
  }
  physics.setTransform(piece.body, {p.x, y}, 0);
  physics.setVelocity(piece.body, {0, 0});
  physics.setSpin(piece.body, 0);
  physics.setAwake(piece.body, true);
  // Let go there: the drag's own release.
  v.dragged = i;
  endDrag(true, {p.x, y});
}

// --- the ride --------------------------------------------------------------------

void RideScene::stepFrame(int64_t nowMs) {
  RideVisit& v = visit();
  if (!running() || !v.world) return;
  v.world->drive(tn::kDriveTorque, tn::kWheelCapDegPerSec);
  const RideReading r{.engineX = v.world->position(v.world->engine().body).x,
                      .engineRotation = v.world->rotation(v.world->engine().body),
                      .car1Rotation = v.world->rotation(v.world->car(1).body),
                      .car2Rotation = v.world->rotation(v.world->car(2).body),
                      .nowMs = nowMs};
  const RideStep s = judgeRide(v.judge, r);
  switch (s.verdict) {
    case Verdict::Won: win(); return;
    case Verdict::Tipped:
      v.world->breakCouplings();
      v.crashed = v.ended = true;
      timers().after(tn::kLossAfterTipMs, [this] { loss("tip"); });
      return;
    case Verdict::Stalled:
      v.crashed = v.ended = true;
      loss("stall");
      return;
    case Verdict::Running: break;
  }
  if (s.camera) setOffset(*s.camera);
  if (s.puff) emitPuff();
}

void RideScene::emitPuff() {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  eng::Rng& rng = c.rng();
  const eng::Vec2 e = v.world->position(v.world->engine().body);
  const double rot = v.world->rotation(v.world->engine().body);
  const eng::Vec2 centre = view().physics().worldToContent(e);
  const double x = centre.x + tn::kPuffDx;
  const double y = centre.y - (tn::kPuffUp + tn::kPuffSway * std::sin(rot * std::numbers::pi / 180));
  // Puffs belong to the stage: those still in flight when the ride is left
  // finish above the next screen.
  eng::Stage& stage = c.stage();
  auto& puff = stage.top().add<eng::Image>(c.assets().texture("circustrain/pompa.png"));
  puff.name = "puff";
  puff.inputEnabled = false;
  puff.setPosition(x, y);
  puff.setScale(tn::kPuffScaleStart);
  puff.alpha = tn::kPuffAlphaStart;
  const double dir = double(rng.range(tn::kPuffDirMin, tn::kPuffDirMax)) * std::numbers::pi / 180;
  const double dist = double(rng.range(tn::kPuffReachMin, tn::kPuffReachMax));
  const double turn = double(rng.range(1, tn::kPuffTurnMax));
  const int64_t ms = rng.range(tn::kPuffMsMin, tn::kPuffMsMax);
  eng::Image* p = &puff;
  stage.scope().tweens().to(puff,
                            {.x = x + dist * std::cos(dir), .y = y + dist * std::sin(dir), .xScale = tn::kPuffScaleEnd,
                             .yScale = tn::kPuffScaleEnd, .rotation = turn, .alpha = tn::kPuffAlphaEnd},
                            {.timeMs = ms, .onComplete = [p] { p->removeSelf(); }});
}

void RideScene::win() {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  const int n = m_state->npuzzle;
  v.ended = true;
  v.building = false;
  c.audio().stopAll();
  view().sounds().play("mp3/level.mp3");
  v.counter->visible = false;
  if (v.dimTween) tweens().cancel(v.dimTween);
  v.dimTween = tweens().to(*v.banner.dim, {.alpha = tn::kDimAlpha}, {.timeMs = tn::kDimInMs});
  v.banner.number->setText(std::to_string(n));
  struct Grow { eng::Text* t; int64_t delay, ms; };
  for (const Grow& g : {Grow{v.banner.word, tn::kWordDelayMs, tn::kWordGrowMs},
                        Grow{v.banner.number, tn::kNumberDelayMs, tn::kNumberGrowMs},
                        Grow{v.banner.done, tn::kDoneDelayMs, tn::kDoneGrowMs}}) {
    g.t->visible = true;
    g.t->setScale(0.01);
    g.t->alpha = 0;
    tweens().to(*g.t, {.xScale = 1, .yScale = 1, .alpha = 1},
                {.timeMs = g.ms, .delayMs = g.delay, .ease = eng::Ease::OutElastic});
  }
  view().sounds().play("mp3/estrellas.mp3");
  eng::BurstDef sparkle = common::sparkleSettings();
  sparkle.count = 60;
  sparkle.reach = 400;
  sparkle.scaleEnd = 1;
  common::sparkle(*this, *v.fx, m.ANCHO / 2 + tn::kWinSparkleDx, m.ALTO - v.h - tn::kWinSparkleAboveTop, sparkle);
  timers().after(tn::kConfettiMs, [this] {
    eng::burst(*visit().fx, tweens(), ctx().assets(), ctx().rng(), 0, 0,
               {.count = 100, .reach = 640, .turn = 120, .scaleStart = 0.6, .scaleEnd = 1.5, .alphaStart = 1,
                .alphaEnd = 0.5, .durationMs = 4000, .randomPoints = true,
                .images = numbered("globos/confeti", 1, 6)});
  });
  timers().after(tn::kBalloonsMs, [this] {
    eng::burst(*visit().fx, tweens(), ctx().assets(), ctx().rng(), 0, 0,
               {.count = 20, .reach = 640, .turn = 20, .scaleStart = 0.6, .scaleEnd = 1.2, .alphaStart = 0.4,
                .alphaEnd = 1, .durationMs = 4000, .randomPoints = true, .images = numbered("globos/globo", 1, 8)});
  });
  m_state->markCompleted(n);
  m_state->saveTable(c);
  c.events().emit("trainwin", {{"n", n}});
  timers().after(tn::kNextLevelMs, [this] {
    RideVisit& v = visit();
    if (v.dimTween) tweens().cancel(v.dimTween);
    v.dimTween = tweens().to(*v.banner.dim, {.alpha = 0}, {.timeMs = tn::kDimOutMs});
    for (eng::Text* t : {v.banner.word, v.banner.number, v.banner.done}) {
      tweens().cancelAll(*t);
      t->visible = false;
    }
    m_state->npuzzle += 1;
    if (m_state->npuzzle > m_state->npuzzles) {
      v.leaving = true;
      leaveTo("nivelestren", {eng::Effect::Fade, tn::kLastLevelFadeMs});
    } else {
      buildLevel();
    }
  });
}

void RideScene::loss(const char* cause) {
  RideVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  c.audio().stopAll();
  view().sounds().play("mp3/gameover.mp3");
  eng::BurstDef sparkle = common::sparkleSettings();
  sparkle.count = 60;
  sparkle.reach = 400;
  sparkle.scaleEnd = 1;
  common::sparkle(*this, *v.fx, m.ANCHO / 2, m.ALTO / 2, sparkle);
  const double gy = m.ALTO - v.h;
  eng::BurstDef gears{.count = 40, .reach = 640, .turn = 720, .scaleStart = 0.5, .scaleEnd = 0.1, .alphaStart = 1,
                      .alphaEnd = 0, .durationMs = 3200, .images = common::sparklePictures()};
  eng::burst(*v.fx, tweens(), c.assets(), c.rng(), m.ANCHO / 2, gy, gears);
  gears.images = numbered("circustrain/gear", 1, 9);
  eng::burst(*v.fx, tweens(), c.assets(), c.rng(), m.ANCHO / 2, gy, gears);
  eng::burst(*v.fx, tweens(), c.assets(), c.rng(), m.ANCHO / 2, gy,
             {.count = 4, .reach = 300, .turn = 30, .scaleStart = 0.4, .scaleEnd = 0.8, .alphaStart = 1,
              .alphaEnd = 0.9, .durationMs = 3000, .images = numbered("circustrain/explota", 2, 3)});
  c.events().emit("trainloss", {{"n", m_state->npuzzle}, {"cause", cause}});
  timers().after(tn::kRebuildAfterLossMs, [this] { buildLevel(); });
}

}  // namespace games::train
