/*
 * Checks timers, tweens and per-frame callbacks against a simulated clock, with no application or
 * window. A small world owns the clock and the scheduler and steps them in a fixed order, so times
 * come out exact and repeatable. The task owners under test attach to that scheduler, and their
 * tasks move only when a test runs frames. Expected times are therefore those of whole frames at
 * sixty per second, not the requested delays.
 */
#include "engine/app/detail/frame_loop.h"
#include "engine/anim/scheduler.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/clock.h"
#include "engine/display/shapes.h"

namespace {

// The clock is declared first because the scheduler is constructed from it.
struct World {
  eng::Clock clock;
  eng::Scheduler sched{clock};
  // The clock steps last, so the tasks of one frame all see the same time and the first frame runs
  // at 0 ms. Removed nodes are flushed only after the tasks have run.
  void frame() {
    eng::detail::FrameLoop::stepTimers(sched);
    eng::detail::FrameLoop::stepTweens(sched);
    eng::detail::FrameLoop::stepCallbacks(sched);
    eng::flushRemovedNodes();
    clock.step();
  }
  // Includes the frame at ms itself and leaves the clock on the one after: runUntil(100) runs the
  // frames at 0, 16, 33, 50, 66, 83 and 100, and ends at 116.
  void runUntil(int64_t ms) {
    while (clock.nowMs() <= ms) frame();
  }
};

}  // namespace

TEST(Clock, WholeFramesAsMilliseconds) {
  // Times are worked out from the frame number and then cut to whole milliseconds, so the rounding
  // does not add up: six frames give 100, not 6 × 16 = 96.
  EXPECT_EQ(eng::frameToMs(0), 0);
  EXPECT_EQ(eng::frameToMs(1), 16);
  EXPECT_EQ(eng::frameToMs(2), 33);
  EXPECT_EQ(eng::frameToMs(6), 100);
  EXPECT_EQ(eng::frameToMs(240), 4000);
}

TEST(Timers, FireOnTheFirstFrameAtOrPastTheirTime) {
  World w;
  eng::Timers timers(w.sched);
  std::vector<int64_t> fired;
  timers.after(100, [&] { fired.push_back(w.clock.nowMs()); });
  timers.after(4000, [&] { fired.push_back(w.clock.nowMs()); });
  // Set last but fires first. No frame falls on 10 ms, so it waits for the one at 16.
  timers.after(10, [&] { fired.push_back(w.clock.nowMs()); });
  w.runUntil(5000);
  EXPECT_EQ(fired, (std::vector<int64_t>{16, 100, 4000}));
}

TEST(Timers, RepeatAndCancel) {
  World w;
  eng::Timers timers(w.sched);
  int ticks = 0, cancelled = 0;
  // The 3 is the total number of firings, not repeats after a first one.
  timers.after(100, [&] { ++ticks; }, 3);
  const auto id = timers.after(50, [&] { ++cancelled; });
  EXPECT_TRUE(timers.cancel(id));
  EXPECT_FALSE(timers.cancel(id));
  w.runUntil(1000);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(timers.pending(), 0u);
}

TEST(Timers, ACallbackMaySetAndCancelTimers) {
  World w;
  eng::Timers timers(w.sched);
  std::vector<int64_t> fired;
  eng::TimerId other;
  // Captures other by reference, as it is assigned only after this timer is set. When it runs at
  // 100 ms it cancels the timer due at 150 and sets one that fires at 100 + 100 = 200.
  timers.after(100, [&] {
    timers.cancel(other);
    timers.after(100, [&] { fired.push_back(w.clock.nowMs()); });
  });
  other = timers.after(150, [&] { fired.push_back(-1); });
  w.runUntil(1000);
  EXPECT_EQ(fired, (std::vector<int64_t>{200}));
}

TEST(Timers, DestroyingTheOwnerCancelsEverything) {
  World w;
  int fired = 0;
  {
    eng::Timers timers(w.sched);
    timers.after(100, [&] { ++fired; });
    // Stops before the 100 ms timer is due; its owner then dies while the scheduler lives on and
    // keeps stepping.
    w.runUntil(50);
  }
  w.runUntil(500);
  EXPECT_EQ(fired, 0);
}

TEST(Tweens, ToReachesTargetExactlyAtItsEnd) {
  World w;
  eng::Tweens tweens(w.sched);
  eng::Group g;
  g.x = 10;
  bool done = false;
  int64_t doneAt = -1;
  // Half way, at 150 ms, x is near 10 + 100 / 2 = 60. 300 ms falls on a whole frame, so completion
  // is reported at exactly that time.
  tweens.to(g, {.x = 110, .alpha = 0}, {.timeMs = 300, .onComplete = [&] { done = true; doneAt = w.clock.nowMs(); }});
  w.runUntil(150);
  EXPECT_NEAR(g.x, 60, 3);
  EXPECT_FALSE(done);
  w.runUntil(400);
  EXPECT_TRUE(done);
  EXPECT_EQ(doneAt, 300);
  EXPECT_DOUBLE_EQ(g.x, 110);
  EXPECT_DOUBLE_EQ(g.alpha, 0);
}

TEST(Tweens, DelayAndStartValuesTakenWhenTheTweenBegins) {
  World w;
  eng::Tweens tweens(w.sched);
  eng::Group g;
  tweens.to(g, {.x = 100}, {.timeMs = 100, .delayMs = 200});
  w.runUntil(100);
  g.x = 50;  // changed before the tween begins: it starts from here
  w.runUntil(200);
  EXPECT_DOUBLE_EQ(g.x, 50);
  // The tween began at 200 ms from x = 50, so half way through its 100 ms it is near 50 + 50 / 2 =
  // 75. Starting from the 0 held at the call would give about 50.
  w.runUntil(250);
  EXPECT_NEAR(g.x, 75, 2);
  w.runUntil(400);
  EXPECT_DOUBLE_EQ(g.x, 100);
}

