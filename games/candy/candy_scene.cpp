#include "games/candy/candy_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "common/bursts.h"
#include "common/progress.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "games/candy/board_rays.h"
#include "games/candy/tuning.h"

namespace games::candy {

namespace {

namespace tn = tuning;
using eng::Vec2;

constexpr const char* kTableFile = "TablaCandy.json";
// The largest record a table may hold (a larger or broken entry reads as 0).
constexpr int kMaxRecord = 1000000000;
constexpr const char* kMusic = "mp3/mfondo4.mp3";
constexpr const char* kPraiseSound = "mp3/estrellas.mp3";
constexpr int kClearSounds = 5;    // "mp3/sound1..5.mp3"
constexpr int kPraisePictures = 4; // "images/well1..4.png"
constexpr int kGameOverFirst = 3, kGameOverLast = 5;  // "mp3/level3..5.mp3"

std::string clearSound(int n) { return "mp3/sound" + std::to_string(n) + ".mp3"; }
std::string gameOverSound(int n) { return "mp3/level" + std::to_string(n) + ".mp3"; }
std::string gemSheet(int kind) { return "images/gem" + std::to_string(kind) + ".png"; }

nlohmann::json cellJson(Cell c) { return nlohmann::json::array({c.col, c.row}); }

// Positions compare with a little slack: bodies and pictures meet in floats.
constexpr double kSlack = 0.5;

}  // namespace

// --- life of the scene ---------------------------------------------------------------

CandyScene::CandyScene()
    : m_TablaCandy(kTableFile, [] {
        eng::Table t;
        t.setList("record", std::vector<double>{0});
        return t;
      }) {}

void CandyScene::create() {
  m_TablaCandy.load(ctx());
  if (!m_entered) firstEntry();
  auto& world = view().physics();
  world.setGravity({0, 0});
  world.setPaused(true);
  buildScreen();
  world.setFrame(visit().board);
  newGame();
}

void CandyScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  view().physics().setPaused(false);
  auto& sounds = view().sounds();
  for (int n = kGameOverFirst; n <= kGameOverLast; ++n) sounds.load(gameOverSound(n));
  sounds.load(kPraiseSound);
  for (int n = 1; n <= kClearSounds; ++n) sounds.load(clearSound(n));
}

void CandyScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) {
    // Nothing of the game acts once the scene starts to go: the scope's
    // closing drops the watcher, the steps of a chain and the score-screen
    // timer; a tween still running finds the visit no longer live.
    CandyVisit& v = visit();
    v.live = false;
    v.ready = false;
    return;
  }
  view().physics().setPaused(true);
  ctx().audio().stopAll();
}

void CandyScene::firstEntry() {
  m_entered = true;
  m_record = m_TablaCandy.intAt("record", 1, 0, kMaxRecord, 0);
  auto& audio = ctx().audio();
  audio.setVolume(tn::kEffectsChannel, tn::kEffectsVolume);
  audio.setVolume(tn::kMusicChannel, tn::kMusicVolume);
  // Played once, from this first entry; it is not started again in the run.
  audio.play(kMusic, {.channel = tn::kMusicChannel, .kind = eng::SoundKind::Music, .fadeInMs = tn::kMusicFadeInMs});
}

std::vector<std::string> CandyScene::sounds() const {
  std::vector<std::string> out = {kMusic, kPraiseSound};
  for (int n = kGameOverFirst; n <= kGameOverLast; ++n) out.push_back(gameOverSound(n));
  for (int n = 1; n <= kClearSounds; ++n) out.push_back(clearSound(n));
  return out;
}

std::vector<std::string> CandyScene::pictures() const {
  // The labels' fill picture is read by the text renderer, not decoded here.
  std::vector<std::string> out = {"images/fondocrush.jpg", "images/marco.png"};
  for (int n = 1; n <= kPraisePictures; ++n) out.push_back("images/well" + std::to_string(n) + ".png");
  for (int kind = 1; kind <= kStartKinds; ++kind) out.push_back(gemSheet(kind));
  return out;
}

