#include "games/circus/play_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/back_button.h"
#include "common/bursts.h"
#include "common/shared.h"
#include "common/screen_fit.h"
#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "games/circus/tuning.h"

namespace games::circus {

namespace {

const char* const kSettingsFile = "TablaSettings.json";
const char* const kMedalsKey = "circonivel";

std::string tentFigurePath(int figure) { return "circo/circob" + std::to_string(figure) + ".png"; }
std::string askedPath(int figure) { return "circo/circo" + std::to_string(figure) + ".png"; }
std::string medalPath(int k) { return "circo/star" + std::to_string(k) + ".png"; }

int64_t ms(double v) { return int64_t(std::lround(v)); }

// The effects the game plays, loaded as it comes up.
const std::vector<std::string>& effectSounds() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v = {"mp3/boton11.mp3", "mp3/estrellas.mp3", "mp3/aplausos2.mp3", "mp3/level.mp3",
                                  "mp3/victoria.mp3"};
    for (int i = 1; i <= kWrongSounds; ++i) v.push_back("mp3/fallo" + std::to_string(i) + ".mp3");
    return v;
  }();
  return all;
}

}  // namespace

CircoScene::CircoScene(common::Shared& shared) : m_shared(shared) {}

std::vector<std::string> CircoScene::sounds() const { return effectSounds(); }

std::vector<std::string> CircoScene::pictures() const {
  // What create() loads but the tent's figures (picked at random as it builds).
  std::vector<std::string> out = {"circo/fondocirco.jpg", "circo/fondocircus.jpg", "circo/ready.png",
                                  "circo/tiendacirco.png", "circo/puerta.png",     "circo/starb.png"};
  for (int k = 1; k <= 3; ++k) out.push_back(medalPath(k));
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

void CircoScene::create() {
  CircoVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  readSizes();

  auto& ring = root().add<eng::Image>(a.texture("circo/fondocirco.jpg"), m.ANCHO, m.ALTO);
  ring.name = "ring";
  ring.setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.pick.begin(c, view());
  v.pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                    [this](eng::Vec2 at) { onRingTap(at); });

  buildTents();
  m_game.setUp(c.rng());
  placeTentFigures();
  m_game.waitForStart();

  v.title = &root().add<eng::Image>(a.texture("circo/fondocircus.jpg"), m.ANCHO, m.ALTO);
  v.title->name = "title";
  v.title->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.title->onTap = [this](eng::TouchEvent&) { return tryStart(); };

  buildBoard();
  showStoredMedals();

  v.ready = &root().add<eng::Image>(a.texture("circo/ready.png"), m_sizes.ready.w, m_sizes.ready.h);
  v.ready->name = "ready";
  v.ready->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.ready->setScale(kShrunk);
  v.ready->onTap = [this](eng::TouchEvent&) { return tryStart(); };

  common::addBackButton(*this, root(), kBackScale,
                        [this] { leaveTo("intro", {eng::Effect::Fade, kSceneFadeMs}); });

  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
}

void CircoScene::buildTents() {
  CircoVisit& v = visit();
  eng::Assets& a = ctx().assets();
  // The tents, their doors and figures, laid out in content units in one
  // group (the ring's frame).
  v.ring = &root().add<eng::Group>();
  v.ring->name = "tents";
  for (int t : kTentDepthOrder) {
    const TentPlace p = tentPlace(t);
    auto& tent = v.ring->add<eng::Image>(a.texture("circo/tiendacirco.png"), m_sizes.tent.w, m_sizes.tent.h);
    tent.name = "tent" + std::to_string(t);
    tent.setAnchor(eng::Anchor::bottomCenter());
    tent.setPosition(p.base.x, p.base.y);
    tent.xScale = p.mirrored ? -p.scale : p.scale;
    tent.yScale = p.scale;
    tent.playArea = true;
    v.tents[size_t(t - 1)] = &tent;
  }
  for (int t = 1; t <= kTents; ++t) {
    auto& door = v.ring->add<eng::Image>(a.texture("circo/puerta.png"), m_sizes.door.w, m_sizes.door.h);
    door.name = "door" + std::to_string(t);
    door.setAnchor(eng::Anchor::bottomCenter());
    door.setPosition(doorBase(t).x, doorBase(t).y);
    door.setScale(doorRevealScale(t));
    door.alpha = 0;
    v.doors[size_t(t - 1)] = &door;
  }
  for (int t = 1; t <= kTents; ++t) {
    auto& fig = v.ring->add<eng::Image>(a.texture(tentFigurePath(1)), m_sizes.tentFigure.w, m_sizes.tentFigure.h);
    fig.name = "figure" + std::to_string(t);
    fig.setAnchor(eng::Anchor::bottomCenter());
    fig.setPosition(tentFigureBase(t).x, tentFigureBase(t).y);
    v.figures[size_t(t - 1)] = &fig;
  }
  // Taller than the visible height (19.5:9, 21:9): the ring shrinks about its centre.
  common::fitToVisibleHeight(*v.ring, ctx().metrics());
}

