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
  /// The scene has begun to leave (its hide has started): its timers and
  /// per-frame tasks are cancelled and its sounds' completions dropped, so
  /// nothing of the visit acts while the transition runs. Its tweens and the
  /// sounds already playing go on to the end of the transition. Called by the
  /// scene manager after the scene's hide(Will); later calls do nothing.
  void close();
  bool closed() const { return m_closed; }
  /// True once the visit asked to leave (Scene::leaveTo).
  bool leaving() const { return m_leaving; }
  void markLeaving() { m_leaving = true; }

  /// The visit's own values (see VisitScene): made with the scope, before the
  /// scene's create(), and destroyed first when the scope goes.
  template <class V>
  V& makeVisit() {
    m_visit = VisitPtr(new V(), [](void* p) { delete static_cast<V*>(p); });
    return *static_cast<V*>(m_visit.get());
  }
  void* visitState() const { return m_visit.get(); }
private:
  using VisitPtr = std::unique_ptr<void, void (*)(void*)>;
  friend class SceneManager;
  /// Called by the frame loop after the callbacks: steps the physics world.
  void stepPhysics();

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
  bool m_closed = false;
  VisitPtr m_visit{nullptr, [](void*) {}};
};

}  // namespace eng
