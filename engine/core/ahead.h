// Work done ahead of need (pictures and sounds a scene will ask for). Where
// the build has threads, each piece runs on a worker thread of its own, as
// std::async runs it; without threads (the browser's build) the pieces queue
// up and run on the main thread, in order, a few between frames
// (runSlice), or at once when one is needed before its turn (finish).
#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace eng::ahead {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

namespace detail {
void enqueue(std::function<void()> piece);
bool runOne();  // false when nothing is queued
}  // namespace detail

/// Starts `f`: on a worker thread, or queued for the main thread.
template <class F>
auto start(F f) -> std::future<decltype(f())> {
  using T = decltype(f());
  if constexpr (kThreads) {
    return std::async(std::launch::async, std::move(f));
  } else {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(f));
    std::future<T> out = task->get_future();
    detail::enqueue([task] { (*task)(); });
    return out;
  }
}

/// Makes sure the work behind `f` has run, so that get() returns at once
/// without threads (with threads get() waits for the worker as usual).
template <class T>
void finish(const std::future<T>& f) {
  if constexpr (!kThreads) {
    while (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready && detail::runOne()) {
    }
  }
}

/// Without threads: runs queued pieces, one at least when any waits, until
/// `budgetMs` have gone. With threads: nothing to do.
void runSlice(double budgetMs);
/// Pieces queued and not run yet (always 0 with threads).
size_t queued();

}  // namespace eng::ahead
