#include "games/tangram/tangram_state.h"

#include <string>

#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace games::tangram {

TangramState::TangramState()
    : TablaGoals(kTablaGoalsFile, [] {
        eng::Table t;
        t.setList("goal", std::vector<bool>(kGoalSlots, false));
        return t;
      }) {}

bool TangramState::goal(int n) const { return TablaGoals.table().boolAt("goal", n); }

void TangramState::markSolved(eng::Context& ctx, int n) {
  if (n < 1 || n > kGoalSlots) return;
  TablaGoals.store(ctx, "goal", n, true);
}

const std::vector<FigureRecord>& TangramState::figures(eng::Context& ctx) {
  if (!m_figuresRead) {
    m_figuresRead = true;
    const eng::JsonRead doc = ctx.assets().readJson(kFiguresAsset);
    std::string why = doc.why;
    auto figs = doc.ok() ? figuresFromJson(doc.value, &why) : std::nullopt;
    if (figs) {
      m_figures = std::move(*figs);
    } else {
      eng::log("tangram: cannot read %s: %s", kFiguresAsset, why.c_str());
    }
  }
  return m_figures;
}

}  // namespace games::tangram
