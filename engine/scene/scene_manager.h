// Named scenes and the changes between them: fade, cross-fade, zoom in-out
// and zoom in-out with fade, a modal overlay, and discarding views. Changes
// asked for during a frame start at its end, never in the middle of it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace eng {

namespace detail {
struct FrameLoop;
}

/// Owns every scene. Owned by the app.
class SceneManager {
public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  SceneManager(Context& ctx, Node& sceneLayer, Node& overlayLayer);
  ~SceneManager();

  /// Registers a scene by name; it is made on first use. A later add replaces.
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const { return m_factories.count(name) > 0; }
  /// Goes to a scene (at the end of this frame). Going to the scene that is
  /// current builds it anew (its view is discarded and made again, then fades
  /// in with the transition); while a change to that scene is still running
  /// it does nothing.
  void gotoScene(const std::string& name, Transition t = {});
  /// Starts decoding the pictures and sounds a scene names, ahead of a
  /// gotoScene() to it (a menu that waits a moment before it changes scene
  /// gives the decoding that moment). Nothing for a scene already built.
  void prepare(const std::string& name);
  /// Opens a scene over the current one; modal: the one beneath takes no touches.
  void showOverlay(const std::string& name, Transition t = {}, bool modal = true);
  /// Closes the overlay (its view is discarded when it has faded out).
  void hideOverlay(Transition t = {});
  /// Discards the views of all scenes not on screen (their values stay).
  void removeHidden();
  /// Discards a scene entirely, values too; it is made anew on its next visit.
  void removeScene(const std::string& name);
  /// Takes a scene off the list altogether (its factory too): `has` is then
  /// false. Not while it is on screen.
  void unregister(const std::string& name);

  /// Runs as each scene change starts, before the arriving scene is made (the
  /// app refits the screen metrics to a resized window there).
  void setBeforeChange(std::function<void()> fn) { m_beforeChange = std::move(fn); }

  /// Name of the current scene ("" before the first).
  const std::string& current() const { return m_current; }
  /// Name of the open overlay ("" if none).
  const std::string& overlay() const { return m_overlay; }
  bool transitioning() const { return m_anim.has_value() || m_overlayAnim.has_value(); }
  /// True while the next frame may change something without input: a
  /// transition runs, a change was asked for, or a scene's physics steps.
  bool busy() const;
  /// The scene object of a name, if it was made.
  Scene* find(const std::string& name) const;
  /// Scene owning a node (for dumps); "" if none.
  std::string sceneOf(const Node& n) const;

private:
  friend struct detail::FrameLoop;
  /// Frame loop: starts requested changes and advances running ones.
  void update(int64_t nowMs);
  /// Frame loop: steps the physics world of every scene that has one.
  void stepPhysics();
  /// True once after a view was discarded (the app then frees unused art).
  bool takeDiscardedFlag() { return std::exchange(m_discarded, false); }

  struct Anim { std::string from, to; Transition t; int64_t startMs; bool overlay, showing; };
  Scene& obtain(const std::string& name);
  void createView(Scene& s, Node& layer);
  void discardView(Scene& s);
  void startChange(const std::string& to, Transition t);
  void startReload(Transition t);
  void finishChange();
  void startOverlay(const std::string& name, Transition t, bool modal);
  void startHideOverlay(Transition t);
  void closeOverlayNow();
  void finishOverlay();
  void applyLook(Scene* s, double alpha, double scale);
  void updateInput();

  Context& m_ctx;
  Node& m_sceneLayer;
  Node& m_overlayLayer;
  std::map<std::string, Factory> m_factories;
  std::map<std::string, std::unique_ptr<Scene>> m_scenes;
  std::string m_current, m_overlay;
  bool m_modal = false;
  std::optional<Anim> m_anim, m_overlayAnim;
  struct Request { int kind; std::string name; Transition t; bool modal; };
  std::vector<Request> m_requests;
  bool m_discarded = false;
  std::function<void()> m_beforeChange;
};

}  // namespace eng
