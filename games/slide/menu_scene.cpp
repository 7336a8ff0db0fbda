#include "games/slide/menu_scene.h"

#include <string>

#include "common/back_button.h"
#include "common/shared.h"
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

namespace {
const common::ThreeRowLayout kThumbs{.pitch = tn::kColumnPitch, .shift = tn::kColumnShift, .spread = tn::kRowOffset};
}  // namespace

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
  MenuVisit& v = visit();
  m_state->firstLoad(c);

  common::addBackground(root(), a, m, "fondoanim2.jpg");

  // The view spans the visible screen; its content is laid out from LEFT.
  v.grid.build(root(), {.name = "thumbs",
                        .x = m.LEFT,
                        .width = m.ANCHOt,
                        .height = m.ALTO,
                        .scrollWidth = kThumbs.scrollWidth(kPuzzleCount, m.LEFT)});
  for (int n = 1; n <= kPuzzleCount; ++n) addThumbnail(n);

  auto& back = common::addBackButton(*this, root(), tn::kMenuBackScale,
                                     [this] { leaveTo("intro", {eng::Effect::Fade, tn::kSceneFadeMs}); });
  // Three rows taller than a wide screen shows shrink to fit it; at rest the
  // thumbnails then start right of the back button, so that the first
  // column's bottom one is neither under it nor sharing its taps.
  v.grid.fit(m, back.touchBox());
}

void MenuScene::addThumbnail(int n) {
  eng::Assets& a = ctx().assets();
  const auto& m = ctx().metrics();

  // The group is the thumbnail's centre; the picture inside it is at 0.35.
  const eng::Vec2 at = kThumbs.cellAt(n, m.ALTO);
  auto& thumb = visit().grid.addCell("thumb" + std::to_string(n), at.x, at.y, [this, n](eng::Node& t) { open(n, t); });
  const double w = kPictureW * tn::kThumbScale, h = kPictureH * tn::kThumbScale;
  auto& rim = thumb.add<eng::Rect>(w + 2 * tn::kThumbBorder, h + 2 * tn::kThumbBorder);
  rim.name = "thumbBorder";
  rim.fill = {1, 1, 1, float(tn::kThumbBorderAlpha)};
  auto& pic = thumb.add<eng::Image>(a.texture(picturePath(n, 1)));
  pic.name = "thumbPicture";
  pic.setScale(tn::kThumbScale);

  visit().grid.addStars(thumb, a,
                        {.picture = "pstar.png",
                         .name = "thumb" + std::to_string(n) + "star",
                         .xs = {tn::kThumbStarDx.begin(), tn::kThumbStarDx.end()},
                         .y = tn::kThumbStarDy,
                         .scale = tn::kThumbStarScale});
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  visit().grid.showMarks([this](int n) { return m_state->stars(n); });
}

void MenuScene::open(int n, eng::Node& thumb) {
  if (leaving()) return;
  // The picture springs from 1.1 of its size down to its own 0.35, its rim
  // and stars with it, over the other thumbnails.
  thumb.toFront();
  common::popFrom(tweens(), thumb, tn::kThumbPopScale / tn::kThumbScale, tn::kThumbPopMs);
  m_state->nPuzz = n;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("puzzlechosen", {{"n", n}});
  leaveTo("slideanim", {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::slide
