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
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  m_live = true;
  readSizes();
  m_asked = nullptr;
  m_dragging = false;
  m_revealTweens.clear();
  m_revealedTent = m_tentPointer = 0;

  auto& ring = root().add<eng::Image>(a.texture("circo/fondocirco.jpg"), m.ANCHO, m.ALTO);
  ring.name = "ring";
  ring.setPosition(m.ANCHO / 2, m.ALTO / 2);

  buildTents();
  m_game.setUp(c.rng());
  placeTentFigures();
  m_game.waitForStart();

  m_title = &root().add<eng::Image>(a.texture("circo/fondocircus.jpg"), m.ANCHO, m.ALTO);
  m_title->name = "title";
  m_title->setPosition(m.ANCHO / 2, m.ALTO / 2);
  m_title->onTap = [this](eng::TouchEvent&) { return tryStart(); };

  buildBoard();
  showStoredMedals();

  m_ready = &root().add<eng::Image>(a.texture("circo/ready.png"), m_sizes.ready.w, m_sizes.ready.h);
  m_ready->name = "ready";
  m_ready->setPosition(m.ANCHO / 2, m.ALTO / 2);
  m_ready->setScale(kShrunk);
  m_ready->onTap = [this](eng::TouchEvent&) { return tryStart(); };

  common::addBackButton(*this, root(), kBackScale,
                        [this] { leaveTo("intro", {eng::Effect::Fade, kSceneFadeMs}); });

  m_particles = &root().add<eng::Group>();
  m_particles->name = "particles";
}

void CircoScene::buildTents() {
  eng::Assets& a = ctx().assets();
  // The tents, their doors and figures, laid out in content units in one
  // group (the ring's frame).
  m_ring = &root().add<eng::Group>();
  m_ring->name = "tents";
  for (int t : kTentDepthOrder) {
    const TentPlace p = tentPlace(t);
    auto& tent = m_ring->add<eng::Image>(a.texture("circo/tiendacirco.png"), m_sizes.tent.w, m_sizes.tent.h);
    tent.name = "tent" + std::to_string(t);
    tent.setAnchor(eng::Anchor::bottomCenter());
    tent.setPosition(p.base.x, p.base.y);
    tent.xScale = p.mirrored ? -p.scale : p.scale;
    tent.yScale = p.scale;
    tent.playArea = true;
    m_tents[size_t(t - 1)] = &tent;
  }
  for (int t = 1; t <= kTents; ++t) {
    auto& door = m_ring->add<eng::Image>(a.texture("circo/puerta.png"), m_sizes.door.w, m_sizes.door.h);
    door.name = "door" + std::to_string(t);
    door.setAnchor(eng::Anchor::bottomCenter());
    door.setPosition(doorBase(t).x, doorBase(t).y);
    door.setScale(doorRevealScale(t));
    door.alpha = 0;
    m_doors[size_t(t - 1)] = &door;
  }
  for (int t = 1; t <= kTents; ++t) {
    auto& fig = m_ring->add<eng::Image>(a.texture(tentFigurePath(1)), m_sizes.tentFigure.w, m_sizes.tentFigure.h);
    fig.name = "figure" + std::to_string(t);
    fig.setAnchor(eng::Anchor::bottomCenter());
    fig.setPosition(tentFigureBase(t).x, tentFigureBase(t).y);
    m_figures[size_t(t - 1)] = &fig;
  }
  // Taller than the visible height (19.5:9, 21:9): the ring shrinks about its centre.
  common::fitToVisibleHeight(*m_ring, ctx().metrics());
}

void CircoScene::placeTentFigures() {
  eng::Assets& a = ctx().assets();
  for (int t = 1; t <= kTents; ++t) {
    eng::Image& fig = *m_figures[size_t(t - 1)];
    tweens().cancelAll(fig);
    fig.setTexture(a.texture(tentFigurePath(m_game.figureInTent(t))));
    fig.setScale(kTentFigureRestScale);
    fig.alpha = 0;
  }
}

