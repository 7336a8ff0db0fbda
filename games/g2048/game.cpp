#include "games/g2048/game.h"

#include <memory>

#include "engine/scene/scene_manager.h"
#include "games/g2048/play_scene.h"

namespace games::g2048 {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  scenes.add("2048", [&shared] { return std::make_unique<PlayScene>(shared); });
}

}  // namespace games::g2048
