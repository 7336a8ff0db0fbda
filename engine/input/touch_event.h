// One phase of one touch, in content coordinates.
#pragma once
#include <cstdint>

namespace eng {

class Node;
class TouchDispatcher;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Delivered to touch listeners. The same finger keeps its id until it lifts.
struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0, y = 0;            ///< where the finger is now
  double xStart = 0, yStart = 0;  ///< where this touch began
  int64_t id = 0;                 ///< the finger
  Node* target = nullptr;         ///< the object the event is delivered to
  TouchDispatcher* dispatcher = nullptr;

  /// Sends every later phase of this touch to `n` alone (null: release focus).
  void setFocus(Node* n) const;
};

}  // namespace eng
