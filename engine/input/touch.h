// Touch dispatch: hit testing from the top of the display tree down, focus on
// one object, screen-wide listeners for touches no object took, and taps.
// Only one finger is followed at a time; the mouse acts as that finger.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/display/node.h"

namespace eng {

/// Delivers touches to the display tree. Owned by the app.
class TouchDispatcher {
public:
  /// Moves shorter than this (content units) still end in a tap.
  static constexpr double kTapSlop = 10;

  explicit TouchDispatcher(Node& stageRoot) : m_root(stageRoot) {}

  /// One phase of the finger at content point (x, y).
  void handle(TouchPhase phase, double x, double y, int64_t finger = 0);
  /// Cancels the touch in progress (its owner gets a Cancelled phase).
  void cancelActive();
  bool active() const { return m_active; }

  /// Focus: later phases of the active touch go to this node only.
  void setFocus(Node* n) { m_focus = NodeRef(n); }
  Node* focus() const { return m_focus.get(); }

  /// A listener for touches that no object consumed; returns an id.
  uint64_t addScreenListener(std::function<bool(TouchEvent&)> fn);
  void removeScreenListener(uint64_t id);
  /// While false, touches reach nothing (e.g. an alert is open).
  void setEnabled(bool on) { m_enabled = on; }

private:
  bool deliverTopDown(Node& n, TouchEvent& ev, bool tap);
  bool tapMayReach(const Node& n) const;

  Node& m_root;
  NodeRef m_focus;
  bool m_active = false;
  bool m_enabled = true;
  int64_t m_finger = 0;
  double m_x0 = 0, m_y0 = 0;
  double m_maxMove = 0;
  bool m_startTaken = false;  // an object's onTouch took the touch's start
  NodeRef m_startOwner;       // that object (or the focus it set)
  struct Listener { uint64_t id; std::function<bool(TouchEvent&)> fn; };
  std::vector<Listener> m_screen;
  uint64_t m_nextId = 1;
};

}  // namespace eng