void CandyScene::buildScreen() {
  CandyVisit& v = visit();
  auto& a = ctx().assets();
  const auto& m = ctx().metrics();
  auto& root = this->root();

  v.background = &root.add<eng::Image>(a.texture("images/fondocrush.jpg"));
  v.background->name = "background";
  v.background->setPosition(m.ANCHO / 2, m.ALTO / 2);

  // The dark overlay lies under the board until the score screen brings it up.
  v.overlay = &root.add<eng::Rect>(m.ANCHO, m.ALTO);
  v.overlay->name = "overlay";
  v.overlay->fill = {0, 0, 0, 1};
  v.overlay->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.overlay->alpha = 0;
  v.overlay->visible = false;
  v.overlay->onTouch = [this](eng::TouchEvent& ev) {
    if (!visit().onScoreScreen) return true;
    if (ev.phase == eng::TouchPhase::Began) ev.setFocus(visit().overlay);
    if (ev.phase == eng::TouchPhase::Ended) startNextGame();
    return true;
  };

  v.board = &root.add<eng::Group>();
  v.board->name = "board";
  v.board->setScale(tn::kBoardScale);
  v.board->setPosition(tn::kBoardShiftX, tn::kBoardShiftY);

  v.frame = &root.add<eng::Image>(a.texture("images/marco.png"));
  v.frame->name = "frame";
  v.frame->setPosition(m.ANCHO / 2, m.ALTO / 2);
  // A board taller than the visible height (19.5:9, 21:9) shrinks about its
  // centre, its frame with it.
  {
    auto shown = [](double by) { return tn::kBoardScale * by + tn::kBoardShiftY; };
    const double y1 = shown(tn::rowY(kRows) - tn::kCell / 2), y2 = shown(tn::rowY(1) + tn::kCell / 2);
    const double cx = tn::kBoardScale * tn::kAncho / 2 + tn::kBoardShiftX, cy = (y1 + y2) / 2;
    const double f = common::fitVisibleHeight(m, y1, y2, cy);
    if (f < 1)
      for (eng::Node* n : {static_cast<eng::Node*>(v.board), static_cast<eng::Node*>(v.frame)})
        common::shrinkAbout(*n, cx, cy, f);
  }

  auto label = [&](const std::string& s, double size, const std::string& paint, const char* name) -> eng::Text& {
    auto& t = root.add<eng::Text>(a, s, eng::TextStyle{.font = "JellyBelly", .size = size, .fillPicture = paint});
    t.name = name;
    return t;
  };
  v.scoreLabel = &label("SCORE:", tn::kScoreSize, "images/fondocrush.jpg", "scoreLabel");
  v.scoreLabel->setAnchor(eng::Anchor::centerRight());
  v.scoreLabel->setPosition(tn::kScoreLabelRight, m.TOP + tn::kLabelY);
  v.scoreValue = &label("0", tn::kScoreSize, "images/fondocrush.jpg", "score");
  v.scoreValue->setAnchor(eng::Anchor::centerLeft());
  v.scoreValue->setPosition(tn::kScoreLabelRight + tn::kValueGap, m.TOP + tn::kLabelY);
  v.recordLabel = &label("Record:", tn::kRecordSize, "images/texturabrillos3.jpg", "recordLabel");
  v.recordLabel->setAnchor(eng::Anchor::centerRight());
  v.recordLabel->setPosition(tn::kRecordLabelRight, m.TOP + tn::kLabelY);
  v.recordValue = &label(std::to_string(m_record), tn::kRecordSize, "images/texturabrillos3.jpg", "record");
  v.recordValue->setAnchor(eng::Anchor::centerLeft());
  v.recordValue->setPosition(tn::kRecordLabelRight + tn::kValueGap, m.TOP + tn::kLabelY);

  for (int n = 1; n <= kPraisePictures; ++n) {
    auto& p = root.add<eng::Image>(a.texture("images/well" + std::to_string(n) + ".png"));
    p.name = "praise";
    p.setPosition(m.ANCHO / 2, m.ALTO / 2);
    p.alpha = 0;
    p.visible = false;
    v.praise.push_back(&p);
  }

  auto& back = common::addBackButton(*this, root, tn::kBackScale, [this] { leave(); });
  // On narrow screens (4:3) the bottom-left corner lies over the board's first
  // column, where a tap meant for a sweet would leave the game: the button
  // goes to the free top-left corner there, a little smaller.
  if (m.LEFT + back.contentBounds().x2 - back.contentBounds().x1 > tn::kBoardLeftEdge) {
    back.setScale(tn::kNarrowBackScale);
    const eng::Box b = back.contentBounds();
    back.setPosition(m.LEFT + (b.x2 - b.x1) / 2, m.TOP + (b.y2 - b.y1) / 2);
  }

  auto final = [&](const std::string& s, double size, const std::string& paint, double dy, const char* name) {
    auto& t = root.add<eng::Text>(
        a, s, eng::TextStyle{.font = "GROBOLD", .size = size, .fillPicture = paint, .embossed = true});
    t.name = name;
    t.setPosition(m.ANCHO / 2, m.ALTO / 2 + dy);
    t.visible = false;
    return &t;
  };
  v.finalLabel = final("SCORE:", tn::kFinalLabelSize, "texturas/texturabrillos1.jpg", tn::kFinalLabelDy, "finalLabel");
  v.finalValue = final("0", tn::kFinalValueSize, "texturas/texturabrillos2.jpg", tn::kFinalValueDy, "finalScore");

  // Bursts fly above everything the scene shows.
  v.particles = &root.add<eng::Group>();
  v.particles->name = "particles";
}

