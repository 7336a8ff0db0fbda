// Timers, tweens and per-frame callbacks, each owned by a scope (a scene's
// view, or the stage). A scope's destructor cancels all it holds.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/census.h"
#include "engine/anim/ease.h"
#include "engine/anim/task_ids.h"
#include "engine/display/node.h"

namespace eng {

namespace detail {
struct FrameLoop;
}

class Clock;
class Scheduler;

/// One-shot or repeating timers. Owned by a scope.
class Timers {
public:
  explicit Timers(Scheduler& s);
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  /// Calls fn after delayMs (fires on the first frame at or past it); `count`
  /// repeats (0 = forever), each delayMs apart.
  TimerId after(int64_t delayMs, std::function<void()> fn, int count = 1);
  /// Cancels one timer; false if it was not pending (none, fired, cancelled).
  bool cancel(TimerId id);
  void cancelAll();
  size_t pending() const;
  /// When the next timer is due (engine ms); none when none is pending.
  std::optional<int64_t> nextDueMs() const;
  void step(int64_t nowMs);

private:
  struct Entry { TimerId id; int64_t dueMs, periodMs; int left; std::function<void()> fn; bool dead; };
  Scheduler& m_s;
  std::vector<Entry> m_entries;
};

/// The properties a tween may change; unset ones are left alone.
struct TweenProps {
  std::optional<double> x, y, xScale, yScale, rotation, alpha, strokeWidth;
};

struct TweenDef {
  int64_t timeMs = 500;
  int64_t delayMs = 0;
  Ease ease = Ease::Linear;
  std::function<void()> onComplete;
};

/// Tweens of node properties. A tween is dropped when its node dies.
class Tweens {
public:
  explicit Tweens(Scheduler& s);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// Animates from the values at the tween's start (after the delay) to `to`.
  TweenId to(Node& n, const TweenProps& to, TweenDef def);
  /// Sets `from` at once and animates back to the present values.
  TweenId from(Node& n, const TweenProps& from, TweenDef def);
  /// Stops one tween where it is; false if it was not running.
  bool cancel(TweenId id);
  /// Cancels every tween of one node.
  void cancelAll(const Node& n);
  void cancelAll();
  size_t running() const;
  /// When the next tween moves something: `nowMs` while one runs, else when
  /// the first one waiting for its delay begins; none when none is left.
  std::optional<int64_t> nextMoveMs(int64_t nowMs) const;
  void step(int64_t nowMs);

private:
  struct Entry {
    TweenId id; NodeRef node; TweenProps target, start; int64_t startMs; TweenDef def; bool begun, dead;
  };
  Scheduler& m_s;
  std::vector<Entry> m_entries;
};

/// Callbacks run once every frame with the engine time.
class FrameCallbacks {
public:
  explicit FrameCallbacks(Scheduler& s);
  ~FrameCallbacks();
  FrameCallbacks(const FrameCallbacks&) = delete;
  FrameCallbacks& operator=(const FrameCallbacks&) = delete;

  FrameTaskId add(std::function<void(int64_t nowMs)> fn);
  /// Removes one callback; false if it was not there.
  bool remove(FrameTaskId id);
  void removeAll();
  size_t count() const;
  void step(int64_t nowMs);

private:
  struct Entry { FrameTaskId id; std::function<void(int64_t)> fn; bool dead; };
  Scheduler& m_s;
  std::vector<Entry> m_entries;
};

/// Steps every live Timers, Tweens and FrameCallbacks once a frame, in the
/// order they were made. Owned by the app.
class Scheduler {
public:
  explicit Scheduler(const Clock& clock) : m_clock(clock) {}
  int64_t nowMs() const;
  /// A number for a new handle (never 0).
  uint32_t nextId() {
    if (++m_lastId == 0) ++m_lastId;
    return m_lastId;
  }

  /// The engine time (ms) of the next frame at which a timer, tween or
  /// per-frame callback may act: now while a tween runs or any callback is
  /// set, else the next timer or tween start; none when nothing is pending.
  /// Frames before it change nothing unless input comes.
  std::optional<int64_t> nextActivityMs() const;
  /// What every live scope has pending now (for leak checks).
  using Census = SchedulerCensus;
  Census census() const;

private:
  friend class Timers;
  friend class Tweens;
  friend class FrameCallbacks;
  friend struct detail::FrameLoop;
  void stepTimers();
  void stepTweens();
  void stepCallbacks();
  const Clock& m_clock;
  uint32_t m_lastId = 0;
  std::vector<Timers*> m_timers;
  std::vector<Tweens*> m_tweens;
  std::vector<FrameCallbacks*> m_callbacks;
};

}  // namespace eng