TEST(Tweens, FromSetsAtOnceAndReturns) {
  World w;
  eng::Tweens tweens(w.sched);
  eng::Group g;
  g.x = 300;
  g.yScale = 1;
  // The given values apply at once, even though the motion waits 170 ms; the values the node held
  // before the call become the target. It ends by 770 ms, within the run below.
  tweens.from(g, {.x = -1000, .yScale = 1.5}, {.timeMs = 600, .delayMs = 170, .ease = eng::Ease::InOutElastic});
  EXPECT_DOUBLE_EQ(g.x, -1000);
  EXPECT_DOUBLE_EQ(g.yScale, 1.5);
  w.runUntil(1000);
  EXPECT_DOUBLE_EQ(g.x, 300);
  EXPECT_DOUBLE_EQ(g.yScale, 1);
}

TEST(Tweens, CancelOneAllOfANodeAndAll) {
  World w;
  eng::Tweens tweens(w.sched);
  eng::Group a, b;
  const auto ax = tweens.to(a, {.x = 100}, {.timeMs = 100});
  tweens.to(a, {.y = 100}, {.timeMs = 100});
  tweens.to(b, {.x = 100}, {.timeMs = 100});
  tweens.to(b, {.y = 100}, {.timeMs = 100});
  EXPECT_TRUE(tweens.cancel(ax));
  w.runUntil(50);
  // Cancelling leaves a property where it stands: b stops part way, while a.x, cancelled before
  // any frame, never moved.
  tweens.cancelAll(b);
  w.runUntil(200);
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_DOUBLE_EQ(a.y, 100);
  EXPECT_LT(b.x, 100);
  EXPECT_GT(b.x, 0);
  tweens.to(a, {.x = 5}, {.timeMs = 100});
  tweens.cancelAll();
  w.runUntil(400);
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST(Tweens, DroppedWhenTheirNodeDies) {
  World w;
  eng::Tweens tweens(w.sched);
  eng::Group parent;
  auto& child = parent.add<eng::Rect>(10, 10);
  bool called = false;
  tweens.to(child, {.strokeWidth = 4}, {.timeMs = 100, .onComplete = [&] { called = true; }});
  w.runUntil(30);
  EXPECT_GT(child.strokeWidth, 0);
  // The child is not read after this, since a later flush may free it. Its tween goes without
  // calling onComplete.
  child.removeSelf();
  w.runUntil(300);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST(FrameCallbacks, EveryFrameUntilRemoved) {
  World w;
  eng::FrameCallbacks cbs(w.sched);
  int n = 0;
  const auto id = cbs.add([&](int64_t) { ++n; });
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_TRUE(cbs.remove(id));
  for (int i = 0; i < 10; ++i) w.frame();
  EXPECT_EQ(n, 10);
}

// Each kind of task has its own handle type: one kind's handle does not
// compile where another kind's is asked for, nor does a bare number.
static_assert(!std::is_invocable_v<decltype(&eng::Timers::cancel), eng::Timers&, eng::TweenId>);
static_assert(!std::is_invocable_v<decltype(&eng::Tweens::cancel), eng::Tweens&, eng::TimerId>);
static_assert(!std::is_invocable_v<decltype(&eng::FrameCallbacks::remove), eng::FrameCallbacks&, eng::TimerId>);
static_assert(!std::is_invocable_v<decltype(&eng::Timers::cancel), eng::Timers&, uint32_t>);
// Tests implicit conversion only, so a handle cannot pass silently as a bool or a number through
// one.
static_assert(!std::is_convertible_v<eng::TweenId, bool>);

// A handle whose task has fired, finished or been cancelled, and the empty
// handle, cancel nothing, and in particular not a task made after them.
TEST(Scheduler, StaleAndEmptyHandlesCancelNothing) {
  World w;
  eng::Timers timers(w.sched);
  eng::Tweens tweens(w.sched);
  eng::FrameCallbacks cbs(w.sched);
  eng::Group g;
  const eng::TimerId fired = timers.after(10, [] {});
  const eng::TimerId cancelled = timers.after(10, [] {});
  const eng::TweenId finished = tweens.to(g, {.x = 10}, {.timeMs = 20});
  const eng::FrameTaskId removed = cbs.add([](int64_t) {});
  EXPECT_TRUE(timers.cancel(cancelled));
  EXPECT_TRUE(cbs.remove(removed));
  w.runUntil(100);
  // The rest means something only if the earlier timers and tweens are really over, hence ASSERT.
  ASSERT_EQ(timers.pending(), 0u);
  ASSERT_EQ(tweens.running(), 0u);

  int ticks = 0, frames = 0;
  // One new task of each kind is live while the old handles are tried. If one of those matched a
  // new task, ticks, g.x or frames would miss its expected value.
  timers.after(50, [&] { ++ticks; });
  tweens.to(g, {.x = 90}, {.timeMs = 50});
  cbs.add([&](int64_t) { ++frames; });
  EXPECT_FALSE(timers.cancel(fired));
  EXPECT_FALSE(timers.cancel(cancelled));
  EXPECT_FALSE(timers.cancel({}));
  EXPECT_FALSE(tweens.cancel(finished));
  EXPECT_FALSE(tweens.cancel({}));
  EXPECT_FALSE(cbs.remove(removed));
  EXPECT_FALSE(cbs.remove({}));
  w.runUntil(300);
  EXPECT_EQ(ticks, 1);
  EXPECT_DOUBLE_EQ(g.x, 90);
  EXPECT_GT(frames, 0);
}
