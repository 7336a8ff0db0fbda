// The board's win sequence: 9 seconds from the caterpillar's escape to the
// next level (or the pack's level menu after its last level).
#include <string>

#include "common/bursts.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/display/sprite.h"
#include "engine/scene/scene_manager.h"
#include "games/rush/board_scene.h"
#include "games/rush/rush_state.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace tn = tuning;

void BoardScene::startWin() {
  BoardVisit& v = visit();
  eng::Context& c = ctx();
  v.inputOn = false;
  c.audio().setVolume(tn::kAmbienceChannel, tn::kLoweredVolume);
  c.audio().setVolume(tn::kMusicChannel, tn::kLoweredVolume);

  eng::Node& caterpillar = *v.pieces[size_t(kCaterpillar - 1)];
  tweens().cancelAll(caterpillar);
  tweens().to(caterpillar, {.alpha = 0}, {.timeMs = tn::kWinFadeMs});
  tweens().cancelAll(*v.perch);
  tweens().to(*v.perch, {.alpha = 0}, {.timeMs = tn::kWinFadeMs});
  for (size_t i = 0; i < v.flock.size(); ++i) {
    tweens().cancelAll(v.flock.pair(i));
    tweens().to(v.flock.pair(i), {.alpha = 0}, {.timeMs = tn::kWinFadeMs});
  }
  growBigButterfly();
  for (int i = 1; i <= tn::kFireworkCount; ++i)
    timers().after(tn::kFireworkBaseMs + tn::kFireworkStepMs * i, [this] { fireworkBurst(); });

  // The rating replaces whatever the slot held, and is saved at once.
  const int moves = v.play->moves();
  const int stars = starsFor(moves, v.level->record());
  m_state->storeStars(c, m_state->niveljuego, m_state->npuzzle, stars);
  c.events().emit("stars", {{"slot", tablaRushSlot(m_state->niveljuego, m_state->npuzzle)},
                            {"stars", stars},
                            {"moves", moves},
                            {"record", v.level->record()}});
  for (int j = 1; j <= stars; ++j) timers().after(tn::kStarPopMs[size_t(j - 1)], [this, j] { popStar(j); });

  // The star jingle, then the rating voice.
  view().sounds().play("mp3/estrellas.mp3", {.channel = tn::kJingleChannel, .onComplete = [this, stars](bool done) {
    if (done && stars > 0)
      view().sounds().play("mp3/level" + std::to_string(stars + 2) + ".mp3", {.channel = tn::kJingleChannel});
  }});
  timers().after(tn::kNextLevelMs, [this] { afterWin(); });
}

void BoardScene::growBigButterfly() {
  const auto& m = ctx().metrics();
  eng::Sprite& big = *visit().big;
  tweens().cancelAll(big);
  big.setPosition(tn::kBigX, tn::kBigY);
  big.setScale(tn::kBigStartScale);
  big.alpha = 0;
  big.visible = true;
  big.play();
  tweens().to(big, {.xScale = 1, .yScale = 1, .alpha = 1}, {.timeMs = tn::kBigGrowMs});
  tweens().to(big, {.x = tn::kBigFlightToAncho * m.ANCHO},
              {.timeMs = tn::kBigFlightMs, .delayMs = tn::kBigFlightDelayMs, .ease = eng::Ease::InQuad});
  sparkleAt(tn::kBigX, tn::kBigY);
  timers().after(tn::kBigGrowMs, [this] { sparkleAt(tn::kBigX, tn::kBigY); });
}

void BoardScene::popStar(int star) {
  eng::Image& s = *visit().stars[size_t(star - 1)];
  tweens().cancelAll(s);
  s.visible = true;
  s.setScale(tn::kStarStartScale * tn::kBoardStarScale);
  tweens().to(s, {.xScale = tn::kBoardStarScale, .yScale = tn::kBoardStarScale},
              {.timeMs = tn::kStarGrowMs, .ease = eng::Ease::OutElastic});
  view().sounds().play("mp3/estrellas.mp3");
  sparkleAt(s.x, s.y);
}

void BoardScene::sparkleAt(double x, double y) { common::sparkle(*this, *visit().particles, x, y); }

void BoardScene::fireworkBurst() {
  eng::BurstDef def = common::fireworkSettings();
  def.reach = ctx().metrics().ALTO;
  def.scaleEnd = 1;
  common::firework(*this, *visit().particles, def);
}

void BoardScene::afterWin() {
  ++m_state->npuzzle;
  if (m_state->npuzzle > m_state->npuzzles()) {
    view().sounds().play("mp3/victoria.mp3");
    leaveTo("menurush" + std::to_string(m_state->niveljuego), {eng::Effect::Fade, tn::kSceneFadeMs});
    return;
  }
  setUpLevel();
}

}  // namespace games::rush