void CircoScene::placeTentFigures() {
  CircoVisit& v = visit();
  eng::Assets& a = ctx().assets();
  for (int t = 1; t <= kTents; ++t) {
    eng::Image& fig = *v.figures[size_t(t - 1)];
    tweens().cancelAll(fig);
    fig.setTexture(a.texture(tentFigurePath(m_game.figureInTent(t))));
    fig.setScale(kTentFigureRestScale);
    fig.alpha = 0;
  }
}

void CircoScene::buildBoard() {
  CircoVisit& v = visit();
  eng::Assets& a = ctx().assets();
  v.board = &root().add<eng::Group>();
  v.board->name = "board";
  for (int level = 1; level <= kLevels; ++level) {
    const Point p = medalPoint(level);
    auto& slot = v.board->add<eng::Group>();
    slot.name = "medal" + std::to_string(level);
    slot.setPosition(p.x, p.y);
    auto& socket = slot.add<eng::Image>(a.texture("circo/starb.png"), m_sizes.medal.w, m_sizes.medal.h);
    socket.name = "medal" + std::to_string(level) + "slot";
    for (int k = 1; k <= kBestMedal; ++k) {
      auto& medal = slot.add<eng::Image>(a.texture(medalPath(k)), m_sizes.medal.w, m_sizes.medal.h);
      medal.name = "medal" + std::to_string(level) + "star" + std::to_string(k);
      v.medals[size_t(level - 1)][size_t(k - 1)] = &medal;
    }
  }
}

void CircoScene::readSizes() {
  if (m_sizesRead) return;
  m_sizesRead = true;
  const eng::JsonRead doc = ctx().assets().readJson("circus/pictures.json");
  std::string why = doc.why;
  if (auto sizes = doc.ok() ? pictureSizesFromJson(doc.value, &why) : std::nullopt) m_sizes = *sizes;
  else eng::log("circus: picture sizes: %s (pictures at their own size)", why.c_str());  // sizes stay 0
}

int CircoScene::storedMedalOf(int level) const {
  return storedMedal(m_shared.TablaSettings.numberAt(kMedalsKey, level));
}

void CircoScene::showStoredMedals() {
  CircoVisit& v = visit();
  for (int level = 1; level <= kLevels; ++level) {
    const int stored = storedMedalOf(level);
    for (int k = 1; k <= kBestMedal; ++k) v.medals[size_t(level - 1)][size_t(k - 1)]->visible = k == stored;
  }
}

void CircoScene::show(eng::Phase phase) {
  CircoVisit& v = visit();
  if (phase != eng::Phase::Did || !v.live) return;
  eng::Audio& audio = ctx().audio();
  for (const auto& s : effectSounds()) view().sounds().load(s);
  for (int ch : {kTitleChannel, kShowingChannel, kPlayChannel}) audio.setVolume(ch, 1);
  view().sounds().play("mp3/intro1.mp3", {.channel = kTitleChannel, .kind = eng::SoundKind::Music, .fadeInMs = kTitleFadeInMs});
  v.ready->setScale(kShrunk);
  tweens().to(*v.ready, {.xScale = 1, .yScale = 1},
              {.timeMs = kReadyGrowMs, .delayMs = kReadyGrowDelayMs, .ease = eng::Ease::OutElastic});
}

void CircoScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

void CircoScene::leave() {
  CircoVisit& v = visit();
  if (!v.live) return;
  v.live = false;
  v.dragging = false;
  // The scope's closing cancels the timers; the tweens would run on through
  // the fade.
  tweens().cancelAll();
  ctx().audio().stopAll();
}

// --- the start and the showing ------------------------------------------------------

bool CircoScene::tryStart() {
  CircoVisit& v = visit();
  if (!v.live || !m_game.start()) return true;
  eng::Context& c = ctx();
  c.events().emit("circuslevel", {{"level", m_game.level()}, {"s", m_game.stepUnit()}});
  tweens().cancelAll(*v.board);
  tweens().cancelAll(*v.ready);
  tweens().cancelAll(*v.title);
  tweens().to(*v.board, {.alpha = 0}, {.timeMs = kBoardFadeOutMs});
  tweens().to(*v.ready, {.xScale = kShrunk, .yScale = kShrunk, .alpha = 0},
              {.timeMs = kReadyShrinkMs, .onComplete = [this] { visit().ready->visible = false; }});
  tweens().to(*v.title, {.alpha = 0}, {.timeMs = kTitleFadeMs, .onComplete = [this] { beginShowing(); }});
  return true;
}