void CircoScene::buildBoard() {
  eng::Assets& a = ctx().assets();
  m_board = &root().add<eng::Group>();
  m_board->name = "board";
  for (int level = 1; level <= kLevels; ++level) {
    const Point p = medalPoint(level);
    auto& slot = m_board->add<eng::Group>();
    slot.name = "medal" + std::to_string(level);
    slot.setPosition(p.x, p.y);
    auto& socket = slot.add<eng::Image>(a.texture("circo/starb.png"), m_sizes.medal.w, m_sizes.medal.h);
    socket.name = "medal" + std::to_string(level) + "slot";
    for (int k = 1; k <= kBestMedal; ++k) {
      auto& medal = slot.add<eng::Image>(a.texture(medalPath(k)), m_sizes.medal.w, m_sizes.medal.h);
      medal.name = "medal" + std::to_string(level) + "star" + std::to_string(k);
      m_medals[size_t(level - 1)][size_t(k - 1)] = &medal;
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
  for (int level = 1; level <= kLevels; ++level) {
    const int stored = storedMedalOf(level);
    for (int k = 1; k <= kBestMedal; ++k) m_medals[size_t(level - 1)][size_t(k - 1)]->visible = k == stored;
  }
}

void CircoScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did || !m_live) return;
  eng::Audio& audio = ctx().audio();
  for (const auto& s : effectSounds()) view().sounds().load(s);
  for (int ch : {kTitleChannel, kShowingChannel, kPlayChannel}) audio.setVolume(ch, 1);
  view().sounds().play("mp3/intro1.mp3", {.channel = kTitleChannel, .kind = eng::SoundKind::Music, .fadeInMs = kTitleFadeInMs});
  m_ready->setScale(kShrunk);
  tweens().to(*m_ready, {.xScale = 1, .yScale = 1},
              {.timeMs = kReadyGrowMs, .delayMs = kReadyGrowDelayMs, .ease = eng::Ease::OutElastic});
}

void CircoScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

void CircoScene::destroy() { m_live = false; }

void CircoScene::leave() {
  if (!m_live) return;
  m_live = false;
  m_dragging = false;
  timers().cancelAll();
  tweens().cancelAll();
  ctx().audio().stopAll();
}

// --- the start and the showing ------------------------------------------------------

bool CircoScene::tryStart() {
  if (!m_live || !m_game.start()) return true;
  eng::Context& c = ctx();
  c.events().emit("circuslevel", {{"level", m_game.level()}, {"s", m_game.stepUnit()}});
  tweens().cancelAll(*m_board);
  tweens().cancelAll(*m_ready);
  tweens().cancelAll(*m_title);
  tweens().to(*m_board, {.alpha = 0}, {.timeMs = kBoardFadeOutMs});
  tweens().to(*m_ready, {.xScale = kShrunk, .yScale = kShrunk, .alpha = 0},
              {.timeMs = kReadyShrinkMs, .onComplete = [this] { m_ready->visible = false; }});
  tweens().to(*m_title, {.alpha = 0}, {.timeMs = kTitleFadeMs, .onComplete = [this] { beginShowing(); }});
  return true;
}

void CircoScene::beginShowing() {
  m_tentPointer = 1;
  eng::Audio& audio = ctx().audio();
  audio.fadeOut(kTitleChannel, kTitleFadeOutMs);
  view().sounds().play("mp3/intro2.mp3", {.channel = kShowingChannel, .kind = eng::SoundKind::Music, .fadeInMs = kShowingFadeInMs});
  timers().after(kFirstRevealDelayMs, [this] {
    m_showStartMs = ctx().clock().nowMs();
    reveal(1);
  });
}

