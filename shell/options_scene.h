// Scene `mainmenu`: the options overlay over the menu, with the rate and
// more-apps links (behind the grown-up check) and a close button.
#pragma once
#include <string>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

class OptionsScene : public eng::Scene {
public:
  explicit OptionsScene(common::Shared& shared) : m_shared(shared) {}
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void click();
  void requestClose();
  common::Shared& m_shared;
  eng::Node* m_panel = nullptr;
  eng::TimerId m_closeTimer;
  eng::TweenId m_panelTween;
  double m_panelScale = 1;  // the panel's full size on this screen
  std::string m_pendingLink;  // opened behind the grown-up check once closed
};

}  // namespace shell
