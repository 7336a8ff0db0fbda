// The frame loop's own hooks into the services: stepping timers, tweens,
// callbacks, physics and scene changes, and freeing removed nodes. Only the
// app's loop (and the engine's own tests) call them; games never see them.
#pragma once
#include <cstdint>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace eng {

/// Frees the nodes removed during the frame. Called once a frame by the loop.
void flushRemovedNodes();

namespace detail {

struct FrameLoop {
  static void stepTimers(Scheduler& s) { s.stepTimers(); }
  static void stepTweens(Scheduler& s) { s.stepTweens(); }
  static void stepCallbacks(Scheduler& s) { s.stepCallbacks(); }
  static void stepPhysics(SceneManager& m) { m.stepPhysics(); }
  static void updateScenes(SceneManager& m, int64_t nowMs) { m.update(nowMs); }
  static bool takeDiscardedFlag(SceneManager& m) { return m.takeDiscardedFlag(); }
};

}  // namespace detail
}  // namespace eng
