// Scene `nivelesmem`: the memory game's 24 levels as numbered tiles in a
// scrolling view, each with the stars of its latest completion. A tap on a
// tile opens the game at that level; a drag only scrolls.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

namespace games::memory {

struct MemoryState;

class GridScene : public eng::Scene {
public:
  explicit GridScene(std::shared_ptr<MemoryState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void addTile(eng::Node& content, int n);
  void openLevel(int n, eng::Node& tile);

  std::shared_ptr<MemoryState> m_state;
  // This visit.
  eng::FrameTaskId m_frameTask;
  eng::Image* m_glow = nullptr;
  double m_inset = 0;  ///< the tiles start this far right, clear of the back button
  std::vector<std::array<eng::Image*, 3>> m_stars;  // per level, its row
};

}  // namespace games::memory
