// Scene `intro`: the game-selection menu.
#pragma once
#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

class MenuScene : public eng::Scene {
public:
  explicit MenuScene(common::Shared& shared) : m_shared(shared) {}
  void create() override;
  void show(eng::Phase phase) override;

private:
  common::Shared& m_shared;
};

}  // namespace shell