void CircoScene::beginShowing() {
  CircoVisit& v = visit();
  v.tentPointer = 1;
  eng::Audio& audio = ctx().audio();
  audio.fadeOut(kTitleChannel, kTitleFadeOutMs);
  view().sounds().play("mp3/intro2.mp3", {.channel = kShowingChannel, .kind = eng::SoundKind::Music, .fadeInMs = kShowingFadeInMs});
  timers().after(kFirstRevealDelayMs, [this] {
    visit().showStartMs = ctx().clock().nowMs();
    reveal(1);
  });
}

void CircoScene::reveal(int tent) {
  CircoVisit& v = visit();
  for (eng::TweenId id : v.revealTweens) tweens().cancel(id);
  v.revealTweens.clear();
  v.revealedTent = tent;
  const RevealTimeline tl = revealTimeline(m_game.stepUnit());
  eng::Image& fig = *v.figures[size_t(tent - 1)];
  eng::Image& door = *v.doors[size_t(tent - 1)];
  tweens().cancelAll(fig);
  tweens().cancelAll(door);
  fig.setScale(kTentFigureRestScale);
  fig.alpha = 1;
  door.setScale(doorRevealScale(tent));
  door.alpha = 1;
  ctx().events().emit("reveal", {{"tent", tent}, {"figure", m_game.figureInTent(tent)}});

  const auto grow = [&](std::function<void()> done) {
    return eng::TweenDef{.timeMs = ms(tl.growMs), .ease = eng::Ease::OutElastic, .onComplete = std::move(done)};
  };
  v.revealTweens.push_back(tweens().to(door, {.xScale = kDoorGrownScale, .yScale = kDoorGrownScale}, grow(nullptr)));
  v.revealTweens.push_back(tweens().to(fig, {.xScale = kTentFigureGrownScale, .yScale = kTentFigureGrownScale},
                                       grow([this] { afterGrowth(); })));
  const eng::TweenDef shrink{.timeMs = ms(tl.shrinkMs), .delayMs = ms(tl.shrinkAtMs), .ease = eng::Ease::Linear};
  v.revealTweens.push_back(tweens().to(door, {.xScale = kDoorShrunkScale, .yScale = kDoorShrunkScale}, shrink));
  v.revealTweens.push_back(tweens().to(fig, {.xScale = kTentFigureShrunkScale, .yScale = kTentFigureShrunkScale}, shrink));
}

void CircoScene::afterGrowth() {
  CircoVisit& v = visit();
  const double s = m_game.stepUnit();
  if (m_game.phase() == Phase::Showing) {
    // The tents open on one schedule counted from the first, so that they
    // stay 15 steps apart whatever the frames round away.
    const ShowingSchedule sh = showingSchedule(s);
    const int64_t now = ctx().clock().nowMs();
    ++v.tentPointer;
    if (v.tentPointer <= kTents) {
      const int next = v.tentPointer;
      const int64_t due = v.showStartMs + ms(sh.revealMs[size_t(next - 1)]);
      timers().after(std::max<int64_t>(0, due - now), [this, next] { reveal(next); });
    } else {
      const int64_t due = v.showStartMs + ms(sh.fadeStartMs);
      timers().after(std::max<int64_t>(0, due - now), [this] { fadeOutTents(); });
    }
  } else if (m_game.phase() == Phase::Asking) {
    const RevealTimeline tl = revealTimeline(s);
    timers().after(ms(tl.nextQuestionMs - tl.growMs), [this] { nextQuestion(); });
  }
}

void CircoScene::fadeOutTents() {
  CircoVisit& v = visit();
  const RevealTimeline tl = revealTimeline(m_game.stepUnit());
  for (int t = 1; t <= kTents; ++t) {
    const bool last = t == kTents;
    tweens().to(*v.doors[size_t(t - 1)], {.alpha = 0}, {.timeMs = ms(tl.fadeMs)});
    tweens().to(*v.figures[size_t(t - 1)], {.alpha = 0},
                {.timeMs = ms(tl.fadeMs), .onComplete = last ? std::function<void()>([this] { nextQuestion(); })
                                                             : std::function<void()>()});
  }
}

// --- questions and drops ------------------------------------------------------------

