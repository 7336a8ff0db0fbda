// Scene `circo`: five tents in a circus ring open one after another, each
// showing a figure; then the figures come back one at a time in the middle of
// the ring and the child drags each onto the tent it was shown in. A won level
// earns a medal (kept in `circonivel` of the settings table) and shows the
// medal board. The count of levels won lives for the run; everything else is
// built on each visit.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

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

class CircoScene : public eng::Scene {
public:
  /// `shared` lives for the run (its settings table holds the medals).
  explicit CircoScene(common::Shared& shared);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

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

  // This visit.
  bool m_live = false;
  std::array<eng::Image*, kTents> m_tents{}, m_doors{}, m_figures{};
  eng::Group* m_ring = nullptr;  // holds the tents, doors and tent figures
  std::array<std::array<eng::Image*, kBestMedal>, kLevels> m_medals{};
  eng::Image* m_title = nullptr;
  eng::Image* m_ready = nullptr;
  eng::Image* m_asked = nullptr;
  eng::Group* m_board = nullptr;
  eng::Group* m_particles = nullptr;
  std::vector<eng::TweenId> m_revealTweens;
  int m_revealedTent = 0;     // the tent of the reveal in play
  int m_tentPointer = 0;      // the tent being revealed while showing
  int64_t m_showStartMs = 0;  // when tent 1 opened
  bool m_dragging = false;
  double m_grabX = 0, m_grabY = 0;  // the asked figure's place when the touch began
};

}  // namespace games::circus
