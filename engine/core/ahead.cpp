#include "engine/core/ahead.h"

#include <deque>

namespace eng::ahead {

namespace {
std::deque<std::function<void()>>& queue() {
  static std::deque<std::function<void()>> q;
  return q;
}
}  // namespace

namespace detail {

void enqueue(std::function<void()> piece) { queue().push_back(std::move(piece)); }

bool runOne() {
  if (queue().empty()) return false;
  // Taken off first: a piece may queue another.
  std::function<void()> piece = std::move(queue().front());
  queue().pop_front();
  piece();
  return true;
}

}  // namespace detail

void runSlice(double budgetMs) {
  using wall = std::chrono::steady_clock;
  const auto end = wall::now() + std::chrono::duration<double, std::milli>(budgetMs);
  do {
    if (!detail::runOne()) return;
  } while (wall::now() < end);
}

size_t queued() { return queue().size(); }

}  // namespace eng::ahead