void CircoScene::nextQuestion() {
  CircoVisit& v = visit();
  if (!v.live) return;
  eng::Context& c = ctx();
  const Question q = m_game.nextQuestion();
  if (q.q == 1) {
    const int piece = int(c.rng().range(1, kPlayPieces));
    c.audio().fadeOut(kShowingChannel, kShowingFadeOutMs);
    view().sounds().play("mp3/mfondo" + std::to_string(piece) + ".mp3",
                         {.channel = kPlayChannel, .kind = eng::SoundKind::Music, .fadeInMs = kPlayFadeInMs, .volume = kPlayVolume});
  }
  if (q.won) {
    levelWon();
    return;
  }
  c.events().emit("ask", {{"q", q.q}, {"tent", q.tent}, {"figure", q.figure}});
  const Point base = askedBase();
  v.asked = &root().add<eng::Image>(c.assets().texture(askedPath(q.figure)), m_sizes.askedFigure.w, m_sizes.askedFigure.h);
  v.asked->name = "asked";
  v.asked->setAnchor(eng::Anchor::bottomCenter());
  v.asked->setPosition(base.x, base.y);
  v.asked->setScale(kShrunk);
  v.asked->onTouch = [this](eng::TouchEvent& ev) { return onAskedTouch(ev); };
  if (v.pick.active())
    v.asked->onTap = [this, figure = q.figure](eng::TouchEvent&) {
      CircoVisit& cv = visit();
      if (!cv.live || !cv.asked || m_game.phase() != Phase::Asking || cv.dragging) return true;
      if (cv.pick.picked()) cv.pick.putBack();
      else cv.pick.pick(figure, *cv.asked);
      return true;
    };
  v.particles->toFront();
  tweens().to(*v.asked, {.xScale = kAskedScale, .yScale = kAskedScale},
              {.timeMs = kAskedGrowMs, .delayMs = kAskedGrowDelayMs, .ease = eng::Ease::OutElastic});
}

bool CircoScene::onAskedTouch(eng::TouchEvent& ev) {
  CircoVisit& v = visit();
  if (!v.live || !v.asked || m_game.phase() != Phase::Asking) return false;
  eng::Image& fig = *v.asked;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      tweens().cancelAll(fig);
      fig.toFront();
      ev.setFocus(&fig);
      view().sounds().play("mp3/boton11.mp3");
      fig.setScale(kAskedHeldScale);
      v.grabX = fig.x;
      v.grabY = fig.y;
      v.dragging = true;
      v.travel = 0;
      return true;
    case eng::TouchPhase::Moved:
      if (!v.dragging) return false;
      v.travel = std::max(v.travel, std::hypot(ev.x - ev.xStart, ev.y - ev.yStart));
      tweens().cancelAll(fig);
      fig.setPosition(v.grabX + ev.x - ev.xStart, v.grabY + ev.y - ev.yStart);
      return true;
    case eng::TouchPhase::Ended: {
      if (!v.dragging) return false;
      v.dragging = false;
      fig.setScale(kAskedScale);
      ev.setFocus(nullptr);
      if (v.pick.takesTap(v.travel, ev)) {
        // Easier touch: a tap, not a drop; its tap picks the figure.
        fig.setPosition(v.grabX, v.grabY);
        return true;
      }
      view().sounds().play("mp3/boton11.mp3");
      dropAsked();
      return true;
    }
    case eng::TouchPhase::Cancelled:
      if (!v.dragging) return false;
      v.dragging = false;
      fig.setScale(kAskedScale);
      ev.setFocus(nullptr);
      springBack();
      return true;
  }
  return false;
}

void CircoScene::dropAsked() {
  CircoVisit& v = visit();
  eng::Image& fig = *v.asked;
  const Question q = m_game.question();
  // Judged in the ring's frame, where the tents were laid out.
  const eng::Vec2 at = v.ring->contentToLocal({fig.x, fig.y});
  const DropResult r = m_game.drop({at.x, at.y});
  ctx().events().emit("drop", {{"tent", q.tent}, {"right", r.right}, {"wrong", r.wrongDrops}});
  if (r.right) {
    const Point base = tentFigureBase(q.tent);
    const eng::Vec2 shown = v.ring->localToContent({base.x, base.y});
    const Point target{shown.x, shown.y};
    fig.setPosition(target.x, target.y);
    starBurst(target.x, target.y - kStarBurstAbove);
    fig.removeSelf();
    v.asked = nullptr;
    reveal(q.tent);
    view().sounds().play("mp3/estrellas.mp3");
  } else {
    view().sounds().play("mp3/fallo" + std::to_string(ctx().rng().range(1, kWrongSounds)) + ".mp3");
    springBack();
  }
}