void CandyScene::leave() { leaveTo("intro", {eng::Effect::Fade, tn::kLeaveMs}); }

// --- a game ------------------------------------------------------------------------------

void CandyScene::newGame() {
  CandyVisit& v = visit();
  v.kinds = kStartKinds;
  v.selected = 0;
  v.ready = false;
  for (int col = 1; col <= kCols; ++col) makeGem(tn::columnX(col), tn::kFootY, true);
  refill();
  // The new board is not searched for lines: any it holds wait for the check
  // after the first swap.
  timers().after(tn::kFillReadyMs, [this] { setReady(); });
  v.scoreLabel->visible = true;
  v.scoreValue->visible = true;
  v.recordLabel->visible = true;
  v.recordValue->visible = true;
  v.recordValue->setText(std::to_string(m_record));
  showScore();
  v.watcher = frames().add([this](int64_t nowMs) {
    if (visit().ready && idleOver(nowMs, visit().lastGemMs)) gameOver();
  });
}

Gem& CandyScene::makeGem(double x, double y, bool foot) {
  CandyVisit& v = visit();
  v.lastGemMs = ctx().clock().nowMs();
  const int kind = m_draw.next(ctx().rng(), v.kinds);
  auto& sprite = v.board->add<eng::Sprite>(
      ctx().assets().texture(gemSheet(kind)),
      eng::SheetDef{.frameWidth = int(tn::kGemFrame), .frameHeight = int(tn::kGemFrame), .frameCount = tn::kGemFrames},
      std::vector<eng::SequenceDef>{
          {.name = "gem", .start = 1, .count = tn::kGemFrames, .timeMs = tn::kGemPeriodMs[size_t(kind - 1)]}});
  sprite.setSequence("gem");
  // Neighbours twinkle out of step: each sweet starts its loop at its own frame.
  sprite.setFrame(1 + (v.nextId * tn::kFrameStep) % tn::kGemFrames);
  sprite.play();
  sprite.ambientFrames = true;  // the twinkle; a fall or a swap shows at once
  sprite.setPosition(x, y);
  sprite.setScale(tn::kGemScale);
  sprite.alpha = foot ? 0 : tn::kGemAlpha;
  sprite.playArea = true;  // a cell of the board: its cell is its touch box
  const int id = v.nextId++;
  const eng::BodyId body = makeGemBody(view().physics(), {x, y}, foot, id, &sprite);
  Gem& g = v.gems[id];
  g = Gem{.id = id, .kind = kind, .foot = foot, .sprite = &sprite, .body = body};
  if (foot) {
    sprite.name = "foot" + std::to_string(int(v.feet.size()) + 1);
    v.feet.push_back(id);
  } else {
    sprite.onTouch = [this, id](eng::TouchEvent& ev) {
      if (ev.phase == eng::TouchPhase::Began) {
        if (Gem* t = gem(id)) ev.setFocus(t->sprite);
      } else if (ev.phase == eng::TouchPhase::Ended || ev.phase == eng::TouchPhase::Cancelled) {
        onGemReleased(id);
      }
      return true;
    };
  }
  return g;
}

