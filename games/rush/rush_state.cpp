#include "games/rush/rush_state.h"

#include <string>

#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace games::rush {

std::string packAssetPath(int pack) { return "rush/" + packFileName(pack); }

RushState::RushState()
    : TablaRush(kTablaRushFile, [] {
        eng::Table t;
        t.setList("records", std::vector<double>(kTablaRushSlots, 0.0));
        return t;
      }) {}

int RushState::stars(int pack, int level) const {
  return TablaRush.intAt("records", tablaRushSlot(pack, level), 0, 3, 0);
}

void RushState::storeStars(eng::Context& ctx, int pack, int level, int stars) {
  const int slot = tablaRushSlot(pack, level);
  if (slot >= 1 && slot <= kTablaRushSlots) TablaRush.store(ctx, "records", slot, double(stars));
}

const std::vector<Level>& RushState::pack(eng::Context& ctx, int number) {
  static const std::vector<Level> kNone;
  if (number < 1 || number > kPackCount) return kNone;
  const size_t i = size_t(number - 1);
  if (!m_packRead[i]) {
    m_packRead[i] = true;
    const std::string asset = packAssetPath(number);
    const eng::JsonRead doc = ctx.assets().readJson(asset);
    std::string why = doc.why;
    auto levels = doc.ok() ? packFromJson(doc.value, &why) : std::nullopt;
    if (levels) {
      m_packs[i] = std::move(*levels);
    } else {
      eng::log("rush: cannot read %s: %s", asset.c_str(), why.c_str());
    }
  }
  return m_packs[i];
}

}  // namespace games::rush
