// Scene `intro`: the game-selection menu, a horizontally scrolling strip of
// the twelve game logos, and the options button.
#pragma once
#include "engine/anim/scheduler.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "shell/menu_rules.h"
#include "shell/pack_wait.h"

namespace common {
struct Shared;
}
namespace eng {
class ScrollView;
}

namespace shell {

struct Family;

struct MenuVisit {
  eng::TimerId pendingLaunch;
  eng::ScrollView* scroll = nullptr;
  double logoScale = 1;  // the logos' scale on this screen: less on a wide one
  // In the browser: the game whose pack the menu waits for, and for how many frames.
  eng::TimerId packPoll;
  int packGame = 0;
  int packFrames = 0;
};

class MenuScene : public eng::VisitScene<MenuVisit> {
public:
  MenuScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;

  /// Logo n's centre on the strip, and the strip's width, in content units.
  static constexpr double kPitch = 500;
  static constexpr double kLogoScale = 1.2;
  /// The logo pictures' transparent rim (pixels of 380, each side, the least
  /// of the four), and the options disc's (of 200): taps there are not on them.
  static constexpr double kLogoMargin = 9;
  static constexpr double kOptionsMargin = 12;
  static constexpr int kSlideInMs = 1000;
  static constexpr int kLaunchDelayMs = 100;
  /// With two or more children: the playing child's picture in the top-left
  /// corner (its diameter, units); a tap goes back to "who is playing?".
  static constexpr double kBadgeSize = 88;
  /// In the browser: frames a game's pack may take before the page shows
  /// its waiting animation (300 ms).
  static constexpr int kPackWaitFrames = kPackSignFrames;

private:
  void onLogoTouch(int game, eng::Node& logo, eng::TouchEvent& ev);
  void scheduleLaunch();
  void launchSoon();
  void waitForPack();
  void pollPack();
  void launch();
  void addChildBadge();
  common::Shared& m_shared;
  Family& m_family;
  MenuGuard m_guard;                  // lives for the run, across visits
  eng::SoundId m_click{};            // "mp3/pulsa1.mp3", loaded once a run
};

}  // namespace shell
