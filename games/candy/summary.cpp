// Candy's progress for the grown-ups' corner: the best score, `record` of
// "TablaCandy.json".
#include "common/progress_summary.h"

namespace games::candy {

common::GameProgress summarize(const common::ReadTable& read) { return common::bestScore(read, "TablaCandy.json"); }

}  // namespace games::candy
