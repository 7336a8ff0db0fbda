// The values the circus train's two scenes share for the run: the level table
// `NIVELES` with its count `npuzzles`, the level to play `npuzzle` and the
// progress table `TablaTrain`.
#pragma once
#include <vector>

#include "engine/store/table.h"
#include "games/train/round_data.h"

namespace eng {
class Context;
}

namespace games::train {

/// Owned by the game's registration; both scenes hold it for the run.
struct TrainState {
  /// The level table: piece kinds, terrain and solution of each level.
  std::vector<LevelRecord> NIVELES;
  /// Its length, made current by the grid on every visit.
  int npuzzles = 0;
  /// The level to play, 1..npuzzles (51 after level 50 is won).
  int npuzzle = 1;
  /// `records`: 1000 booleans, entry n true once level n was completed.
  eng::Table TablaTrain;
  bool tableLoaded = false;

  /// Reads the level table from the asset tree once (empty if missing, logged),
  /// then makes it and its count current.
  void makeLevelsCurrent(eng::Context& ctx);
  /// Loads "TablaTrain.json" the first time (a missing file gives 1000 false
  /// entries, saved at once); later calls do nothing.
  void loadTable(eng::Context& ctx);
  void saveTable(eng::Context& ctx) const;
  /// `records` as plain booleans, entry 1 first.
  std::vector<bool> records() const;
  /// Marks level n completed (the caller saves).
  void markCompleted(int n);

private:
  std::vector<LevelRecord> m_read;
  bool m_levelsRead = false;
};

inline constexpr const char* kTablaTrainFile = "TablaTrain.json";
/// Asset path of the level table in the generated tree.
inline constexpr const char* kLevelsAsset = "train/levels.json";

}  // namespace games::train
