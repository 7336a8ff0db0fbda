// The handles the scheduler gives out for timers, tweens and per-frame
// callbacks (engine/anim/scheduler.h).
#pragma once
#include <cstdint>

namespace eng {

/// Handles of a timer, a tween and a per-frame callback: three types, so one
/// kind's handle cannot cancel another kind. The default value is "none" and
/// tests false. Handles are not reused (for 2^32 - 1 of them), so a stale
/// one, its task done or cancelled, cancels nothing.
struct TimerId {
  uint32_t v = 0;
  explicit operator bool() const { return v != 0; }
  bool operator==(const TimerId&) const = default;
};
struct TweenId {
  uint32_t v = 0;
  explicit operator bool() const { return v != 0; }
  bool operator==(const TweenId&) const = default;
};
struct FrameTaskId {
  uint32_t v = 0;
  explicit operator bool() const { return v != 0; }
  bool operator==(const FrameTaskId&) const = default;
};

}  // namespace eng
