#include "shell/registry.h"

#include "common/shared.h"
#include "engine/scene/scene_manager.h"
#include "games/registry.h"
#include "shell/corner_settings_scene.h"
#include "shell/menu_scene.h"
#include "shell/options_scene.h"
#include "shell/splash_scene.h"

namespace shell {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared) {
  scenes.add("lumeno", [] { return std::make_unique<SplashScene>(); });
  scenes.add("intro", [&shared] { return std::make_unique<MenuScene>(shared); });
  scenes.add("mainmenu", [&shared] { return std::make_unique<OptionsScene>(shared); });
  scenes.add("cornersettings", [&shared] { return std::make_unique<CornerSettingsScene>(shared); });
  for (const common::GameInfo* game : games::all()) game->registerScenes(scenes, shared);
}

}  // namespace shell
