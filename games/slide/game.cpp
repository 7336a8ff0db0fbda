#include "games/slide/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/slide/game_facts.h"
#include "games/slide/menu_scene.h"
#include "games/slide/play_scene.h"
#include "games/slide/slide_state.h"

namespace games::slide {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  // The factories (kept by the scene manager for the run) and the scenes they
  // make share `nPuzz`, the progress table and the puzzle table.
  auto state = std::make_shared<SlideState>();
  scenes.add("menuslide", [state, &shared] { return std::make_unique<MenuScene>(state, shared); });
  scenes.add("slideanim", [state] { return std::make_unique<PlayScene>(state); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::slide
