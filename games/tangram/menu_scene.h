// The scene `menutangram`: the figure menu. Thirty-six thumbnails of the solved
// figures on little boards in a horizontally scrolling view, a star on each
// figure already solved; tapping one opens the board on that figure.
#pragma once
#include <memory>
#include <vector>

#include "common/level_grid.h"
#include "engine/scene/scene.h"

namespace common {
struct Shared;
}
namespace eng {
class Image;
}

namespace games::tangram {

struct TangramState;
struct FigureRecord;

/// One visit of the figure menu.
struct MenuVisit {
  eng::Image* shine = nullptr;
  common::LevelGrid grid;  ///< the thumbnails; marks: each figure's star
};

class MenuScene : public eng::VisitScene<MenuVisit> {
public:
  MenuScene(std::shared_ptr<TangramState> state, common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void addThumbnail(int n, const FigureRecord& figure);
  void openFigure(int n, eng::Node& thumb);

  std::shared_ptr<TangramState> m_state;
  common::Shared& m_shared;
};

}  // namespace games::tangram
