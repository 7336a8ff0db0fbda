// Every scene of the app by name: the shell's own and each game's.
#pragma once

namespace eng {
class SceneManager;
}
namespace common {
struct Shared;
}

namespace shell {

struct Family;

/// Registers all scenes. `shared` and `family` live for the run.
void registerScenes(eng::SceneManager& scenes, common::Shared& shared, Family& family);

}  // namespace shell
