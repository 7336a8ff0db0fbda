#include "games/tangram/tangram_state.h"

#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"

namespace games::tangram {

void TangramState::loadTable(eng::Context& ctx) {
  if (tableLoaded) return;
  tableLoaded = true;
  if (auto t = ctx.tables().load(kTablaGoalsFile)) {
    TablaGoals = *t;
    return;
  }
  TablaGoals = eng::Table();
  TablaGoals.setList("goal", std::vector<bool>(kGoalSlots, false));
  ctx.tables().save(TablaGoals, kTablaGoalsFile);
}

bool TangramState::goal(int n) const { return TablaGoals.boolAt("goal", n); }

void TangramState::markSolved(eng::Context& ctx, int n) {
  if (n < 1 || n > kGoalSlots) return;
  TablaGoals.setAt("goal", n, true);
  ctx.tables().save(TablaGoals, kTablaGoalsFile);
}

const std::vector<FigureRecord>& TangramState::figures(eng::Context& ctx) {
  if (!m_figuresRead) {
    m_figuresRead = true;
    const std::string file = ctx.assets().resolve(kFiguresAsset);
    std::string why;
    auto figs = file.empty() ? std::nullopt : loadFigures(file, &why);
    if (figs) {
      m_figures = std::move(*figs);
    } else {
      eng::log("tangram: cannot read %s: %s", kFiguresAsset, file.empty() ? "not in the asset tree" : why.c_str());
    }
  }
  return m_figures;
}

}  // namespace games::tangram
