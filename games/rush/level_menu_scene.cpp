#include "games/rush/level_menu_scene.h"

#include <string>

#include "common/shared.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/rush/rush_state.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace tn = tuning;

LevelMenuScene::LevelMenuScene(std::shared_ptr<RushState> state, common::Shared& shared, int pack)
    : m_state(std::move(state)), m_shared(shared), m_pack(pack) {}

std::vector<std::string> LevelMenuScene::pictures() const {
  std::vector<std::string> out = {"fondo1.jpg", "texturas/fondobrillo.png", "texturas/tablarush.png",
                                  "texturas/mstar.png", "texturas/botonat.png", "texturas/botonatp.png"};
  for (int p = 1; p <= kPieceCount; ++p) out.push_back("texturas/pieza" + std::to_string(p) + ".png");
  for (const PairDef& d : menuPairs(m_pack)) {
    out.push_back(d.sheet);
    out.push_back(d.shadowSheet);
  }
  return out;
}

std::vector<std::string> LevelMenuScene::leadsTo() const { return {"rush"}; }

void LevelMenuScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  // The table of the menu entered last is the one the board plays.
  m_state->PUZZLES = m_state->pack(c, m_pack);
  m_state->loadTable(c);
  m_paths.open(c.clock(), c.rng());
  m_frameTask = {};
  m_stars.clear();

  auto& bg = root().add<eng::Image>(a.texture("fondo1.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setAnchor(eng::Anchor::topLeft());

  m_shine = &root().add<eng::Image>(a.texture("texturas/fondobrillo.png"));
  m_shine->name = "shine";
  m_shine->resolution = tn::kShineResolution;
  m_shine->setPosition(tn::kShineX, m.ALTO + tn::kShineBelowBottom);
  m_shine->setScale(tn::kShineScale);

  // The view spans the visible screen; its content is laid out in content x.
  const double columns = double(m_state->npuzzles()) / 3 + 1;
  auto& scroll = root().add<eng::ScrollView>(
      eng::ScrollViewDef{.width = m.ANCHOt, .height = m.ALTO, .scrollWidth = m.LEFT + columns * tn::kColumnPitch});
  scroll.name = "levels";
  scroll.setPosition(m.LEFT, 0);
  scroll.content().name = "levelsContent";
  for (int n = 1; n <= m_state->npuzzles(); ++n) addThumbnail(scroll.content(), n);
  // Three rows taller than a wide screen shows shrink to fit it.
  common::fitToVisibleHeight(scroll.content(), m);

  auto& back = root().add<eng::Button>(a, eng::ButtonDef{.image = "texturas/botonat.png",
                                                           .pressed = "texturas/botonatp.png"});
  back.name = "back";
  back.setPosition(m.LEFT + tn::kMenuBackDx, m.BOTTOM - tn::kMenuBackDy);
  back.minTouchSize = common::kMinTouch;
  back.onRelease = [this] {
    leaveTo("menurushlevel", {eng::Effect::ZoomInOut, tn::kSceneFadeMs});
  };
  // At rest the thumbnails start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  common::startRightOf(scroll, back.touchBox());

  m_flock.build(root(), a, menuPairs(m_pack));
  placeButterflies();
}

void LevelMenuScene::addThumbnail(eng::Node& content, int level) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const int column = (level + 2) / 3;  // ceil(level / 3)
  const int row = (level - 1) % 3;
  const double rowY[3] = {m.ALTO / 4 - tn::kRowOffset, m.ALTO / 2, 3 * m.ALTO / 4 + tn::kRowOffset};
  // Content x of the thumbnail is (k - 0.3) x 276 + LEFT; the view itself sits at LEFT.
  const double bx = (column - tn::kColumnShift) * tn::kColumnPitch;
  const double by = rowY[row];

  auto& thumb = content.add<eng::Group>();
  thumb.name = "level" + std::to_string(level);
  thumb.setPosition(bx, by);
  auto& board = thumb.add<eng::Image>(a.texture("texturas/tablarush.png"));
  board.name = "thumbBoard";
  board.alpha = tn::kThumbAlpha;

  const Board& start = m_state->PUZZLES[size_t(level - 1)].start();
  for (int p = 1; p <= kPieceCount; ++p) {
    const Placement& place = start.piece(p);
    if (!place.used) continue;
    auto& piece = thumb.add<eng::Image>(a.texture("texturas/pieza" + std::to_string(p) + ".png"));
    piece.name = "mini" + std::to_string(p);
    const Point at = centreOf(place);
    piece.setPosition(-tn::kMiniShiftX + tn::kMiniScale * at.x, -tn::kMiniShiftY + tn::kMiniScale * at.y);
    piece.setScale(tn::kMiniScale);
    piece.rotation = place.vertical ? 90 : 0;
  }

  std::array<eng::Image*, 3> stars{};
  for (int s = 0; s < 3; ++s) {
    auto& star = thumb.add<eng::Image>(a.texture("texturas/mstar.png"));
    star.name = "level" + std::to_string(level) + "star" + std::to_string(s + 1);
    star.setPosition(tn::kThumbStarDx[size_t(s)], tn::kThumbStarDy);
    star.setScale(tn::kThumbStarScale);
    star.visible = false;
    stars[size_t(s)] = &star;
  }
  m_stars.push_back(stars);

  // A tap opens the level; a drag scrolls the view and opens nothing.
  eng::Node* t = &thumb;
  thumb.onTap = [this, level, t](eng::TouchEvent&) {
    openLevel(level, *t);
    return true;
  };
}

void LevelMenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  showStars();
  m_frameTask = frames().add([this](int64_t) {
    m_shine->rotation += tn::kShineTurnPerFrame;
    placeButterflies();
  });
}

void LevelMenuScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  if (m_frameTask) frames().remove(m_frameTask);
  m_frameTask = {};
}

void LevelMenuScene::showStars() {
  for (size_t i = 0; i < m_stars.size(); ++i) {
    const int k = m_state->stars(m_pack, int(i) + 1);
    for (int s = 0; s < 3; ++s) m_stars[i][size_t(s)]->visible = s < k;
  }
}

void LevelMenuScene::placeButterflies() {
  m_flock.place(m_paths.elapsedMs(ctx().clock()), m_paths.r(), ctx().metrics());
}

void LevelMenuScene::openLevel(int level, eng::Node& thumb) {
  if (leaving()) return;
  tweens().cancelAll(thumb);
  tweens().from(thumb, {.xScale = tn::kThumbPopScale, .yScale = tn::kThumbPopScale},
                {.timeMs = tn::kThumbPopMs, .ease = eng::Ease::OutElastic});
  m_state->npuzzle = level;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("levelchosen", {{"pack", m_pack}, {"n", level}});
  leaveTo("rush", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::rush
