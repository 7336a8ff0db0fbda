// Rush (game 4): the scenes `menurushlevel` (pack select), `menurush1` .. `menurush3`
// (level menus) and `rush` (the board).
#pragma once
#include "common/game_info.h"

namespace games::rush {

/// The game's facts and scenes, listed in games/registry.cpp.
extern const common::GameInfo kGame;

}  // namespace games::rush
