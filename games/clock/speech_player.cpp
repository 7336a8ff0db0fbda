#include "games/clock/speech_player.h"

#include <nlohmann/json.hpp>

#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/sprite.h"
#include "engine/scene/scene.h"
#include "games/clock/rules_speech.h"

namespace games::clock {

SpeechPlayer::SpeechPlayer(eng::Scene& scene, int speechChannel) : m_scene(scene), m_speechChannel(speechChannel) {}

void SpeechPlayer::setBeak(eng::Sprite* beak) {
  m_beak = beak;
  beakRests();
}

void SpeechPlayer::speakTime(int language, int h, int m) {
  Chain c;
  for (const auto& f : timeChain(language, h, m)) c.paths.push_back(speechPath(language, f));
  c.channel = m_speechChannel;
  c.restsBeak = true;
  start(std::move(c));
}

void SpeechPlayer::speakPrompt(int language, std::function<void()> followUp) {
  Chain c;
  c.paths.push_back(speechPath(language, kPromptFile));
  c.channel = followUp ? m_speechChannel : 0;
  c.followUp = std::move(followUp);
  start(std::move(c));
}

void SpeechPlayer::cancel() {
  m_chains.clear();
  m_onSpeechChannel = 0;
  beakRests();
}

void SpeechPlayer::start(Chain chain) {
  const uint64_t id = m_nextId++;
  m_scene.ctx().events().emit("chain", {{"files", chain.paths}, {"channel", chain.channel}});
  if (chain.channel == m_speechChannel) {
    auto old = m_chains.find(m_onSpeechChannel);
    if (old != m_chains.end()) old->second.superseded = true;
    m_onSpeechChannel = id;
  }
  m_chains.emplace(id, std::move(chain));
  beakSpeaks();
  step(id);
}

void SpeechPlayer::step(uint64_t id) {
  auto it = m_chains.find(id);
  if (it == m_chains.end()) return;  // cancelled
  Chain& c = it->second;
  if (c.superseded || c.next >= c.paths.size()) {
    const bool rest = c.restsBeak && !c.superseded;
    auto followUp = std::move(c.followUp);
    m_chains.erase(it);
    if (m_onSpeechChannel == id) m_onSpeechChannel = 0;
    if (rest) beakRests();
    if (followUp) followUp();
    return;
  }
  const std::string& path = c.paths[c.next++];
  // The completion fires once whether the word ended or was stopped: either
  // way the chain goes on (the chain rule).
  m_scene.view().sounds().play(path, {.channel = c.channel, .kind = eng::SoundKind::Speech, .onComplete = [this, id](bool) { step(id); }});
}

void SpeechPlayer::beakSpeaks() {
  if (!m_beak) return;
  if (!m_beak->isPlaying()) m_beak->play();
}

void SpeechPlayer::beakRests() {
  if (!m_beak) return;
  m_beak->pause();
  m_beak->setFrame(1);
}

}  // namespace games::clock
