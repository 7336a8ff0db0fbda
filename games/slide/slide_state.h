// The values the slide puzzle's two scenes share for the run: the puzzle to
// play (`nPuzz`), the progress table `TablaPuzzles` and the puzzle table.
#pragma once
#include <vector>

#include "common/progress.h"
#include "games/slide/round_data.h"

namespace eng {
class Context;
}

namespace games::slide {

inline constexpr const char* kTablaPuzzlesFile = "TablaPuzzles.json";
inline constexpr int kRecordSlots = 100;

/// A first run's table: `records` with 100 zeros.
eng::Table defaultTable();

/// Owned by the game's registration; both scenes hold it for the run.
struct SlideState {
  /// The puzzle to play, 1..12 (set by the menu, advanced by the puzzle).
  int nPuzz = 1;
  /// `records`: 100 numbers, entry n the stars of puzzle n's latest completion.
  common::Progress TablaPuzzles{kTablaPuzzlesFile, defaultTable};

  /// The menu's first load in a run: `nPuzz` := 1 and "TablaPuzzles.json"
  /// loaded (a missing file gives 100 zeros, saved at once). Later calls do nothing.
  void firstLoad(eng::Context& ctx);
  /// The table, loaded if no scene has loaded it yet this run (the puzzle
  /// reached without the menu still writes into the stored table).
  void loadTable(eng::Context& ctx) { TablaPuzzles.load(ctx); }
  /// Stars of puzzle n's latest completion (0: none or never).
  int stars(int n) const;
  /// Replaces puzzle n's stars and saves the table at once.
  void recordStars(eng::Context& ctx, int n, int stars);

  /// The twelve puzzles, read once from the asset tree; empty (logged) when
  /// the file is missing or broken.
  const std::vector<PuzzleInfo>& puzzles(eng::Context& ctx);

private:
  bool m_menuLoaded = false;
  std::vector<PuzzleInfo> m_puzzles;
  bool m_puzzlesRead = false;
};

}  // namespace games::slide
