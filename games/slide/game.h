// Puzzle (game 7).
#pragma once
#include "common/game_info.h"

namespace games::slide {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::slide
