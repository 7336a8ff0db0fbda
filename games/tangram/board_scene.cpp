#include "games/tangram/board_scene.h"

#include <cmath>
#include <string>

#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/input/touch.h"
#include "engine/input/widgets.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "games/tangram/piece_look.h"
#include "games/tangram/round_data.h"
#include "games/tangram/tangram_state.h"
#include "games/tangram/tuning.h"

namespace games::tangram {

namespace tn = tuning;

namespace {

const char* const kSounds[] = {"mp3/boton5.mp3",  "mp3/boton10.mp3",   "mp3/boton11.mp3",
                               "mp3/estrellas.mp3", "mp3/aplausos1.mp3", "mp3/victoria.mp3"};

const eng::Color kOutlineColour{0, 0, 0, float(tn::kOutlineAlpha)};

/// The turn from `from` to the same direction as `to` the short way round.
double nearestTurn(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

}  // namespace

BoardScene::BoardScene(std::shared_ptr<TangramState> state) : m_state(std::move(state)) {}

std::vector<std::string> BoardScene::pictures() const {
  std::vector<std::string> out = {"fondotamgram.jpg", kShadowTexture, "botoni.png", "botonip.png", "botonb.png",
                                  "botonbp.png"};
  for (int p = 1; p <= 7; ++p) out.push_back(pieceTexture(p));
  return out;
}

std::vector<std::string> BoardScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void BoardScene::create() {
  BoardVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();

  // The world waits until the board has fully appeared.
  eng::Physics& physics = view().physics();
  physics.setPaused(true);
  v.world = std::make_unique<BoardWorld>(physics, m);

  // Squeezed to the visible width, so the whole picture shows on any screen.
  auto& bg = root().add<eng::Image>(a.texture("fondotamgram.jpg"), m.ANCHOt, m.ALTO);
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.pick.begin(c, view());
  v.pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                    [this](eng::Vec2 at) { onBoardTap(at); });

  auto& shadows = root().add<eng::Group>();
  shadows.name = "shadows";
  auto& pieces = root().add<eng::Group>();
  pieces.name = "pieces";
  for (int i = 1; i <= kPieceCount; ++i) {
    eng::Polygon& s = addPiecePolygon(shadows, a, i, kShadowTexture);
    s.name = "shadow" + std::to_string(i);
    s.fill = {1, 1, 1, float(tn::kShadowAlpha)};
    s.strokeColor = {1, 1, 1, float(tn::kHintAlpha)};
    s.visible = false;
    s.playArea = true;
    v.shadows[size_t(i - 1)] = &s;
  }
  // Piece 7 is drawn topmost; a dragged piece keeps its place in the order.
  for (int i = 1; i <= kPieceCount; ++i) {
    eng::Polygon& p = addPiecePolygon(pieces, a, i, pieceTexture(i));
    p.name = "piece" + std::to_string(i);
    p.strokeColor = kOutlineColour;
    p.strokeWidth = tn::kOutline;
    p.setPosition(-400, -400);
    p.visible = false;
    p.playArea = true;
    p.onTouch = [this, i](eng::TouchEvent& ev) { return onPieceTouch(i, ev); };
    if (v.pick.active())
      p.onTap = [this, i](eng::TouchEvent&) {
        onPieceTap(i);
        return true;
      };
    v.pieces[size_t(i - 1)] = &p;
    v.world->addPiece(i, p);
  }
  buildButtons();
  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
}

void BoardScene::buildButtons() {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  auto& hint = root().add<eng::Button>(a, eng::ButtonDef{.image = "botoni.png", .pressed = "botonip.png"});
  hint.name = "hint";
  hint.setScale(tn::kButtonScale);
  hint.setPosition(m.LEFT + m.ANCHOt - tn::kButtonInset, m.TOP + tn::kButtonY);
  hint.minTouchSize = common::kMinTouch;
  hint.onRelease = [this] { showHint(); };

  auto& back = root().add<eng::Button>(a, eng::ButtonDef{.image = "botonb.png", .pressed = "botonbp.png"});
  back.name = "back";
  back.setScale(tn::kButtonScale);
  back.setPosition(m.LEFT + tn::kButtonInset, m.TOP + tn::kButtonY);
  back.minTouchSize = common::kMinTouch;
  back.onRelease = [this] { leaveTo("menutangram", {eng::Effect::ZoomInOut, tn::kSceneFadeMs}); };
}

void BoardScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (const char* s : kSounds) view().sounds().load(s);
  setUpFigure();
  view().physics().setPaused(false);
}

void BoardScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  // Nothing of the board acts any more: no glide or physics step (the scope's
  // closing stops the timers: the next figure's and the fireworks'). Bursts
  // already flying finish on their own.
  BoardVisit& v = visit();
  v.inputOn = false;
  for (eng::Polygon* p : v.pieces) tweens().cancelAll(*p);
  for (eng::Polygon* s : v.shadows) tweens().cancelAll(*s);
  if (v.world) v.world->endDrag();
  view().physics().setPaused(true);
}

void BoardScene::setUpFigure() {
  BoardVisit& v = visit();
  const auto& m = ctx().metrics();
  v.world->endDrag();
  v.pick.settle();
  v.turn = {};
  v.won = false;
  for (int i = 0; i < kPieceCount; ++i) {
    tweens().cancelAll(*v.pieces[size_t(i)]);
    tweens().cancelAll(*v.shadows[size_t(i)]);
  }
  v.glides.fill({});

  const int n = m_state->npuzzle;
  if (n < 1 || n > m_state->npuzzles()) {
    eng::log("tangram: there is no figure %d", n);
    return;
  }
  const FigureRecord& fig = m_state->PUZZLES[size_t(n - 1)];
  v.board.emplace(boardOf(fig));
  for (int i = 1; i <= kPieceCount; ++i) {
    const tn::StartPlace& st = tn::kStart[size_t(i - 1)];
    const double x = st.x + st.side * m.LEFT;
    // Each waits by the visible edge it is near.
    const double y = st.y < m.ALTO / 2 ? st.y + m.TOP : st.y - m.TOP;
    eng::Polygon& p = *v.pieces[size_t(i - 1)];
    p.setPosition(x, y);
    p.rotation = st.angle;
    v.world->place(i, {x, y, st.angle});
    p.strokeColor = kOutlineColour;
    p.strokeWidth = tn::kOutline;
    p.visible = true;

    const Shadow& sh = v.board->shadow(i);
    eng::Polygon& s = *v.shadows[size_t(i - 1)];
    s.setPosition(sh.at.x, sh.at.y);
    s.rotation = sh.angle;
    s.fill = {1, 1, 1, float(tn::kShadowAlpha)};
    s.strokeWidth = 0;
    s.visible = true;
  }
  v.inputOn = true;
  ctx().events().emit("figure", {{"n", n}});
}

bool BoardScene::onPieceTouch(int piece, eng::TouchEvent& ev) {
  BoardVisit& v = visit();
  if (!v.board) return true;
  eng::Polygon& node = *v.pieces[size_t(piece - 1)];
  switch (ev.phase) {
    case eng::TouchPhase::Began: {
      if (!v.inputOn || v.world->dragged() != 0) return true;
      view().sounds().play("mp3/boton11.mp3");
      ev.setFocus(&node);
      // A glide still under way stops where it is: the finger has the piece now.
      if (v.glides[size_t(piece - 1)]) tweens().cancel(v.glides[size_t(piece - 1)]);
      v.glides[size_t(piece - 1)] = {};
      v.board->lift(piece);
      v.world->beginDrag(piece, {ev.x, ev.y});
      ctx().events().emit("grab", {{"piece", piece}});
      break;
    }
    case eng::TouchPhase::Moved:
      if (v.world->dragged() == piece) v.world->dragTo({ev.x, ev.y});
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (v.world->dragged() == piece) {
        ev.setFocus(nullptr);
        release(piece);
      }
      break;
  }
  return true;
}

void BoardScene::release(int piece) { dropAt(piece, visit().world->endDrag(), tn::kGlideMs); }

