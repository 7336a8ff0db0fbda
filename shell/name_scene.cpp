#include "shell/name_scene.h"

#include <algorithm>

#include "common/back_button.h"
#include "common/screen_fit.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scene_manager.h"
#include "shell/corner_look.h"
#include "shell/family.h"

namespace shell {

namespace {
const char* const kRows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ"};
constexpr const char* kDelete = "Delete";
constexpr const char* kDone = "Done";
}  // namespace

std::vector<std::string> NameScene::pictures() const { return common::backButtonPictures(); }

void NameScene::create() {
  const auto& m = ctx().metrics();
  m_shared.MenuInicio = false;
  const int n = m_family.shownChild;
  addCornerBackdrop(*this, "A name for " + childLabel(m_family.children, n));
  NameVisit& v = visit();
  if (const Child* c = m_family.children.child(n)) v.name = c->name;

  auto& box = root().add<eng::Rect>(std::min(520.0, m.ANCHOt - 200), 70, 16);
  box.name = "nameBox";
  box.fill = {1, 1, 1, 1};
  box.strokeColor = eng::Color::rgb255(155, 93, 229);
  box.strokeWidth = 3;
  box.setPosition(568, m.TOP + 118);
  v.shown = &addLabel(*this, root(), "", 568, m.TOP + 118, 40);
  v.shown->name = "name";
  refresh();

  // The keys: three rows of letters, the last ending in Delete and Done.
  const double pitch = std::min(84.0, (m.ANCHOt - 60) / 10);
  const double key = pitch - 8;
  const double top = m.TOP + 200;
  auto addKey = [&](const std::string& label, double x, double y, double w) {
    auto& k = root().add<eng::Rect>(w, key, 14);
    k.name = "key" + label;
    k.fill = label.size() == 1 ? eng::Color::rgb255(255, 210, 110) : eng::Color::rgb255(170, 140, 230);
    k.strokeColor = eng::Color::rgb255(120, 90, 170);
    k.strokeWidth = 2;
    k.setPosition(x, y);
    k.minTouchSize = common::kMinTouch;
    onTap(k, [this, label] { press(label); });
    addLabel(*this, root(), label, x, y, label.size() == 1 ? 34 : 22).name = "key" + label + "Label";
  };
  for (int r = 0; r < 3; ++r) {
    const std::string row = kRows[r];
    for (size_t i = 0; i < row.size(); ++i)
      addKey(std::string(1, row[i]), 568 + (double(i) - 4.5) * pitch, top + r * pitch, key);
  }
  // After the six letters of the last row: Delete and Done, two keys wide each.
  addKey(kDelete, 568 + (6.5 - 4.5) * pitch, top + 2 * pitch, 2 * pitch - 8);
  addKey(kDone, 568 + (8.5 - 4.5) * pitch, top + 2 * pitch, 2 * pitch - 8);

  common::addBackButton(*this, root(), 0.5, [this] {
    cornerClick(*this);
    leaveTo("childprogress", {eng::Effect::CrossFade, kChangeMs});
  });
}

void NameScene::refresh() {
  NameVisit& v = visit();
  v.shown->setText(v.name + "_");
}

void NameScene::press(const std::string& key) {
  if (leaving()) return;
  cornerClick(*this);
  NameVisit& v = visit();
  if (key == kDone) {
    const int n = m_family.shownChild;
    // A name is written as it reads: "MIA" becomes "Mia".
    std::string name = v.name;
    for (size_t i = 1; i < name.size(); ++i) name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
    const bool ok = m_family.children.setName(n, name);
    ctx().events().emit("childname", {{"child", n}, {"name", name}, {"ok", ok}});
    leaveTo("childprogress", {eng::Effect::CrossFade, kChangeMs});
    return;
  }
  if (key == kDelete) {
    if (!v.name.empty()) v.name.pop_back();
  } else if (int(v.name.size()) < kNameLetters) {
    v.name += key;
  }
  refresh();
}

}  // namespace shell
