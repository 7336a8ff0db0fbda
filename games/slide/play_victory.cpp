// The puzzle's celebration: about eleven seconds from the last swap's arrival
// (plus 300 ms) to the next picture, or to the menu after the twelfth.
#include <string>

#include "common/bursts.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/fx/particles.h"
#include "engine/scene/scene_manager.h"
#include "games/slide/play_scene.h"
#include "games/slide/slide_state.h"
#include "games/slide/tuning.h"

namespace games::slide {

namespace tn = tuning;

void PlayScene::victory() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  v.inputOn = false;
  view().sounds().stopAll();
  view().sounds().play("mp3/aplausos1.mp3");

  // Confetti all over the screen, over the picture.
  v.particles->toFront();
  eng::BurstDef confetti{.count = tn::kConfettiCount, .reach = m.ALTO, .turn = tn::kConfettiTurn,
                         .scaleStart = tn::kConfettiScaleStart, .scaleEnd = tn::kConfettiScaleEnd, .alphaStart = 1,
                         .alphaEnd = tn::kConfettiAlphaEnd, .durationMs = tn::kConfettiMs, .randomPoints = true};
  for (int k = 1; k <= 6; ++k) confetti.images.push_back("globos/confeti" + std::to_string(k) + ".png");
  eng::burst(*v.particles, tweens(), c.assets(), c.rng(), 0, 0, confetti);

  for (eng::Image* s : v.stars) s->toFront();

  // The whole picture (still above the board) comes back, and the tiles go.
  eng::Sprite& picture = *whole();
  tweens().cancelAll(picture);
  picture.alpha = 1;
  picture.setScale(tn::kWholeReturnScale * v.boardScale / tn::kBoardScale);
  tweens().to(picture, {.xScale = v.boardScale, .yScale = v.boardScale},
              {.timeMs = tn::kWholeReturnMs, .ease = eng::Ease::OutQuad});
  v.boardLayer.get()->removeSelf();
  v.tiles.clear();

  // The rating replaces whatever the puzzle held before, saved at once.
  const int moves = v.board->moves();
  const int stars = starsFor(moves, v.info.grid.count());
  const int64_t seconds = elapsedSeconds(v.startMs, c.clock().nowMs());
  m_state->recordStars(c, v.info.n, stars);
  c.events().emit("solved", {{"n", v.info.n}, {"moves", moves}, {"seconds", seconds}, {"stars", stars}});
  for (int k = 1; k <= stars; ++k) timers().after(tn::kStarDelayMs[size_t(k - 1)], [this, k] { popStar(k); });
  view().sounds().play(stars <= 1 ? "mp3/level3.mp3" : stars == 2 ? "mp3/level4.mp3" : "mp3/level5.mp3");

  timers().after(tn::kResultsDelayMs, [this, seconds, moves] {
    PlayVisit& v = visit();
    v.timeText->setText("Time = " + std::to_string(seconds) + " sg");
    v.movesText->setText("Total moves = " + std::to_string(moves));
    showResults();
  });
  timers().after(tn::kFireworkDelayMs, [this] { firework(); });
  timers().after(tn::kWholeOutDelayMs, [this] {
    tweens().to(*whole(), {.alpha = 0}, {.timeMs = tn::kWholeOutMs, .onComplete = [this] {
                  whole()->removeSelf();
                  for (eng::Image* s : visit().stars) s->visible = false;
                  timers().after(tn::kEndAfterWholeMs, [this] { endPuzzle(); });
                }});
  });
}

void PlayScene::popStar(int k) {
  eng::Image& s = *visit().stars[size_t(k - 1)];
  tweens().cancelAll(s);
  s.visible = true;
  s.setScale(1);
  tweens().from(s, {.xScale = tn::kStarStartScale, .yScale = tn::kStarStartScale},
                {.timeMs = tn::kStarGrowMs, .ease = eng::Ease::OutElastic});
  view().sounds().play("mp3/estrellas.mp3");
  common::sparkle(*this, root(), s.x, s.y);
}

void PlayScene::showResults() {
  PlayVisit& v = visit();
  const auto& m = ctx().metrics();
  v.dim->toFront();
  for (eng::Image* s : v.stars) s->toFront();
  v.timeText->toFront();
  v.movesText->toFront();
  tweens().to(*v.dim, {.alpha = tn::kDimAlpha}, {.timeMs = tn::kDimInMs});
  const eng::TweenProps grow{.xScale = tn::kTextStartScale, .yScale = tn::kTextStartScale, .alpha = 0};
  v.timeText->x = m.ANCHO / 2;
  tweens().from(*v.timeText, grow, {.timeMs = tn::kTextGrowMs, .delayMs = tn::kTimeTextDelayMs, .ease = eng::Ease::OutQuad});
  v.movesText->x = m.ANCHO / 2;
  tweens().from(*v.movesText, grow,
                {.timeMs = tn::kTextGrowMs, .delayMs = tn::kMovesTextDelayMs, .ease = eng::Ease::OutQuad});
}

void PlayScene::firework() {
  eng::Context& c = ctx();
  // Each particle from its own whole point of the upper-left 1000 x 600.
  eng::BurstDef def{.count = 1, .reach = c.metrics().ALTO, .turn = tn::kFireworkTurn,
                    .scaleStart = tn::kFireworkScaleStart, .scaleEnd = tn::kFireworkScaleEnd, .alphaStart = 1,
                    .alphaEnd = 0, .durationMs = tn::kFireworkMs};
  for (int i = 0; i < tn::kFireworkCount; ++i) {
    for (const auto* kind : {&common::colouredPictures(), &common::sparklePictures()}) {
      def.images = *kind;
      const double x = double(c.rng().range(1, tn::kFireworkMaxX));
      const double y = double(c.rng().range(1, tn::kFireworkMaxY));
      eng::burst(root(), tweens(), c.assets(), c.rng(), x, y, def);
    }
  }
}

void PlayScene::endPuzzle() {
  PlayVisit& v = visit();
  const auto& m = ctx().metrics();
  tweens().to(*v.dim, {.alpha = 0}, {.timeMs = tn::kDimOutMs});
  v.timeText->x = -m.ANCHO;
  v.movesText->x = -m.ANCHO;
  ++m_state->nPuzz;
  if (m_state->nPuzz > kPuzzleCount) {
    v.leaving = true;
    leaveTo("menuslide", {eng::Effect::ZoomInOutFade, tn::kSceneFadeMs});
    return;
  }
  v.board.reset();
  timers().after(tn::kNextPuzzleDelayMs, [this] { startPuzzle(); });
}

}  // namespace games::slide
