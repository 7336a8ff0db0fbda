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
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  m_inputOn = false;
  view().sounds().stopAll();
  view().sounds().play("mp3/aplausos1.mp3");

  // Confetti all over the screen, over the picture.
  m_particles->toFront();
  eng::BurstDef confetti{.count = tn::kConfettiCount, .reach = m.ALTO, .turn = tn::kConfettiTurn,
                         .scaleStart = tn::kConfettiScaleStart, .scaleEnd = tn::kConfettiScaleEnd, .alphaStart = 1,
                         .alphaEnd = tn::kConfettiAlphaEnd, .durationMs = tn::kConfettiMs, .randomPoints = true};
  for (int k = 1; k <= 6; ++k) confetti.images.push_back("globos/confeti" + std::to_string(k) + ".png");
  eng::burst(*m_particles, tweens(), c.assets(), c.rng(), 0, 0, confetti);

  for (eng::Image* s : m_stars) s->toFront();

  // The whole picture (still above the board) comes back, and the tiles go.
  tweens().cancelAll(*m_whole);
  m_whole->alpha = 1;
  m_whole->setScale(tn::kWholeReturnScale * m_boardScale / tn::kBoardScale);
  tweens().to(*m_whole, {.xScale = m_boardScale, .yScale = m_boardScale},
              {.timeMs = tn::kWholeReturnMs, .ease = eng::Ease::OutQuad});
  m_boardLayer->removeSelf();
  m_boardLayer = nullptr;
  m_tiles.clear();

  // The rating replaces whatever the puzzle held before, saved at once.
  const int moves = m_board->moves();
  const int stars = starsFor(moves, m_info.grid.count());
  const int64_t seconds = elapsedSeconds(m_startMs, c.clock().nowMs());
  m_state->recordStars(c, m_info.n, stars);
  c.events().emit("solved", {{"n", m_info.n}, {"moves", moves}, {"seconds", seconds}, {"stars", stars}});
  for (int k = 1; k <= stars; ++k) timers().after(tn::kStarDelayMs[size_t(k - 1)], [this, k] { popStar(k); });
  view().sounds().play(stars <= 1 ? "mp3/level3.mp3" : stars == 2 ? "mp3/level4.mp3" : "mp3/level5.mp3");

  timers().after(tn::kResultsDelayMs, [this, seconds, moves] {
    m_timeText->setText("Time = " + std::to_string(seconds) + " sg");
    m_movesText->setText("Total moves = " + std::to_string(moves));
    showResults();
  });
  timers().after(tn::kFireworkDelayMs, [this] { firework(); });
  timers().after(tn::kWholeOutDelayMs, [this] {
    tweens().to(*m_whole, {.alpha = 0}, {.timeMs = tn::kWholeOutMs, .onComplete = [this] {
                  m_whole->removeSelf();
                  m_whole = nullptr;
                  for (eng::Image* s : m_stars) s->visible = false;
                  timers().after(tn::kEndAfterWholeMs, [this] { endPuzzle(); });
                }});
  });
}

void PlayScene::popStar(int k) {
  eng::Image& s = *m_stars[size_t(k - 1)];
  tweens().cancelAll(s);
  s.visible = true;
  s.setScale(1);
  tweens().from(s, {.xScale = tn::kStarStartScale, .yScale = tn::kStarStartScale},
                {.timeMs = tn::kStarGrowMs, .ease = eng::Ease::OutElastic});
  view().sounds().play("mp3/estrellas.mp3");
  common::sparkle(*this, root(), s.x, s.y);
}

void PlayScene::showResults() {
  const auto& m = ctx().metrics();
  m_dim->toFront();
  for (eng::Image* s : m_stars) s->toFront();
  m_timeText->toFront();
  m_movesText->toFront();
  tweens().to(*m_dim, {.alpha = tn::kDimAlpha}, {.timeMs = tn::kDimInMs});
  const eng::TweenProps grow{.xScale = tn::kTextStartScale, .yScale = tn::kTextStartScale, .alpha = 0};
  m_timeText->x = m.ANCHO / 2;
  tweens().from(*m_timeText, grow, {.timeMs = tn::kTextGrowMs, .delayMs = tn::kTimeTextDelayMs, .ease = eng::Ease::OutQuad});
  m_movesText->x = m.ANCHO / 2;
  tweens().from(*m_movesText, grow,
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
  const auto& m = ctx().metrics();
  tweens().to(*m_dim, {.alpha = 0}, {.timeMs = tn::kDimOutMs});
  m_timeText->x = -m.ANCHO;
  m_movesText->x = -m.ANCHO;
  ++m_state->nPuzz;
  if (m_state->nPuzz > kPuzzleCount) {
    m_leaving = true;
    leaveTo("menuslide", {eng::Effect::ZoomInOutFade, tn::kSceneFadeMs});
    return;
  }
  m_board.reset();
  timers().after(tn::kNextPuzzleDelayMs, [this] { startPuzzle(); });
}

}  // namespace games::slide
