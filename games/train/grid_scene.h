// Scene `nivelestren`: the fifty level cards of the circus train on a
// horizontally scrolling grid, with their locks; a tap on an open card starts
// the ride at that level.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"

namespace eng {
class Image;
}

namespace games::train {

struct TrainState;

class GridScene : public eng::Scene {
public:
  explicit GridScene(std::shared_ptr<TrainState> state);

  std::vector<std::string> pictures() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void tapCard(int n, eng::Image& card);
  void stopGlow();

  std::shared_ptr<TrainState> m_state;
  eng::Image* m_glow = nullptr;
  std::vector<eng::Image*> m_locks;
  eng::FrameTaskId m_glowTask;
  bool m_leaving = false;
};

}  // namespace games::train
