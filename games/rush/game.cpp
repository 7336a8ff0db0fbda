#include "games/rush/game.h"

#include <memory>
#include <string>

#include "engine/scene/scene_manager.h"
#include "games/rush/board_scene.h"
#include "games/rush/level_menu_scene.h"
#include "games/rush/pack_scene.h"
#include "games/rush/round_data.h"
#include "games/rush/rush_state.h"
#include "games/rush/game_facts.h"

namespace games::rush {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  // The factories (kept by the scene manager for the run) and the scenes they
  // make share the game's values.
  auto state = std::make_shared<RushState>();
  scenes.add("menurushlevel", [state, &shared] { return std::make_unique<PackScene>(state, shared); });
  for (int p = 1; p <= kPackCount; ++p)
    scenes.add("menurush" + std::to_string(p),
               [state, &shared, p] { return std::make_unique<LevelMenuScene>(state, shared, p); });
  scenes.add("rush", [state] { return std::make_unique<BoardScene>(state); });
}

}  // namespace

common::GameProgress summarize(const common::ReadTable& read);  // summary.cpp

const common::GameInfo kGame{kFacts, &registerScenes, &summarize};

}  // namespace games::rush
