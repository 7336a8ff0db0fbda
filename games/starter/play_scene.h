// Scene `starter`: three stars; each tap pops one, and when all are tapped
// the scene goes back to the menu. The back button leaves at any time.
#pragma once
#include "engine/scene/scene.h"
#include "games/starter/rules.h"

namespace common {
struct Shared;
}

namespace games::starter {

class PlayScene : public eng::Scene {
public:
  explicit PlayScene(common::Shared& shared) : m_shared(shared) {}
  void create() override;

private:
  void onStarTapped(int i, eng::Node& star);

  common::Shared& m_shared;
  Round m_round{0};
};

}  // namespace games::starter
