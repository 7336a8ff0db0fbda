#include "games/memory/grid_scene.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/memory/memory_state.h"
#include "games/memory/rules.h"
#include "games/memory/tuning.h"

namespace games::memory {

namespace {
// No click of the app's own belongs to the tiles; the shared button click
// serves, so the grid sounds like the rest of the app.
constexpr const char* kTileClick = "mp3/boton1.mp3";
}  // namespace

GridScene::GridScene(std::shared_ptr<MemoryState> state) : m_state(std::move(state)) {}

std::vector<std::string> GridScene::pictures() const {
  std::vector<std::string> out = {"fondo1.jpg", "texturas/fondobrillo.png", "objetos/canvas2.png", "objetos/star0.png"};
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

std::vector<std::string> GridScene::leadsTo() const { return {"memorycheck"}; }

void GridScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  GridVisit& v = visit();
  m_state->gridLoaded(c);

  common::addBackground(root(), a, m, "fondo1.jpg");
  v.glow = &common::addGlow(root(), a,
                            {.picture = "texturas/fondobrillo.png",
                             .name = "glow",
                             .resolution = kGlowResolution,
                             .x = kGridGlowX,
                             .y = m.ALTO + kGridGlowBelow,
                             .scale = kGridGlowScale});

  // The back button at the visible corner, drawn over the tiles as they scroll.
  auto& back = common::addBackButton(*this, root(), kGridBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, kSceneFadeMs}); });
  // At rest the tiles start right of the back button, so that the first
  // column's bottom tile is neither under it nor sharing its taps.
  const eng::Image probe(a.texture("objetos/canvas2.png"));
  v.inset = common::insetRightOf(back.touchBox(), m.LEFT + (1 - kTileColumnShift) * kTilePitch - probe.width() / 2);

  // The view spans the visible screen and sits at LEFT, so a tile's content x
  // is its x in the view plus LEFT, and the content reaches LEFT + 1081.6 (and
  // the inset) in content x. On a wide screen that fits; on a narrow one the
  // view scrolls until the content's right end meets the screen's.
  const double columns = double(kLevelCount) / kTileRows + 0.5;
  v.grid.build(root(), {.name = "tiles",
                        .contentName = "tilesContent",
                        .x = m.LEFT,
                        .width = m.ANCHOt,
                        .height = m.ALTO,
                        .scrollWidth = columns * kTilePitch + v.inset});
  for (int n = 1; n <= kLevelCount; ++n) addTile(n);
  // Rows taller than a wide screen shows shrink to fit it; a shrink draws
  // the first column nearer the left edge: it moves back out to the button's side.
  v.grid.fit(m, back.touchBox());
  back.toFront();
}

void GridScene::addTile(int n) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const common::GridPlace at = common::gridPlace(n, kTileRows);
  auto& tile = visit().grid.addCell("tile" + std::to_string(n),
                                    visit().inset + (at.column - kTileColumnShift) * kTilePitch,
                                    (at.row + 1) * (m.ALTO + 100) / 5 - 45,
                                    [this, n](eng::Node& t) { openLevel(n, t); });

  auto& card = tile.add<eng::Image>(a.texture("objetos/canvas2.png"));
  card.alpha = kTileAlpha;
  auto& number = tile.add<eng::Text>(a, std::to_string(n),
                                     eng::TextStyle{.font = "GROBOLD",
                                                    .size = kTileNumberSize,
                                                    .embossed = true,
                                                    .color = {1, 0.8f, 0.4f, 1}});
  number.name = "tile" + std::to_string(n) + "number";
  number.setPosition(0, kTileNumberDy);

  visit().grid.addStars(tile, a,
                        {.picture = "objetos/star0.png",
                         .name = "tile" + std::to_string(n) + "star",
                         .xs = {-kTileStarDx, 0, kTileStarDx},
                         .y = kTileStarDy,
                         .scale = kTileStarScale});
}

void GridScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  visit().grid.showMarks([this](int n) { return m_state->stars(n); });
  common::turnEachFrame(frames(), *visit().glow, kGridGlowTurnPerFrame);
}

void GridScene::openLevel(int n, eng::Node& tile) {
  if (leaving()) return;
  common::popFrom(tweens(), tile, kTilePopScale, kTilePopMs);
  m_state->level = n;
  view().sounds().play(kTileClick);
  leaveTo("memorycheck", {eng::Effect::ZoomInOut, kSceneFadeMs});
}

}  // namespace games::memory
