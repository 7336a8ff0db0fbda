// 2048 (game 12): the scene `2048`.
#pragma once
#include "common/game_info.h"

namespace games::g2048 {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::g2048