void CandyScene::removeGem(int id) {
  CandyVisit& v = visit();
  auto it = v.gems.find(id);
  if (it == v.gems.end()) return;
  view().physics().destroyBody(it->second.body);
  tweens().cancelAll(*it->second.sprite);
  it->second.sprite->removeSelf();
  v.gems.erase(it);
}

void CandyScene::clearBoard() {
  CandyVisit& v = visit();
  std::vector<int> ids;
  for (const auto& [id, g] : v.gems) ids.push_back(id);
  for (int id : ids) removeGem(id);
  v.feet.clear();
  // The rising points go with the board.
  v.board->removeChildren();
}

// --- taps and swaps ------------------------------------------------------------------------

void CandyScene::onGemReleased(int id) {
  CandyVisit& v = visit();
  if (!v.ready) return;
  Gem* g = gem(id);
  if (!g || g->foot) return;
  if (!v.selected) {
    select(*g);
    return;
  }
  if (v.selected == id) {
    deselect();
    return;
  }
  Gem* s = gem(v.selected);
  deselect();
  if (!s) return;
  // The ray from the tapped gem to the selected one: it starts inside the
  // tapped gem, so its only hit is the selected gem unless another lies between.
  if (rays().swapAllowed(where(*g), where(*s), s->body)) swap(*s, *g);
}

void CandyScene::select(Gem& g) {
  CandyVisit& v = visit();
  v.selected = g.id;
  g.sprite->setScale(tn::kSelectedScale * tn::kGemScale);
  const Cell c = cellOf(where(g));
  ctx().events().emit("select", {{"col", c.col}, {"row", c.row}});
}

void CandyScene::deselect() {
  CandyVisit& v = visit();
  if (Gem* s = gem(v.selected)) s->sprite->setScale(tn::kGemScale);
  v.selected = 0;
}

void CandyScene::swap(Gem& a, Gem& b) {
  CandyVisit& v = visit();
  // The board takes no tap from the swap on, so that no second swap can start
  // while these two are still on their way.
  v.ready = false;
  const Vec2 pa = where(a), pb = where(b);
  ctx().events().emit("swap", {{"a", cellJson(cellOf(pa))}, {"b", cellJson(cellOf(pb))}});
  moveGem(a, pb, tn::kSwapMs);
  moveGem(b, pa, tn::kSwapMs);
  a.swapped = b.swapped = true;
  timers().after(tn::kCheckAfterSwapMs, [this] { matchCheck(0); });
}

void CandyScene::moveGem(Gem& g, Vec2 to, int64_t ms) {
  if (g.move) tweens().cancel(g.move);
  const int id = g.id;
  g.move = tweens().to(*g.sprite, {.x = to.x, .y = to.y}, {.timeMs = ms, .onComplete = [this, id] {
                                    if (Gem* m = gem(id)) m->move = {};
                                  }});
}

bool CandyScene::anyMoving() const {
  CandyVisit& v = visit();
  return std::any_of(v.gems.begin(), v.gems.end(), [](const auto& e) { return bool(e.second.move); });
}

// --- lines, clearing, collapse and refill -----------------------------------------------------

