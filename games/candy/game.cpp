#include "games/candy/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/candy/candy_scene.h"
#include "games/candy/game_facts.h"

namespace games::candy {

namespace {

// One scene; the scene object itself keeps the run-long values (the table,
// the record in memory, the last kind made).
void registerScenes(eng::SceneManager& scenes, common::Shared&) {
  scenes.add("candy", [] { return std::make_unique<CandyScene>(); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::candy
