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

class PlayScene : public eng::Scene {
public:
  explicit PlayScene(std::shared_ptr<MemoryState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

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

  // This visit.
  bool m_live = false;
  eng::FrameTaskId m_frameTask;
  eng::Image* m_glow = nullptr;
  eng::Node* m_particles = nullptr;
  common::LevelBanner m_banner;
  eng::Group* m_resultStars = nullptr;
  std::array<eng::Image*, 3> m_stars{};
  eng::Group* m_ring = nullptr;
  eng::Group* m_grid = nullptr;
  eng::Button* m_back = nullptr;
  std::vector<eng::Image*> m_cells;  // the dealt figures, cell 1 first
  eng::NodeRef m_pressed;            // the figure the finger landed on, until it lifts

  // The level in play (made afresh at each level start).
  std::optional<Round> m_round;
  double m_scale = 1;  // figure scale S
};

}  // namespace games::memory
