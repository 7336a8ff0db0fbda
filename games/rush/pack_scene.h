// The scene `menurushlevel`: rush's pack select. Three pack buttons drop in;
// opening one sets `niveljuego` and goes to its level menu. Owns the progress
// table `TablaRush` (loaded on the first visit of the run).
#pragma once
#include <string>
#include <vector>
#include <memory>

#include "engine/scene/scene.h"
#include "games/rush/decor.h"

namespace common {
struct Shared;
}

namespace games::rush {

struct RushState;

/// One visit of the pack select.
struct PackVisit {
  ButterflyFlock flock;
};

class PackScene : public eng::VisitScene<PackVisit> {
public:
  PackScene(std::shared_ptr<RushState> state, common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void openPack(int pack);
  void placeButterflies();

  std::shared_ptr<RushState> m_state;
  common::Shared& m_shared;
  PathClock m_paths;  ///< kept for the run
};

}  // namespace games::rush
