// The find-it values that live for the whole run, shared by the picker and the
// game: the chosen picture `level` and the level table, loaded once.
#pragma once
#include <vector>

#include "games/findit/round_data.h"

namespace games::findit {

struct FinditState {
  /// The picture the picker chose (1..6); the game lays it out.
  int level = 1;
  /// The level table, read on the first visit of the game.
  std::vector<Picture> pictures;
  bool loaded = false;
};

}  // namespace games::findit
