// 2048 (game 12): registers the scene `2048`.
#pragma once

namespace eng {
class SceneManager;
}
namespace common {
struct Shared;
}

namespace games::g2048 {

/// Registers the scene `2048`. `shared` lives for the run.
void registerScenes(eng::SceneManager& scenes, common::Shared& shared);

}  // namespace games::g2048
