#include "games/tangram/menu_scene.h"

#include <string>

#include "common/back_button.h"
#include "common/shared.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/tangram/piece_look.h"
#include "games/tangram/tangram_state.h"
#include "games/tangram/tuning.h"

namespace games::tangram {

namespace tn = tuning;

namespace {
const common::ThreeRowLayout kThumbs{.pitch = tn::kColumnPitch, .shift = tn::kColumnShift, .spread = tn::kRowOffset};
}  // namespace

MenuScene::MenuScene(std::shared_ptr<TangramState> state, common::Shared& shared)
    : m_state(std::move(state)), m_shared(shared) {}

std::vector<std::string> MenuScene::pictures() const {
  std::vector<std::string> out = {"fondo1.jpg", "texturas/fondobrillo.png", "tabla.png", "star.png"};
  for (int p = 1; p <= 7; ++p) out.push_back(pieceTexture(p));
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

std::vector<std::string> MenuScene::leadsTo() const { return {"tangram"}; }

void MenuScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  MenuVisit& v = visit();
  // Entering the menu makes its figure table the one the board plays.
  m_state->PUZZLES = m_state->figures(c);
  m_state->loadTable(c);

  common::addBackground(root(), a, m, "fondo1.jpg");
  v.shine = &common::addGlow(root(), a,
                             {.picture = "texturas/fondobrillo.png",
                              .name = "shine",
                              .resolution = tn::kShineResolution,
                              .x = tn::kShineX,
                              .y = m.ALTO + tn::kShineBelowBottom,
                              .scale = tn::kShineScale});

  // The view spans the visible screen; its content is laid out in content x.
  v.grid.build(root(), {.name = "figures",
                        .contentName = "figuresContent",
                        .x = m.LEFT,
                        .width = m.ANCHOt,
                        .height = m.ALTO,
                        .scrollWidth = kThumbs.scrollWidth(m_state->npuzzles(), m.LEFT)});
  for (int n = 1; n <= m_state->npuzzles(); ++n) addThumbnail(n, m_state->PUZZLES[size_t(n - 1)]);

  auto& back = common::addBackButton(*this, root(), tn::kMenuBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, tn::kSceneFadeMs}); });
  // Three rows taller than a wide screen shows shrink to fit it; at rest the
  // thumbnails then start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  v.grid.fit(m, back.touchBox());
}

void MenuScene::addThumbnail(int n, const FigureRecord& figure) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const eng::Vec2 at = kThumbs.cellAt(n, m.ALTO);
  auto& thumb =
      visit().grid.addCell("thumb" + std::to_string(n), at.x, at.y, [this, n](eng::Node& t) { openFigure(n, t); });
  thumb.prepared = true;  // drawn once, then copied while the glow behind turns
  thumb.add<eng::Image>(a.texture("tabla.png")).name = "thumbBoard";

  // The solved figure, drawn as on the board and scaled down onto the thumbnail.
  auto& drawing = thumb.add<eng::Group>();
  drawing.name = "thumbFigure";
  drawing.setPosition(-tn::kThumbShiftX, -tn::kThumbShiftY);
  drawing.setScale(tn::kThumbScale);
  for (int p = 1; p <= kPieceCount; ++p) {
    eng::Polygon& poly = addPiecePolygon(drawing, a, p, pieceTexture(p));
    poly.setPosition(figure.piezasx[size_t(p - 1)], figure.piezasy[size_t(p - 1)]);
    poly.rotation = normAngle(figure.rotate[size_t(p - 1)]);
    poly.fill = {1, 1, 1, float(tn::kThumbPieceAlpha)};
    poly.strokeWidth = tn::kThumbOutline;
    poly.strokeColor = {0, 0, 0, float(tn::kThumbOutlineAlpha)};
  }

  visit().grid.addStars(
      thumb, a,
      {.picture = "star.png", .name = "star" + std::to_string(n), .xs = {tn::kStarDx}, .y = tn::kStarDy, .scale = tn::kStarScale});
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  visit().grid.showMarks([this](int n) { return m_state->goal(n) ? 1 : 0; });
  common::turnEachFrame(frames(), *visit().shine, tn::kShineTurnPerFrame);
}

void MenuScene::openFigure(int n, eng::Node& thumb) {
  if (leaving()) return;
  common::popFrom(tweens(), thumb, tn::kThumbPopScale, tn::kThumbPopMs);
  m_state->npuzzle = n;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("open", {{"n", n}});
  leaveTo("tangram", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::tangram
