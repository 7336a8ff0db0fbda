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

namespace {
const common::ThreeRowLayout kThumbs{.pitch = tn::kColumnPitch, .shift = tn::kColumnShift, .spread = tn::kRowOffset};
}  // namespace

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
  LevelMenuVisit& v = visit();
  // The table of the menu entered last is the one the board plays.
  m_state->PUZZLES = m_state->pack(c, m_pack);
  m_state->loadTable(c);
  m_paths.open(c.clock(), c.rng());

  common::addBackground(root(), a, m, "fondo1.jpg");
  v.shine = &common::addGlow(root(), a,
                             {.picture = "texturas/fondobrillo.png",
                              .name = "shine",
                              .resolution = tn::kShineResolution,
                              .x = tn::kShineX,
                              .y = m.ALTO + tn::kShineBelowBottom,
                              .scale = tn::kShineScale});

  // The view spans the visible screen; its content is laid out in content x.
  v.grid.build(root(), {.name = "levels",
                        .contentName = "levelsContent",
                        .x = m.LEFT,
                        .width = m.ANCHOt,
                        .height = m.ALTO,
                        .scrollWidth = kThumbs.scrollWidth(m_state->npuzzles(), m.LEFT)});
  for (int n = 1; n <= m_state->npuzzles(); ++n) addThumbnail(n);

  auto& back = root().add<eng::Button>(a, eng::ButtonDef{.image = "texturas/botonat.png",
                                                           .pressed = "texturas/botonatp.png"});
  back.name = "back";
  back.setPosition(m.LEFT + tn::kMenuBackDx, m.BOTTOM - tn::kMenuBackDy);
  back.minTouchSize = common::kMinTouch;
  back.onRelease = [this] {
    leaveTo("menurushlevel", {eng::Effect::ZoomInOut, tn::kSceneFadeMs});
  };
  // Three rows taller than a wide screen shows shrink to fit it; at rest the
  // thumbnails then start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  v.grid.fit(m, back.touchBox());

  v.flock.build(root(), a, menuPairs(m_pack));
  placeButterflies();
}

void LevelMenuScene::addThumbnail(int level) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  // Content x of the thumbnail is (k - 0.3) x 276 + LEFT; the view itself sits at LEFT.
  const eng::Vec2 at = kThumbs.cellAt(level, m.ALTO);
  auto& thumb = visit().grid.addCell("level" + std::to_string(level), at.x, at.y,
                                     [this, level](eng::Node& t) { openLevel(level, t); });
  auto& board = thumb.add<eng::Image>(a.texture("texturas/tablarush.png"));
  board.name = "thumbBoard";
  board.alpha = tn::kThumbAlpha;

  const Board& start = m_state->PUZZLES[size_t(level - 1)].start();
  for (int p = 1; p <= kPieceCount; ++p) {
    const Placement& place = start.piece(p);
    if (!place.used) continue;
    auto& piece = thumb.add<eng::Image>(a.texture("texturas/pieza" + std::to_string(p) + ".png"));
    piece.name = "mini" + std::to_string(p);
    const Point centre = centreOf(place);
    piece.setPosition(-tn::kMiniShiftX + tn::kMiniScale * centre.x, -tn::kMiniShiftY + tn::kMiniScale * centre.y);
    piece.setScale(tn::kMiniScale);
    piece.rotation = place.vertical ? 90 : 0;
  }

  visit().grid.addStars(thumb, a,
                        {.picture = "texturas/mstar.png",
                         .name = "level" + std::to_string(level) + "star",
                         .xs = {tn::kThumbStarDx.begin(), tn::kThumbStarDx.end()},
                         .y = tn::kThumbStarDy,
                         .scale = tn::kThumbStarScale});
}

void LevelMenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  showStars();
  frames().add([this](int64_t) {
    visit().shine->rotation += tn::kShineTurnPerFrame;
    placeButterflies();
  });
}

void LevelMenuScene::showStars() {
  visit().grid.showMarks([this](int level) { return m_state->stars(m_pack, level); });
}

void LevelMenuScene::placeButterflies() {
  visit().flock.place(m_paths.elapsedMs(ctx().clock()), m_paths.r(), ctx().metrics());
}

void LevelMenuScene::openLevel(int level, eng::Node& thumb) {
  if (leaving()) return;
  common::popFrom(tweens(), thumb, tn::kThumbPopScale, tn::kThumbPopMs);
  m_state->npuzzle = level;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("levelchosen", {{"pack", m_pack}, {"n", level}});
  leaveTo("rush", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::rush
