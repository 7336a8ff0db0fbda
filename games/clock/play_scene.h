// Scene `horas`: the owl asks for a time of day, the child turns the hands of
// the clock to it; the answer is taken once the hands stand on the asked time.
// Fireworks follow and the owl asks the next time. The question counter and
// the language live for the run; everything else is built on each visit.
#pragma once
#include <string>
#include <vector>
#include <cstdint>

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

class HorasScene : public eng::Scene {
public:
  /// `language`: the run's language (common::Shared::clockLanguage).
  explicit HorasScene(int& language);
  std::vector<std::string> sounds() const override;
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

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
  SpeechPlayer m_player;

  // This visit.
  bool m_live = false;         // from create until the scene starts to leave
  ClockModel m_model;
  Question m_question;
  double m_cx = 0, m_cy = 0;   // the clock centre
  eng::FrameTaskId m_frameTask;
  eng::Image* m_disc = nullptr;
  eng::Node* m_flags[2] = {nullptr, nullptr};
  eng::Node* m_particles = nullptr;
  eng::Node* m_readout = nullptr;
  eng::Text* m_readoutText = nullptr;
  eng::Node* m_cap = nullptr;
  eng::Node* m_panel = nullptr;
  eng::Node* m_languageButton = nullptr;
  bool m_languageTouch = false;  // the present touch went down on the flag's place
  eng::Rect* m_backdrop = nullptr;
  eng::Text* m_target = nullptr;
  eng::Image* m_face = nullptr;
  eng::Image* m_minuteHand = nullptr;
  eng::Image* m_hourHand = nullptr;
};

}  // namespace games::clock
