#include "games/g2048/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/g2048/play_scene.h"
#include "games/g2048/game_facts.h"

namespace games::g2048 {

namespace {

// The scene keeps its own run-long values (the record): it needs none of the shared ones.
void registerScenes(eng::SceneManager& scenes, common::Shared& /*shared*/) {
  scenes.add("2048", [] { return std::make_unique<PlayScene>(); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::g2048
