// Yummy (game 9).
#pragma once
#include "common/game_info.h"

namespace games::eat {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::eat
