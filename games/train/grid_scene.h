// Scene `nivelestren`: the fifty level cards of the circus train on a
// horizontally scrolling grid, with their locks; a tap on an open card starts
// the ride at that level.
#pragma once
#include <memory>
#include <vector>

#include "common/level_grid.h"
#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"

namespace eng {
class Image;
}

namespace games::train {

struct TrainState;

/// One visit of the level grid.
struct GridVisit {
  eng::Image* glow = nullptr;
  common::LevelGrid grid;  ///< the cards; marks: each level's lock
  eng::FrameTaskId glowTask;
  bool leaving = false;    ///< a card or the back button has been taken
};

class GridScene : public eng::VisitScene<GridVisit> {
public:
  explicit GridScene(std::shared_ptr<TrainState> state);

  std::vector<std::string> pictures() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void tapCard(int n, eng::Node& card);
  void stopGlow();

  std::shared_ptr<TrainState> m_state;
};

}  // namespace games::train
