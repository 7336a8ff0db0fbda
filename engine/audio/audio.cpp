#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <deque>
#include <chrono>
#include <future>
#include <map>
#include <unordered_map>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/audio/mixer.h"
#include "engine/core/ahead.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"

namespace eng {

using audio_detail::Decoded;
using audio_detail::Mixer;

namespace {

// What one channel is playing. id 0: the channel is idle.
struct Play {
  uint64_t id = 0;
  SoundId sound;
  uint64_t owner = 0;  // 0: played through Audio directly
  SoundKind kind = SoundKind::Effect;
  std::function<void(bool)> done;
  // The level factor ramps from fadeFrom to fadeTo over [fadeStartMs, fadeEndMs].
  bool fading = false;
  bool fadingOut = false;
  double fadeFrom = 1, fadeTo = 1;
  int64_t fadeStartMs = 0, fadeEndMs = 0;

  double factor(int64_t nowMs) const {
    if (!fading) return fadeTo;
    if (nowMs >= fadeEndMs) return fadeTo;
    const double t = double(nowMs - fadeStartMs) / double(fadeEndMs - fadeStartMs);
    return fadeFrom + (fadeTo - fadeFrom) * std::clamp(t, 0.0, 1.0);
  }
};

struct Channel {
  Play play;
  double volume = 1;
};

struct Entry {
  std::string path;
  uint32_t gen = 1;
  bool live = false;
  bool found = false;
  bool pinned = false;  // kept for the run (Audio::load, and every missing file)
  int holds = 0;        // Sounds scopes holding it
  int plays = 0;        // channels playing it
  Decoded data;
};

struct Pending {
  uint64_t seq;
  uint64_t owner;
  std::function<void(bool)> fn;
  bool completed;
};

double clampVolume(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

struct Audio::Impl {
  Impl(const Clock& c, EventLog* e, const Assets& a) : clock(c), events(e), assets(a) {}

  const Clock& clock;
  EventLog* events;
  const Assets& assets;
  std::unique_ptr<Mixer> mixer;
  bool deviceWaits = false;        // the device opens on first need, or at openDevice()
  std::vector<uint32_t> undecoded;  // loaded while it waited: decoded once it is open
  bool muted = false;
  std::array<bool, kSoundKinds> kindOn{true, true, true};
  std::array<Channel, kChannels + 1> channels{};  // [0] unused
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  std::unordered_map<std::string, uint32_t> byPath;
  std::deque<Pending> pending;
  std::vector<uint64_t> ended;  // scratch for collectEnded
  struct Prefetched {
    bool ok = false;
    audio_detail::Decoded data;
    std::string error;
  };
  std::map<std::string, std::future<Prefetched>> decoding;  // prefetch: path -> sound being decoded
  std::vector<std::future<void>> workers;                    // prefetch: the threads decoding
  // Waits for the sounds still decoding and frees the ones never loaded,
  // but those `keep` names.
  void dropPrefetched(const std::vector<std::string>& keep = {}) {
    for (auto it = decoding.begin(); it != decoding.end();) {
      if (std::find(keep.begin(), keep.end(), it->first) != keep.end()) {
        ++it;
        continue;
      }
      ahead::finish(it->second);
      Prefetched p = it->second.get();
      if (p.ok && mixer) mixer->release(p.data);
      it = decoding.erase(it);
    }
  }
  uint64_t nextSeq = 1, nextPlayId = 1, nextOwner = 1;
  int liveOwners = 0;
  int reserved = 0;
  bool updating = false;

  // The mixer, opening the waiting device first.
  Mixer* mix() {
    if (deviceWaits) openWaitingDevice();
    return mixer.get();
  }
  void openWaitingDevice() {
    deviceWaits = false;
    mixer = audio_detail::openDevice();
    if (!mixer) mixer = audio_detail::openHeadless();
    mixer->setMuted(muted);
    // A slot freed and reused while it waited may be listed twice.
    std::sort(undecoded.begin(), undecoded.end());
    undecoded.erase(std::unique(undecoded.begin(), undecoded.end()), undecoded.end());
    for (uint32_t index : undecoded) {
      Entry& e = entries[index];
      if (!e.live || !e.found) continue;
      std::string error;
      if (!mixer->decode(assets.resolve(e.path), e.data, error)) {
        log("unreadable sound %s: %s", e.path.c_str(), error.c_str());
        e.found = false;
        e.pinned = true;
      }
    }
    undecoded.clear();
  }

  void emit(const char* ev, nlohmann::json fields) {
    if (events) events->emit(ev, std::move(fields));
  }

  Entry* entry(SoundId s) {
    if (!s) return nullptr;
    const bool ok = s.index < entries.size() && entries[s.index].live && entries[s.index].gen == s.gen;
#ifndef NDEBUG
    ENG_ASSERT(ok);  // a stale SoundId
#endif
    return ok ? &entries[s.index] : nullptr;
  }
  const Entry* entry(SoundId s) const { return const_cast<Impl*>(this)->entry(s); }

  void maybeFree(uint32_t index) {
    Entry& e = entries[index];
    if (!e.live || e.pinned || e.holds > 0 || e.plays > 0) return;
    if (mixer) mixer->release(e.data);  // loaded while the device waited: nothing to free
    byPath.erase(e.path);
    e = Entry{.gen = e.gen + 1};
    freeSlots.push_back(index);
  }

  void queue(uint64_t owner, std::function<void(bool)> fn, bool completed) {
    if (fn) pending.push_back({nextSeq++, owner, std::move(fn), completed});
  }

  // Ends the play on `c`: queues its completion and lets its sound go.
  void finish(int c, bool completed, bool haltMixer) {
    Play p = std::move(channels[c].play);
    channels[c].play = Play{};
    if (haltMixer) mix()->halt(c);
    queue(p.owner, std::move(p.done), completed);
    if (Entry* e = entry(p.sound)) {
      --e->plays;
      maybeFree(p.sound.index);
    }
  }

  int freeChannel() const {
    for (int c = reserved + 1; c <= kChannels; ++c)
      if (channels[c].play.id == 0) return c;
    return 0;
  }

  // A kind switched off plays at no level: nothing else of the play changes.
  double kindGain(SoundKind k) const { return kindOn[size_t(k)] ? 1 : 0; }
  void setGain(int c, int64_t nowMs) {
    const Channel& ch = channels[c];
    if (ch.play.id != 0) mix()->setGain(c, ch.volume * ch.play.factor(nowMs) * kindGain(ch.play.kind));
  }
};

static void checkChannel(int channel) { ENG_ASSERT(channel >= 1 && channel <= kChannels); }

const char* soundKindName(SoundKind k) {
  switch (k) {
    case SoundKind::Music: return "music";
    case SoundKind::Speech: return "speech";
    case SoundKind::Effect: break;
  }
  return "effects";
}

Audio::Audio(const Clock& clock, EventLog* events, const Assets& assets, bool headless, bool deferDevice)
    : m(std::make_unique<Impl>(clock, events, assets)) {
  if (!headless && deferDevice) {
    m->deviceWaits = true;
    return;
  }
  if (!headless) m->mixer = audio_detail::openDevice();
  if (!m->mixer) m->mixer = audio_detail::openHeadless();
}

void Audio::openDevice() {
  if (m->deviceWaits) m->openWaitingDevice();
}

void Audio::setMuted(bool muted) {
  m->muted = muted;
  if (!m->deviceWaits) m->mixer->setMuted(muted);
}

bool Audio::muted() const { return m->muted; }

void Audio::setKindOn(SoundKind kind, bool on) {
  if (m->kindOn[size_t(kind)] == on) return;
  m->kindOn[size_t(kind)] = on;
  if (m->deviceWaits) return;  // nothing plays yet
  const int64_t now = m->clock.nowMs();
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.id != 0 && m->channels[c].play.kind == kind) m->setGain(c, now);
}

bool Audio::kindOn(SoundKind kind) const { return m->kindOn[size_t(kind)]; }

bool Audio::heard(int channel) const {
  checkChannel(channel);
  const Play& p = m->channels[channel].play;
  return p.id != 0 && !m->muted && m->kindOn[size_t(p.kind)];
}

Audio::~Audio() {
  ENG_ASSERT(m->liveOwners == 0);  // every Sounds scope goes before the app's Audio
  m->dropPrefetched();
  for (auto& w : m->workers) w.wait();
  m->pending.clear();
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.id != 0) m->mix()->halt(c);
  if (m->mixer)
    for (Entry& e : m->entries)
      if (e.live) m->mixer->release(e.data);
}

bool Audio::headless() const { return m->mix()->headless(); }  // opens a waiting device

SoundId Audio::load(const std::string& path) { return loadEntry(path, true); }

void Audio::prefetch(const std::vector<std::string>& paths) {
  m->dropPrefetched(paths);
  if (m->deviceWaits || !m->mixer) return;
  if constexpr (!ahead::kThreads) {
    // No threads: each sound is a piece of its own for the main thread.
    for (const auto& path : paths) {
      if (m->byPath.count(path) || m->decoding.count(path)) continue;
      std::string full = m->assets.resolve(path);
      if (full.empty()) continue;  // reported by load()
      m->decoding.emplace(path, ahead::start([mixer = m->mixer.get(), full = std::move(full)] {
                            Impl::Prefetched p;
                            p.ok = mixer->decode(full, p.data, p.error);
                            return p;
                          }));
    }
    return;
  }
  // One worker decodes them in turn: SDL_mixer's decoders are not known to
  // be safe side by side on several threads.
  struct Job {
    std::string full;
    std::promise<Impl::Prefetched> done;
  };
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const auto& path : paths) {
    if (m->byPath.count(path) || m->decoding.count(path)) continue;
    std::string full = m->assets.resolve(path);
    if (full.empty()) continue;  // reported by load()
    jobs->push_back({std::move(full), {}});
    m->decoding.emplace(path, jobs->back().done.get_future());
  }
  std::erase_if(m->workers, [](std::future<void>& w) {
    return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  if (jobs->empty()) return;
  m->workers.push_back(std::async(std::launch::async, [mixer = m->mixer.get(), jobs] {
    for (Job& j : *jobs) {
      Impl::Prefetched p;
      p.ok = mixer->decode(j.full, p.data, p.error);
      j.done.set_value(std::move(p));
    }
    // SDL keeps per-thread state (its error text) that only its own
    // threads free on exit: this one is not SDL's.
    SDL_TLSCleanup();
  }));
}

std::vector<std::string> Audio::unclaimedPrefetches() const {
  std::vector<std::string> out;
  for (const auto& [path, f] : m->decoding) out.push_back(path);
  return out;
}

SoundId Audio::loadEntry(const std::string& path, bool pin) {
  if (auto it = m->byPath.find(path); it != m->byPath.end()) {
    Entry& e = m->entries[it->second];
    e.pinned = e.pinned || pin;
    return {it->second, e.gen};
  }
  uint32_t index;
  if (!m->freeSlots.empty()) {
    index = m->freeSlots.back();
    m->freeSlots.pop_back();
  } else {
    index = uint32_t(m->entries.size());
    m->entries.emplace_back();
  }
  Entry& e = m->entries[index];
  e.path = path;
  e.live = true;
  e.pinned = pin;
  const std::string full = m->assets.resolve(path);
  std::string error;
  if (full.empty()) {
    log("missing sound: %s", path.c_str());
  } else if (m->deviceWaits) {
    // Decoded when the device opens (its format decides the samples').
    e.found = true;
    m->undecoded.push_back(index);
  } else if (auto ahead = m->decoding.find(path); ahead != m->decoding.end()) {
    eng::ahead::finish(ahead->second);
    Impl::Prefetched p = ahead->second.get();
    m->decoding.erase(ahead);
    if (p.ok) {
      e.data = p.data;
      e.found = true;
    } else {
      log("unreadable sound %s: %s", path.c_str(), p.error.c_str());
    }
  } else if (!m->mix()->decode(full, e.data, error)) {
    log("unreadable sound %s: %s", path.c_str(), error.c_str());
  } else {
    e.found = true;
  }
  // A file that cannot be played stays known for the run, so it is
  // reported once however often a scene asks for it.
  if (!e.found) e.pinned = true;
  m->byPath.emplace(path, index);
  m->emit("load", {{"file", path}, {"found", e.found}});
  return {index, e.gen};
}

bool Audio::found(SoundId s) const {
  const Entry* e = m->entry(s);
  return e && e->found;
}

int64_t Audio::lengthMs(SoundId s) const {
  m->mix();  // a sound loaded while the device waited is decoded when it opens
  const Entry* e = m->entry(s);
  return e && e->found ? e->data.lengthMs : 0;
}

const std::string& Audio::path(SoundId s) const {
  static const std::string kNone;
  const Entry* e = m->entry(s);
  return e ? e->path : kNone;
}

int Audio::play(SoundId s, PlayDef def) { return playAs(0, s, std::move(def)); }

int Audio::play(const std::string& path, PlayDef def) { return playAs(0, load(path), std::move(def)); }

int Audio::playAs(uint64_t owner, SoundId s, PlayDef def) {
  ENG_ASSERT(def.channel >= 0 && def.channel <= kChannels);
  Entry* e = m->entry(s);
  if (!e || !e->found) {
    // Nothing to hear, but a chain waiting on this completion goes on.
    m->queue(owner, std::move(def.onComplete), false);
    return 0;
  }
  int c = def.channel;
  if (c == 0) {
    c = m->freeChannel();
    if (c == 0) {
      log("no free channel for %s", e->path.c_str());
      m->queue(owner, std::move(def.onComplete), false);
      return 0;
    }
  }
  // Held by this play from here, so replacing the same sound cannot free it.
  ++e->plays;
  if (m->channels[c].play.id != 0) m->finish(c, false, true);

  const int64_t now = m->clock.nowMs();
  Channel& ch = m->channels[c];
  if (def.volume) ch.volume = clampVolume(*def.volume);
  Play p;
  p.id = m->nextPlayId++;
  p.sound = s;
  p.owner = owner;
  p.kind = def.kind;
  p.done = std::move(def.onComplete);
  if (def.fadeInMs > 0) {
    p.fading = true;
    p.fadeFrom = 0;
    p.fadeTo = 1;
    p.fadeStartMs = now;
    p.fadeEndMs = now + def.fadeInMs;
  }
  if (!m->mix()->start(c, p.id, e->data, def.loops, ch.volume * p.factor(now) * m->kindGain(p.kind), now)) {
    m->queue(owner, std::move(p.done), false);
    --e->plays;
    m->maybeFree(s.index);
    return 0;
  }
  const bool silenced = !m->kindOn[size_t(p.kind)];
  ch.play = std::move(p);
  if (silenced) m->emit("sound", {{"file", e->path}, {"channel", c}, {"silenced", true}});
  else m->emit("sound", {{"file", e->path}, {"channel", c}});
  return c;
}

void Audio::stop(int channel) {
  checkChannel(channel);
  m->emit("stop", {{"channel", channel}});
  if (m->channels[channel].play.id != 0) m->finish(channel, false, true);
}

void Audio::stopAll() {
  m->emit("stop", {{"channel", "all"}});
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.id != 0) m->finish(c, false, true);
}

void Audio::fadeOut(int channel, int64_t ms) {
  checkChannel(channel);
  if (ms <= 0) {
    stop(channel);
    return;
  }
  m->emit("fade", {{"channel", channel}, {"ms", ms}});
  Play& p = m->channels[channel].play;
  if (p.id == 0 || p.fadingOut) return;
  const int64_t now = m->clock.nowMs();
  // From the level it has now, so a fade-out during a fade-in has no jump.
  p.fadeFrom = p.factor(now);
  p.fadeTo = 0;
  p.fading = true;
  p.fadingOut = true;
  p.fadeStartMs = now;
  p.fadeEndMs = now + ms;
}

bool Audio::isPlaying(int channel) const {
  checkChannel(channel);
  return m->channels[channel].play.id != 0;
}

int Audio::playingCount() const {
  int n = 0;
  for (int c = 1; c <= kChannels; ++c) n += m->channels[c].play.id != 0;
  return n;
}

double Audio::volume(int channel) const {
  checkChannel(channel);
  return m->channels[channel].volume;
}

void Audio::setVolume(int channel, double v) {
  checkChannel(channel);
  m->channels[channel].volume = clampVolume(v);
  m->setGain(channel, m->clock.nowMs());
}

void Audio::reserveChannels(int n) { m->reserved = std::clamp(n, 0, kChannels); }

std::optional<int64_t> Audio::nextActivityMs() const {
  const int64_t now = m->clock.nowMs();
  if (!m->pending.empty()) return now;
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.id != 0 && m->channels[c].play.fading) return now;
  if (m->deviceWaits || !m->mixer) return std::nullopt;
  if (auto end = m->mixer->nextEndMs()) return std::max(now, *end);
  return std::nullopt;
}

