#include "shell/splash_scene.h"

#include "engine/app/context.h"
#include "engine/display/image.h"

namespace shell {

void SplashScene::create() {
  auto& bg = root().add<eng::Image>(ctx().assets().texture("logo/fondo.jpg"), 1136, 640);
  bg.setPosition(568, 320);
}

void SplashScene::show(eng::Phase) {}

void SplashScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) tweens().cancelAll();
}

}  // namespace shell
