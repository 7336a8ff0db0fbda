// The clock (game 5): the scene `horas`.
#pragma once
#include "common/game_info.h"

namespace games::clock {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::clock
