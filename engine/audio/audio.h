// Sound: short sounds and music on 32 numbered channels, with volumes, fades
// and one completion callback per play, delivered only between frames.
//
// Rules every play follows, in both modes:
// - A play's completion fires exactly once, from update(): `true` when the
//   sound reached its natural end, `false` when it was stopped, replaced,
//   faded out (even if the fade outlasts the sound) or never started (missing
//   file, stale handle, no free channel). A sound that did not start leaves
//   its channel as it was.
// - A completion may start the next sound, on the same channel: it starts
//   at once, in that frame.
// - Completions queued while update() delivers (a chain's stop of another
//   channel, a missing file in a chain) wait for the next update(), so a
//   chain of missing files takes one frame per file and never loops forever.
// - Fades run in engine time: a fade-out ends at its start + its ms; the
//   level steps once a frame (channel volume times the fade).
// - Events: `sound {file, channel}` when a play starts on a channel,
//   `stop {channel}` on every stop(), `stop {channel:"all"}` on stopAll(),
//   `fade {channel, ms}` when a fade-out begins, and `load {file, found}`
//   the first time a file is read. Natural ends and replacements log nothing.
//   A play of a kind that is switched off (setKindOn) adds `silenced: true`
//   to its `sound`: it runs as any other, unheard.
// Headless (asked for, or no device) opens no real device: a sound ends at
// the first update() whose engine time >= start + length x passes, the
// length decoded from the file. Music is decoded whole like any sound: it
// plays and fades on its own numbered channels, several at once.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Assets;
class Clock;
class EventLog;
class Sounds;

/// Mixer channels, numbered 1..kChannels.
inline constexpr int kChannels = 32;

/// A loaded sound. Stale after the sound is freed: then every call treats it
/// as missing (and debug builds assert).
struct SoundId {
  uint32_t index = 0;
  uint32_t gen = 0;  ///< 0: no sound
  explicit operator bool() const { return gen != 0; }
  bool operator==(const SoundId&) const = default;
};

/// What a sound is, for the settings that silence each kind: music (a
/// game's music and ambience on its music channels), speech (the clock's
/// spoken words) and effects (every other sound).
enum class SoundKind { Effect, Music, Speech };
inline constexpr int kSoundKinds = 3;
/// "effects", "music", "speech": the names the settings and the log use.
const char* soundKindName(SoundKind k);

/// How one play goes. Fill with designated initializers.
struct PlayDef {
  int channel = 0;               ///< 1..kChannels; 0: the lowest free unreserved channel
  SoundKind kind = SoundKind::Effect;  ///< heard only while its kind is on
  int loops = 0;                 ///< extra passes: 0 once, n plays n + 1 times, -1 forever
  int64_t fadeInMs = 0;          ///< rises from silence to the channel volume
  std::optional<double> volume;  ///< sets the channel volume (0..1) first; it stays set
  std::function<void(bool completed)> onComplete;  ///< see the rules above
};

/// The app's sound service. Owned by the app; outlives every Sounds scope.
class Audio {
public:
  /// `events` may be null. `headless`: never open a device. `deferDevice`:
  /// open it only when first needed (a play, a length, a fade) or at
  /// openDevice(), whichever comes first: opening takes up to ~0.1 s (more
  /// when it fails), which start-up need not wait for. Sounds loaded before
  /// are decoded then.
  Audio(const Clock& clock, EventLog* events, const Assets& assets, bool headless, bool deferDevice = false);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  /// Opens the sound device now if it waits (see the constructor).
  void openDevice();
  /// True when sounds pass in engine time only (asked for, or no device).
  bool headless() const;

  /// Loads a sound or music by asset path ("mp3/boton1.mp3"), cached and
  /// kept for the run. A missing or unreadable file logs once and gives a
  /// handle whose found() is false.
  SoundId load(const std::string& path);
  /// Starts decoding sounds that load() will soon ask for, each on a worker
  /// thread; load() then takes the decoded sound (and logs as before). Sounds
  /// loaded or under way are skipped; ones named by an earlier call, not by
  /// this one, and never loaded are let go. Nothing is started while the
  /// device waits to open (its format decides the samples).
  void prefetch(const std::vector<std::string>& paths);
  /// Sounds prefetched and not loaded yet.
  std::vector<std::string> unclaimedPrefetches() const;
  bool found(SoundId s) const;
  int64_t lengthMs(SoundId s) const;          ///< one pass; 0 when missing
  const std::string& path(SoundId s) const;  ///< "" when stale

