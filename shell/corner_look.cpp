#include "shell/corner_look.h"

#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene.h"
#include "shell/children.h"

namespace shell {

std::string animalPicture(int picture) { return "children/animal" + std::to_string(picture) + ".png"; }

std::string childLabel(const Children& children, int n) {
  const Child* c = children.child(n);
  if (c && !c->name.empty()) return c->name;
  return "Child " + std::to_string(n);
}

eng::Image& addAnimal(eng::Scene& scene, eng::Node& parent, int picture, double x, double y, double size) {
  auto& img = parent.add<eng::Image>(scene.ctx().assets().texture(animalPicture(picture)), size, size);
  img.setPosition(x, y);
  // The picture is a disc inside a transparent rim: it answers on the disc.
  img.round = true;
  img.hitMargin = size * 0.05;
  return img;
}

void addCornerBackdrop(eng::Scene& scene, const std::string& title) {
  const auto& m = scene.ctx().metrics();
  auto& dim = scene.root().add<eng::Rect>(1704, 960);
  dim.name = "backdrop";
  dim.fill = eng::Color::rgb255(120, 96, 180);
  dim.setPosition(568, 320);
  dim.onTouch = [](eng::TouchEvent&) { return true; };
  auto& card = scene.root().add<eng::Rect>(m.ANCHOt - 16, m.ALTOt - 16, 28);
  card.name = "card";
  card.fill = eng::Color::rgb255(255, 248, 232);
  card.strokeColor = eng::Color::rgb255(155, 93, 229);
  card.strokeWidth = 4;
  card.setPosition(568, 320);
  auto& t = addLabel(scene, scene.root(), title, 568, m.TOP + 42, 32, eng::Color::rgb255(94, 60, 160));
  t.name = "title";
}

eng::Button& addRoundButton(eng::Scene& scene, eng::Node& parent, const std::string& name, double x, double y,
                            double size, std::function<void()> onRelease) {
  auto& b = parent.add<eng::Button>(scene.ctx().assets(),
                                    eng::ButtonDef{.image = "grownups/" + name + ".png", .width = size, .height = size});
  b.name = name;
  b.setPosition(x, y);
  b.round = true;
  b.minTouchSize = common::kMinTouch;
  b.onRelease = std::move(onRelease);
  return b;
}

eng::Text& addLabel(eng::Scene& scene, eng::Node& parent, const std::string& text, double x, double y, double size,
                    eng::Color colour) {
  auto& t = parent.add<eng::Text>(scene.ctx().assets(), text,
                                  eng::TextStyle{.font = "systemBold", .size = size, .color = colour});
  t.setPosition(x, y);
  return t;
}

void onTap(eng::Node& node, std::function<void()> onTap) {
  eng::Node* n = &node;
  node.onTouch = [n, onTap = std::move(onTap)](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began) ev.setFocus(n);
    if (ev.phase == eng::TouchPhase::Ended) {
      ev.setFocus(nullptr);
      if (n->touchHit({ev.x, ev.y})) onTap();
    }
    if (ev.phase == eng::TouchPhase::Cancelled) ev.setFocus(nullptr);
    return true;
  };
}

void cornerClick(eng::Scene& scene) {
  eng::Audio& audio = scene.ctx().audio();
  // "mp3/boton1.mp3" is loaded once at start-up (the shared click).
  audio.play(audio.load("mp3/boton1.mp3"));
}

}  // namespace shell
