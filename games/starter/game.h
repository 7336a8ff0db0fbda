// Template: a minimal game to copy (tools/new_game.sh <id>).
#pragma once
#include "common/game_info.h"

namespace games::starter {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::starter
