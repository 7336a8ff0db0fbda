#include "games/rush/board_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/input/touch.h"
#include "engine/input/widgets.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "games/rush/rush_state.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace tn = tuning;

namespace {

const std::vector<std::string> kSounds = {"mp3/boton2.mp3",    "mp3/forest.mp3",  "mp3/mfondo10.mp3",
                                          "mp3/estrellas.mp3", "mp3/level3.mp3",  "mp3/level4.mp3",
                                          "mp3/level5.mp3",    "mp3/victoria.mp3"};

// The perched butterfly rests on frame 3, then flaps twice.
std::vector<int> perchFrames() {
  std::vector<int> f(25, 3);
  for (int k : {4, 5, 6, 1, 2, 3, 2, 1, 1, 2, 3, 4, 5, 6, 1, 2, 3}) f.push_back(k);
  return f;
}

eng::TextStyle labelStyle() {
  return {.font = "GROBOLD", .size = tn::kLabelSize, .embossed = true, .color = {0.9f, 0.9f, 0.2f, 1}};
}
eng::TextStyle valueStyle() {
  return {.font = "GROBOLD", .size = tn::kValueSize, .embossed = true, .color = {0.9f, 0.9f, 0.9f, 1}};
}

}  // namespace

BoardScene::BoardScene(std::shared_ptr<RushState> state) : m_state(std::move(state)) {}

std::vector<std::string> BoardScene::pictures() const {
  std::vector<std::string> out = {"texturas/fondorush.jpg",    "texturas/flor.png",         "texturas/orugas.png",
                                  "texturas/seto.png",         "texturas/ladybug.png",      "texturas/mariposa0.png",
                                  "texturas/mariposa5.png",    "texturas/mstar.png",        "texturas/botonb.png",
                                  "texturas/botonbp.png",      "texturas/botoninicio.png", "texturas/botoniniciop.png"};
  for (int p = 1; p <= kPieceCount; ++p)
    if (p != kCaterpillar) out.push_back("texturas/pieza" + std::to_string(p) + ".png");
  for (const PairDef& d : boardPairs()) {
    out.push_back(d.sheet);
    out.push_back(d.shadowSheet);
  }
  return out;
}

