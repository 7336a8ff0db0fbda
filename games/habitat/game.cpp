#include "games/habitat/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/habitat/game_facts.h"
#include "games/habitat/quienvive_scene.h"

namespace games::habitat {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  // One scene object for the run: it keeps the table once read; each visit
  // builds its view and a new deck.
  scenes.add("quienvive", [] { return std::make_unique<QuienviveScene>(); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::habitat
