#include "shell/picture_scene.h"

#include <algorithm>

#include "common/back_button.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"
#include "shell/corner_look.h"
#include "shell/family.h"

namespace shell {

std::vector<std::string> PictureScene::pictures() const {
  std::vector<std::string> out = common::backButtonPictures();
  for (int p = 1; p <= Children::kPictures; ++p) out.push_back(animalPicture(p));
  return out;
}

const char* PictureScene::backTo() const { return m_family.pickingForNew ? "grownups" : "childprogress"; }

void PictureScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  m_shared.MenuInicio = false;
  const Children& kids = m_family.children;
  const bool forNew = m_family.pickingForNew;
  addCornerBackdrop(*this, forNew ? "A picture for the new child" : "A picture for " + childLabel(kids, m_family.shownChild));
  const Child* shown = forNew ? nullptr : kids.child(m_family.shownChild);

  const int cols = m.ANCHOt < 1000 ? 4 : 8, rows = Children::kPictures / cols;
  const double top = m.TOP + 80, bottom = m.BOTTOM - 70;
  const double pitch = std::min({150.0, (m.ANCHOt - 60) / cols, (bottom - top) / rows});
  const double size = pitch * 0.84;
  for (int p = 1; p <= Children::kPictures; ++p) {
    const int col = (p - 1) % cols, row = (p - 1) / cols;
    const double x = 568 + (col - (cols - 1) / 2.0) * pitch;
    const double y = (top + bottom) / 2 + (row - (rows - 1) / 2.0) * pitch;
    if (shown && shown->picture == p) {
      // The picture the child has now: a ring round it.
      auto& ring = root().add<eng::Circle>(size * 0.52);
      ring.name = "current";
      ring.fill = {1, 1, 1, 0};
      ring.strokeColor = eng::Color::rgb255(155, 93, 229);
      ring.strokeWidth = 6;
      ring.setPosition(x, y);
    }
    auto& pic = addAnimal(*this, root(), p, x, y, size);
    pic.name = "picture" + std::to_string(p);
    onTap(pic, [this, p] { choose(p); });
  }
  common::addBackButton(*this, root(), 0.5, [this] {
    cornerClick(*this);
    leaveTo(backTo(), {eng::Effect::CrossFade, kChangeMs});
  });
}

void PictureScene::choose(int picture) {
  PictureVisit& v = visit();
  if (v.chosen) return;
  v.chosen = true;
  cornerClick(*this);
  Children& kids = m_family.children;
  if (m_family.pickingForNew) {
    const std::optional<int> n = kids.add(picture);
    ctx().events().emit("childadded", {{"child", n.value_or(0)}, {"picture", picture},
                                       {"folder", n ? kids.child(*n)->folder : ""}, {"ok", n.has_value()}});
    if (n) m_family.shownChild = *n;
    leaveTo("grownups", {eng::Effect::CrossFade, kChangeMs});
    return;
  }
  const int n = m_family.shownChild;
  const bool ok = kids.setPicture(n, picture);
  ctx().events().emit("childpicture", {{"child", n}, {"picture", picture}, {"ok", ok}});
  leaveTo("childprogress", {eng::Effect::CrossFade, kChangeMs});
}

}  // namespace shell
