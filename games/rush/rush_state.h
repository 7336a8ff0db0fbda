// The values rush's scenes share for the run: the pack opened last, the level
// table in play, the level number and the progress table `TablaRush`.
#pragma once
#include <array>
#include <vector>

#include "common/progress.h"
#include "games/rush/round_data.h"
#include "games/rush/rules.h"

namespace eng {
class Context;
}

namespace games::rush {

/// Owned by the game's registration; every rush scene holds it for the run.
struct RushState {
  /// The pack opened last, 1..3 (set by the pack select only).
  int niveljuego = 1;
  /// The level table of the pack whose menu was entered last, its levels
  /// checked when the pack was read.
  std::vector<Level> PUZZLES;
  /// Its length.
  int npuzzles() const { return int(PUZZLES.size()); }
  /// The level in play, 1..npuzzles (advanced by the board after a win).
  int npuzzle = 1;
  /// `TablaRush` ("TablaRush.json"), `records`: 1000 star counts, slot
  /// n + 100 x pack; a missing file gives 1000 zeros, saved at once.
  common::Progress TablaRush;

  RushState();
  /// Loads the table the first time; later calls do nothing.
  void loadTable(eng::Context& ctx) { TablaRush.load(ctx); }
  /// Stars stored for level n of a pack (0 for a slot never written).
  int stars(int pack, int level) const;
  /// Stores the stars of level n of a pack and saves the table at once.
  void storeStars(eng::Context& ctx, int pack, int level, int stars);

  /// A pack's 30 levels, read once from the asset tree ("rush/pack1.json" ..);
  /// empty (logged) if the file is missing or broken.
  const std::vector<Level>& pack(eng::Context& ctx, int number);

private:
  std::array<std::vector<Level>, kPackCount> m_packs;
  std::array<bool, kPackCount> m_packRead{};
};

/// File of the progress table.
inline constexpr const char* kTablaRushFile = "TablaRush.json";
/// Asset path of a pack's level file in the generated tree.
std::string packAssetPath(int pack);

}  // namespace games::rush
