// Scene `mainmenu`: the options overlay over the menu, with the rate and
// more-apps links (behind the grown-up check), the way into the grown-ups'
// corner (in the browser once its pictures are in, the overlay open
// meanwhile) and a close button.
#pragma once
#include <string>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

struct OptionsVisit {
  eng::Node* panel = nullptr;
  eng::TimerId closeTimer;
  eng::TweenId panelTween;
  double panelScale = 1;    // the panel's full size on this screen
  std::string pendingLink;  // opened behind the grown-up check once closed
  bool pendingCorner = false;  // the grown-ups' corner, behind the same check
  eng::TimerId cornerPack;     // in the browser: waiting for the corner's pictures
};

class OptionsScene : public eng::VisitScene<OptionsVisit> {
public:
  explicit OptionsScene(common::Shared& shared) : m_shared(shared) {}
  /// The scene the grown-ups' button opens behind the grown-up check.
  static constexpr const char* kCornerScene = "grownups";
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void click();
  void requestClose();
  common::Shared& m_shared;
};

}  // namespace shell
