// The values the memory game's two scenes share for the run: the level to
// play and the progress table `TablaMem`.
#pragma once
#include <vector>

#include "common/progress.h"
#include "games/memory/rules.h"

namespace eng {
class Context;
}

namespace games::memory {

/// File of the progress table.
inline constexpr const char* kTablaMemFile = "TablaMem.json";
/// Entries of `records` (levels 1..24 use the first 24; the rest are kept as read).
inline constexpr int kRecordSlots = 100;

/// Owned by the game's registration; both scenes hold it for the run.
struct MemoryState {
  MemoryState();

  /// The level to play, 1..24; 25 once the last level is done.
  int level = 1;
  /// `records`: entry n is false (never completed) or the stars, 0..3, of
  /// the latest completion of level n.
  common::Progress TablaMem;

  /// The level grid's load: on the first call of the run, loads
  /// "TablaMem.json" (a missing file gives 100 false entries, saved at once)
  /// and sets `level` to 1. Later calls do nothing.
  void gridLoaded(eng::Context& ctx);
  /// Stars to show for level n: the latest result; 0 for false, a missing
  /// or a broken entry.
  int stars(int n) const;
  /// Replaces the result of level n, whatever it was, and saves at once.
  void storeResult(eng::Context& ctx, int n, int stars);

  /// The grid of level L (1..24), from the level file read on first use. A
  /// file that cannot be read is logged once and every level then plays on
  /// the largest grid, which has room for any level's figures.
  GridSize grid(eng::Context& ctx, int L);

private:
  bool m_gridLoaded = false;
  bool m_levelsRead = false;
  std::vector<GridSize> m_levels;
};

}  // namespace games::memory
