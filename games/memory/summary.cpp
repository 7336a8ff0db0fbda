// Memory's progress for the grown-ups' corner, from `records` of
// "TablaMem.json" (false: never completed, else the stars 0..3 of the latest
// completion): levels completed of 24, and their stars of 72.
#include "common/progress_summary.h"
#include "games/memory/memory_state.h"
#include "games/memory/rules.h"

namespace games::memory {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read(kTablaMemFile).value_or(eng::Table{});
  using K = common::ProgressFigure::Kind;
  return {{{.kind = K::Done, .value = common::countWhole(t, "records", 1, kLevelCount, 0, 3), .total = kLevelCount},
           {.kind = K::Stars, .value = common::sumClamped(t, "records", 1, kLevelCount, 3), .total = 3 * kLevelCount}}};
}

}  // namespace games::memory