  /// Plays a sound; returns its channel, or 0 if it did not start.
  int play(SoundId s, PlayDef def = {});
  /// load(path), then play.
  int play(const std::string& path, PlayDef def = {});
  /// Stops a channel (its completion fires false). Idle channels are fine.
  void stop(int channel);
  void stopAll();  ///< stops every channel
  /// Fades a channel out over `ms`, then stops it; ms <= 0 stops at once. A
  /// fade-out already under way is left as it is.
  void fadeOut(int channel, int64_t ms);

  /// True from play() until the completion is queued.
  bool isPlaying(int channel) const;
  int playingCount() const;  ///< channels playing now
  int liveScopes() const;    ///< Sounds scopes alive now (for leak checks)
  /// The volume set for a channel, 0..1 (1 at start; fades do not change it).
  double volume(int channel) const;
  void setVolume(int channel, double v);
  /// Silences every channel (sounds still play, start, end and fire their
  /// completions in engine time, unheard), or lets them be heard again.
  void setMuted(bool muted);
  bool muted() const;
  /// Lets one kind of sound be heard, or silences it (as muting does: its
  /// plays start, end and complete in engine time, unheard), also the plays
  /// of that kind already under way. Every kind is on at start.
  void setKindOn(SoundKind kind, bool on);
  bool kindOn(SoundKind kind) const;
  /// Whether the play on a channel can be heard now: one is playing, its kind
  /// is on and the sound is not muted.
  bool heard(int channel) const;
  /// Channels 1..n are never picked for channel 0 (they stay playable by number).
  void reserveChannels(int n);

  /// Ends what is due, steps fades and delivers completions. Called by the
  /// frame loop once a frame; never from a completion.
  void update();
  /// The engine time (ms) of the next frame whose update() has something to
  /// do: now while a fade runs or completions wait, else the next end of a
  /// sound passing in engine time; none otherwise (a device's ends come as
  /// window events).
  std::optional<int64_t> nextActivityMs() const;

private:
  friend class Sounds;
  struct Impl;
  uint64_t makeOwner();
  void dropOwner(uint64_t owner);
  void dropCallbacks(uint64_t owner);
  void stopOwned(uint64_t owner);
  int ownedCount(uint64_t owner) const;
  void hold(SoundId s);
  void release(SoundId s);
  SoundId loadEntry(const std::string& path, bool pin);
  int playAs(uint64_t owner, SoundId s, PlayDef def);
  std::unique_ptr<Impl> m;
};

/// The sounds of one scope (a scene's view, or the stage). When it is
/// destroyed its pending completions are dropped (never called), and the
/// sounds it loaded are freed once nothing plays them. Owned by the scope.
class Sounds {
public:
  explicit Sounds(Audio& audio);
  ~Sounds();
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;

  /// Loads a sound, held while this scope lives.
  SoundId load(const std::string& path);
  /// Plays through Audio; the completion dies with this scope.
  int play(SoundId s, PlayDef def = {});
  int play(const std::string& path, PlayDef def = {});
  /// Stops the channels whose current sound this scope started (their
  /// completions fire false).
  void stopAll();
  /// Channels playing a sound this scope started.
  int playing() const;
  /// From now on no completion of this scope is called: those pending are
  /// dropped, and later plays run without one (the scene is leaving, and a
  /// chained follow-up must not start). Sounds already playing go on.
  void dropCompletions();
  /// Whether destruction also stops this scope's channels (default false:
  /// they play to their end, silently dropped).
  void setStopOnExit(bool stop) { m_stopOnExit = stop; }
  Audio& audio() { return m_audio; }

private:
  Audio& m_audio;
  uint64_t m_owner;
  bool m_stopOnExit = false;
  bool m_completionsDropped = false;
  std::vector<SoundId> m_held;
};

}  // namespace eng
