#include "games/memory/grid_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "common/screen_fit.h"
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
  m_state->gridLoaded(c);
  m_frameTask = {};
  m_stars.clear();

  auto& bg = root().add<eng::Image>(a.texture("fondo1.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setAnchor(eng::Anchor::topLeft());

  m_glow = &root().add<eng::Image>(a.texture("texturas/fondobrillo.png"));
  m_glow->name = "glow";
  m_glow->resolution = kGlowResolution;
  m_glow->setPosition(kGridGlowX, m.ALTO + kGridGlowBelow);
  m_glow->setScale(kGridGlowScale);

  // The back button at the visible corner, drawn over the tiles as they scroll.
  auto& back = common::addBackButton(*this, root(), kGridBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, kSceneFadeMs}); });
  // At rest the tiles start right of the back button, so that the first
  // column's bottom tile is neither under it nor sharing its taps.
  const eng::Image probe(a.texture("objetos/canvas2.png"));
  const double tileLeft = m.LEFT + (1 - kTileColumnShift) * kTilePitch - probe.width() / 2;
  m_inset = std::max(0.0, back.touchBox().x2 - tileLeft);

  // The view spans the visible screen and sits at LEFT, so a tile's content x
  // is its x in the view plus LEFT, and the content reaches LEFT + 1081.6 (and
  // the inset) in content x. On a wide screen that fits; on a narrow one the
  // view scrolls until the content's right end meets the screen's.
  const double columns = double(kLevelCount) / kTileRows + 0.5;
  auto& scroll = root().add<eng::ScrollView>(
      eng::ScrollViewDef{.width = m.ANCHOt, .height = m.ALTO, .scrollWidth = columns * kTilePitch + m_inset});
  scroll.name = "tiles";
  scroll.setPosition(m.LEFT, 0);
  eng::Group& content = scroll.content();
  content.name = "tilesContent";
  for (int n = 1; n <= kLevelCount; ++n) addTile(content, n);
  // Rows taller than a wide screen shows shrink to fit it.
  common::fitToVisibleHeight(content, m);
  // A shrink draws the first column nearer the left edge: it moves back out
  // to the button's side.
  common::startRightOf(scroll, back.touchBox());
  back.toFront();
}

void GridScene::addTile(eng::Node& content, int n) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const int c = (n + kTileRows - 1) / kTileRows;  // ceil(n / 4)
  const int r = n - kTileRows * (c - 1);
  auto& tile = content.add<eng::Group>();
  tile.name = "tile" + std::to_string(n);
  tile.setPosition(m_inset + (c - kTileColumnShift) * kTilePitch, r * (m.ALTO + 100) / 5 - 45);

  auto& card = tile.add<eng::Image>(a.texture("objetos/canvas2.png"));
  card.alpha = kTileAlpha;
  auto& number = tile.add<eng::Text>(a, std::to_string(n),
                                     eng::TextStyle{.font = "GROBOLD",
                                                    .size = kTileNumberSize,
                                                    .embossed = true,
                                                    .color = {1, 0.8f, 0.4f, 1}});
  number.name = "tile" + std::to_string(n) + "number";
  number.setPosition(0, kTileNumberDy);

  std::array<eng::Image*, 3> row{};
  for (int k = 0; k < 3; ++k) {
    auto& star = tile.add<eng::Image>(a.texture("objetos/star0.png"));
    star.name = "tile" + std::to_string(n) + "star" + std::to_string(k + 1);
    star.setPosition((k - 1) * kTileStarDx, kTileStarDy);
    star.setScale(kTileStarScale);
    star.visible = false;
    row[size_t(k)] = &star;
  }
  m_stars.push_back(row);

  // A tap opens the level; a drag goes to the view and opens nothing.
  eng::Node* t = &tile;
  tile.onTap = [this, n, t](eng::TouchEvent&) {
    openLevel(n, *t);
    return true;
  };
}

void GridScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (size_t i = 0; i < m_stars.size(); ++i) {
    const int k = m_state->stars(int(i) + 1);
    for (int s = 0; s < 3; ++s) m_stars[i][size_t(s)]->visible = s < k;
  }
  m_frameTask = frames().add([this](int64_t) { m_glow->rotation += kGridGlowTurnPerFrame; });
}

void GridScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  if (m_frameTask) frames().remove(std::exchange(m_frameTask, {}));
}

void GridScene::openLevel(int n, eng::Node& tile) {
  if (leaving()) return;
  tweens().cancelAll(tile);
  tweens().from(tile, {.xScale = kTilePopScale, .yScale = kTilePopScale},
                {.timeMs = kTilePopMs, .ease = eng::Ease::OutElastic});
  m_state->level = n;
  view().sounds().play(kTileClick);
  leaveTo("memorycheck", {eng::Effect::ZoomInOut, kSceneFadeMs});
}

}  // namespace games::memory