void CandyScene::matchCheck(int chain) {
  CandyVisit& v = visit();
  if (!v.live) return;
  v.ready = false;
  // A gem that is still falling would be missed by the rays across its row:
  // the check waits until every gem has landed.
  if (anyMoving()) {
    timers().after(1, [this, chain] { matchCheck(chain); });
    return;
  }
  const BoardRays r = rays();
  bool any = false;
  for (auto& [id, g] : v.gems) {
    if (g.foot) continue;
    g.matched = r.runs(where(g), g.kind).matched();
    any = any || g.matched;
  }
  if (any) {
    ++chain;
    view().sounds().play(clearSound(int(ctx().rng().range(1, kClearSounds))), {.channel = tn::kEffectsChannel});
    clearMatched(chain);
    timers().after(tn::kCollapseAfterClearMs, [this] { collapse(); });
    timers().after(tn::kRefillAfterClearMs, [this] { refill(); });
    timers().after(tn::kNextCheckMs, [this, chain] { matchCheck(chain); });
    return;
  }
  if (chain >= kBonusChain) chainBonus();
  undoSwap();
  timers().after(tn::kReadyAfterChainMs, [this] { setReady(); });
}

void CandyScene::clearMatched(int chain) {
  CandyVisit& v = visit();
  auto& a = ctx().assets();
  std::vector<int> gone;
  nlohmann::json cells = nlohmann::json::array();
  for (const auto& [id, g] : v.gems)
    if (g.matched && !g.foot) gone.push_back(id);
  std::vector<Cell> sorted;
  for (int id : gone) sorted.push_back(cellOf(where(v.gems[id])));
  std::sort(sorted.begin(), sorted.end());
  for (const Cell& c : sorted) cells.push_back(cellJson(c));
  for (int id : gone) {
    const Vec2 p = where(v.gems[id]);
    auto& points = v.board->add<eng::Text>(a, std::to_string(kPointsPerGem),
                                           eng::TextStyle{.font = "JellyBelly",
                                                          .size = tn::kPointsSize,
                                                          .embossed = true,
                                                          .color = tn::kPointsColour});
    points.name = "points";
    points.setPosition(p.x, p.y);
    tweens().to(points, {.y = p.y - tn::kPointsRise, .alpha = 0}, {.timeMs = tn::kPointsFadeMs});
    eng::NodeRef ref(&points);
    timers().after(tn::kPointsGoneMs, [ref] {
      if (eng::Node* n = ref.get()) n->removeSelf();
    });
    removeGem(id);
    v.score += kPointsPerGem;
  }
  showScore();
  ctx().events().emit("clear", {{"cells", cells}, {"chain", chain}});
  ctx().events().emit("candyscore", {{"score", v.score}});
}

void CandyScene::collapse() {
  CandyVisit& v = visit();
  if (!v.live) return;
  const BoardRays r = rays();
  for (int footId : v.feet) {
    const Gem* foot = gem(footId);
    if (!foot) continue;
    double target = where(*foot).y - tn::kCell;
    int moved = 0;
    // Up the column, nearest gem first; each one that stands higher than its
    // place drops onto it, the lowest the quickest.
    for (int id : r.columnUp(where(*foot))) {
      Gem* g = gem(id);
      if (!g) break;
      const Vec2 p = where(*g);
      if (p.y < target - kSlack) {
        moveGem(*g, {p.x, target}, kFallBaseMs + kFallStepMs * moved);
        ++moved;
      }
      target -= tn::kCell;
    }
  }
}

void CandyScene::refill() {
  CandyVisit& v = visit();
  if (!v.live) return;
  const BoardRays r = rays();
  const std::vector<int> feet = v.feet;
  for (int footId : feet) {
    const Gem* foot = gem(footId);
    if (!foot) continue;
    const Vec2 f = where(*foot);
    const int h = r.columnCount(f);
    // Bottom first, so that two new gems stacked on each other never match.
    for (int i = 1; i <= kRows - h; ++i) {
      Gem& g = makeGem(f.x, -i * tn::kCell, false);
      moveGem(g, {f.x, f.y - (h + i) * tn::kCell}, kRefillBaseMs + kRefillStepMs * i);
    }
  }
}