std::vector<std::string> BoardScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void BoardScene::create() {
  BoardVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  m_paths.open(c.clock(), c.rng());

  // The world waits until the board has fully appeared.
  eng::Physics& physics = view().physics();
  physics.setPaused(true);
  const BoardGeometry g = BoardGeometry::of(m);
  v.world = std::make_unique<BoardWorld>(physics, g);

  auto& bg = root().add<eng::Image>(c.assets().texture("texturas/fondorush.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setAnchor(eng::Anchor::topLeft());
  auto& flower = root().add<eng::Image>(c.assets().texture("texturas/flor.png"));
  flower.name = "flower";
  flower.setPosition(m.ANCHO - tn::kFlowerLeftFactor * m.LEFT - tn::kFlowerFromRight, m.ALTO / 2 - g.G);

  // The pieces and the hedge round them, in the world's frame: the board.
  v.boardFrame = &root().add<eng::Group>();
  v.boardFrame->name = "board";
  physics.setFrame(v.boardFrame);
  v.pick.begin(c, view());
  buildPieces();
  auto& hedge = v.boardFrame->add<eng::Image>(c.assets().texture("texturas/seto.png"));
  hedge.name = "hedge";
  hedge.setPosition(m.ANCHO / 2, m.ALTO / 2 + tn::kHedgeDy);
  // Taller than the visible height (21:9): the board shrinks about its centre.
  const double f = common::fitVisibleHeight(m, g.y0 - g.G, g.y0 + g.W + g.G, m.ALTO / 2);
  if (f < 1) common::shrinkAbout(*v.boardFrame, m.ANCHO / 2, m.ALTO / 2, f);
  v.ladybug = std::make_unique<Ladybug>(root(), c.assets(), c.rng(), m);
  buildPanel();
  buildDecor();
  buildButtons();
  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
  v.pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                    [this](eng::Vec2 at) { onBoardTap(at); });
  // The pairs stand on their paths while the board fades in; the ladybug waits
  // at its start until the board has fully appeared.
  v.flock.place(m_paths.elapsedMs(c.clock()), m_paths.r(), m);
}

void BoardScene::buildPieces() {
  BoardVisit& v = visit();
  eng::Assets& a = ctx().assets();
  auto& group = v.boardFrame->add<eng::Group>();
  group.name = "pieces";
  for (int n = 1; n <= kPieceCount; ++n) {
    eng::Node* node = nullptr;
    if (n == kCaterpillar) {
      auto& s = group.add<eng::Sprite>(
          a.texture("texturas/orugas.png"),
          eng::SheetDef{.frameWidth = tn::kCaterpillarW, .frameHeight = tn::kCaterpillarH,
                        .frameCount = tn::kCaterpillarFrames},
          std::vector<eng::SequenceDef>{
              {.name = "crawl", .start = 1, .count = tn::kCaterpillarFrames, .timeMs = tn::kCaterpillarCycleMs}});
      s.play();
      s.ambientFrames = true;  // its crawl; a drag shows at once
      node = &s;
    } else {
      const eng::Vec2 size = pieceSize(n);
      node = &group.add<eng::Image>(a.texture("texturas/pieza" + std::to_string(n) + ".png"), size.x, size.y);
    }
    node->name = "piece" + std::to_string(n);
    // Off the screen until a level is laid out.
    node->setPosition(-400, -400);
    node->visible = false;
    node->alpha = 0;
    node->playArea = true;
    node->onTouch = [this, n](eng::TouchEvent& ev) { return onPieceTouch(n, ev); };
    if (v.pick.active())
      node->onTap = [this, n](eng::TouchEvent&) {
        onPieceTap(n);
        return true;
      };
    v.pieces[size_t(n - 1)] = node;
    v.world->addPiece(n, *node);
  }
}

void BoardScene::buildPanel() {
  BoardVisit& v = visit();
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const BoardGeometry& g = v.world->geometry();
  const double x = m.LEFT + (g.x0 - m.LEFT - tn::kLabelColumnInset) / 2;
  // On narrow screens (4:3) the column left of the board is narrower than a
  // label: every text of the column shrinks alike so that the longest fits.
  const double column = g.x0 - m.LEFT - tn::kLabelColumnInset - 2 * tn::kLabelMargin;
  // On a screen shorter than the content (19.5:9, 21:9) the column shrinks
  // with the visible height about the content centre.
  const double fit = m.ALTOt / m.ALTO;
  auto fitY = [&](double y) { return m.ALTO / 2 + (y - m.ALTO / 2) * fit; };
  const char* labels[3] = {"Level", "Moves", "Record"};
  const char* names[3] = {"levelValue", "movesValue", "recordValue"};
  eng::Text* values[3] = {};
  eng::Text* labelNodes[3] = {};
  for (int i = 0; i < 3; ++i) {
    auto& label = root().add<eng::Text>(a, labels[i], labelStyle());
    label.name = std::string(labels[i]) + "Label";
    label.setPosition(x, fitY(tn::kLabelY[size_t(i)]));
    auto& value = root().add<eng::Text>(a, "0", valueStyle());
    value.name = names[i];
    value.setPosition(x, fitY(tn::kValueY[size_t(i)]));
    values[i] = &value;
    labelNodes[i] = &label;
  }
  double widest = 0;
  for (const eng::Text* l : labelNodes) widest = std::max(widest, l->width());
  const double scale = (widest > column ? column / widest : 1.0) * fit;
  for (int i = 0; i < 3; ++i) {
    labelNodes[i]->setScale(scale);
    values[i]->setScale(scale);
  }
  v.levelValue = values[0];
  v.movesValue = values[1];
  v.recordValue = values[2];

  const double c = m.ANCHO - g.x0 / 2 - m.LEFT / 2;
  for (int s = 0; s < 3; ++s) {
    auto& star = root().add<eng::Image>(a.texture("texturas/mstar.png"));
    star.name = "star" + std::to_string(s + 1);
    star.setPosition(c + tn::kBoardStarSpacing * (s - 1), fitY(tn::kBoardStarY));
    star.setScale(tn::kBoardStarScale);
    star.visible = false;
    v.stars[size_t(s)] = &star;
  }
}

void BoardScene::buildDecor() {
  BoardVisit& v = visit();
  eng::Assets& a = ctx().assets();
  std::vector<int> perch = perchFrames();
  const int perchCount = int(perch.size());
  v.perch = &root().add<eng::Sprite>(
      a.texture("texturas/mariposa0.png"),
      eng::SheetDef{.frameWidth = tn::kPerchFrameW, .frameHeight = tn::kPerchFrameH, .frameCount = tn::kPerchFrames},
      std::vector<eng::SequenceDef>{
          {.name = "perch", .count = perchCount, .frames = std::move(perch), .timeMs = tn::kPerchCycleMs}});
  v.perch->name = "perch";
  v.perch->ambient = true;
  v.perch->setPosition(tn::kPerchX, tn::kPerchY);
  v.perch->play();

  v.flock.build(root(), a, boardPairs());

  v.big = &root().add<eng::Sprite>(
      a.texture("texturas/mariposa5.png"),
      eng::SheetDef{.frameWidth = tn::kBigFrameW, .frameHeight = tn::kBigFrameH, .frameCount = tn::kBigFrames},
      std::vector<eng::SequenceDef>{{.name = "fly", .start = 1, .count = tn::kBigFrames, .timeMs = tn::kBigCycleMs}});
  v.big->name = "bigButterfly";
  v.big->setPosition(tn::kBigX, tn::kBigY);
  v.big->rotation = tn::kBigRotation;
  v.big->visible = false;
  v.big->alpha = 0;
}

void BoardScene::buildButtons() {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  auto& back = root().add<eng::Button>(a, eng::ButtonDef{.image = "texturas/botonb.png",
                                                           .pressed = "texturas/botonbp.png"});
  back.name = "back";
  back.setScale(tn::kBackScale);
  back.setPosition(m.LEFT + tn::kBackDx, m.BOTTOM - tn::kBackDy);
  back.minTouchSize = common::kMinTouch;
  back.onRelease = [this] {
    BoardVisit& v = visit();
    if (!v.inputOn || leaving()) return;
    v.inputOn = false;
    leaveTo("menurush" + std::to_string(m_state->niveljuego), {eng::Effect::Fade, tn::kSceneFadeMs});
  };
  auto& restart = root().add<eng::Button>(a, eng::ButtonDef{.image = "texturas/botoninicio.png",
                                                              .pressed = "texturas/botoniniciop.png"});
  restart.name = "restart";
  restart.setScale(tn::kRestartScale);
  restart.setPosition(m.LEFT + m.ANCHOt - tn::kRestartDx, m.BOTTOM - tn::kRestartDy);
  restart.minTouchSize = common::kMinTouch;
  restart.onRelease = [this] {
    if (!visit().inputOn || leaving()) return;
    ctx().events().emit("restart");
    setUpLevel();
  };
}

void BoardScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (const auto& s : kSounds) view().sounds().load(s);
  setUpLevel();
  view().physics().setPaused(false);
  frames().add([this](int64_t) {
    stepDecor();
    checkEscape();
  });
}

void BoardScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  // Nothing of the board acts any more: no glide, fade or physics step (the
  // scope's closing stops the timers, the win's included, and the decoration's
  // frame task). Bursts already flying finish on their own.
  BoardVisit& v = visit();
  v.inputOn = false;
  for (eng::Node* p : v.pieces) tweens().cancelAll(*p);
  for (eng::Image* s : v.stars) tweens().cancelAll(*s);
  for (size_t i = 0; i < v.flock.size(); ++i) tweens().cancelAll(v.flock.pair(i));
  tweens().cancelAll(*v.perch);
  tweens().cancelAll(*v.big);
  if (v.world) v.world->endDrag();
  view().physics().setPaused(true);
}

void BoardScene::setUpLevel() {
  BoardVisit& v = visit();
  eng::Context& c = ctx();
  v.pick.settle();
  v.world->endDrag();
  v.play.reset();
  for (eng::Node* p : v.pieces) tweens().cancelAll(*p);
  v.glides.fill({});
  for (eng::Image* s : v.stars) {
    tweens().cancelAll(*s);
    s->visible = false;
  }

  const int n = m_state->npuzzle;
  v.level.reset();
  if (n >= 1 && n <= m_state->npuzzles()) {
    v.level = m_state->PUZZLES[size_t(n - 1)];
  } else {
    eng::log("rush: pack %d has no level %d", m_state->niveljuego, n);
  }
  v.levelValue->setText(std::to_string(n));
  v.recordValue->setText(v.level ? std::to_string(v.level->record()) : "0");
  if (v.level) v.play.emplace(v.level->start());
  showMoves();

  for (int i = 1; i <= kPieceCount; ++i) {
    eng::Node& p = *v.pieces[size_t(i - 1)];
    const Placement* place = v.level ? &v.level->start().piece(i) : nullptr;
    const bool present = place && place->used;
    p.alpha = 0;
    p.visible = present;
    // Touchable while it is still fading in.
    p.hitTestable = present;
    // A piece the level leaves out waits off the board, away from the walls.
    if (present) {
      const Point at = centreOf(*place);
      v.world->place(i, {at.x, at.y}, place->vertical);
    } else if (place) {
      v.world->place(i, {double(kAbsentX), double(kAbsentY)}, false);
    }
    if (!present) continue;
    if (i == kCaterpillar) {
      tweens().to(p, {.alpha = 1}, {.timeMs = tn::kCaterpillarFadeMs, .delayMs = tn::kCaterpillarFadeDelayMs});
    } else {
      tweens().to(p, {.alpha = tn::kPieceAlpha}, {.timeMs = tn::kPieceFadeMs, .delayMs = tn::kPieceFadeStepMs * i});
    }
  }
  v.inputOn = true;

  // The decorations a win faded out come back.
  tweens().cancelAll(*v.perch);
  tweens().to(*v.perch, {.alpha = 1}, {.timeMs = tn::kDecorFadeMs, .delayMs = tn::kPerchBackMs});
  for (size_t i = 0; i < v.flock.size(); ++i) {
    tweens().cancelAll(v.flock.pair(i));
    tweens().to(v.flock.pair(i), {.alpha = 1}, {.timeMs = tn::kDecorFadeMs, .delayMs = tn::kPairBackMs[i]});
  }
  startSounds();
  c.events().emit("level", {{"pack", m_state->niveljuego}, {"n", n}, {"record", v.level ? v.level->record() : 0}});
}

