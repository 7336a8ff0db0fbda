// The values rush's scenes share for the run: the pack opened last, the level
// table in play, the level number and the progress table `TablaRush`.
#pragma once
#include <array>
#include <vector>

#include "engine/store/table.h"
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
  /// The level table of the pack whose menu was entered last.
  std::vector<LevelRecord> PUZZLES;
  /// Its length.
  int npuzzles() const { return int(PUZZLES.size()); }
  /// The level in play, 1..npuzzles (advanced by the board after a win).
  int npuzzle = 1;
  /// `records`: 1000 star counts, slot n + 100 x pack.
  eng::Table TablaRush;
  bool tableLoaded = false;

  /// Loads "TablaRush.json" the first time (a missing file gives 1000 zeros,
  /// saved at once); later calls do nothing.
  void loadTable(eng::Context& ctx);
  /// Writes the whole table to "TablaRush.json".
  void saveTable(eng::Context& ctx) const;
  /// Stars stored for level n of a pack (0 for a slot never written).
  int stars(int pack, int level) const;
  /// Replaces the stars of level n of a pack in memory (the caller saves).
  void setStars(int pack, int level, int stars);

  /// A pack's 30 levels, read once from the asset tree ("rush/pack1.json" ..);
  /// empty (logged) if the file is missing or broken.
  const std::vector<LevelRecord>& pack(eng::Context& ctx, int number);

private:
  std::array<std::vector<LevelRecord>, kPackCount> m_packs;
  std::array<bool, kPackCount> m_packRead{};
};

/// File of the progress table.
inline constexpr const char* kTablaRushFile = "TablaRush.json";
/// Asset path of a pack's level file in the generated tree.
std::string packAssetPath(int pack);

}  // namespace games::rush
