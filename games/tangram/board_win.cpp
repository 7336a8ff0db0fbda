// The board's win: 9 seconds from the seventh piece's glide to the next figure
// (or the figure menu after the last one).
#include "common/bursts.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"
#include "games/tangram/board_scene.h"
#include "games/tangram/tangram_state.h"
#include "games/tangram/tuning.h"

namespace games::tangram {

namespace tn = tuning;

void BoardScene::startWin() {
  BoardVisit& v = visit();
  eng::Context& c = ctx();
  v.won = true;
  v.inputOn = false;
  c.audio().stopAll();
  view().sounds().play("mp3/estrellas.mp3", {.channel = tn::kJingleChannel, .onComplete = [this](bool done) {
    if (done) view().sounds().play("mp3/aplausos1.mp3", {.channel = tn::kJingleChannel});
  }});
  for (int i = 0; i < kPieceCount; ++i) {
    eng::Polygon& p = *v.pieces[size_t(i)];
    sparkleAt(p.x, p.y);
    tweens().cancelAll(p);
    tweens().to(p, {.strokeWidth = tn::kWinOutline}, {.timeMs = tn::kWinOutlineGrowMs});
    tweens().to(p, {.strokeWidth = tn::kOutline}, {.timeMs = tn::kWinOutlineBackMs, .delayMs = tn::kWinOutlineBackDelayMs});
  }
  for (int i = 1; i <= tn::kFireworkCount; ++i)
    timers().after(tn::kFireworkBaseMs + tn::kFireworkStepMs * i, [this] { fireworkBurst(); });
  m_state->markSolved(c, m_state->npuzzle);
  c.events().emit("win", {{"n", m_state->npuzzle}});
  timers().after(tn::kNextFigureMs, [this] { afterWin(); });
}

void BoardScene::afterWin() {
  ++m_state->npuzzle;
  if (m_state->npuzzle > m_state->npuzzles()) {
    view().sounds().play("mp3/victoria.mp3");
    leaveTo("menutangram", {eng::Effect::ZoomInOut, tn::kSceneFadeMs});
    return;
  }
  setUpFigure();
}

void BoardScene::sparkleAt(double x, double y) { common::sparkle(*this, *visit().particles, x, y); }

void BoardScene::fireworkBurst() {
  eng::BurstDef def = common::fireworkSettings();
  def.reach = ctx().metrics().ALTO;
  common::firework(*this, *visit().particles, def);
}

}  // namespace games::tangram
