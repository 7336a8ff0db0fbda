#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <tuple>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace eng::audio_detail {

namespace {

constexpr int kRateHz = 44100;
constexpr int kBufferFrames = 1024;

// SDL_mixer has one output and process-wide channels, so every Audio shares
// one opening of it; the first decides the driver. Only the main thread
// comes here.
int g_leases = 0;

// Sound libraries (ALSA above all) write a page of their own diagnostics to
// the console when a machine has no sound device; what matters of it comes
// back through SDL_GetError, and the app says it once. While one of these
// lives, standard error goes to /dev/null. Main thread, start-up only.
class QuietStderr {
public:
  QuietStderr() {
    std::fflush(stderr);
    m_saved = dup(2);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (m_saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (m_saved >= 0) {
      dup2(m_saved, 2);
      close(m_saved);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int m_saved = -1;
};

// On failure `why` says what is missing; the caller logs it.
bool acquireMixer(bool dummyDriver, std::string& why) {
  if (g_leases > 0) {
    ++g_leases;
    return true;
  }
  // Headless runs must never reach for a real device, whatever the
  // environment names; the dummy driver still lets SDL_mixer decode.
#ifdef __EMSCRIPTEN__
  // Without threads SDL's dummy driver cannot open; the node app has a
  // silent stand-in for the browser's (web/node_audio.js).
  constexpr const char* kSilentDriver = "emscripten";
#else
  constexpr const char* kSilentDriver = "dummy";
#endif
  if (dummyDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
  {
    QuietStderr quiet;
    const bool sdlOk = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (dummyDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!sdlOk) {
      why = SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(kRateHz, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
      why = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  // Mix_Init once per process: Mix_Quit would unload the decoders under any
  // other Audio still alive, so it is never called.
  static bool decodersReady = false;
  if (!decodersReady) {
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3)) log("no MP3 decoder (%s)", Mix_GetError());
    decodersReady = true;
  }
  ++g_leases;
  return true;
}

void releaseMixer() {
  if (--g_leases == 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Opens a file as music when it is long enough to stream; its length is
// read from the stream (no decoding). False for short sounds (and files
// SDL_mixer cannot stream): those are decoded whole.
bool openMusic(const std::string& fullPath, Decoded& out, bool keep) {
  Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
  if (!music) return false;
  const double seconds = Mix_MusicDuration(music);
  const int64_t ms = seconds > 0 ? int64_t(std::llround(seconds * 1000)) : 0;
  if (ms < kStreamMs) {
    Mix_FreeMusic(music);
    return false;
  }
  out.lengthMs = ms;
  out.path = fullPath;
  if (keep) out.music = music;
  else Mix_FreeMusic(music);
  return true;
}

bool decodeChunk(const std::string& fullPath, Decoded& out, std::string& error, bool keepMusic) {
  if (openMusic(fullPath, out, keepMusic)) return true;
  // Closed here whatever happens: SDL_mixer 2.6 leaves the file open when it
  // cannot read the sound.
  SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
  Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  const int64_t frameBytes = int64_t(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  const int64_t frames = frameBytes > 0 ? chunk->alen / frameBytes : 0;
  out.chunk = chunk;
  out.lengthMs = freq > 0 ? (frames * 1000 + freq / 2) / freq : 0;
  return true;
}

void freeChunk(Decoded& d) {
  // Mix_FreeChunk takes the mixer's lock, so a mixing pass still touching
  // this chunk finishes first; so does Mix_FreeMusic.
  if (d.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(d.chunk));
  if (d.music) Mix_FreeMusic(static_cast<Mix_Music*>(d.music));
  d.chunk = nullptr;
  d.music = nullptr;
}

// Engine-time playback: a play ends at start + length x passes.
class HeadlessMixer final : public Mixer {
public:
  HeadlessMixer() {
    std::string why;
    m_leased = acquireMixer(true, why);
    if (!m_leased) log("no sound decoder (%s): every sound reads as missing", why.c_str());
  }
  ~HeadlessMixer() override {
    if (m_leased) releaseMixer();
  }
  bool headless() const override { return true; }
  bool decode(const std::string& fullPath, Decoded& out, std::string& error) override {
    if (!m_leased) {
      error = "no decoder";
      return false;
    }
    // Nothing is heard: music needs only its length.
    return decodeChunk(fullPath, out, error, false);
  }
  void release(Decoded& d) override { freeChunk(d); }
  bool start(int channel, uint64_t playId, Decoded& d, int loops, double, int64_t nowMs) override {
    Slot& s = m_slots[channel];
    s.playId = playId;
    s.endMs = loops < 0 ? std::numeric_limits<int64_t>::max() : nowMs + d.lengthMs * (int64_t(loops) + 1);
    return true;
  }
  void halt(int channel) override { m_slots[channel].playId = 0; }
  void setGain(int, double) override {}
  void collectEnded(int64_t nowMs, std::vector<uint64_t>& out) override {
    std::vector<std::tuple<int64_t, int, uint64_t>> due;
    for (int c = 1; c <= kChannels; ++c) {
      Slot& s = m_slots[c];
      if (s.playId != 0 && s.endMs <= nowMs) {
        due.emplace_back(s.endMs, c, s.playId);
        s.playId = 0;
      }
    }
    std::sort(due.begin(), due.end());
    for (auto& [endMs, c, id] : due) out.push_back(id);
  }
  std::optional<int64_t> nextEndMs() const override {
    std::optional<int64_t> next;
    for (int c = 1; c <= kChannels; ++c)
      if (m_slots[c].playId != 0 && (!next || m_slots[c].endMs < *next)) next = m_slots[c].endMs;
    return next;
  }

private:
  struct Slot {
    uint64_t playId = 0;  // 0: idle
    int64_t endMs = 0;
  };
  bool m_leased = false;
  std::array<Slot, kChannels + 1> m_slots{};
};

// The real mixer. SDL_mixer reports ends on its audio thread (and inside
// Mix_HaltChannel); the report is tagged with the play id current on that
// channel and queued under a mutex for the main thread. halt() clears the
// tag first, so a stopped play is never reported as ended, and a play that
// ended on the audio thread just before a stop is reported exactly once.
class DeviceMixer final : public Mixer {
public:
  static std::unique_ptr<Mixer> open() {
    std::string why = "held by another Audio";
    if (s_live.load() || !acquireMixer(false, why)) {
      log("no sound device (%s): the app runs without sound", why.c_str());
      return nullptr;
    }
    std::unique_ptr<DeviceMixer> m(new DeviceMixer());
    Mix_AllocateChannels(kChannels);
    for (int c = 0; c < kChannels; ++c) Mix_Volume(c, MIX_MAX_VOLUME);
    s_live.store(m.get());
    Mix_ChannelFinished(&DeviceMixer::onFinished);
    Mix_HookMusicFinished(&DeviceMixer::onMusicFinished);
    return m;
  }
  ~DeviceMixer() override {
    Mix_ChannelFinished(nullptr);  // takes the mixer lock: no report runs after it
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    s_live.store(nullptr);
    releaseMixer();
  }
  bool headless() const override { return false; }
  bool decode(const std::string& fullPath, Decoded& out, std::string& error) override {
    return decodeChunk(fullPath, out, error, true);
  }
  void release(Decoded& d) override {
    if (d.music && d.music == m_streaming) halt(m_musicChannel);
    freeChunk(d);
  }
  bool start(int channel, uint64_t playId, Decoded& d, int loops, double gain, int64_t) override {
    // The channel is idle for Audio; halting it first makes sure the mixer
    // has no old sound there to report under the new tag.
    if (channel == m_musicChannel) halt(channel);
    Mix_HaltChannel(channel - 1);
    if (d.music && !d.chunk) {
      // SDL_mixer streams one music at a time; a second one playing
      // alongside is decoded whole and mixed like any sound.
      if (m_musicChannel == 0) return startMusic(channel, playId, d, loops, gain);
      Mix_Chunk* whole = Mix_LoadWAV(d.path.c_str());
      if (!whole) {
        log("cannot decode %s (%s)", d.path.c_str(), Mix_GetError());
        return false;
      }
      d.chunk = whole;
    }
    setTag(channel, playId);
    Mix_Volume(channel - 1, toMixVolume(gain));
    if (Mix_PlayChannel(channel - 1, static_cast<Mix_Chunk*>(d.chunk), loops) < 0) {
      setTag(channel, 0);
      log("cannot play on channel %d (%s)", channel, Mix_GetError());
      return false;
    }
    return true;
  }
  void halt(int channel) override {
    setTag(channel, 0);
    if (channel != 0 && channel == m_musicChannel) {
      m_musicChannel = 0;
      m_streaming = nullptr;
      Mix_HaltMusic();
      return;
    }
    Mix_HaltChannel(channel - 1);
  }
  void setGain(int channel, double gain) override {
    if (channel == m_musicChannel) {
      m_musicGain = gain;
      Mix_VolumeMusic(m_muted ? 0 : toMixVolume(gain));
      return;
    }
    Mix_Volume(channel - 1, toMixVolume(gain));
  }
  void setMuted(bool muted) override {
    // The master volume reaches the channels only; music has its own.
    m_muted = muted;
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(muted ? 0 : toMixVolume(m_musicGain));
  }
  void collectEnded(int64_t, std::vector<uint64_t>& out) override {
    std::lock_guard lock(m_mutex);
    out.insert(out.end(), m_ended.begin(), m_ended.end());
    m_ended.clear();
  }

private:
  DeviceMixer() = default;
  bool startMusic(int channel, uint64_t playId, Decoded& d, int loops, double gain) {
    m_musicChannel = channel;
    m_streaming = d.music;
    m_musicGain = gain;
    setTag(channel, playId);
    s_musicChannel.store(channel);
    Mix_VolumeMusic(m_muted ? 0 : toMixVolume(gain));
    // SDL_mixer counts passes (1 once, -1 forever); Audio counts extra passes.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(d.music), loops < 0 ? -1 : loops + 1) < 0) {
      setTag(channel, 0);
      m_musicChannel = 0;
      m_streaming = nullptr;
      log("cannot play %s (%s)", d.path.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }
  // Runs on the audio thread when the music ends by itself (or inside
  // Mix_HaltMusic, after halt() cleared the tag).
  static void SDLCALL onMusicFinished() {
    DeviceMixer* self = s_live.load();
    const int channel = s_musicChannel.load();
    if (!self || channel < 1 || channel > kChannels) return;
    std::lock_guard lock(self->m_mutex);
    if (self->m_tags[channel] != 0) {
      self->m_ended.push_back(self->m_tags[channel]);
      self->m_tags[channel] = 0;
      wakeLoop();
    }
  }
  // A window's loop may be asleep waiting for events: an end wakes it.
  static void wakeLoop() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
  }
  static int toMixVolume(double gain) {
    return int(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
  }
  void setTag(int channel, uint64_t playId) {
    std::lock_guard lock(m_mutex);
    m_tags[channel] = playId;
  }
  // Runs on the audio thread, or inside Mix_HaltChannel on the main thread.
  static void SDLCALL onFinished(int sdlChannel) {
    DeviceMixer* self = s_live.load();
    const int channel = sdlChannel + 1;
    if (!self || channel < 1 || channel > kChannels) return;
    std::lock_guard lock(self->m_mutex);
    if (self->m_tags[channel] != 0) {
      self->m_ended.push_back(self->m_tags[channel]);
      self->m_tags[channel] = 0;
      wakeLoop();
    }
  }

  static inline std::atomic<DeviceMixer*> s_live{nullptr};
  static inline std::atomic<int> s_musicChannel{0};  // the channel the stream's end is reported on
  int m_musicChannel = 0;        // main thread: the channel playing the stream, 0 none
  const void* m_streaming = nullptr;  // its Mix_Music
  double m_musicGain = 1;
  bool m_muted = false;
  std::mutex m_mutex;
  std::array<uint64_t, kChannels + 1> m_tags{};  // guarded by m_mutex
  std::vector<uint64_t> m_ended;                 // guarded by m_mutex
};

}  // namespace

std::unique_ptr<Mixer> openDevice() { return DeviceMixer::open(); }

std::unique_ptr<Mixer> openHeadless() { return std::make_unique<HeadlessMixer>(); }

}  // namespace eng::audio_detail
