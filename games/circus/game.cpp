/*
 * Offers the circus to the program as kGame: its facts, its summary, and a registration whose
 * factory builds a new CircoScene on the shared data.
 */
#include "games/circus/game.h"

#include <memory>

#include "games/circus/game_facts.h"
#include "games/circus/play_scene.h"

namespace games::circus {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  scenes.add("circo", [&shared] { return std::make_unique<CircoScene>(shared); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::circus
