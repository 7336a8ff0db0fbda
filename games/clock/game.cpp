#include "games/clock/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/clock/play_scene.h"
#include "games/clock/game_facts.h"

namespace games::clock {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  (void)shared;  // the clock keeps no table and reads no shared value
  scenes.add("horas", [] { return std::make_unique<HorasScene>(); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::clock
