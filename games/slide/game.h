// Game 7, the slide puzzle: scene `menuslide` (the twelve pictures) and scene
// `slideanim` (the puzzle of swapped, animated tiles).
#pragma once
#include "common/game_info.h"

namespace games::slide {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::slide
