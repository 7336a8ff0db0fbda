// 2048's progress for the grown-ups' corner: the best score, `record` of
// "Tabla2048.json".
#include "common/progress_summary.h"

namespace games::g2048 {

common::GameProgress summarize(const common::ReadTable& read) { return common::bestScore(read, "Tabla2048.json"); }

}  // namespace games::g2048
