// The slide puzzle's progress for the grown-ups' corner, from `records` of
// "TablaPuzzles.json" (the stars 0..3 of the latest solve; 0 also for never):
// pictures with a star of 12, and the stars of 36.
#include "common/progress_summary.h"
#include "games/slide/round_data.h"
#include "games/slide/slide_state.h"

namespace games::slide {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read(kTablaPuzzlesFile).value_or(eng::Table{});
  using K = common::ProgressFigure::Kind;
  return {{{.kind = K::Done, .value = common::countWhole(t, "records", 1, kPuzzleCount, 1, 3), .total = kPuzzleCount},
           {.kind = K::Stars, .value = common::sumClamped(t, "records", 1, kPuzzleCount, 3), .total = 3 * kPuzzleCount}}};
}

}  // namespace games::slide