void BoardScene::startSounds() {
  BoardVisit& v = visit();
  eng::Sounds& s = view().sounds();
  eng::Audio& audio = s.audio();
  // The first set-up of a visit starts both afresh; later ones let them run on.
  if (!v.soundsStarted || !audio.isPlaying(tn::kAmbienceChannel)) {
    s.play("mp3/forest.mp3", {.channel = tn::kAmbienceChannel, .kind = eng::SoundKind::Music, .volume = tn::kAmbienceVolume});
  } else {
    audio.setVolume(tn::kAmbienceChannel, tn::kAmbienceVolume);
  }
  if (!v.soundsStarted || !audio.isPlaying(tn::kMusicChannel)) {
    s.play("mp3/mfondo10.mp3", {.channel = tn::kMusicChannel, .kind = eng::SoundKind::Music, .volume = tn::kMusicVolume});
  } else {
    audio.setVolume(tn::kMusicChannel, tn::kMusicVolume);
  }
  v.soundsStarted = true;
}

void BoardScene::showMoves() {
  const BoardVisit& v = visit();
  v.movesValue->setText(std::to_string(v.play ? v.play->moves() : 0));
}

bool BoardScene::onPieceTouch(int piece, eng::TouchEvent& ev) {
  BoardVisit& v = visit();
  if (!v.play || leaving()) return true;
  switch (ev.phase) {
    case eng::TouchPhase::Began: {
      if (!v.inputOn || !v.play->beginDrag(piece)) return true;
      view().sounds().play("mp3/boton2.mp3");
      ev.setFocus(v.pieces[size_t(piece - 1)]);
      // A glide still under way from an earlier release stops where it is.
      if (v.glides[size_t(piece - 1)]) tweens().cancel(v.glides[size_t(piece - 1)]);
      v.glides[size_t(piece - 1)] = {};
      v.world->beginDrag(piece, v.play->board().piece(piece).vertical);
      ctx().events().emit("grab", {{"piece", piece}});
      break;
    }
    case eng::TouchPhase::Moved: {
      if (v.play->dragged() != piece) return true;
      const AxisRange range = v.play->dragRange();
      v.world->dragTo(v.boardFrame->contentToLocal({ev.x, ev.y}), range.min, range.max);
      checkEscape();
      break;
    }
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (v.play->dragged() != piece) return true;
      if (!checkEscape()) release();
      break;
  }
  return true;
}

