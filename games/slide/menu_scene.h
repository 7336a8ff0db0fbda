// Scene `menuslide`: the twelve animated pictures as thumbnails in a
// horizontally scrolling view, each with the stars of its latest completion;
// a tap opens the puzzle on that picture.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}
namespace eng {
class Image;
}

namespace games::slide {

struct SlideState;

class MenuScene : public eng::Scene {
public:
  MenuScene(std::shared_ptr<SlideState> state, common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void addThumbnail(eng::Node& content, int n);
  void open(int n, eng::Node& thumb);

  std::shared_ptr<SlideState> m_state;
  common::Shared& m_shared;
  // This visit.
  std::vector<std::array<eng::Image*, 3>> m_stars;  ///< per puzzle, left to right
};

}  // namespace games::slide