void Audio::update() {
  ENG_ASSERT(!m->updating);  // not from a completion
  m->updating = true;
  const int64_t now = m->clock.nowMs();

  m->ended.clear();
  if (!m->deviceWaits) m->mixer->collectEnded(now, m->ended);  // nothing plays while it waits
  for (uint64_t id : m->ended) {
    for (int c = 1; c <= kChannels; ++c) {
      // An id no channel holds any more was stopped after it ended: its
      // completion has gone out already.
      if (m->channels[c].play.id == id) {
        m->finish(c, !m->channels[c].play.fadingOut, false);
        break;
      }
    }
  }

  for (int c = 1; c <= kChannels; ++c) {
    Play& p = m->channels[c].play;
    if (p.id == 0 || !p.fading) continue;
    if (p.fadingOut && now >= p.fadeEndMs) {
      m->finish(c, false, true);
      continue;
    }
    m->setGain(c, now);
    if (now >= p.fadeEndMs) p.fading = false;
  }

  // Only what was queued before delivery began: a completion that queues
  // another (a stop, a missing file) is answered next frame.
  const uint64_t last = m->nextSeq - 1;
  while (!m->pending.empty() && m->pending.front().seq <= last) {
    Pending item = std::move(m->pending.front());
    m->pending.pop_front();
    item.fn(item.completed);
  }
  m->updating = false;
}

