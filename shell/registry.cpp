#include "shell/registry.h"

#include "common/shared.h"
#include "engine/scene/scene_manager.h"
#include "shell/launch_table.h"
#include "shell/placeholder_scene.h"
#include "shell/splash_scene.h"
#include "shell/menu_scene.h"
#include "shell/options_scene.h"
// Games (one include each, keep sorted):
#include "games/clock/game.h"
#include "games/g2048/game.h"
#include "games/rush/game.h"

namespace shell {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  scenes.add("lumeno", [] { return std::make_unique<SplashScene>(); });
  scenes.add("intro", [&shared] { return std::make_unique<MenuScene>(shared); });
  scenes.add("mainmenu", [&shared] { return std::make_unique<OptionsScene>(shared); });
  // Until a game lands, its first scene is a stand-in; a game's own
  // registration below replaces it.
  for (const auto& g : kLaunchTable)
    scenes.add(g.firstScene, [title = std::string(g.title)] { return std::make_unique<PlaceholderScene>(title); });
  // Games (one line each, keep sorted):
  games::clock::registerScenes(scenes, shared);
  games::g2048::registerScenes(scenes, shared);
  games::rush::registerScenes(scenes, shared);
}

}  // namespace shell
