// Scene `circustrain`: one level of the circus train. The pieces drop in, the
// child drags them into place and pans the world, then launches the train; it
// drives on its own until it passes the tent (won), tips over or stops making
// headway (lost).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/banner.h"
#include "engine/anim/scheduler.h"
#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "games/train/rules.h"

namespace eng {
class Group;
class Image;
class Text;
struct TouchEvent;
}  // namespace eng

namespace games::train {

struct TrainState;
class TrainWorld;

class RideScene : public eng::Scene {
public:
  explicit RideScene(std::shared_ptr<TrainState> state);
  ~RideScene() override;

  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

private:
  void buildLevel();
  void buildButtons();
  void stepFrame(int64_t nowMs);
  bool running() const { return !m_building && m_launched && !m_ended && !m_crashed; }
  void requestLaunch();
  void retry();
  void leave();
  void win();
  void loss(const char* cause);
  void emitPuff();

  double offset() const;
  void setOffset(double x);
  /// Pans the world (and its background twin) to `target`.
  void panTo(double target, int64_t ms, int64_t delayMs, std::function<void()> onDone);
  void stopPan();

  bool onPieceTouch(int i, eng::TouchEvent& ev);
  void endDrag(bool log, eng::Vec2 at = {});
  bool onScreenTouch(eng::TouchEvent& ev);

  std::shared_ptr<TrainState> m_state;
  std::unique_ptr<TrainWorld> m_world;
  eng::Group* m_worldLayer = nullptr;
  eng::Group* m_worldGroup = nullptr;
  eng::Image* m_background = nullptr;
  eng::Text* m_counter = nullptr;
  eng::Group* m_fx = nullptr;
  common::LevelBanner m_banner;

  bool m_building = false, m_launched = false, m_ended = false, m_crashed = false;
  bool m_panOn = false, m_leaving = false;
  double m_h = 0;
  RideJudge m_judge;
  std::optional<PanTouch> m_pan;
  int m_dragged = 0;  ///< piece being dragged (from 1), 0 if none
  eng::JointId m_dragJoint;
  eng::FrameTaskId m_frameTask;
  eng::TweenId m_worldTween, m_bgTween, m_dimTween;
  uint64_t m_screenListener = 0;
};

}  // namespace games::train
