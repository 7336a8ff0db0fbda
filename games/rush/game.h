// Rush (game 4): registers the scenes `menurushlevel` (pack select),
// `menurush1` .. `menurush3` (level menus) and `rush` (the board).
#pragma once

namespace eng {
class SceneManager;
}
namespace common {
struct Shared;
}

namespace games::rush {

/// Registers the game's five scenes; they share one run-long RushState.
/// `shared` lives for the run.
void registerScenes(eng::SceneManager& scenes, common::Shared& shared);

}  // namespace games::rush
