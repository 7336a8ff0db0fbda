// Memory (game 6).
#pragma once
#include "common/game_info.h"

namespace games::memory {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::memory