void CircoScene::onRingTap(eng::Vec2 at) {
  CircoVisit& v = visit();
  if (!v.pick.picked()) return;
  if (!v.live || !v.asked || m_game.phase() != Phase::Asking) {
    v.pick.putBack();
    return;
  }
  int tent = 0;
  for (int t = 1; t <= kTents; ++t)
    if (v.tents[size_t(t - 1)]->hitTest(at)) tent = t;
  if (tent == 0) {
    v.pick.putBack();
    return;
  }
  // The figure is let go where the tent shows its figure: the drag's own drop.
  v.pick.settle();
  tweens().cancelAll(*v.asked);
  v.asked->toFront();
  const Point base = tentFigureBase(tent);
  const eng::Vec2 shown = v.ring->localToContent({base.x, base.y});
  v.asked->setPosition(shown.x, shown.y);
  view().sounds().play("mp3/boton11.mp3");
  dropAsked();
}

void CircoScene::springBack() {
  CircoVisit& v = visit();
  const Point base = askedBase();
  tweens().to(*v.asked, {.x = base.x, .y = base.y}, {.timeMs = kSpringBackMs, .ease = eng::Ease::OutElastic});
}

void CircoScene::starBurst(double x, double y) {
  CircoVisit& v = visit();
  common::sparkle(*this, *v.particles, x, y,
                  {.count = kStarCount, .reach = kStarReach, .turn = kStarTurn, .scaleStart = kStarScaleFrom,
                   .scaleEnd = kStarScaleTo, .alphaStart = 1, .alphaEnd = 0, .durationMs = kStarMs,
                   .images = {"brillo1.png", "brillo2.png", "brillo3.png"}});
}

// --- the win and the medal board -----------------------------------------------------

void CircoScene::levelWon() {
  CircoVisit& v = visit();
  eng::Context& c = ctx();
  c.audio().fadeOut(kPlayChannel, kPlayFadeOutMs);
  view().sounds().play("mp3/aplausos2.mp3");
  for (int i = 1; i <= kFireworkCount; ++i)
    timers().after(int64_t(kFireworkEveryMs) * i, [this] { common::firework(*this, *visit().particles); });
  const WinResult w = m_game.win(storedMedalOf(m_game.level()));
  if (w.store) {
    m_shared.TablaSettings.setAt(kMedalsKey, w.level, w.medal);
    c.tables().save(m_shared.TablaSettings, kSettingsFile);
  }
  c.events().emit("medal", {{"level", w.level}, {"medal", w.medal}, {"stored", w.store}});
  timers().after(kBoardDelayMs, [this, w] { medalBoard(w); });
}

void CircoScene::medalBoard(const WinResult& win) {
  CircoVisit& v = visit();
  eng::Context& c = ctx();
  m_game.toBoard();
  showStoredMedals();
  view().sounds().play("mp3/level.mp3");
  v.tentPointer = 0;
  m_game.setUp(c.rng());
  placeTentFigures();
  for (eng::Image* door : v.doors) {
    tweens().cancelAll(*door);
    door->alpha = 0;
  }
  v.title->alpha = 0;
  tweens().to(*v.title, {.alpha = 1}, {.timeMs = kBoardFadeInMs});
  v.board->alpha = 0;
  tweens().to(*v.board, {.alpha = 1}, {.timeMs = kBoardFadeInMs});
  v.ready->visible = true;
  v.ready->alpha = 1;
  v.ready->setScale(kShrunk);

  const int stored = storedMedalOf(win.level);
  if (stored > 0) {
    eng::Image& medal = *v.medals[size_t(win.level - 1)][size_t(stored - 1)];
    medal.setScale(kMedalPopFrom);
    tweens().to(medal, {.xScale = 1, .yScale = 1},
                {.timeMs = kMedalPopMs, .delayMs = kMedalPopDelayMs, .ease = eng::Ease::OutElastic});
  }
  timers().after(kMedalPopDelayMs, [this, level = win.level] {
    view().sounds().play("mp3/estrellas.mp3");
    const Point p = medalPoint(level);
    starBurst(p.x, p.y);
  });

  if (win.lastLevel) {
    view().sounds().play("mp3/victoria.mp3");
    timers().after(kHomeAfterLastMs,
                   [this] { leaveTo("intro", {eng::Effect::Fade, kSceneFadeMs}); });
    return;
  }
  timers().after(kReadyRegrowDelayMs, [this] {
    m_game.waitForStart();
    tweens().to(*visit().ready, {.xScale = 1, .yScale = 1}, {.timeMs = kReadyGrowMs, .ease = eng::Ease::OutElastic});
  });
}

}  // namespace games::circus
