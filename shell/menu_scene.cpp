#include "shell/menu_scene.h"

#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/display/image.h"
#include "engine/scene/scene_manager.h"

namespace shell {

void MenuScene::create() {
  auto& bg = root().add<eng::Image>(ctx().assets().texture("fondointro.jpg"), 1136, 640);
  bg.setPosition(568, 320);
}

void MenuScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  ctx().scenes().removeHidden();
  m_shared.MenuInicio = true;
}

}  // namespace shell
