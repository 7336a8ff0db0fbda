// The values tangram's two scenes share for the run: the figure table in play
// (`PUZZLES`), the figure number (`npuzzle`) and the progress table `TablaGoals`.
#pragma once
#include <vector>

#include "common/progress.h"
#include "games/tangram/round_data.h"

namespace eng {
class Context;
}

namespace games::tangram {

/// Owned by the game's registration; both scenes hold it for the run.
struct TangramState {
  /// The figure table made current by the figure menu.
  std::vector<FigureRecord> PUZZLES;
  int npuzzles() const { return int(PUZZLES.size()); }
  /// The figure to play, 1..npuzzles (advanced by the board after a win).
  int npuzzle = 1;
  /// "TablaGoals.json", `goal`: 100 booleans, element n true once figure n is
  /// solved. Loaded on the first visit of the figure menu (a missing file
  /// gives 100 false, saved at once).
  common::Progress TablaGoals;

  TangramState();
  /// Loads the table the first time; later calls do nothing.
  void loadTable(eng::Context& ctx) { TablaGoals.load(ctx); }
  /// Whether figure n is solved.
  bool goal(int n) const;
  /// Marks figure n solved and saves the whole table at once.
  void markSolved(eng::Context& ctx, int n);

  /// The 36 figures, read once from the asset tree; empty (logged) if the file
  /// is missing or broken.
  const std::vector<FigureRecord>& figures(eng::Context& ctx);

private:
  std::vector<FigureRecord> m_figures;
  bool m_figuresRead = false;
};

inline constexpr const char* kTablaGoalsFile = "TablaGoals.json";
inline constexpr int kGoalSlots = 100;
/// Asset path of the figure table in the generated tree.
inline constexpr const char* kFiguresAsset = "tangram/figures.json";

}  // namespace games::tangram
