// 2048's progress for the grown-ups' corner: the best score, `record` of
// "Tabla2048.json".
#include "common/progress_summary.h"

namespace games::g2048 {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read("Tabla2048.json").value_or(eng::Table{});
  const double best = t.numberAt("record", 1);
  return {{{.kind = common::ProgressFigure::Kind::Record, .value = best >= 0 && best < 2e9 ? int(best) : 0}}};
}

}  // namespace games::g2048
