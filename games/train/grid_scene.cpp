#include "games/train/grid_scene.h"

#include "common/back_button.h"

#include <string>

#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/core/metrics.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/train/rules.h"
#include "games/train/train_state.h"
#include "games/train/tuning.h"

namespace games::train {

namespace tn = tuning;

GridScene::GridScene(std::shared_ptr<TrainState> state) : m_state(std::move(state)) {}

std::vector<std::string> GridScene::pictures() const {
  std::vector<std::string> out = {"fondocirco.jpg", "texturas/fondobrillos.png", "circustrain/canvas.png",
                                  "circustrain/lock.png"};
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

void GridScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  GridVisit& v = visit();
  // The grid and the ride always see the train's own levels, whatever other
  // games left in values of the same name.
  m_state->makeLevelsCurrent(c);
  m_state->loadTable(c);

  common::addBackground(root(), a, m, "fondocirco.jpg");
  v.glow = &common::addGlow(root(), a,
                            {.picture = "texturas/fondobrillos.png",
                             .name = "glow",
                             .resolution = tn::kGlowResolution,
                             .x = m.ANCHO / 2,
                             .y = m.ALTO + tn::kGlowDy,
                             .scale = tn::kGlowScale,
                             .alpha = tn::kGlowAlpha});

  // The back button at the visible corner, drawn over the cards as they scroll.
  auto& back = common::addBackButton(*this, root(), tn::kGridBackScale, [this] {
    if (visit().leaving) return;
    visit().leaving = true;
    stopGlow();
    leaveTo("intro", {eng::Effect::Fade, tn::kToMenuMs});
  });

  // At rest the cards start right of the back button, so that the first
  // column's bottom card is neither under it nor sharing its taps.
  const eng::Image probe(a.texture("circustrain/canvas.png"));
  const double left = m.LEFT + common::insetRightOf(back.touchBox(), cardCell(1, m.LEFT, m.ALTO).x + tn::kCardDx -
                                                                         probe.width() * tn::kCardScaleX / 2);

  const int levels = kLevelCount;
  v.grid.build(root(), {.name = "cards",
                        .contentName = "cardsContent",
                        .width = m.ANCHO,
                        .height = m.ALTO,
                        .scrollWidth = gridScrollWidth(left, levels)});
  eng::Group& content = v.grid.content();
  const eng::TextStyle number{.font = "GROBOLD", .size = tn::kNumberSize, .embossed = true, .color = {1, 0.8f, 0.4f, 1}};
  for (int n = 1; n <= levels; ++n) {
    const CardCell cell = cardCell(n, left, m.ALTO);
    auto& card = content.add<eng::Image>(a.texture("circustrain/canvas.png"));
    card.name = "card" + std::to_string(n);
    card.tint = {float(1 - 0.02 * n), float(1 - 0.01 * n), 1, 1};
    card.xScale = tn::kCardScaleX;
    card.yScale = tn::kCardScaleY;
    card.alpha = tn::kCardAlpha;
    card.setPosition(cell.x + tn::kCardDx, cell.y + tn::kCardDy);
    common::LevelGrid::openOnTap(card, [this, n](eng::Node& tapped) { tapCard(n, tapped); });
    auto& label = content.add<eng::Text>(a, std::to_string(n), number);
    label.name = "number" + std::to_string(n);
    label.setPosition(cell.x, cell.y);
    label.inputEnabled = false;
  }
  auto& locks = content.add<eng::Group>();
  locks.name = "locks";
  locks.inputEnabled = false;
  for (int n = 1; n <= levels; ++n) {
    const CardCell cell = cardCell(n, left, m.ALTO);
    auto& lock = locks.add<eng::Image>(a.texture("circustrain/lock.png"));
    lock.name = "lock" + std::to_string(n);
    lock.setScale(tn::kLockScale);
    lock.rotation = tn::kLockRotation;
    lock.alpha = tn::kLockAlpha;
    lock.setPosition(cell.x + tn::kLockDx, cell.y + tn::kLockDy);
    v.grid.addMarks({&lock});
  }

  // Rows taller than a wide screen shows shrink to fit it; a shrink draws
  // the first column nearer the left edge: it moves back out to the button's side.
  v.grid.fit(m, back.touchBox());
  back.toFront();

  for (const char* s : {"mp3/button.mp3", "mp3/intro1.mp3"}) view().sounds().load(s);
}

void GridScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  // Every ride starts from a fresh scene, its own values included.
  ctx().scenes().removeScene("circustrain");
  stopGlow();
  visit().glowTask = common::turnEachFrame(frames(), *visit().glow, tn::kGlowTurnPerFrame);
  const std::vector<bool> shown = locksShown(m_state->records(), visit().grid.markedCells());
  visit().grid.showMarks([&shown](int n) { return shown[size_t(n - 1)] ? 1 : 0; });
}

void GridScene::stopGlow() {
  if (visit().glowTask) frames().remove(visit().glowTask);
  visit().glowTask = {};
}

void GridScene::tapCard(int n, eng::Node& card) {
  tweens().cancelAll(card);
  card.xScale = card.yScale = tn::kCardBounceScale;
  tweens().to(card, {.xScale = tn::kCardScaleX, .yScale = tn::kCardScaleY},
              {.timeMs = tn::kCardBounceMs, .ease = eng::Ease::OutElastic});
  if (visit().leaving || !levelOpen(m_state->records(), n)) return;
  visit().leaving = true;
  m_state->npuzzle = n;
  view().sounds().play("mp3/button.mp3");
  view().sounds().play("mp3/intro1.mp3");
  leaveTo("circustrain", {eng::Effect::Fade, tn::kToRideMs});
}

}  // namespace games::train
