// The circus train's progress for the grown-ups' corner: levels completed,
// from `records` of "TablaTrain.json".
#include "common/progress_summary.h"
#include "games/train/rules.h"
#include "games/train/train_state.h"

namespace games::train {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read(kTablaTrainFile).value_or(eng::Table{});
  return {{{.kind = common::ProgressFigure::Kind::Done, .value = common::countTrue(t, "records", 1, kLevelCount), .total = kLevelCount}}};
}

}  // namespace games::train