void BoardScene::dropAt(int piece, const PiecePose& at, int glideMs) {
  BoardVisit& v = visit();
  const auto& m = ctx().metrics();
  const Drop d = v.board->release(piece, {at.x, at.y}, at.angle, {.left = m.LEFT, .right = m.RIGHT, .bottom = m.BOTTOM, .top = m.TOP});
  if (d.shadow == 0) view().sounds().play("mp3/boton10.mp3");
  if (d.fits) {
    view().sounds().play("mp3/boton5.mp3");
    sparkleAt(d.to.x, d.to.y);
  }
  ctx().events().emit("drop", {{"piece", piece},
                               {"x", d.to.x},
                               {"y", d.to.y},
                               {"angle", d.angle},
                               {"shadow", d.shadow},
                               {"fits", d.fits}});
  eng::Polygon& node = *v.pieces[size_t(piece - 1)];
  node.rotation = at.angle;
  if (v.glides[size_t(piece - 1)]) tweens().cancel(v.glides[size_t(piece - 1)]);
  v.glides[size_t(piece - 1)] = tweens().to(
      node, {.x = d.to.x, .y = d.to.y, .rotation = nearestTurn(at.angle, d.angle)},
      {.timeMs = glideMs, .ease = eng::Ease::OutQuad, .onComplete = [this, piece] {
         BoardVisit& v = visit();
         v.glides[size_t(piece - 1)] = {};
         if (v.inputOn && !v.won && v.board && v.board->complete()) startWin();
       }});
}

void BoardScene::onPieceTap(int piece) {
  BoardVisit& v = visit();
  if (!v.board || !v.inputOn || v.won || v.world->dragged() != 0) return;
  eng::Polygon& node = *v.pieces[size_t(piece - 1)];
  if (v.pick.picked() != piece) {
    v.pick.pick(piece, node);
    return;
  }
  // The picked piece turns a step; turned, it no longer fills a shadow.
  if (v.turn) {
    tweens().cancel(v.turn);
    node.rotation = v.turnTo;
  }
  v.board->lift(piece);
  v.turnTo = node.rotation + tn::kTapTurn;
  v.turn = tweens().to(node, {.rotation = v.turnTo}, {.timeMs = tn::kTapTurnMs, .ease = eng::Ease::OutQuad,
                                                      .onComplete = [this] { visit().turn = {}; }});
  view().sounds().play("mp3/boton11.mp3");
  ctx().events().emit("turn", {{"piece", piece}, {"angle", normAngle(v.turnTo)}});
}

void BoardScene::onBoardTap(eng::Vec2 at) {
  BoardVisit& v = visit();
  const int piece = v.pick.picked();
  if (piece == 0) return;
  if (!v.board || !v.inputOn || v.won || v.world->dragged() != 0) {
    v.pick.putBack();
    return;
  }
  eng::Polygon& node = *v.pieces[size_t(piece - 1)];
  const double angle = v.turn ? v.turnTo : node.rotation;
  // The shadow tapped: of those under the point, a free one the piece fits as
  // it is turned now.
  int target = 0;
  for (int s = 1; s <= kPieceCount; ++s) {
    const Shadow& sh = v.board->shadow(s);
    if (v.shadows[size_t(s - 1)]->hitTest(at) && !sh.ocupada && matches(tipoOf(piece), snapAngle(angle), sh))
      target = s;
  }
  if (target == 0) {
    v.pick.putBack();
    return;
  }
  // Let go on the shadow's point: the drag's own release judges and glides it.
  v.pick.settle();
  if (v.turn) {
    tweens().cancel(v.turn);
    node.rotation = v.turnTo;
    v.turn = {};
  }
  if (v.glides[size_t(piece - 1)]) tweens().cancel(v.glides[size_t(piece - 1)]);
  v.glides[size_t(piece - 1)] = {};
  v.board->lift(piece);
  const Shadow& sh = v.board->shadow(target);
  dropAt(piece, {sh.at.x, sh.at.y, angle}, tn::kTapGlideMs);
}

void BoardScene::showHint() {
  for (eng::Polygon* s : visit().shadows) {
    tweens().cancelAll(*s);
    s->strokeColor = {1, 1, 1, float(tn::kHintAlpha)};
    s->strokeWidth = tn::kHintOutline;
    tweens().to(*s, {.strokeWidth = 0}, {.timeMs = tn::kHintFadeMs, .delayMs = tn::kHintHoldMs});
  }
  ctx().events().emit("hint");
}

}  // namespace games::tangram
