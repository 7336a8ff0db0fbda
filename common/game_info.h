// What a game says about itself: its place in the menu, its scenes and how
// the menu opens it. The facts come from the game's own "game.json" (read by
// the build into a generated header, and by the asset tool for the menu's
// logo), so the code and the art can never disagree on them.
#pragma once
#include <span>
#include <string_view>

#include "common/progress_summary.h"
#include "engine/scene/scene_manager.h"

namespace common {

struct Shared;

/// The facts of games/<id>/game.json.
struct GameFacts {
  int number = 0;                             ///< place in the menu, 1..12
  std::string_view id;                        ///< folder name under games/
  std::string_view title;                     ///< the menu card's word
  std::string_view firstScene;                ///< the scene the menu opens
  std::span<const std::string_view> scenes;   ///< every scene the game registers
  eng::Transition launch;                     ///< how the menu opens it
  std::string_view colour;                    ///< the menu card's colour name
};

/// Registers the game's scenes. `shared` lives for the run.
using RegisterScenesFn = void (*)(eng::SceneManager& scenes, Shared& shared);

/// One game: its facts and its scenes. Each game defines one, `kGame`.
struct GameInfo {
  const GameFacts& facts;
  RegisterScenesFn registerScenes;
  /// One child's progress for the grown-ups' corner, from the game's own
  /// tables (games/<id>/summary.cpp); null for a game that keeps none.
  SummaryFn summarize = nullptr;
};

}  // namespace common
