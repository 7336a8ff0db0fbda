/*
 * Builds the star scene and turns touches into moves of the visit's Round. Each star's handler
 * passes its number to onStarTapped(), where the Round decides whether the tap counts before
 * anything is heard or shown. The back button and the last star both leave for `intro` with the
 * same fade.
 */
#include "games/starter/play_scene.h"

#include <string>

#include "common/back_button.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/scene/scene_manager.h"
#include "games/starter/tuning.h"

namespace games::starter {

namespace tn = tuning;

void PlayScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  auto& bg = root().add<eng::Image>(c.assets().texture("fondo1.jpg"), m.ANCHO, m.ALTO);
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);
  for (int i = 1; i <= tn::kStars; ++i) {
    auto& star = root().add<eng::Image>(c.assets().texture("starter/star.png"));
    star.name = "star" + std::to_string(i);
    // Star 2 is the middle one: i = 1, 2, 3 give offsets of -250, 0 and 250.
    star.setPosition(m.ANCHO / 2 + (i - 2) * tn::kStarPitch, m.ALTO / 2);
    star.onTouch = [this, i, &star](eng::TouchEvent& ev) {
      if (ev.phase == eng::TouchPhase::Ended) onStarTapped(i, star);
      return true;
    };
  }
  common::addBackButton(*this, root(), 0.5, [this] { leaveTo("intro", {eng::Effect::Fade, tn::kLeaveMs}); });
}

void PlayScene::onStarTapped(int i, eng::Node& star) {
  Round& round = visit().round;
  const Outcome o = round.tap(i);
  // A repeated tap ends here, with no sound, pop or event.
  if (o == Outcome::AlreadyTapped) return;
  view().sounds().play(m_shared.soundBoton1);
  tweens().from(star, {.xScale = 1.4, .yScale = 1.4}, {.timeMs = tn::kPopMs, .ease = eng::Ease::OutElastic});
  ctx().events().emit("startapped", {{"i", i}, {"left", round.left()}});
  // Leaving waits 300 ms, the length of the pop, so the last star finishes its own.
  if (o == Outcome::RoundDone) timers().after(tn::kPopMs, [this] { leaveTo("intro", {eng::Effect::Fade, tn::kLeaveMs}); });
}

}  // namespace games::starter
