// Game 8, the circus: scene `circo`, where five tents show a figure each and
// the child drags each figure back onto the tent it was shown in.
#pragma once
#include "common/game_info.h"

namespace games::circus {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::circus
