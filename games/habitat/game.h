// Homes (game 10).
#pragma once
#include "common/game_info.h"

namespace games::habitat {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::habitat
