#include "shell/registry.h"

#include "common/shared.h"
#include "engine/scene/scene_manager.h"
#include "games/registry.h"
#include "shell/child_scene.h"
#include "shell/chooser_scene.h"
#include "shell/corner_scene.h"
#include "shell/family.h"
#include "shell/corner_settings_scene.h"
#include "shell/menu_scene.h"
#include "shell/name_scene.h"
#include "shell/options_scene.h"
#include "shell/picture_scene.h"
#include "shell/splash_scene.h"

namespace shell {

void registerScenes(eng::SceneManager& scenes, common::Shared& shared, Family& family) {
  scenes.add("lumeno", [] { return std::make_unique<SplashScene>(); });
  scenes.add("intro", [&shared, &family] { return std::make_unique<MenuScene>(shared, family); });
  scenes.add("mainmenu", [&shared] { return std::make_unique<OptionsScene>(shared); });
  // The children of the device, and the grown-ups' corner.
  scenes.add("whoplays", [&shared, &family] { return std::make_unique<ChooserScene>(shared, family); });
  scenes.add("grownups", [&shared, &family] { return std::make_unique<CornerScene>(shared, family); });
  scenes.add("childprogress", [&shared, &family] { return std::make_unique<ChildScene>(shared, family); });
  scenes.add("childpicture", [&shared, &family] { return std::make_unique<PictureScene>(shared, family); });
  scenes.add("childname", [&shared, &family] { return std::make_unique<NameScene>(shared, family); });
  scenes.add("cornersettings", [&shared] { return std::make_unique<CornerSettingsScene>(shared); });
  for (const common::GameInfo* game : games::all()) game->registerScenes(scenes, shared);
}

}  // namespace shell
