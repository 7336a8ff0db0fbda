#include "games/clock/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/clock/play_scene.h"

namespace games::clock {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  (void)shared;  // the clock keeps no table and reads no shared value
  scenes.add("horas", [] { return std::make_unique<HorasScene>(); });
}

}  // namespace games::clock