uint64_t Audio::makeOwner() {
  ++m->liveOwners;
  return m->nextOwner++;
}

int Audio::liveScopes() const { return m->liveOwners; }

void Audio::dropOwner(uint64_t owner) {
  dropCallbacks(owner);
  --m->liveOwners;
}

void Audio::dropCallbacks(uint64_t owner) {
  std::erase_if(m->pending, [owner](const Pending& p) { return p.owner == owner; });
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.owner == owner) m->channels[c].play.done = nullptr;
}

void Audio::stopOwned(uint64_t owner) {
  for (int c = 1; c <= kChannels; ++c)
    if (m->channels[c].play.id != 0 && m->channels[c].play.owner == owner) stop(c);
}

int Audio::ownedCount(uint64_t owner) const {
  int n = 0;
  for (int c = 1; c <= kChannels; ++c) n += m->channels[c].play.id != 0 && m->channels[c].play.owner == owner;
  return n;
}

void Audio::hold(SoundId s) {
  if (Entry* e = m->entry(s)) ++e->holds;
}

void Audio::release(SoundId s) {
  if (Entry* e = m->entry(s)) {
    --e->holds;
    m->maybeFree(s.index);
  }
}

// --- Sounds ---

Sounds::Sounds(Audio& audio) : m_audio(audio), m_owner(audio.makeOwner()) {}

Sounds::~Sounds() {
  m_audio.dropOwner(m_owner);  // first: nothing below may call back into a dead scene
  if (m_stopOnExit) m_audio.stopOwned(m_owner);
  for (SoundId s : m_held) m_audio.release(s);
}

SoundId Sounds::load(const std::string& path) {
  const SoundId s = m_audio.loadEntry(path, false);
  if (std::find(m_held.begin(), m_held.end(), s) == m_held.end()) {
    m_audio.hold(s);
    m_held.push_back(s);
  }
  return s;
}

int Sounds::play(SoundId s, PlayDef def) {
  if (m_completionsDropped) def.onComplete = nullptr;
  return m_audio.playAs(m_owner, s, std::move(def));
}

void Sounds::dropCompletions() {
  m_completionsDropped = true;
  m_audio.dropCallbacks(m_owner);
}

int Sounds::play(const std::string& path, PlayDef def) { return play(load(path), std::move(def)); }

void Sounds::stopAll() { m_audio.stopOwned(m_owner); }

int Sounds::playing() const { return m_audio.ownedCount(m_owner); }

}  // namespace eng