void CircoScene::reveal(int tent) {
  for (eng::TweenId id : m_revealTweens) tweens().cancel(id);
  m_revealTweens.clear();
  m_revealedTent = tent;
  const RevealTimeline tl = revealTimeline(m_game.stepUnit());
  eng::Image& fig = *m_figures[size_t(tent - 1)];
  eng::Image& door = *m_doors[size_t(tent - 1)];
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
  m_revealTweens.push_back(tweens().to(door, {.xScale = kDoorGrownScale, .yScale = kDoorGrownScale}, grow(nullptr)));
  m_revealTweens.push_back(tweens().to(fig, {.xScale = kTentFigureGrownScale, .yScale = kTentFigureGrownScale},
                                       grow([this] { afterGrowth(); })));
  const eng::TweenDef shrink{.timeMs = ms(tl.shrinkMs), .delayMs = ms(tl.shrinkAtMs), .ease = eng::Ease::Linear};
  m_revealTweens.push_back(tweens().to(door, {.xScale = kDoorShrunkScale, .yScale = kDoorShrunkScale}, shrink));
  m_revealTweens.push_back(tweens().to(fig, {.xScale = kTentFigureShrunkScale, .yScale = kTentFigureShrunkScale}, shrink));
}

void CircoScene::afterGrowth() {
  const double s = m_game.stepUnit();
  if (m_game.phase() == Phase::Showing) {
    // The tents open on one schedule counted from the first, so that they
    // stay 15 steps apart whatever the frames round away.
    const ShowingSchedule sh = showingSchedule(s);
    const int64_t now = ctx().clock().nowMs();
    ++m_tentPointer;
    if (m_tentPointer <= kTents) {
      const int next = m_tentPointer;
      const int64_t due = m_showStartMs + ms(sh.revealMs[size_t(next - 1)]);
      timers().after(std::max<int64_t>(0, due - now), [this, next] { reveal(next); });
    } else {
      const int64_t due = m_showStartMs + ms(sh.fadeStartMs);
      timers().after(std::max<int64_t>(0, due - now), [this] { fadeOutTents(); });
    }
  } else if (m_game.phase() == Phase::Asking) {
    const RevealTimeline tl = revealTimeline(s);
    timers().after(ms(tl.nextQuestionMs - tl.growMs), [this] { nextQuestion(); });
  }
}

void CircoScene::fadeOutTents() {
  const RevealTimeline tl = revealTimeline(m_game.stepUnit());
  for (int t = 1; t <= kTents; ++t) {
    const bool last = t == kTents;
    tweens().to(*m_doors[size_t(t - 1)], {.alpha = 0}, {.timeMs = ms(tl.fadeMs)});
    tweens().to(*m_figures[size_t(t - 1)], {.alpha = 0},
                {.timeMs = ms(tl.fadeMs), .onComplete = last ? std::function<void()>([this] { nextQuestion(); })
                                                             : std::function<void()>()});
  }
}

// --- questions and drops ------------------------------------------------------------

void CircoScene::nextQuestion() {
  if (!m_live) return;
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
  m_asked = &root().add<eng::Image>(c.assets().texture(askedPath(q.figure)), m_sizes.askedFigure.w, m_sizes.askedFigure.h);
  m_asked->name = "asked";
  m_asked->setAnchor(eng::Anchor::bottomCenter());
  m_asked->setPosition(base.x, base.y);
  m_asked->setScale(kShrunk);
  m_asked->onTouch = [this](eng::TouchEvent& ev) { return onAskedTouch(ev); };
  m_particles->toFront();
  tweens().to(*m_asked, {.xScale = kAskedScale, .yScale = kAskedScale},
              {.timeMs = kAskedGrowMs, .delayMs = kAskedGrowDelayMs, .ease = eng::Ease::OutElastic});
}

