// Every scene of the app by name: the shell's own and each game's.
#pragma once

namespace eng {
class SceneManager;
}
namespace common {
struct Shared;
}

namespace shell {

/// Registers all scenes. `shared` lives for the run.
void registerScenes(eng::SceneManager& scenes, common::Shared& shared);

}  // namespace shell
