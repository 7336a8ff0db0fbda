#include "games/findit/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/findit/find_scene.h"
#include "games/findit/game_facts.h"
#include "games/findit/picker_scene.h"

namespace games::findit {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  // The picker and the game share `level` and the level table for the run.
  auto state = std::make_shared<FinditState>();
  scenes.add("introfindit", [state] { return std::make_unique<PickerScene>(state); });
  scenes.add("findit", [state] { return std::make_unique<FindScene>(state); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::findit
