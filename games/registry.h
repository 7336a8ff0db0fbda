// Every game of the menu, in menu order.
#pragma once
#include <span>

#include "common/game_info.h"

namespace games {

/// The games of the menu, sorted by number (1..N, no gaps; checked at start).
std::span<const common::GameInfo* const> all();

/// The game with menu number `number`, or nullptr.
const common::GameInfo* byNumber(int number);

}  // namespace games