void CandyScene::undoSwap() {
  CandyVisit& v = visit();
  std::vector<Gem*> swapped;
  for (auto& [id, g] : v.gems)
    if (g.swapped) {
      g.swapped = false;
      swapped.push_back(&g);
    }
  if (swapped.size() != 2) return;
  const Vec2 p0 = where(*swapped[0]), p1 = where(*swapped[1]);
  moveGem(*swapped[0], p1, tn::kSwapMs);
  moveGem(*swapped[1], p0, tn::kSwapMs);
  ctx().events().emit("undo");
}

void CandyScene::chainBonus() {
  CandyVisit& v = visit();
  v.kinds = kindsAfterChain(v.kinds, kBonusChain);
  ctx().events().emit("bonus", {{"kinds", v.kinds}});
  eng::Image& p = *v.praise[size_t(ctx().rng().range(0, kPraisePictures - 1))];
  tweens().cancelAll(p);
  p.visible = true;
  p.alpha = 0;
  p.setScale(tn::kPraiseStartScale);
  tweens().to(p, {.alpha = tn::kPraiseAlpha},
              {.timeMs = tn::kPraiseFadeInMs, .delayMs = tn::kPraiseDelayMs, .onComplete = [this] {
                 if (!visit().live) return;
                 view().sounds().play(kPraiseSound);
                 const auto& m = ctx().metrics();
                 common::sparkle(*this, *visit().particles, m.ANCHO / 2, m.ALTO / 2);
               }});
  tweens().to(p, {.xScale = 1, .yScale = 1},
              {.timeMs = tn::kPraiseGrowMs, .delayMs = tn::kPraiseDelayMs, .ease = eng::Ease::OutElastic});
  tweens().to(p, {.alpha = 0}, {.timeMs = tn::kPraiseFadeOutMs, .delayMs = tn::kPraiseOutAtMs, .onComplete = [&p] {
                                  p.visible = false;
                                }});
}

void CandyScene::setReady() {
  CandyVisit& v = visit();
  if (!v.live) return;
  v.ready = true;
  emitBoard();
}

// --- the end of a game ---------------------------------------------------------------------------

void CandyScene::gameOver() {
  CandyVisit& v = visit();
  v.ready = false;
  deselect();
  if (v.watcher) frames().remove(v.watcher);
  v.watcher = {};
  ctx().audio().stopAll();
  view().sounds().play(gameOverSound(int(ctx().rng().range(kGameOverFirst, kGameOverLast))));
  ctx().events().emit("gameover", {{"score", v.score}, {"record", m_record}});
  v.overlay->visible = true;
  tweens().cancelAll(*v.overlay);
  tweens().to(*v.overlay, {.alpha = tn::kDarkAlpha}, {.timeMs = tn::kDarkMs, .onComplete = [this] {
                                 if (!visit().live) return;
                                 eng::BurstDef fw = common::fireworkSettings();
                                 fw.count = tn::kFireworkPairs;
                                 fw.scaleEnd = tn::kFireworkEndScale;
                                 common::firework(*this, *visit().particles, fw);
                                 scoreScreen();
                               }});
}

