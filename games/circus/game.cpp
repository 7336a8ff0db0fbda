#include "games/circus/game.h"

#include "common/placeholder_scene.h"
#include "games/circus/game_facts.h"

namespace games::circus {

namespace {

// Until the game lands, each of its scenes is a stand-in with a way back.
void registerScenes(eng::SceneManager& scenes, common::Shared&) { common::registerPlaceholders(scenes, kFacts); }

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::circus
