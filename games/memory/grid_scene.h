// Scene `nivelesmem`: the memory game's 24 levels as numbered tiles in a
// scrolling view, each with the stars of its latest completion. A tap on a
// tile opens the game at that level; a drag only scrolls.
#pragma once
#include <memory>
#include <vector>

#include "common/level_grid.h"
#include "engine/scene/scene.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

namespace games::memory {

struct MemoryState;

/// One visit of the level grid.
struct GridVisit {
  eng::Image* glow = nullptr;
  double inset = 0;        ///< the tiles start this far right, clear of the back button
  common::LevelGrid grid;  ///< the tiles; marks: each level's row of stars
};

class GridScene : public eng::VisitScene<GridVisit> {
public:
  explicit GridScene(std::shared_ptr<MemoryState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void addTile(int n);
  void openLevel(int n, eng::Node& tile);

  std::shared_ptr<MemoryState> m_state;
};

}  // namespace games::memory
