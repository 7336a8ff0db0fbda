#include "games/train/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/train/game_facts.h"
#include "games/train/grid_scene.h"
#include "games/train/ride_scene.h"
#include "games/train/train_state.h"

namespace games::train {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  // The factories (kept for the run) and the scenes they make share the game's values.
  auto state = std::make_shared<TrainState>();
  scenes.add("nivelestren", [state] { return std::make_unique<GridScene>(state); });
  scenes.add("circustrain", [state] { return std::make_unique<RideScene>(state); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::train
