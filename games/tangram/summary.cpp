// Tangram's progress for the grown-ups' corner: figures solved, from `goal`
// of "TablaGoals.json".
#include "common/progress_summary.h"
#include "games/tangram/round_data.h"
#include "games/tangram/tangram_state.h"

namespace games::tangram {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read(kTablaGoalsFile).value_or(eng::Table{});
  return {{{.kind = common::ProgressFigure::Kind::Done, .value = common::countTrue(t, "goal", 1, kFigureCount), .total = kFigureCount}}};
}

}  // namespace games::tangram
