// Find it (game 2).
#pragma once
#include "common/game_info.h"

namespace games::findit {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::findit
