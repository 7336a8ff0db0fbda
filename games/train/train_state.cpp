#include "games/train/train_state.h"

#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"
#include "games/train/rules.h"

namespace games::train {

void TrainState::makeLevelsCurrent(eng::Context& ctx) {
  if (!m_levelsRead) {
    m_levelsRead = true;
    const eng::JsonRead doc = ctx.assets().readJson(kLevelsAsset);
    std::string why = doc.why;
    auto levels = doc.ok() ? parseLevels(doc.value, &why) : std::nullopt;
    if (levels) m_read = std::move(*levels);
    else eng::log("train: cannot read %s: %s", kLevelsAsset, why.c_str());
  }
  NIVELES = m_read;
  npuzzles = int(NIVELES.size());
}

void TrainState::loadTable(eng::Context& ctx) {
  if (tableLoaded) return;
  tableLoaded = true;
  if (auto t = ctx.tables().load(kTablaTrainFile)) {
    TablaTrain = *t;
    return;
  }
  TablaTrain = eng::Table();
  TablaTrain.setList("records", std::vector<bool>(size_t(kRecordSlots), false));
  saveTable(ctx);
}

void TrainState::saveTable(eng::Context& ctx) const { ctx.tables().save(TablaTrain, kTablaTrainFile); }

std::vector<bool> TrainState::records() const {
  std::vector<bool> r(size_t(kRecordSlots), false);
  for (int i = 1; i <= kRecordSlots; ++i) r[size_t(i - 1)] = TablaTrain.boolAt("records", i);
  return r;
}

void TrainState::markCompleted(int n) {
  if (n >= 1 && n <= kRecordSlots) TablaTrain.setAt("records", n, true);
}

}  // namespace games::train
