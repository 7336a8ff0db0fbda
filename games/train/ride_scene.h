// Scene `circustrain`: one level of the circus train. The pieces drop in, the
// child drags them into place and pans the world, then launches the train; it
// drives on its own until it passes the tent (won), tips over or stops making
// headway (lost).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/banner.h"
#include "common/pick_place.h"
#include "engine/anim/scheduler.h"
#include "engine/display/node.h"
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

/// One visit of the ride: its display objects, the level's world and where the
/// level stands.
struct RideVisit {
  ~RideVisit();  // out of line: TrainWorld is only declared here
  std::unique_ptr<TrainWorld> world;  ///< the level's bodies, made afresh at each level start
  eng::Group* worldLayer = nullptr;
  eng::NodeRef worldGroup;            ///< the level's world, replaced at each level start
  eng::Image* background = nullptr;
  eng::Text* counter = nullptr;
  eng::Group* fx = nullptr;
  common::LevelBanner banner;

  bool building = false, launched = false, ended = false, crashed = false;
  bool panOn = false, leaving = false;
  double h = 0;
  RideJudge judge;
  std::optional<PanTouch> pan;
  int dragged = 0;  ///< piece being dragged (from 1), 0 if none
  eng::JointId dragJoint;
  common::PickPlace pick;  ///< easier touch: the piece tapped (from 1), waiting for its place
  eng::FrameTaskId frameTask;
  eng::TweenId worldTween, bgTween, dimTween;
};

class RideScene : public eng::VisitScene<RideVisit> {
public:
  explicit RideScene(std::shared_ptr<TrainState> state);
  ~RideScene() override;

  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void buildLevel();
  void buildButtons();
  void stepFrame(int64_t nowMs);
  bool running() const {
    const RideVisit& v = visit();
    return !v.building && v.launched && !v.ended && !v.crashed;
  }
  void requestLaunch();
  void retry();
  void leave();
  void win();
  void loss(const char* cause);
  void emitPuff();

  /// The level's world group; null before the first level is built.
  eng::Group* worldGroup() const;
  double offset() const;
  void setOffset(double x);
  /// Pans the world (and its background twin) to `target`.
  void panTo(double target, int64_t ms, int64_t delayMs, std::function<void()> onDone);
  void stopPan();

  bool onPieceTouch(int i, eng::TouchEvent& ev);
  void endDrag(bool log, eng::Vec2 at = {});
  // Easier touch: a tap picks a piece, a tap on the world sets it down there upright.
  void onPieceTap(int i);
  void onWorldTap(eng::Vec2 at);
  bool onScreenTouch(eng::TouchEvent& ev);

  std::shared_ptr<TrainState> m_state;
};

}  // namespace games::train
