#include "games/memory/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/memory/game_facts.h"
#include "games/memory/grid_scene.h"
#include "games/memory/memory_state.h"
#include "games/memory/play_scene.h"

namespace games::memory {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  // The factories (kept by the scene manager for the run) and the scenes they
  // make share the level to play and the progress table.
  auto state = std::make_shared<MemoryState>();
  scenes.add("nivelesmem", [state] { return std::make_unique<GridScene>(state); });
  scenes.add("memorycheck", [state] { return std::make_unique<PlayScene>(state); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::memory
