// Tangram (game 3): the figure menu `menutangram` and the board `tangram`.
#pragma once
#include "common/game_info.h"

namespace games::tangram {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::tangram
