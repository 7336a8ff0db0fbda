// The scenes `menurush1` .. `menurush3`: one level menu per pack, the same
// screen built three times. Thirty thumbnails of the pack's start boards, with
// the stars of each level's latest result, in a horizontally scrolling view;
// tapping one opens the board on that level.
#pragma once
#include <memory>
#include <vector>

#include "common/level_grid.h"
#include "engine/scene/scene.h"
#include "games/rush/decor.h"

namespace common {
struct Shared;
}
namespace eng {
class Image;
}

namespace games::rush {

struct RushState;

/// One visit of a level menu.
struct LevelMenuVisit {
  ButterflyFlock flock;
  eng::Image* shine = nullptr;
  common::LevelGrid grid;  ///< the thumbnails; marks: each level's three stars, left to right
};

class LevelMenuScene : public eng::VisitScene<LevelMenuVisit> {
public:
  /// The menu of pack 1..3.
  LevelMenuScene(std::shared_ptr<RushState> state, common::Shared& shared, int pack);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void addThumbnail(int level);
  void openLevel(int level, eng::Node& thumb);
  void showStars();
  void placeButterflies();

  std::shared_ptr<RushState> m_state;
  common::Shared& m_shared;
  int m_pack;
  PathClock m_paths;  ///< kept for the run
};

}  // namespace games::rush
