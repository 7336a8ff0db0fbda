#include "games/eat/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/eat/game_facts.h"
#include "games/eat/quecomen_scene.h"

namespace games::eat {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  // One scene object for the run: it keeps the table once read; each visit
  // builds its view and a new deck.
  scenes.add("quecomen", [] { return std::make_unique<QuecomenScene>(); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::eat
