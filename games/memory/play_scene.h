// Scene `memorycheck`: a few figures come up one after another in a ring;
// then they vanish and a grid is dealt that holds them among others. The
// child taps the figures seen in the ring: a tick for each right one, a cross
// for a wrong one. Finding them all completes the level: stars by the wrong
// taps, the result saved, and the next level follows on its own.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/banner.h"
#include "engine/anim/scheduler.h"
#include "engine/display/node.h"
#include "engine/scene/scene.h"
#include "games/memory/rules.h"

namespace eng {
class Button;
class Group;
class Image;
class Node;
}  // namespace eng

namespace games::memory {

struct MemoryState;

/// One visit of the level screen: its display objects and the level in play.
struct PlayVisit {
  bool live = true;  ///< false once the scene starts to go
  eng::Image* glow = nullptr;
  eng::Node* particles = nullptr;
  common::LevelBanner banner;
  eng::Group* resultStars = nullptr;
  std::array<eng::Image*, 3> stars{};
  eng::NodeRef ring;  // the figures to remember, until they have faded
  eng::NodeRef grid;  // the dealt figures, until the level ends
  eng::Button* back = nullptr;
  std::vector<eng::Image*> cells;  // the dealt figures, cell 1 first (in the grid, cleared with it)
  eng::NodeRef pressed;            // the figure the finger landed on, until it lifts

  // The level in play (made afresh at each level start).
  std::optional<Round> round;
  double scale = 1;  // figure scale S
};

class PlayScene : public eng::VisitScene<PlayVisit> {
public:
  explicit PlayScene(std::shared_ptr<MemoryState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void startLevel();
  void showRing();
  void deal();
  void onCellTap(int cell);
  void right(int cell);
  void wrong(int cell);
  void complete();
  void endLevel();
  void leave();
  eng::Image& figureImage(eng::Node& parent, int figure, double size);

  std::shared_ptr<MemoryState> m_state;
};

}  // namespace games::memory
