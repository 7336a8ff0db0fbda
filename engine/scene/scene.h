// A scene: one screen with a name and the phases create; show and hide, each
// in a "will" and a "did" half; destroy. The scene object lives for the run
// and keeps the values that outlive a visit; its view (Scope) lives from
// create to destroy.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scope.h"
#include "engine/scene/transition.h"

namespace eng {

class Context;

enum class Phase { Will, Did };

class Scene {
public:
  virtual ~Scene() = default;

  /// Builds the display tree (every visit after the view was discarded).
  virtual void create() {}
  /// Pictures create() will load: decoded on worker threads while it builds,
  /// so its frame waits for the slowest, not for all of them in turn.
  virtual std::vector<std::string> pictures() const { return {}; }
  /// The sounds create() and the scene's first moments load, to be decoded
  /// ahead in the same way (Audio::prefetch).
  virtual std::vector<std::string> sounds() const { return {}; }
  /// The scenes this one leads to (a level menu: its board), prepared as it
  /// comes up (SceneManager::prepare): they decode while the child chooses.
  virtual std::vector<std::string> leadsTo() const { return {}; }
  virtual void show(Phase) {}
  virtual void hide(Phase) {}
  /// Runs just before the view is discarded.
  virtual void destroy() {}

  const std::string& name() const { return m_name; }
  Context& ctx() const { return *m_ctx; }
  bool hasView() const { return m_view != nullptr; }
  /// The current visit's scope; only between create and destroy.
  Scope& view() const;
  Group& root() const { return view().root(); }
  Timers& timers() const { return view().timers(); }
  Tweens& tweens() const { return view().tweens(); }
  FrameCallbacks& frames() const { return view().frames(); }

  /// Asks to go to scene `name`, once per visit: a later call in the same
  /// visit (a second tap on back, a timer racing the back key) does nothing.
  /// True if this call asked. Only between create and destroy.
  bool leaveTo(const std::string& name, Transition t);
  /// True once this visit has asked to leave.
  bool leaving() const { return view().leaving(); }

private:
  friend class SceneManager;
  /// Made with each view, before create(): VisitScene's hook.
  virtual void beginVisit(Scope&) {}
  Context* m_ctx = nullptr;
  std::string m_name;
  std::unique_ptr<Scope> m_view;
};

/// A scene whose values for one visit live in one struct `V`: a fresh `V` is
/// made with each view, before create(), and destroyed with the view after
/// destroy(). Nothing of a visit needs resetting by hand, and a pointer into
/// the visit's display tree kept in `V` cannot outlive that tree. What lasts
/// for the run (loaded sounds, a guard, a game's state) stays a member.
template <class V>
class VisitScene : public Scene {
protected:
  /// This visit's values; only between create and destroy.
  V& visit() const { return *static_cast<V*>(view().visitState()); }

private:
  void beginVisit(Scope& scope) final { scope.makeVisit<V>(); }
};

}  // namespace eng
