// Train (game 1).
#pragma once
#include "common/game_info.h"

namespace games::train {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::train
