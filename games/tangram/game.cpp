#include "games/tangram/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/tangram/board_scene.h"
#include "games/tangram/game_facts.h"
#include "games/tangram/menu_scene.h"
#include "games/tangram/tangram_state.h"

namespace games::tangram {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  // The factories (kept by the scene manager for the run) and the scenes they
  // make share the game's values.
  auto state = std::make_shared<TangramState>();
  scenes.add("menutangram", [state, &shared] { return std::make_unique<MenuScene>(state, shared); });
  scenes.add("tangram", [state] { return std::make_unique<BoardScene>(state); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::tangram