void CandyScene::scoreScreen() {
  CandyVisit& v = visit();
  const auto& m = ctx().metrics();
  v.overlay->toFront();
  v.finalLabel->toFront();
  v.finalValue->toFront();
  v.particles->toFront();
  v.scoreLabel->visible = false;
  v.scoreValue->visible = false;
  tweens().to(*v.overlay, {.alpha = tn::kScoreScreenAlpha}, {.timeMs = tn::kDarkMs});
  v.finalValue->setText(std::to_string(v.score));
  if (v.score > m_record) {
    m_record = v.score;
    m_TablaCandy.store(ctx(), "record", 1, double(m_record));
  }
  for (eng::Text* t : {v.finalLabel, v.finalValue}) {
    t->visible = true;
    t->alpha = 1;
    t->setScale(1);
  }
  tweens().from(*v.finalLabel, {.xScale = tn::kFinalStartScale, .yScale = tn::kFinalStartScale, .alpha = 0},
                {.timeMs = tn::kFinalLabelGrowMs, .delayMs = tn::kFinalLabelDelayMs, .ease = eng::Ease::OutElastic});
  tweens().from(*v.finalValue, {.xScale = tn::kFinalStartScale, .yScale = tn::kFinalStartScale, .alpha = 0},
                {.timeMs = tn::kFinalValueGrowMs, .delayMs = tn::kFinalValueDelayMs, .ease = eng::Ease::OutElastic});
  common::sparkle(*this, *v.particles, m.ANCHO / 2, m.ALTO / 2 + tn::kFinalLabelDy);
  common::sparkle(*this, *v.particles, m.ANCHO / 2, m.ALTO / 2 + tn::kFinalValueDy);
  eng::BurstDef fw = common::fireworkSettings();
  fw.count = tn::kFireworkPairs;
  fw.scaleEnd = tn::kFireworkEndScale;
  common::firework(*this, *v.particles, fw);
  v.onScoreScreen = true;
}

void CandyScene::startNextGame() {
  CandyVisit& v = visit();
  if (!v.onScoreScreen) return;
  v.onScoreScreen = false;
  v.finalLabel->visible = false;
  v.finalValue->visible = false;
  tweens().cancelAll(*v.finalLabel);
  tweens().cancelAll(*v.finalValue);
  tweens().cancelAll(*v.overlay);
  tweens().to(*v.overlay, {.alpha = 0}, {.timeMs = tn::kOverlayOutMs, .onComplete = [this] {
                                 visit().overlay->visible = false;
                               }});
  clearBoard();
  timers().after(tn::kNewGameAfterMs, [this] {
    // Back under the board, where the next game over darkens it first.
    visit().overlay->toBack();
    visit().background->toBack();
    newGame();
  });
}

// --- helpers -----------------------------------------------------------------------------------

void CandyScene::showScore() {
  CandyVisit& v = visit();
  v.scoreValue->setText(std::to_string(v.score));
  v.scoreValue->setPosition(v.scoreLabel->x + tn::kValueGap, tn::kLabelY);
}

void CandyScene::emitBoard() {
  CandyVisit& v = visit();
  const Board b = boardNow();
  nlohmann::json rows = nlohmann::json::array();
  for (int row = 1; row <= kRows; ++row) {
    nlohmann::json r = nlohmann::json::array();
    for (int col = 1; col <= kCols; ++col) r.push_back(b.kind(col, row));
    rows.push_back(r);
  }
  nlohmann::json feet = nlohmann::json::array();
  for (int col = 1; col <= kCols; ++col) feet.push_back(b.foot(col));
  ctx().events().emit("candyboard", {{"kinds", rows}, {"feet", feet}});
  // The gems' names follow their cells.
  for (auto& [id, g] : v.gems)
    if (!g.foot) {
      const Cell c = cellOf(where(g));
      g.sprite->name = "gem" + std::to_string(c.col) + "_" + std::to_string(c.row);
    }
}

BoardRays CandyScene::rays() {
  return BoardRays(view().physics(), [this](int id) {
    const Gem* g = gem(id);
    return g ? g->kind : 0;
  });
}

Gem* CandyScene::gem(int id) {
  CandyVisit& v = visit();
  auto it = v.gems.find(id);
  return it == v.gems.end() ? nullptr : &it->second;
}

Vec2 CandyScene::where(const Gem& g) const { return {g.sprite->x, g.sprite->y}; }

Cell CandyScene::cellOf(Vec2 p) const {
  const int col = int(std::lround((p.x - tn::columnX(1)) / tn::kCell)) + 1;
  const int row = int(std::lround((tn::rowY(1) - p.y) / tn::kCell)) + 1;
  return {col, row};
}

Board CandyScene::boardNow() const {
  CandyVisit& v = visit();
  Board b;
  for (const auto& [id, g] : v.gems) b.set(cellOf(where(g)), g.kind);
  return b;
}

}  // namespace games::candy
