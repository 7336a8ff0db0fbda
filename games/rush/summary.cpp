// Rush's progress for the grown-ups' corner, from `records` of
// "TablaRush.json" (slot n + 100 x pack: the stars of the latest completion):
// levels with a star of all 90, and the stars of all 270.
#include "common/progress_summary.h"
#include "games/rush/round_data.h"
#include "games/rush/rush_state.h"

namespace games::rush {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read(kTablaRushFile).value_or(eng::Table{});
  int done = 0, stars = 0;
  for (int p = 1; p <= kPackCount; ++p) {
    done += common::countWhole(t, "records", 1 + 100 * p, kLevelsPerPack, 1, 3);
    stars += common::sumClamped(t, "records", 1 + 100 * p, kLevelsPerPack, 3);
  }
  const int levels = kPackCount * kLevelsPerPack;
  using K = common::ProgressFigure::Kind;
  return {{{.kind = K::Done, .value = done, .total = levels}, {.kind = K::Stars, .value = stars, .total = 3 * levels}}};
}

}  // namespace games::rush
