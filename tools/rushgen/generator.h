// Level generator for the rush packs: finds many distinct boards, each with its
// whole reachable state set explored, and picks starts at wanted move counts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/rng.h"
#include "games/rush/rules.h"

namespace rushgen {

inline constexpr uint64_t kNoState = ~uint64_t{0};

/// A component the generator found: one of its boards (which fixes the layout)
/// and, for each move count d, one state at exactly d moves.
struct Candidate {
  std::string key;  ///< componentKey: equal for boards that can be moved into each other
  games::rush::Board layout;
  int pieces = 0;
  int maxMoves = 0;
  size_t states = 0;  ///< states in the component
  std::vector<uint64_t> startAt;  ///< index d: a state needing d moves, or kNoState
};

/// Settings of one search unit. Every unit is seeded on its own, so a run's result
/// depends on the settings and the seed only, not on the number of threads.
struct UnitPlan {
  enum class Kind { Sample, Climb };
  Kind kind = Kind::Sample;
  uint64_t seed = 1;
  int boards = 1000;      ///< Sample: random boards explored; Climb: steps
  int minPieces = 6;      ///< pieces on each board, caterpillar included
  int maxPieces = 14;
  int keepFrom = 5;       ///< keep components whose hardest state needs this many moves
  int patience = 400;     ///< Climb: steps without progress before a fresh board
};

/// Runs one unit and returns the components it kept, in the order found.
std::vector<Candidate> runUnit(const UnitPlan& plan);

/// A random legal board: the caterpillar in its row, up to `pieces` pieces in all.
games::rush::Board randomBoard(common::Rng& rng, int pieces);

}  // namespace rushgen