void BoardScene::release() {
  const int piece = visit().play->dragged();
  const eng::Vec2 at = visit().world->endDrag();
  dropAt(piece, at, tn::kGlideMs);
}

void BoardScene::dropAt(int piece, eng::Vec2 at, int glideMs) {
  BoardVisit& v = visit();
  const int before = v.play->moves();
  const Point to = v.play->endDrag({at.x, at.y});
  const bool counted = v.play->moves() != before;
  if (counted) showMoves();
  ctx().events().emit("move", {{"piece", piece}, {"moves", v.play->moves()}, {"counted", counted},
                               {"x", to.x}, {"y", to.y}});
  v.glides[size_t(piece - 1)] = tweens().to(*v.pieces[size_t(piece - 1)], {.x = to.x, .y = to.y},
                                            {.timeMs = glideMs, .ease = eng::Ease::OutQuad});
}

void BoardScene::onPieceTap(int piece) {
  BoardVisit& v = visit();
  if (!v.play || !v.inputOn || leaving() || v.play->dragged() != 0) return;
  if (v.pick.picked() == piece) {
    v.pick.putBack();
    return;
  }
  if (!v.play->board().piece(piece).used) return;
  v.pick.pick(piece, *v.pieces[size_t(piece - 1)]);
}

void BoardScene::onBoardTap(eng::Vec2 content) {
  BoardVisit& v = visit();
  const int piece = v.pick.picked();
  if (piece == 0 || !v.play || !v.inputOn || leaving()) return;
  const eng::Vec2 at = v.boardFrame->contentToLocal(content);
  const Placement& place = v.play->board().piece(piece);
  const Point centre = centreOf(place);
  // Only a cell in the block's own row (lying) or column (standing) is a place
  // to go; a tap anywhere else puts the block back.
  const double across = place.vertical ? at.x - centre.x : at.y - centre.y;
  if (std::abs(across) >= kCell / 2.0 || !v.play->beginDrag(piece)) {
    v.pick.putBack();
    return;
  }
  v.pick.settle();
  // The block slides until its leading end covers the tapped cell, or as far
  // as the others and the walls let it: the same range and snap as a drag.
  const double along = place.vertical ? at.y : at.x, from = place.vertical ? centre.y : centre.x;
  const double origin = place.vertical ? kBoardTop : kBoardLeft;
  const double cell = origin + (std::floor((along - origin) / kCell) + 0.5) * kCell;
  const double half = (place.length - 1) * kCell / 2.0;
  const AxisRange range = v.play->dragRange();
  double want = std::clamp(along > from ? cell - half : cell + half, range.min, std::max(range.min, range.max));
  eng::Node& node = *v.pieces[size_t(piece - 1)];
  if (piece == kCaterpillar && range.max == std::numeric_limits<double>::infinity() &&
      along >= kEscapeX - kCell) {
    // A clear way out and a tap on the last column or the gap: out it goes,
    // as a drag through the gap does (the frame's check sees it pass).
    want = kEscapeX + kCell / 2.0;
    const int ms = int(std::lround(tn::kTapSlideMsPerCell * (want - from) / kCell));
    tweens().to(node, {.x = want}, {.timeMs = ms, .ease = eng::Ease::InOutQuad});
    return;
  }
  const eng::Vec2 to = place.vertical ? eng::Vec2{centre.x, want} : eng::Vec2{want, centre.y};
  const int cells = int(std::lround(std::abs(want - from) / kCell));
  dropAt(piece, to, tn::kGlideMs + tn::kTapSlideMsPerCell * cells);
}

bool BoardScene::checkEscape() {
  BoardVisit& v = visit();
  if (!v.play || v.play->dragged() != kCaterpillar) return false;
  if (!v.play->escapesAt(v.world->centre(kCaterpillar).x)) return false;
  // The caterpillar stops where it is; the finger lets go of it.
  v.world->endDrag();
  ctx().touch().setFocus(nullptr);
  v.play->escape();
  showMoves();
  ctx().events().emit("escape", {{"moves", v.play->moves()}});
  startWin();
  return true;
}

void BoardScene::stepDecor() {
  BoardVisit& v = visit();
  const double t = m_paths.elapsedMs(ctx().clock());
  v.flock.place(t, m_paths.r(), ctx().metrics());
  v.ladybug->step(t, m_paths.r(), ctx().rng());
}

}  // namespace games::rush
