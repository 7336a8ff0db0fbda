// The owl's voice: plays a spoken chain (the prompt, or a time from
// rules_speech.h) one file after another and drives the owl's beak.
//
// Chain rule: each file starts when the previous one ends, and a file that is
// stopped counts as ended, so one stop of a channel skips the current word only.
// A chain may carry a follow-up step, run when its last file has ended.
// A new chain on the speech channel takes the channel over: the chain it
// replaces drops its remaining words but still runs its follow-up step when
// its current word has been stopped (a stopped prompt still leads to its
// question).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

namespace games::clock {

class SpeechPlayer {
public:
  /// Plays through the scene's own sounds; `speechChannel` is the fixed channel
  /// of spoken times. The player belongs to the scene's visit.
  SpeechPlayer(eng::Scene& scene, int speechChannel);

  /// The beak sprite of this visit (null: none); it rests on frame 1.
  void setBeak(eng::Sprite* beak);
  /// Speaks h:m in a language on the speech channel; the beak stops at its end.
  void speakTime(int language, int h, int m);
  /// Speaks the prompt. With a follow-up step: on the speech channel, the step
  /// running when it ends. Without: on any free channel.
  void speakPrompt(int language, std::function<void()> followUp);
  /// Drops every chain: no further word, no follow-up step; the beak rests.
  /// For leaving the scene (call before stopping the sounds).
  void cancel();

private:
  struct Chain {
    std::vector<std::string> paths;
    size_t next = 0;
    int channel = 0;
    bool restsBeak = false;
    bool superseded = false;
    std::function<void()> followUp;
  };
  void start(Chain chain);
  void step(uint64_t id);
  void beakSpeaks();
  void beakRests();

  eng::Scene& m_scene;
  int m_speechChannel;
  eng::Sprite* m_beak = nullptr;
  std::map<uint64_t, Chain> m_chains;
  uint64_t m_nextId = 1;
  uint64_t m_onSpeechChannel = 0;  // the chain that holds the speech channel
};

}  // namespace games::clock
