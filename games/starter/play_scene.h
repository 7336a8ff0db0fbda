// Scene `starter`: three stars; each tap pops one, and when all are tapped
// the scene goes back to the menu. The back button leaves at any time.
#pragma once
#include "engine/scene/scene.h"
#include "games/starter/rules.h"
#include "games/starter/tuning.h"

namespace common {
struct Shared;
}

namespace games::starter {

/// What one visit holds: made fresh before each create(), destroyed with the
/// visit's display tree. Pointers into that tree may be kept here too.
struct PlayVisit {
  Round round{tuning::kStars};
};

class PlayScene : public eng::VisitScene<PlayVisit> {
public:
  explicit PlayScene(common::Shared& shared) : m_shared(shared) {}
  void create() override;

private:
  void onStarTapped(int i, eng::Node& star);

  // Kept for the run: the values the games share (the click, the settings).
  common::Shared& m_shared;
};

}  // namespace games::starter
