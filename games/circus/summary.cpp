// The circus game's progress for the grown-ups' corner: the medals kept in
// `circonivel` of "TablaSettings.json", one slot a level (gold counted apart).
#include "common/progress_summary.h"
#include "games/circus/rules.h"

namespace games::circus {

common::GameProgress summarize(const common::ReadTable& read) {
  const eng::Table t = read("TablaSettings.json").value_or(eng::Table{});
  int medals = 0, gold = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const int m = storedMedal(t.numberAt("circonivel", level));
    medals += m > 0 ? 1 : 0;
    gold += m == kBestMedal ? 1 : 0;
  }
  return {{{.kind = common::ProgressFigure::Kind::Medals, .value = medals, .total = kLevels, .gold = gold}}};
}

}  // namespace games::circus
