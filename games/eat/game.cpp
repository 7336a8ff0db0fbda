#include "games/eat/game.h"

#include "common/placeholder_scene.h"
#include "games/eat/game_facts.h"

namespace games::eat {

namespace {

// Until the game lands, each of its scenes is a stand-in with a way back.
void registerScenes(eng::SceneManager& scenes, common::Shared&) { common::registerPlaceholders(scenes, kFacts); }

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::eat
