#include "games/rush/pack_scene.h"

#include <string>

#include "common/back_button.h"
#include "common/level_grid.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/rush/round_data.h"
#include "games/rush/rush_state.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace tn = tuning;

PackScene::PackScene(std::shared_ptr<RushState> state, common::Shared& shared)
    : m_state(std::move(state)), m_shared(shared) {}

std::vector<std::string> PackScene::pictures() const {
  std::vector<std::string> out = {"texturas/fondoniveles.jpg"};
  for (int p = 1; p <= kPackCount; ++p) {
    out.push_back("texturas/boton" + std::to_string(p) + ".png");
    out.push_back("texturas/boton" + std::to_string(p) + "p.png");
  }
  for (const PairDef& d : menuPairs(0)) {
    out.push_back(d.sheet);
    out.push_back(d.shadowSheet);
  }
  for (auto& p : common::backButtonPictures()) out.push_back(p);
  return out;
}

std::vector<std::string> PackScene::leadsTo() const {
  std::vector<std::string> out;
  for (int p = 1; p <= kPackCount; ++p) out.push_back("menurush" + std::to_string(p));
  return out;
}

void PackScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  m_state->loadTable(c);
  m_paths.open(c.clock(), c.rng());

  common::addBackground(root(), c.assets(), m, "texturas/fondoniveles.jpg");

  for (int p = 1; p <= kPackCount; ++p) {
    const std::string stem = "texturas/boton" + std::to_string(p);
    auto& b = root().add<eng::Button>(c.assets(), eng::ButtonDef{.image = stem + ".png", .pressed = stem + "p.png"});
    b.name = "pack" + std::to_string(p);
    b.setPosition(m.ANCHO / 2, tn::kPackDropFromY);
    b.onRelease = [this, p] { openPack(p); };
    tweens().to(b, {.y = p * m.ALTO / 4},
                {.timeMs = tn::kPackDropMs, .delayMs = tn::kPackDropBaseMs - tn::kPackDropStepMs * p,
                 .ease = eng::Ease::OutQuad});
  }

  visit().flock.build(root(), c.assets(), menuPairs(0));
  placeButterflies();

  common::addBackButton(*this, root(), tn::kPackBackScale, [this] {
    leaveTo("intro", {eng::Effect::Fade, tn::kSceneFadeMs});
  });
}

void PackScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  frames().add([this](int64_t) { placeButterflies(); });
}

void PackScene::hide(eng::Phase phase) {
  // Once the screen has gone (the click of the button has been heard).
  if (phase == eng::Phase::Did) ctx().audio().stopAll();
}

void PackScene::placeButterflies() {
  visit().flock.place(m_paths.elapsedMs(ctx().clock()), m_paths.r(), ctx().metrics());
}

void PackScene::openPack(int pack) {
  if (leaving()) return;
  m_state->niveljuego = pack;
  view().sounds().play(m_shared.soundBoton1);
  ctx().events().emit("pack", {{"pack", pack}});
  leaveTo("menurush" + std::to_string(pack), {eng::Effect::Fade, tn::kSceneFadeMs});
}

}  // namespace games::rush
