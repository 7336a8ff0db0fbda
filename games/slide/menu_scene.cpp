#include "games/slide/menu_scene.h"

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
#include "games/slide/round_data.h"
#include "games/slide/rules.h"
#include "games/slide/slide_state.h"
#include "games/slide/tuning.h"

namespace games::slide {

namespace tn = tuning;

MenuScene::MenuScene(std::shared_ptr<SlideState> state, common::Shared& shared)
    : m_state(std::move(state)), m_shared(shared) {}

std::vector<std::string> MenuScene::pictures() const {
  std::vector<std::string> out = {"fondoanim2.jpg", "pstar.png"};
  for (int n = 1; n <= kPuzzleCount; ++n) out.push_back(picturePath(n, 1));
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

std::vector<std::string> MenuScene::leadsTo() const { return {"slideanim"}; }

void MenuScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  m_state->firstLoad(c);
  m_stars.clear();

  auto& bg = root().add<eng::Image>(a.texture("fondoanim2.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setAnchor(eng::Anchor::topLeft());

  // The view spans the visible screen; its content is laid out from LEFT.
  const double columns = double(kPuzzleCount) / 3 + 1;
  auto& scroll = root().add<eng::ScrollView>(
      eng::ScrollViewDef{.width = m.ANCHOt, .height = m.ALTO, .scrollWidth = m.LEFT + columns * tn::kColumnPitch});
  scroll.name = "thumbs";
  scroll.setPosition(m.LEFT, 0);
  for (int n = 1; n <= kPuzzleCount; ++n) addThumbnail(scroll.content(), n);
  // Three rows taller than a wide screen shows shrink to fit it.
  common::fitToVisibleHeight(scroll.content(), m);

  auto& back = common::addBackButton(*this, root(), tn::kMenuBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, tn::kSceneFadeMs}); });
  // At rest the thumbnails start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  common::startRightOf(scroll, back.touchBox());
}

void MenuScene::addThumbnail(eng::Node& content, int n) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();
  const int column = (n + 2) / 3;  // ceil(n / 3)
  const int row = n - 3 * (column - 1);
  const double rowY[3] = {m.ALTO / 4 - tn::kRowOffset, 2 * m.ALTO / 4, 3 * m.ALTO / 4 + tn::kRowOffset};

  // The group is the thumbnail's centre; the picture inside it is at 0.35.
  auto& thumb = content.add<eng::Group>();
  thumb.name = "thumb" + std::to_string(n);
  thumb.setPosition((column - tn::kColumnShift) * tn::kColumnPitch, rowY[row - 1]);
  const double w = kPictureW * tn::kThumbScale, h = kPictureH * tn::kThumbScale;
  auto& rim = thumb.add<eng::Rect>(w + 2 * tn::kThumbBorder, h + 2 * tn::kThumbBorder);
  rim.name = "thumbBorder";
  rim.fill = {1, 1, 1, float(tn::kThumbBorderAlpha)};
  auto& pic = thumb.add<eng::Image>(a.texture(picturePath(n, 1)));
  pic.name = "thumbPicture";
  pic.setScale(tn::kThumbScale);

  std::array<eng::Image*, 3> stars{};
  for (int k = 0; k < 3; ++k) {
    auto& star = thumb.add<eng::Image>(a.texture("pstar.png"));
    star.name = "thumb" + std::to_string(n) + "star" + std::to_string(k + 1);
    star.setPosition(tn::kThumbStarDx[size_t(k)], tn::kThumbStarDy);
    star.setScale(tn::kThumbStarScale);
    star.visible = false;
    stars[size_t(k)] = &star;
  }
  m_stars.push_back(stars);

  // A tap opens the puzzle; a drag scrolls the view and opens nothing.
  eng::Node* t = &thumb;
  thumb.onTap = [this, n, t](eng::TouchEvent&) {
    open(n, *t);
    return true;
  };
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (size_t i = 0; i < m_stars.size(); ++i) {
    const int k = m_state->stars(int(i) + 1);
    for (int s = 0; s < 3; ++s) m_stars[i][size_t(s)]->visible = s < k;
  }
}

void MenuScene::open(int n, eng::Node& thumb) {
  if (leaving()) return;
  // The picture springs from 1.1 of its size down to its own 0.35, its rim
  // and stars with it, over the other thumbnails.
  thumb.toFront();
  const double from = tn::kThumbPopScale / tn::kThumbScale;
  tweens().cancelAll(thumb);
  tweens().from(thumb, {.xScale = from, .yScale = from}, {.timeMs = tn::kThumbPopMs, .ease = eng::Ease::OutElastic});
  m_state->nPuzz = n;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("puzzlechosen", {{"n", n}});
  leaveTo("slideanim", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::slide
