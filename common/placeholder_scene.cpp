#include "common/placeholder_scene.h"

#include "common/back_button.h"
#include "common/game_info.h"
#include "engine/app/context.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scene_manager.h"

namespace common {

void PlaceholderScene::create() {
  eng::Context& c = ctx();
  auto& bg = root().add<eng::Image>(c.assets().texture("fondo1.jpg"), 1136, 640);
  bg.setPosition(568, 320);
  auto& card = root().add<eng::Rect>(640, 260, 30);
  card.fill = {1, 1, 1, 0.85f};
  card.setPosition(568, 320);
  auto& title = root().add<eng::Text>(c.assets(), m_title,
                                      eng::TextStyle{.font = "GROBOLD", .size = 56, .color = eng::Color::rgb255(90, 70, 150)});
  title.setPosition(568, 290);
  auto& sub = root().add<eng::Text>(c.assets(), "Coming soon!",
                                    eng::TextStyle{.font = "GROBOLD", .size = 34, .color = eng::Color::rgb255(240, 120, 60)});
  sub.setPosition(568, 370);
  addBackButton(*this, root(), 0.5, [&c] { c.scenes().gotoScene("intro", {eng::Effect::Fade, 500}); });
}

void registerPlaceholders(eng::SceneManager& scenes, const GameFacts& facts) {
  for (std::string_view name : facts.scenes)
    scenes.add(std::string(name), [title = std::string(facts.title)] { return std::make_unique<PlaceholderScene>(title); });
}

}  // namespace common
