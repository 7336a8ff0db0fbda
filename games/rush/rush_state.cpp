#include "games/rush/rush_state.h"

#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"

namespace games::rush {

std::string packAssetPath(int pack) { return "rush/" + packFileName(pack); }

void RushState::loadTable(eng::Context& ctx) {
  if (tableLoaded) return;
  tableLoaded = true;
  if (auto t = ctx.tables().load(kTablaRushFile)) {
    TablaRush = *t;
    return;
  }
  TablaRush = eng::Table();
  TablaRush.setList("records", std::vector<double>(kTablaRushSlots, 0.0));
  saveTable(ctx);
}

void RushState::saveTable(eng::Context& ctx) const { ctx.tables().save(TablaRush, kTablaRushFile); }

int RushState::stars(int pack, int level) const {
  return int(TablaRush.numberAt("records", tablaRushSlot(pack, level)));
}

void RushState::setStars(int pack, int level, int stars) {
  const int slot = tablaRushSlot(pack, level);
  if (slot >= 1 && slot <= kTablaRushSlots) TablaRush.setAt("records", slot, stars);
}

const std::vector<LevelRecord>& RushState::pack(eng::Context& ctx, int number) {
  static const std::vector<LevelRecord> kNone;
  if (number < 1 || number > kPackCount) return kNone;
  const size_t i = size_t(number - 1);
  if (!m_packRead[i]) {
    m_packRead[i] = true;
    const std::string asset = packAssetPath(number);
    const std::string file = ctx.assets().resolve(asset);
    std::string why;
    auto levels = file.empty() ? std::nullopt : loadPack(file, &why);
    if (levels) {
      m_packs[i] = std::move(*levels);
    } else {
      eng::log("rush: cannot read %s: %s", asset.c_str(), file.empty() ? "not in the asset tree" : why.c_str());
    }
  }
  return m_packs[i];
}

}  // namespace games::rush
