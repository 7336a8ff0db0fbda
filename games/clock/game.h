// Game 5, the clock: scene `horas`, where an owl asks for a time of day and the
// child turns the hands of a clock to it.
#pragma once

namespace eng {
class SceneManager;
}
namespace common {
struct Shared;
}

namespace games::clock {

/// Registers scene `horas`. `shared` lives for the run.
void registerScenes(eng::SceneManager& scenes, common::Shared& shared);

}  // namespace games::clock
