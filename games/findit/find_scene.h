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

class FindScene : public eng::Scene {
public:
  explicit FindScene(std::shared_ptr<FinditState> state) : m_state(std::move(state)) {}
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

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

  // This visit.
  int m_level = 1;
  double m_fitScale = 1;
  double m_pictureW = 0, m_pictureH = 0;
  std::optional<Hunt> m_hunt;
  std::optional<Pan> m_pan;
  std::vector<ObjectBox> m_boxes;
  std::vector<bool> m_passThrough;
  std::vector<eng::Image*> m_objects;
  eng::Group* m_picture = nullptr;
  eng::Image* m_pictureImage = nullptr;
  eng::Group* m_bar = nullptr;
  double m_barHomeX = 0;
  std::array<eng::Image*, kSlotCount> m_targets{};
  eng::Group* m_particles = nullptr;
  common::LevelBanner m_banner;
  eng::TweenId m_panTweenX, m_panTweenY;
  bool m_live = false;
};

}  // namespace games::findit
