#include "shell/corner_scene.h"

#include <algorithm>

#include "common/back_button.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "shell/corner_look.h"
#include "shell/family.h"

namespace shell {

std::vector<std::string> CornerScene::pictures() const {
  std::vector<std::string> out = common::backButtonPictures();
  for (const Child& c : m_family.children.all()) out.push_back(animalPicture(c.picture));
  for (const char* b : {"grownups/add.png", "grownups/restore.png", "grownups/settings.png"}) out.push_back(b);
  return out;
}

void CornerScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  m_shared.MenuInicio = false;  // the back key leads to the menu from here
  addCornerBackdrop(*this, "Grown-ups' corner");
  const Children& kids = m_family.children;

  // The children on the list, and the card that adds one.
  const std::vector<int> playing = kids.playing();
  const bool canAdd = int(playing.size()) < Children::kMaxChildren;
  const int cards = int(playing.size()) + (canAdd ? 1 : 0);
  const double pitch = std::min(170.0, (m.ANCHOt - 60) / cards);
  const double size = std::min(130.0, pitch - 14);
  const double rowY = m.TOP + m.ALTOt * 0.36;
  addLabel(*this, root(), "Tap a child to see their progress", 568, rowY - size / 2 - 34, 20,
           eng::Color::rgb255(110, 100, 130)).name = "hint";
  for (int i = 0; i < cards; ++i) {
    const double x = 568 + (i - (cards - 1) / 2.0) * pitch;
    if (i == int(playing.size())) {
      addRoundButton(*this, root(), "add", x, rowY, size * 0.8, [this] {
        cornerClick(*this);
        m_family.pickingForNew = true;
        leaveTo("childpicture", {eng::Effect::CrossFade, kChangeMs});
      });
      addLabel(*this, root(), "Add", x, rowY + size / 2 + 18, 20).name = "addLabel";
      continue;
    }
    const int n = playing[size_t(i)];
    auto& pic = addAnimal(*this, root(), kids.child(n)->picture, x, rowY, size);
    pic.name = "child" + std::to_string(n);
    pic.minTouchSize = 72;
    onTap(pic, [this, n] {
      cornerClick(*this);
      m_family.shownChild = n;
      leaveTo("childprogress", {eng::Effect::CrossFade, kChangeMs});
    });
    auto& label = addLabel(*this, root(), childLabel(kids, n), x, rowY + size / 2 + 18, 20);
    label.name = "child" + std::to_string(n) + "Label";
    label.setScale(std::min(1.0, (pitch - 8) / std::max(1.0, label.width())));
    if (n == kids.current()) {
      // The one playing now, said under their name.
      auto& now = addLabel(*this, root(), "playing", x, rowY + size / 2 + 42, 16, eng::Color::rgb255(30, 130, 70));
      now.name = "playingNow";
    }
  }

  // The children taken off the list: kept aside, each with a button to put back.
  const std::vector<int> removed = kids.removedOnes();
  if (!removed.empty()) {
    const double y = m.TOP + m.ALTOt * 0.77;
    addLabel(*this, root(), "Taken off the list (kept; tap the arrows to put back)", 568, y - 62, 20,
             eng::Color::rgb255(110, 100, 130)).name = "removedHint";
    const int shown = std::min<int>(int(removed.size()), 6);
    const double rp = std::min(170.0, (m.ANCHOt - 60) / shown);
    for (int i = 0; i < shown; ++i) {
      const int n = removed[size_t(i)];
      const double x = 568 + (i - (shown - 1) / 2.0) * rp;
      auto& pic = addAnimal(*this, root(), kids.child(n)->picture, x - 34, y, 64);
      pic.name = "removed" + std::to_string(n);
      pic.alpha = 0.55;
      addRoundButton(*this, root(), "restore", x + 36, y, 72, [this, n] { restore(n); }).name =
          "restore" + std::to_string(n);
      addLabel(*this, root(), childLabel(kids, n), x, y + 50, 16);
    }
  }

  if (c.scenes().has(kSettingsScene)) {
    addRoundButton(*this, root(), "settings", m.RIGHT - 62, m.TOP + 62, 84, [this] {
      cornerClick(*this);
      leaveTo(kSettingsScene, {eng::Effect::CrossFade, kChangeMs});
    });
  }
  common::addBackButton(*this, root(), 0.5, [this] {
    cornerClick(*this);
    leaveTo("intro", {eng::Effect::CrossFade, kChangeMs});
  });
}

void CornerScene::restore(int child) {
  cornerClick(*this);
  Children& kids = m_family.children;
  const bool ok = kids.restore(child);
  ctx().events().emit("childrestored", {{"child", child}, {"ok", ok}});
  if (ok) ctx().scenes().gotoScene(name(), {eng::Effect::CrossFade, kChangeMs});  // built anew with the child back
}

}  // namespace shell
