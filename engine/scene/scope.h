// A scope owns what one scene visit (or the stage) makes: its display tree,
// timers, tweens, per-frame callbacks, screen touch listeners, sounds and
// physics world. Destroying the scope cancels, stops and frees all of it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/display/node.h"
#include "engine/input/keys.h"

namespace eng {

class Context;
class Physics;
class Sounds;

class Scope {
public:
  /// `layer` is where the root group is drawn (the scope removes it on exit).
  Scope(Context& ctx, Node& layer);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  Group& root() { return *m_root; }
  Timers& timers() { return m_timers; }
  Tweens& tweens() { return m_tweens; }
  FrameCallbacks& frames() { return m_frames; }
  /// Sounds started through this scope; their callbacks die with it.
  Sounds& sounds();
  /// The physics world, made on first use.
  Physics& physics();
  bool hasPhysics() const { return m_physics != nullptr; }
  /// A listener for touches no object took; removed with the scope.
  uint64_t onScreenTouch(std::function<bool(TouchEvent&)> fn);
  void removeScreenTouch(uint64_t id);
  /// A key handler; removed with the scope.
  uint64_t onKey(std::function<bool(const KeyEvent&)> fn);
  /// True once the visit asked to leave (Scene::leaveTo).
  bool leaving() const { return m_leaving; }
  void markLeaving() { m_leaving = true; }
  /// Called by the frame loop after the callbacks: steps the physics world.
  void stepPhysics();

private:
  Context& m_ctx;
  Group* m_root;
  Timers m_timers;
  Tweens m_tweens;
  FrameCallbacks m_frames;
  std::unique_ptr<Sounds> m_sounds;
  std::unique_ptr<Physics> m_physics;
  std::vector<uint64_t> m_screenListeners;
  std::vector<uint64_t> m_keyHandlers;
  bool m_leaving = false;
};

}  // namespace eng
