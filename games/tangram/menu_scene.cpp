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
  // Entering the menu makes its figure table the one the board plays.
  m_state->PUZZLES = m_state->figures(c);
  m_state->loadTable(c);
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
  scroll.name = "figures";
  scroll.setPosition(m.LEFT, 0);
  scroll.content().name = "figuresContent";
  for (int n = 1; n <= m_state->npuzzles(); ++n) addThumbnail(scroll.content(), n, m_state->PUZZLES[size_t(n - 1)]);
  // Three rows taller than a wide screen shows shrink to fit it.
  common::fitToVisibleHeight(scroll.content(), m);

  auto& back = common::addBackButton(*this, root(), tn::kMenuBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, tn::kSceneFadeMs}); });
  // At rest the thumbnails start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  common::startRightOf(scroll, back.touchBox());
}

void MenuScene::addThumbnail(eng::Node& content, int n, const FigureRecord& figure) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const int column = (n + 2) / 3;  // ceil(n / 3)
  const int row = (n - 1) % 3;
  const double rowY[3] = {m.ALTO / 4 - tn::kRowOffset, m.ALTO / 2, 3 * m.ALTO / 4 + tn::kRowOffset};

  auto& thumb = content.add<eng::Group>();
  thumb.name = "thumb" + std::to_string(n);
  thumb.setPosition((column - tn::kColumnShift) * tn::kColumnPitch, rowY[row]);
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

  auto& star = thumb.add<eng::Image>(a.texture("star.png"));
  star.name = "star" + std::to_string(n);
  star.setPosition(tn::kStarDx, tn::kStarDy);
  star.setScale(tn::kStarScale);
  star.visible = false;
  m_stars.push_back(&star);

  // A tap opens the figure; a drag scrolls the view and opens nothing.
  eng::Node* t = &thumb;
  thumb.onTap = [this, n, t](eng::TouchEvent&) {
    openFigure(n, *t);
    return true;
  };
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (size_t i = 0; i < m_stars.size(); ++i) m_stars[i]->visible = m_state->goal(int(i) + 1);
  m_frameTask = frames().add([this](int64_t) { m_shine->rotation += tn::kShineTurnPerFrame; });
}

void MenuScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  if (m_frameTask) frames().remove(m_frameTask);
  m_frameTask = {};
}

void MenuScene::openFigure(int n, eng::Node& thumb) {
  if (leaving()) return;
  tweens().cancelAll(thumb);
  tweens().from(thumb, {.xScale = tn::kThumbPopScale, .yScale = tn::kThumbPopScale},
                {.timeMs = tn::kThumbPopMs, .ease = eng::Ease::OutElastic});
  m_state->npuzzle = n;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("open", {{"n", n}});
  leaveTo("tangram", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::tangram
