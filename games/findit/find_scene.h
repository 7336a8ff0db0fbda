// Scene `findit`: a big picture full of objects and a bar at the right edge
// asking for five of them. After a 4-second look at the whole picture it
// zooms in, the bar slides in and the child pans and taps the objects asked
// for; each find brings the next one into the bar. When all but the last five
// are found the view zooms out, fireworks burst, the level banner shows, and
// 14 s after the last find the picker comes back. Nothing is recorded.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/banner.h"
#include "engine/anim/scheduler.h"
#include "engine/input/touch_event.h"
#include "engine/scene/scene.h"
#include "games/findit/findit_state.h"
#include "games/findit/rules.h"

namespace eng {
class Image;
}

namespace games::findit {

/// What one visit of `findit` holds: the picture in play, the hunt and the
/// pan, and the pictures they move.
struct FindVisit {
  bool live = true;  ///< until the scene starts to leave
  int level = 1;
  double fitScale = 1;
  double pictureW = 0, pictureH = 0;
  std::optional<Hunt> hunt;
  std::optional<Pan> pan;
  std::vector<ObjectBox> boxes;
  std::vector<bool> passThrough;
  std::vector<eng::Image*> objects;
  eng::Group* picture = nullptr;
  eng::Image* pictureImage = nullptr;
  eng::Group* bar = nullptr;
  double barHomeX = 0;
  /// The bar's pictures; a slot's is let go (null) as its object is found.
  std::array<eng::Image*, kSlotCount> targets{};
  eng::Group* particles = nullptr;
  common::LevelBanner banner;
  eng::TweenId panTweenX, panTweenY;
};

class FindScene : public eng::VisitScene<FindVisit> {
public:
  explicit FindScene(std::shared_ptr<FinditState> state) : m_state(std::move(state)) {}
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void layOut();
  void buildPicture(const Picture& pic);
  void buildBar();
  void showTarget(int slot);
  void startPlay();
  bool onPictureTap(eng::TouchEvent& ev);
  bool onPictureTouch(eng::TouchEvent& ev);
  void matched(const TapOutcome& out);
  void refill(int slot);
  void complete();
  void showBanner();
  void logTargets();
  void stopPanTweens();
  void cancelAll();
  PanGeometry panGeometry() const;

  std::shared_ptr<FinditState> m_state;
};

}  // namespace games::findit
