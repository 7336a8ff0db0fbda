#include "games/starter/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/starter/play_scene.h"
#include "games/starter/game_facts.h"

namespace games::starter {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  // The factory lives for the run; what the scenes share for the run goes in
  // an object made here and captured (see games/rush/game.cpp).
  scenes.add("starter", [&shared] { return std::make_unique<PlayScene>(shared); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::starter
