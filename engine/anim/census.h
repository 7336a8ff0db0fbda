// Counts of what the live scopes have pending, for leak checks.
#pragma once
#include <cstddef>

namespace eng {

struct SchedulerCensus {
  size_t scopes = 0, timers = 0, tweens = 0, frameTasks = 0;
  bool operator==(const SchedulerCensus&) const = default;
};

}  // namespace eng
