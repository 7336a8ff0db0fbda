#include "shell/chooser_scene.h"

#include <algorithm>
#include <cmath>

#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/display/image.h"
#include "engine/scene/scene_manager.h"
#include "shell/corner_look.h"
#include "shell/family.h"
#include "shell/startup.h"

namespace shell {

std::vector<std::string> ChooserScene::pictures() const {
  std::vector<std::string> out = {"fondointro.jpg"};
  for (int n : m_family.children.playing()) out.push_back(animalPicture(m_family.children.child(n)->picture));
  return out;
}

void ChooserScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  auto& bg = root().add<eng::Image>(c.assets().texture("fondointro.jpg"));
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);

  const std::vector<int> kids = m_family.children.playing();
  const int count = int(kids.size());
  const int rows = count > 4 ? 2 : 1;
  const int cols = (count + rows - 1) / rows;
  // As large as the visible area lets them be, a gap between them.
  const double pitch = std::min({260.0, (m.ANCHOt - 40) / cols, (m.ALTOt - 40) / rows});
  const double size = pitch * 0.86;
  for (int i = 0; i < count; ++i) {
    const int row = i / cols;
    const int inRow = std::min(cols, count - row * cols);
    const double x = m.ANCHO / 2 + (i % cols - (inRow - 1) / 2.0) * pitch;
    const double y = m.ALTO / 2 + (row - (rows - 1) / 2.0) * pitch;
    const int n = kids[size_t(i)];
    auto& pic = addAnimal(*this, root(), m_family.children.child(n)->picture, x, y, size);
    pic.name = "child" + std::to_string(n);
    pic.setScale(0.01);
    tweens().to(pic, {.xScale = 1, .yScale = 1},
                {.timeMs = kPopInMs, .delayMs = i * kPopStaggerMs, .ease = eng::Ease::OutElastic});
    onTap(pic, [this, n, &pic] { choose(n, pic); });
  }
}

void ChooserScene::choose(int child, eng::Node& picture) {
  ChooserVisit& v = visit();
  if (v.chosen) return;
  v.chosen = true;
  cornerClick(*this);
  tweens().cancelAll(picture);
  picture.setScale(1.15);
  tweens().to(picture, {.xScale = 1, .yScale = 1}, {.timeMs = 300, .ease = eng::Ease::OutElastic});
  playAs(ctx(), m_shared, m_family, child);
  if (leaveTo("intro", {eng::Effect::CrossFade, kLeaveMs}) && !m_family.menuReached) {
    // The start-up title comes over the menu's first seconds, as it does
    // when the menu follows the splash.
    m_family.menuReached = true;
    buildStartupOverlay(ctx());
  }
}

void ChooserScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  // At start-up, like the splash, the back key offers the exit alert; from
  // the menu's corner picture it goes back to the menu.
  m_shared.MenuInicio = !m_family.menuReached;
  ctx().scenes().removeHidden();
}

}  // namespace shell
