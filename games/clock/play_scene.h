// Scene `horas`: the owl asks for a time of day, the child turns the hands of
// the clock to it; the answer is taken once the hands stand on the asked time.
// Fireworks follow and the owl asks the next time. The question counter and
// the language live for the run; everything else is built on each visit.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/input/touch_event.h"
#include "engine/scene/scene.h"
#include "games/clock/rules.h"
#include "games/clock/rules_speech.h"
#include "games/clock/speech_player.h"

namespace eng {
class Image;
class Sprite;
class Text;
class Rect;
}  // namespace eng

namespace games::clock {

/// What one visit of `horas` holds: the clock's model, the question asked,
/// the owl's voice and the pictures it moves.
struct HorasVisit {
  bool live = true;  ///< until the scene starts to leave
  ClockModel model;
  Question question;
  std::optional<SpeechPlayer> player;  ///< made by create(), with the scene
  double cx = 0, cy = 0;  ///< the clock centre
  eng::FrameTaskId frameTask;
  eng::Image* disc = nullptr;
  eng::Node* flags[2] = {nullptr, nullptr};
  eng::Node* particles = nullptr;
  eng::Node* readout = nullptr;
  eng::Text* readoutText = nullptr;
  eng::Node* cap = nullptr;
  eng::Node* panel = nullptr;
  eng::Node* languageButton = nullptr;
  bool languageTouch = false;  ///< the present touch went down on the flag's place
  eng::Rect* backdrop = nullptr;
  eng::Text* target = nullptr;
  /// The face and hands of the present question (none before the first).
  eng::Image* face = nullptr;
  eng::Image* minuteHand = nullptr;
  eng::Image* hourHand = nullptr;
};

class HorasScene : public eng::VisitScene<HorasVisit> {
public:
  /// `language`: the run's language (common::Shared::clockLanguage).
  explicit HorasScene(int& language);
  std::vector<std::string> sounds() const override;
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void buildOwlPanel();
  void pose();
  void onFrame();
  void stopFrameTask();
  void victory();
  void repeatQuestion();
  bool onHandTouch(Hand hand, eng::TouchEvent& ev);
  bool onLanguageTouch(eng::TouchEvent& ev);
  void showClock();
  void showFlags();
  void panelToCorner(int64_t delayMs, std::function<void()> then);
  void leave();
  double fingerAngleOf(const eng::TouchEvent& ev) const;

  // Run-long values.
  int m_q = 0;                 // questions posed so far
  int& m_language;             // 1 "en", 2 "es"; the device's setting at start
};

}  // namespace games::clock
