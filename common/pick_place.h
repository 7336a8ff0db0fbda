// Easier touch (the device's `easierTouch` setting): whatever the child could
// drag can also be moved tap-then-tap. The first tap picks a thing (it lifts
// and glows, with a soft click); the scene's own drop path then takes it to
// where the second tap lands; a tap on nothing puts it back. This helper keeps
// the pick and its look; each scene decides what a tap means and places the
// thing through the same code a drag's release runs. Kept in a scene's visit
// values: it holds references into that visit's tree and scope only.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/task_ids.h"
#include "engine/core/geometry.h"
#include "engine/display/node.h"

namespace eng {
class Context;
class Rect;
class Scope;
struct TouchEvent;
}  // namespace eng

namespace common {

/// Whether the device's easier-touch setting is on.
bool easierTouch(const eng::Context& ctx);

/// The pick of one visit: nothing, or one thing by the scene's own number.
class PickPlace {
public:
  /// Starts the visit's picks in `scope` (its tweens and sounds); with the
  /// setting off, nothing here ever acts (active() false).
  void begin(eng::Context& ctx, eng::Scope& scope, std::string sound = "mp3/boton1.mp3");
  /// Whether the setting was on when the visit began.
  bool active() const { return m_ctx != nullptr; }

  /// Picks `node` as thing `id` (another picked one is put back first): it
  /// lifts by a tenth and glows; logs `pick {id}`.
  void pick(int id, eng::Node& node);
  /// The picked thing's number, 0 when none.
  int picked() const { return m_node.get() ? m_id : 0; }
  eng::Node* node() const { return m_node.get(); }
  /// Lowers the picked thing where it is; logs `putBack {id}`.
  void putBack();
  /// Ends the pick without a word, the look undone at once: call it before
  /// handing the thing to the scene's drop path.
  void settle();

  /// Whether a touch ending now, its finger having travelled at most `travel`
  /// (content units) from where it began, is a tap for the pick rather than a
  /// drop; always false when not active().
  bool takesTap(double travel, const eng::TouchEvent& ev) const;

  /// A catcher of taps on nothing, under everything else of `parent` over the
  /// box (content units of `parent`): a tap there calls `onTap` with the point
  /// in content units. Only when active(); null otherwise.
  eng::Rect* addCatcher(eng::Node& parent, eng::Box box, std::function<void(eng::Vec2)> onTap);

private:
  void undoLook();
  eng::Context* m_ctx = nullptr;
  eng::Scope* m_scope = nullptr;
  std::string m_sound;
  int m_id = 0;
  eng::NodeRef m_node;
  eng::NodeRef m_glow;
  eng::TweenId m_lift;
  double m_baseX = 1, m_baseY = 1;
};

}  // namespace common
