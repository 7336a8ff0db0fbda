// Scene `circo`: five tents in a circus ring open one after another, each
// showing a figure; then the figures come back one at a time in the middle of
// the ring and the child drags each onto the tent it was shown in. A won level
// earns a medal (kept in `circonivel` of the settings table) and shows the
// medal board. The count of levels won lives for the run; everything else is
// built on each visit and kept in its CircoVisit.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/pick_place.h"
#include "engine/anim/scheduler.h"
#include "engine/input/touch_event.h"
#include "engine/scene/scene.h"
#include "games/circus/round_data.h"
#include "games/circus/rules.h"

namespace common {
struct Shared;
}
namespace eng {
class Image;
class Group;
}  // namespace eng

namespace games::circus {

/// What one visit of `circo` holds: its pictures and the reveal or drag in play.
struct CircoVisit {
  bool live = true;  ///< until the scene starts to leave
  std::array<eng::Image*, kTents> tents{}, doors{}, figures{};
  eng::Group* ring = nullptr;  ///< holds the tents, doors and tent figures
  std::array<std::array<eng::Image*, kBestMedal>, kLevels> medals{};
  eng::Image* title = nullptr;
  eng::Image* ready = nullptr;
  eng::Image* asked = nullptr;  ///< the figure to place; null once it is placed
  eng::Group* board = nullptr;
  eng::Group* particles = nullptr;
  std::vector<eng::TweenId> revealTweens;
  int revealedTent = 0;     ///< the tent of the reveal in play
  int tentPointer = 0;      ///< the tent being revealed while showing
  int64_t showStartMs = 0;  ///< when tent 1 opened
  bool dragging = false;
  double grabX = 0, grabY = 0;  ///< the asked figure's place when the touch began
  double travel = 0;            ///< the finger's farthest travel in this drag (content units)
  common::PickPlace pick;       ///< easier touch: the asked figure tapped, waiting for its tent
};

class CircoScene : public eng::VisitScene<CircoVisit> {
public:
  /// `shared` lives for the run (its settings table holds the medals).
  explicit CircoScene(common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void buildTents();
  void buildBoard();
  void placeTentFigures();
  void showStoredMedals();
  bool tryStart();
  void beginShowing();
  void reveal(int tent);
  void afterGrowth();
  void fadeOutTents();
  void nextQuestion();
  bool onAskedTouch(eng::TouchEvent& ev);
  void dropAsked();
  // Easier touch: a tap picks the asked figure, a tap on a tent drops it there.
  void onRingTap(eng::Vec2 at);
  void springBack();
  void levelWon();
  void medalBoard(const WinResult& win);
  void starBurst(double x, double y);
  void leave();
  int storedMedalOf(int level) const;
  void readSizes();

  common::Shared& m_shared;
  CircusGame m_game;  // levels done lives for the run
  PictureSizes m_sizes;  // read once, on the first visit
  bool m_sizesRead = false;
};

}  // namespace games::circus
