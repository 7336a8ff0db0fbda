#include "games/clock/game.h"

#include <memory>

#include "common/shared.h"
#include "engine/scene/scene_manager.h"
#include "games/clock/play_scene.h"
#include "games/clock/game_facts.h"

namespace games::clock {

namespace {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  // The clock keeps no table; its language is the run's, which the device's
  // settings choose.
  scenes.add("horas", [&shared] { return std::make_unique<HorasScene>(shared.clockLanguage); });
}

}  // namespace

const common::GameInfo kGame{kFacts, &registerScenes};

}  // namespace games::clock
