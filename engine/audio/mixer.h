// The device layer under Audio (internal to engine/audio): decoding through
// SDL_mixer, and either the real mixer or headless timing in engine time.
// Above this layer both modes run the same code; below it the only
// difference is how a sound's natural end is found.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <vector>

namespace eng::audio_detail {

/// A sound ready to play: short ones decoded whole into the mixer's sample
/// buffer; music (kStreamMs and longer) opened to be streamed, decoded as it
/// plays. And its length.
struct Decoded {
  void* chunk = nullptr;  ///< Mix_Chunk* (short sounds; music only when two play at once)
  void* music = nullptr;  ///< Mix_Music* (music, device mode)
  std::string path;       ///< the file (music decoded whole only if it must share the stream)
  int64_t lengthMs = 0;   ///< one pass, rounded to the nearest millisecond
};

/// Sounds this long or longer are music: streamed, not decoded whole (a
/// 40-second track took ~60 ms to decode, and 7 MiB).
inline constexpr int64_t kStreamMs = 10000;

/// One output. Channels are numbered 1..kChannels, as the games name them.
class Mixer {
public:
  virtual ~Mixer() = default;
  /// True when sounds only pass in engine time (no device).
  virtual bool headless() const = 0;
  /// Decodes a whole file; false with a reason when it cannot be read.
  virtual bool decode(const std::string& fullPath, Decoded& out, std::string& error) = 0;
  /// Frees what decode() made; the sound must not be playing.
  virtual void release(Decoded& d) = 0;
  /// Starts `d` on an idle channel; `loops` extra passes (-1 forever). The
  /// play is reported by `playId` when it ends by itself.
  virtual bool start(int channel, uint64_t playId, Decoded& d, int loops, double gain, int64_t nowMs) = 0;
  /// Stops a channel at once; its play is never reported as ended.
  virtual void halt(int channel) = 0;
  /// Output level of a channel, 0..1 (channel volume times any fade).
  virtual void setGain(int channel, double gain) = 0;
  /// Silences the whole output (plays go on, unheard) or lets it be heard.
  virtual void setMuted(bool) {}
  /// Appends the ids of plays that ended by themselves by `nowMs`, in the
  /// order they ended.
  virtual void collectEnded(int64_t nowMs, std::vector<uint64_t>& out) = 0;
  /// The engine time of the next end collectEnded() will report; none when
  /// ends come from the device (each one then wakes a waiting window's loop
  /// with an event of its own) or nothing plays.
  virtual std::optional<int64_t> nextEndMs() const { return std::nullopt; }
};

/// The real mixer on the sound device; nullptr (reason logged) without one,
/// or while another device-mode Audio holds it.
std::unique_ptr<Mixer> openDevice();
/// Engine-time playback; decodes through SDL_mixer on SDL's dummy driver.
/// Never fails: without a decoder every file reads as unplayable.
std::unique_ptr<Mixer> openHeadless();

}  // namespace eng::audio_detail
