#include "games/memory/memory_state.h"

#include <vector>

#include "engine/store/table.h"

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
  TablaMem.store(ctx, "records", n, double(stars));
}

}  // namespace games::memory
