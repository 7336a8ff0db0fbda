// Scene `menuslide`: the twelve animated pictures as thumbnails in a
// horizontally scrolling view, each with the stars of its latest completion;
// a tap opens the puzzle on that picture.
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

namespace games::slide {

struct SlideState;

/// One visit of the picture menu.
struct MenuVisit {
  common::LevelGrid grid;  ///< the thumbnails; marks: each puzzle's stars, left to right
};

class MenuScene : public eng::VisitScene<MenuVisit> {
public:
  MenuScene(std::shared_ptr<SlideState> state, common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void addThumbnail(int n);
  void open(int n, eng::Node& thumb);

  std::shared_ptr<SlideState> m_state;
  common::Shared& m_shared;
};

}  // namespace games::slide
