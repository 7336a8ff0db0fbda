#include "games/memory/memory_state.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/store/table.h"
#include "games/memory/round_data.h"

namespace games::memory {

MemoryState::MemoryState()
    : TablaMem(kTablaMemFile, [] {
        eng::Table t;
        t.setList("records", std::vector<bool>(kRecordSlots, false));
        return t;
      }) {}

void MemoryState::gridLoaded(eng::Context& ctx) {
  if (m_gridLoaded) return;
  m_gridLoaded = true;
  level = 1;
  TablaMem.load(ctx);
}

int MemoryState::stars(int n) const { return TablaMem.intAt("records", n, 0, 3, 0); }

void MemoryState::storeResult(eng::Context& ctx, int n, int stars) {
  // The grid has loaded the table before any level can be played; loading
  // here too means a result can never be written over a table never read.
  TablaMem.load(ctx);
  TablaMem.store(ctx, "records", n, double(stars));
}

GridSize MemoryState::grid(eng::Context& ctx, int L) {
  if (!m_levelsRead) {
    m_levelsRead = true;
    const eng::JsonRead doc = ctx.assets().readJson(kLevelsAsset);
    std::string why = doc.why;
    if (auto levels = doc.ok() ? levelsFromJson(doc.value, &why) : std::nullopt) m_levels = std::move(*levels);
    else eng::log("memory: cannot read %s: %s", kLevelsAsset, why.c_str());
  }
  if (m_levels.empty()) return {.R = 5, .C = 6};
  return m_levels[size_t(std::clamp(L, 1, int(m_levels.size())) - 1)];
}

}  // namespace games::memory
