// The stage: the root of the display tree and its fixed layers, back to
// front: background, scenes, overlay, top (stage-owned things drawn above all
// scenes) and the system alert. It also owns the stage scope, for the few
// things that outlive their scene on purpose.
#pragma once
#include <memory>

#include "engine/display/node.h"

namespace eng {

class Context;
class Scope;

class Stage {
public:
  Stage();
  ~Stage();
  Group& root() { return *m_root; }
  const Group& root() const { return *m_root; }
  Group& background() { return *m_background; }
  Group& scenes() { return *m_scenes; }
  Group& overlay() { return *m_overlay; }
  Group& top() { return *m_top; }
  Group& alert() { return *m_alert; }
  /// Timers and tweens of stage-owned objects (made by the app at start).
  Scope& scope() { return *m_scope; }
  void makeScope(Context& ctx);
  void dropScope();

private:
  std::unique_ptr<Group> m_root;
  Group *m_background, *m_scenes, *m_overlay, *m_top, *m_alert;
  std::unique_ptr<Scope> m_scope;
};

}  // namespace eng