bool CircoScene::onAskedTouch(eng::TouchEvent& ev) {
  if (!m_live || !m_asked || m_game.phase() != Phase::Asking) return false;
  eng::Image& fig = *m_asked;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      tweens().cancelAll(fig);
      fig.toFront();
      ev.setFocus(&fig);
      view().sounds().play("mp3/boton11.mp3");
      fig.setScale(kAskedHeldScale);
      m_grabX = fig.x;
      m_grabY = fig.y;
      m_dragging = true;
      return true;
    case eng::TouchPhase::Moved:
      if (!m_dragging) return false;
      tweens().cancelAll(fig);
      fig.setPosition(m_grabX + ev.x - ev.xStart, m_grabY + ev.y - ev.yStart);
      return true;
    case eng::TouchPhase::Ended: {
      if (!m_dragging) return false;
      m_dragging = false;
      fig.setScale(kAskedScale);
      ev.setFocus(nullptr);
      view().sounds().play("mp3/boton11.mp3");
      const Question q = m_game.question();
      // Judged in the ring's frame, where the tents were laid out.
      const eng::Vec2 at = m_ring->contentToLocal({fig.x, fig.y});
      const DropResult r = m_game.drop({at.x, at.y});
      ctx().events().emit("drop", {{"tent", q.tent}, {"right", r.right}, {"wrong", r.wrongDrops}});
      if (r.right) {
        const Point base = tentFigureBase(q.tent);
        const eng::Vec2 shown = m_ring->localToContent({base.x, base.y});
        const Point target{shown.x, shown.y};
        fig.setPosition(target.x, target.y);
        starBurst(target.x, target.y - kStarBurstAbove);
        fig.removeSelf();
        m_asked = nullptr;
        reveal(q.tent);
        view().sounds().play("mp3/estrellas.mp3");
      } else {
        view().sounds().play("mp3/fallo" + std::to_string(ctx().rng().range(1, kWrongSounds)) + ".mp3");
        springBack();
      }
      return true;
    }
    case eng::TouchPhase::Cancelled:
      if (!m_dragging) return false;
      m_dragging = false;
      fig.setScale(kAskedScale);
      ev.setFocus(nullptr);
      springBack();
      return true;
  }
  return false;
}

void CircoScene::springBack() {
  const Point base = askedBase();
  tweens().to(*m_asked, {.x = base.x, .y = base.y}, {.timeMs = kSpringBackMs, .ease = eng::Ease::OutElastic});
}

void CircoScene::starBurst(double x, double y) {
  common::sparkle(*this, *m_particles, x, y,
                  {.count = kStarCount, .reach = kStarReach, .turn = kStarTurn, .scaleStart = kStarScaleFrom,
                   .scaleEnd = kStarScaleTo, .alphaStart = 1, .alphaEnd = 0, .durationMs = kStarMs,
                   .images = {"brillo1.png", "brillo2.png", "brillo3.png"}});
}

// --- the win and the medal board -----------------------------------------------------

void CircoScene::levelWon() {
  eng::Context& c = ctx();
  c.audio().fadeOut(kPlayChannel, kPlayFadeOutMs);
  view().sounds().play("mp3/aplausos2.mp3");
  for (int i = 1; i <= kFireworkCount; ++i)
    timers().after(int64_t(kFireworkEveryMs) * i, [this] { common::firework(*this, *m_particles); });
  const WinResult w = m_game.win(storedMedalOf(m_game.level()));
  if (w.store) {
    m_shared.TablaSettings.setAt(kMedalsKey, w.level, w.medal);
    c.tables().save(m_shared.TablaSettings, kSettingsFile);
  }
  c.events().emit("medal", {{"level", w.level}, {"medal", w.medal}, {"stored", w.store}});
  timers().after(kBoardDelayMs, [this, w] { medalBoard(w); });
}

void CircoScene::medalBoard(const WinResult& win) {
  eng::Context& c = ctx();
  m_game.toBoard();
  showStoredMedals();
  view().sounds().play("mp3/level.mp3");
  m_tentPointer = 0;
  m_game.setUp(c.rng());
  placeTentFigures();
  for (eng::Image* door : m_doors) {
    tweens().cancelAll(*door);
    door->alpha = 0;
  }
  m_title->alpha = 0;
  tweens().to(*m_title, {.alpha = 1}, {.timeMs = kBoardFadeInMs});
  m_board->alpha = 0;
  tweens().to(*m_board, {.alpha = 1}, {.timeMs = kBoardFadeInMs});
  m_ready->visible = true;
  m_ready->alpha = 1;
  m_ready->setScale(kShrunk);

  const int stored = storedMedalOf(win.level);
  if (stored > 0) {
    eng::Image& medal = *m_medals[size_t(win.level - 1)][size_t(stored - 1)];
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
    tweens().to(*m_ready, {.xScale = 1, .yScale = 1}, {.timeMs = kReadyGrowMs, .ease = eng::Ease::OutElastic});
  });
}

}  // namespace games::circus
