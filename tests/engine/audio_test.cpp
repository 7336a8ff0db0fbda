#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A 16-bit PCM mono WAV of a 440 Hz tone, `ms` long.
void writeWav(const fs::path& file, int ms, int rateHz = 44100) {
  const uint32_t frames = uint32_t(int64_t(rateHz) * ms / 1000);
  std::vector<int16_t> pcm(frames);
  for (uint32_t i = 0; i < frames; ++i) pcm[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * i / rateHz));
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(rateHz));
  u32(uint32_t(rateHz) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
}

// A sound tree in a temp folder, an event log that keeps its lines, and an
// Audio stepped by hand: update() at each frame, as the frame loop does.
struct Rig {
  fs::path dir;
  eng::Clock clock;
  eng::EventLog events{clock};
  eng::Assets assets{nullptr, nullptr};
  std::vector<json> lines;
  std::unique_ptr<eng::Audio> audio;

  explicit Rig(bool headless = true, bool deferDevice = false) {
    static int serial = 0;
    dir = fs::path(::testing::TempDir()) / ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    writeWav(dir / "mp3/short.wav", 250);
    writeWav(dir / "mp3/long.wav", 1000);
    writeWav(dir / "mp3/low.wav", 250, 22050);
    assets.setRoot(dir.string());
    events.setObserver([this](const json& line) { lines.push_back(line); });
    audio = std::make_unique<eng::Audio>(clock, &events, assets, headless, deferDevice);
  }
  ~Rig() {
    audio.reset();
    fs::remove_all(dir);
  }
  /// The next frame: the clock moves on, then Audio delivers.
  void frame() {
    clock.step();
    audio->update();
  }
  void runToFrame(int64_t f) {
    while (clock.frame() < f) frame();
  }
  std::vector<json> named(const std::string& ev) const {
    std::vector<json> out;
    for (const json& l : lines)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }
};

// Records each completion with the frame it came at.
struct Calls {
  std::vector<bool> completed;
  std::vector<int64_t> frames;
  std::function<void(bool)> at(const eng::Clock& clock) {
    return [this, &clock](bool c) {
      completed.push_back(c);
      frames.push_back(clock.frame());
    };
  }
};

}  // namespace

TEST(Audio, LengthsAreDecodedFromTheFiles) {
  Rig rig;
  EXPECT_TRUE(rig.audio->headless());
  struct Row { const char* file; int64_t ms; } rows[] = {
      {"mp3/short.wav", 250}, {"mp3/long.wav", 1000}, {"mp3/low.wav", 250}};
  for (const Row& r : rows) {
    const eng::SoundId s = rig.audio->load(r.file);
    EXPECT_TRUE(rig.audio->found(s)) << r.file;
    EXPECT_EQ(rig.audio->lengthMs(s), r.ms) << r.file;
    EXPECT_EQ(rig.audio->path(s), r.file);
  }
  // Cached: the same handle, one load event per file.
  EXPECT_EQ(rig.audio->load("mp3/short.wav"), rig.audio->load("mp3/short.wav"));
  ASSERT_EQ(rig.named("load").size(), 3u);
  EXPECT_EQ(rig.named("load")[0]["file"], "mp3/short.wav");
  EXPECT_EQ(rig.named("load")[0]["found"], true);
}

TEST(Audio, CompletesAtTheFirstFrameAtOrPastItsEnd) {
  // end = start + length x (loops + 1); the completion comes at the first
  // frame f with f * 1000 / 60 >= end.
  struct Row { const char* file; int loops; int64_t startFrame; int64_t endFrame; } rows[] = {
      {"mp3/short.wav", 0, 0, 15},   // 250 ms
      {"mp3/short.wav", 1, 0, 30},   // 500 ms
      {"mp3/short.wav", 3, 0, 60},   // 1000 ms
      {"mp3/long.wav", 0, 0, 60},    // 1000 ms
      {"mp3/long.wav", 2, 0, 180},   // 3000 ms
      {"mp3/short.wav", 0, 7, 22},   // 116 + 250 = 366 ms: frame 22 is 366 ms
      {"mp3/long.wav", 0, 1, 61},    // 16 + 1000 = 1016 ms: frame 61 is 1016 ms
  };
  for (const Row& r : rows) {
    Rig rig;
    Calls calls;
    rig.runToFrame(r.startFrame);
    const int ch = rig.audio->play(r.file, {.channel = 3, .loops = r.loops, .onComplete = calls.at(rig.clock)});
    ASSERT_EQ(ch, 3);
    while (rig.clock.frame() < r.endFrame - 1) {
      rig.frame();
      ASSERT_TRUE(rig.audio->isPlaying(3)) << r.file << " loops " << r.loops << " frame " << rig.clock.frame();
    }
    EXPECT_TRUE(calls.completed.empty());
    rig.frame();
    EXPECT_FALSE(rig.audio->isPlaying(3));
    EXPECT_EQ(calls.frames, (std::vector<int64_t>{r.endFrame})) << r.file << " loops " << r.loops;
    EXPECT_EQ(calls.completed, (std::vector<bool>{true}));
    rig.runToFrame(r.endFrame + 120);
    EXPECT_EQ(calls.completed.size(), 1u);
  }
}

TEST(Audio, LoopingForeverPlaysUntilStopped) {
  Rig rig;
  Calls calls;
  rig.audio->play("mp3/short.wav", {.channel = 1, .loops = -1, .onComplete = calls.at(rig.clock)});
  rig.runToFrame(600);
  EXPECT_TRUE(rig.audio->isPlaying(1));
  EXPECT_TRUE(calls.completed.empty());
  rig.audio->stop(1);
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false}));
}

TEST(Audio, StopFiresIncompleteOnceAndOnlyFromUpdate) {
  Rig rig;
  Calls calls;
  rig.audio->play("mp3/long.wav", {.channel = 5, .onComplete = calls.at(rig.clock)});
  rig.runToFrame(10);
  rig.audio->stop(5);
  EXPECT_FALSE(rig.audio->isPlaying(5));
  EXPECT_TRUE(calls.completed.empty()) << "delivered only from update()";
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false}));
  EXPECT_EQ(calls.frames, (std::vector<int64_t>{11}));
  rig.audio->stop(5);  // idle now: logged, nothing fires
  rig.runToFrame(120);
  EXPECT_EQ(calls.completed.size(), 1u);
  ASSERT_EQ(rig.named("stop").size(), 2u);
  EXPECT_EQ(rig.named("stop")[0]["channel"], 5);
  EXPECT_EQ(rig.named("stop")[0]["t"], eng::frameToMs(10));
}

TEST(Audio, ChainOnTheSameChannelFollowsAtOnce) {
  Rig rig;
  const std::vector<std::string> words = {"mp3/short.wav", "mp3/long.wav", "mp3/short.wav"};
  std::vector<bool> ends;
  size_t next = 0;
  std::function<void()> speak = [&] {
    if (next == words.size()) return;
    rig.audio->play(words[next++], {.channel = 10, .onComplete = [&](bool c) {
                                      ends.push_back(c);
                                      speak();
                                    }});
  };
  speak();
  rig.runToFrame(200);
  EXPECT_EQ(ends, (std::vector<bool>{true, true, true}));
  // Each word starts in the frame the one before it ended: 0, 250, 1250 ms.
  const auto starts = rig.named("sound");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0]["t"], 0);
  EXPECT_EQ(starts[1]["t"], 250);
  EXPECT_EQ(starts[2]["t"], 1250);
  for (const json& s : starts) EXPECT_EQ(s["channel"], 10);
  EXPECT_EQ(starts[1]["file"], "mp3/long.wav");
}

TEST(Audio, StoppingAChainSkipsOneWord) {
  Rig rig;
  std::vector<bool> ends;
  int next = 0;
  std::function<void()> speak = [&] {
    if (next == 3) return;
    ++next;
    rig.audio->play("mp3/long.wav", {.channel = 10, .onComplete = [&](bool c) {
                                       ends.push_back(c);
                                       speak();
                                     }});
  };
  speak();
  rig.runToFrame(6);
  rig.audio->stop(10);  // as a touch handler would, before this frame's update
  rig.frame();
  EXPECT_EQ(ends, (std::vector<bool>{false}));
  EXPECT_TRUE(rig.audio->isPlaying(10)) << "the second word follows at once";
  ASSERT_EQ(rig.named("sound").size(), 2u);
  EXPECT_EQ(rig.named("sound")[1]["t"], eng::frameToMs(7));
  rig.runToFrame(400);
  EXPECT_EQ(ends, (std::vector<bool>{false, true, true}));
}

TEST(Audio, AnyFreeChannelTakesTheLowestIdleOne) {
  Rig rig;
  const eng::SoundId s = rig.audio->load("mp3/long.wav");
  EXPECT_EQ(rig.audio->play(s), 1);
  EXPECT_EQ(rig.audio->play(s), 2);
  EXPECT_EQ(rig.audio->play(s), 3);
  rig.audio->stop(2);
  EXPECT_EQ(rig.audio->play(s), 2);
  rig.audio->reserveChannels(4);
  EXPECT_EQ(rig.audio->play(s), 5);
  EXPECT_EQ(rig.audio->play(s, {.channel = 4}), 4) << "reserved channels still play by number";
  for (int c = 6; c <= eng::kChannels; ++c) EXPECT_EQ(rig.audio->play(s), c);
  EXPECT_EQ(rig.audio->playingCount(), eng::kChannels);

  Calls calls;
  eng::setLogQuiet(true);
  EXPECT_EQ(rig.audio->play(s, {.onComplete = calls.at(rig.clock)}), 0);
  eng::setLogQuiet(false);
  EXPECT_TRUE(calls.completed.empty());
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false})) << "no channel: the completion still comes";
}

TEST(Audio, PlayingOnABusyChannelReplacesIt) {
  Rig rig;
  Calls first, second;
  rig.audio->play("mp3/long.wav", {.channel = 3, .onComplete = first.at(rig.clock)});
  rig.runToFrame(6);
  EXPECT_EQ(rig.audio->play("mp3/short.wav", {.channel = 3, .onComplete = second.at(rig.clock)}), 3);
  EXPECT_TRUE(first.completed.empty());
  rig.frame();
  EXPECT_EQ(first.completed, (std::vector<bool>{false}));
  EXPECT_EQ(first.frames, (std::vector<int64_t>{7}));
  rig.runToFrame(200);
  // 100 + 250 = 350 ms: frame 21 (350 ms).
  EXPECT_EQ(second.frames, (std::vector<int64_t>{21}));
  EXPECT_EQ(second.completed, (std::vector<bool>{true}));
  EXPECT_EQ(first.completed.size(), 1u);
  EXPECT_TRUE(rig.named("stop").empty()) << "a replacement is no stop";
  EXPECT_EQ(rig.named("sound").size(), 2u);
}

TEST(Audio, ScopeDestructionDropsItsCallbacks) {
  struct Row { const char* what; bool stopOnExit; bool stopBeforeExit; bool playsOn; } rows[] = {
      {"playing, left to end", false, false, true},
      {"playing, stopped on exit", true, false, false},
      {"stopped, completion still queued", false, true, false},
  };
  for (const Row& r : rows) {
    Rig rig;
    Calls scoped, unscoped;
    auto scope = std::make_unique<eng::Sounds>(*rig.audio);
    scope->setStopOnExit(r.stopOnExit);
    EXPECT_EQ(scope->play("mp3/long.wav", {.channel = 4, .onComplete = scoped.at(rig.clock)}), 4);
    rig.audio->play("mp3/short.wav", {.channel = 6, .onComplete = unscoped.at(rig.clock)});
    rig.runToFrame(3);
    if (r.stopBeforeExit) rig.audio->stop(4);
    scope.reset();
    EXPECT_EQ(rig.audio->isPlaying(4), r.playsOn) << r.what;
    rig.runToFrame(200);
    EXPECT_TRUE(scoped.completed.empty()) << r.what;
    EXPECT_EQ(unscoped.completed, (std::vector<bool>{true})) << "other plays are untouched: " << r.what;
    EXPECT_FALSE(rig.audio->isPlaying(4));
    EXPECT_EQ(rig.named("stop").size(), r.stopOnExit || r.stopBeforeExit ? 1u : 0u) << r.what;
  }
}

TEST(Audio, ScopeStopAllStopsOnlyItsOwnChannels) {
  Rig rig;
  eng::Sounds a(*rig.audio), b(*rig.audio);
  Calls ca, cb, direct;
  a.play("mp3/long.wav", {.channel = 1, .onComplete = ca.at(rig.clock)});
  a.play("mp3/long.wav", {.channel = 2, .onComplete = ca.at(rig.clock)});
  b.play("mp3/long.wav", {.channel = 3, .onComplete = cb.at(rig.clock)});
  rig.audio->play("mp3/long.wav", {.channel = 4, .onComplete = direct.at(rig.clock)});
  // Channel 2 passes to b: a no longer owns it.
  b.play("mp3/long.wav", {.channel = 2, .onComplete = cb.at(rig.clock)});
  EXPECT_EQ(a.playing(), 1);
  EXPECT_EQ(b.playing(), 2);
  a.stopAll();
  rig.frame();
  EXPECT_EQ(ca.completed, (std::vector<bool>{false, false}));  // replaced on 2, stopped on 1
  EXPECT_FALSE(rig.audio->isPlaying(1));
  EXPECT_TRUE(rig.audio->isPlaying(2));
  EXPECT_TRUE(rig.audio->isPlaying(3));
  EXPECT_TRUE(rig.audio->isPlaying(4));
  EXPECT_EQ(a.playing(), 0);
  EXPECT_TRUE(cb.completed.empty());
  EXPECT_TRUE(direct.completed.empty());
}

TEST(Audio, StopAllEndsEveryChannelOnce) {
  Rig rig;
  eng::Sounds scope(*rig.audio);
  Calls calls;
  rig.audio->play("mp3/long.wav", {.channel = 1, .onComplete = calls.at(rig.clock)});
  rig.audio->play("mp3/short.wav", {.channel = 9, .loops = -1, .onComplete = calls.at(rig.clock)});
  scope.play("mp3/long.wav", {.channel = 32, .onComplete = calls.at(rig.clock)});
  rig.runToFrame(2);
  rig.audio->stopAll();
  EXPECT_EQ(rig.audio->playingCount(), 0);
  rig.runToFrame(200);
  EXPECT_EQ(calls.completed, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(calls.frames, (std::vector<int64_t>{3, 3, 3}));
  ASSERT_EQ(rig.named("stop").size(), 1u);
  EXPECT_EQ(rig.named("stop")[0]["channel"], "all");
}

TEST(Audio, MissingFileLogsOnceAndStillCompletes) {
  Rig rig;
  eng::setLogQuiet(true);
  const eng::SoundId missing = rig.audio->load("mp3/nothere.mp3");
  EXPECT_TRUE(missing) << "a handle all the same";
  EXPECT_FALSE(rig.audio->found(missing));
  EXPECT_EQ(rig.audio->lengthMs(missing), 0);

  Calls other, calls;
  rig.audio->play("mp3/long.wav", {.channel = 7, .onComplete = other.at(rig.clock)});
  rig.runToFrame(2);
  EXPECT_EQ(rig.audio->play(missing, {.channel = 7, .onComplete = calls.at(rig.clock)}), 0);
  EXPECT_TRUE(rig.audio->isPlaying(7)) << "the channel is left as it was";
  EXPECT_TRUE(calls.completed.empty());
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false}));
  EXPECT_TRUE(other.completed.empty());

  // A chain of missing words runs out, one frame per word, through scopes too.
  eng::Sounds scope(*rig.audio);
  int left = 5;
  std::vector<int64_t> frames;
  std::function<void()> speak = [&] {
    if (left-- == 0) return;
    scope.play("mp3/nothere.mp3", {.channel = 10, .onComplete = [&](bool) {
                                     frames.push_back(rig.clock.frame());
                                     speak();
                                   }});
  };
  speak();
  rig.runToFrame(20);
  eng::setLogQuiet(false);
  EXPECT_EQ(frames, (std::vector<int64_t>{4, 5, 6, 7, 8}));
  EXPECT_TRUE(rig.named("sound").size() == 1u) << "nothing started but the long sound";

  const auto loads = rig.named("load");
  int missingLoads = 0;
  for (const json& l : loads)
    if (l["file"] == "mp3/nothere.mp3") {
      ++missingLoads;
      EXPECT_EQ(l["found"], false);
    }
  EXPECT_EQ(missingLoads, 1);
}

TEST(Audio, VolumesStayAndFadesEndOnTime) {
  Rig rig;
  EXPECT_DOUBLE_EQ(rig.audio->volume(2), 1.0);
  rig.audio->setVolume(2, 0.5);
  EXPECT_DOUBLE_EQ(rig.audio->volume(2), 0.5);
  rig.audio->setVolume(2, 1.5);
  EXPECT_DOUBLE_EQ(rig.audio->volume(2), 1.0);
  rig.audio->play("mp3/short.wav", {.channel = 11, .volume = 0.15});
  EXPECT_DOUBLE_EQ(rig.audio->volume(11), 0.15);
  rig.runToFrame(30);
  EXPECT_DOUBLE_EQ(rig.audio->volume(11), 0.15) << "a play's volume stays on its channel";

  // {fade-in, fade-out begins at frame, fade ms, second fade-out, completion frame}
  struct Row { int64_t fadeInMs; int64_t fadeAt; int64_t ms; int64_t secondMs; int64_t endFrame; } rows[] = {
      {0, 6, 300, 0, 24},      // 100 + 300 = 400 ms
      {500, 6, 300, 0, 24},    // a fade-in changes no time
      {0, 6, 300, 2000, 24},   // a second fade-out leaves the first
      {0, 54, 300, 0, 60},     // 900 + 300 > 1000: the sound's own end comes first
      {0, 6, 0, 0, 7},         // 0 ms: a stop
  };
  for (const Row& r : rows) {
    Rig rig;
    Calls calls;
    rig.audio->setVolume(12, 0.8);
    rig.audio->play("mp3/long.wav", {.channel = 12, .fadeInMs = r.fadeInMs, .onComplete = calls.at(rig.clock)});
    rig.runToFrame(r.fadeAt);
    rig.audio->fadeOut(12, r.ms);
    if (r.secondMs) {
      rig.frame();
      rig.audio->fadeOut(12, r.secondMs);
    }
    rig.runToFrame(r.endFrame - 1);
    EXPECT_EQ(rig.audio->isPlaying(12), r.ms > 0) << "fade at " << r.fadeAt << " over " << r.ms;
    rig.frame();
    EXPECT_FALSE(rig.audio->isPlaying(12));
    EXPECT_EQ(calls.frames, (std::vector<int64_t>{r.endFrame})) << "fade at " << r.fadeAt << " over " << r.ms;
    EXPECT_EQ(calls.completed, (std::vector<bool>{false})) << "a fade-out is never a natural end";
    EXPECT_DOUBLE_EQ(rig.audio->volume(12), 0.8) << "a fade leaves the channel volume";
    const auto fades = rig.named("fade");
    if (r.ms > 0) {
      ASSERT_FALSE(fades.empty());
      EXPECT_EQ(fades[0]["channel"], 12);
      EXPECT_EQ(fades[0]["ms"], r.ms);
      EXPECT_EQ(fades[0]["t"], eng::frameToMs(r.fadeAt));
      EXPECT_TRUE(rig.named("stop").empty());
    } else {
      EXPECT_TRUE(fades.empty());
      EXPECT_EQ(rig.named("stop").size(), 1u);
    }
  }
}

TEST(Audio, EventsTellWhatHappened) {
  Rig rig;
  rig.audio->play("mp3/short.wav", {.channel = 2});
  rig.runToFrame(3);
  rig.audio->play("mp3/long.wav");
  rig.audio->fadeOut(1, 200);
  rig.audio->stop(2);
  rig.audio->stopAll();
  std::vector<json> got;
  for (json l : rig.lines) got.push_back(l);
  const std::vector<json> want = {
      {{"t", 0}, {"ev", "load"}, {"file", "mp3/short.wav"}, {"found", true}},
      {{"t", 0}, {"ev", "sound"}, {"file", "mp3/short.wav"}, {"channel", 2}},
      {{"t", 50}, {"ev", "load"}, {"file", "mp3/long.wav"}, {"found", true}},
      {{"t", 50}, {"ev", "sound"}, {"file", "mp3/long.wav"}, {"channel", 1}},
      {{"t", 50}, {"ev", "fade"}, {"channel", 1}, {"ms", 200}},
      {{"t", 50}, {"ev", "stop"}, {"channel", 2}},
      {{"t", 50}, {"ev", "stop"}, {"channel", "all"}},
  };
  EXPECT_EQ(json(got), json(want));
}

TEST(Audio, ScopeSoundsAreFreedOnceNothingPlaysThem) {
  Rig rig;
  // A file is read again only after it was freed.
  auto reads = [&](const std::string& file) {
    int n = 0;
    for (const json& l : rig.named("load")) n += l["file"] == file;
    return n;
  };
  {
    eng::Sounds scope(*rig.audio);
    scope.play("mp3/long.wav", {.channel = 1});
    scope.load("mp3/short.wav");
    scope.load("mp3/short.wav");
  }
  EXPECT_TRUE(rig.audio->isPlaying(1)) << "a scope's sound plays on after it";
  rig.audio->load("mp3/short.wav");
  EXPECT_EQ(reads("mp3/short.wav"), 2) << "freed with its scope";
  rig.runToFrame(30);
  rig.audio->load("mp3/low.wav");  // takes a free slot
  EXPECT_EQ(reads("mp3/long.wav"), 1) << "kept while it plays";
  rig.runToFrame(61);
  EXPECT_FALSE(rig.audio->isPlaying(1));
  rig.audio->load("mp3/long.wav");
  EXPECT_EQ(reads("mp3/long.wav"), 2) << "freed when its play ended";
  // Audio::load keeps a sound for the run.
  rig.audio->play("mp3/long.wav");
  rig.runToFrame(200);
  rig.audio->load("mp3/long.wav");
  rig.audio->load("mp3/short.wav");
  EXPECT_EQ(reads("mp3/long.wav"), 2);
  EXPECT_EQ(reads("mp3/short.wav"), 2);
}

TEST(Audio, DeviceModeStopsThroughTheMixer) {
  // The dummy driver is a real SDL device that plays in wall-clock time;
  // only what does not depend on that time is checked here.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto restore = [&] {
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  };
  Rig rig(/*headless=*/false);
  restore();
  EXPECT_FALSE(rig.audio->headless());
  Calls calls;
  EXPECT_EQ(rig.audio->play("mp3/long.wav", {.channel = 10, .loops = -1, .onComplete = calls.at(rig.clock)}), 10);
  EXPECT_TRUE(rig.audio->isPlaying(10));
  rig.audio->setVolume(10, 0.3);
  rig.audio->stop(10);
  EXPECT_TRUE(calls.completed.empty()) << "never from the mixer's callback";
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false}));
  // A chain started from a completion plays at once on the device too.
  Calls second;
  rig.audio->play("mp3/long.wav", {.channel = 10, .loops = -1, .onComplete = [&](bool c) {
                                     calls.completed.push_back(c);
                                     rig.audio->play("mp3/long.wav", {.channel = 10, .loops = -1,
                                                                      .onComplete = second.at(rig.clock)});
                                   }});
  rig.audio->stop(10);
  rig.frame();
  EXPECT_TRUE(rig.audio->isPlaying(10));
  rig.audio->stopAll();
  rig.frame();
  rig.frame();
  EXPECT_EQ(calls.completed, (std::vector<bool>{false, false}));
  EXPECT_EQ(second.completed, (std::vector<bool>{false}));
}

TEST(Audio, MissingDeviceFallsBackToEngineTime) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  eng::setLogQuiet(true);
  {
    Rig rig(/*headless=*/false);
    eng::setLogQuiet(false);
    EXPECT_TRUE(rig.audio->headless());
    Calls calls;
    EXPECT_EQ(rig.audio->play("mp3/short.wav", {.channel = 1, .onComplete = calls.at(rig.clock)}), 1);
    rig.runToFrame(100);
    EXPECT_EQ(calls.frames, (std::vector<int64_t>{15}));
    EXPECT_EQ(calls.completed, (std::vector<bool>{true}));
  }
  eng::setLogQuiet(false);
  if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

// A device opened late (the app opens it once its first frame is shown):
// what was loaded before is decoded then, with its length, and plays; with
// no device it falls back to engine time as an early opening does.
TEST(Audio, DeviceOpenedLateDecodesWhatWasLoadedBefore) {
  struct Case { const char* driver; bool headlessAfter; };
  for (const Case& c : {Case{"dummy", false}, Case{"no_such_driver", true}}) {
    SCOPED_TRACE(c.driver);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    eng::setLogQuiet(true);
    {
      Rig rig(/*headless=*/false, /*deferDevice=*/true);
      const eng::SoundId shortId = rig.audio->load("mp3/short.wav");
      const eng::SoundId longId = rig.audio->load("mp3/long.wav");
      const eng::SoundId missing = rig.audio->load("mp3/none.wav");
      EXPECT_TRUE(rig.audio->found(shortId));
      EXPECT_FALSE(rig.audio->found(missing));
      EXPECT_EQ(rig.named("load").size(), 3u);
      rig.frame();  // nothing plays while it waits; frames go on
      rig.audio->openDevice();
      EXPECT_EQ(rig.audio->headless(), c.headlessAfter);
      EXPECT_EQ(rig.audio->lengthMs(shortId), 250);
      EXPECT_EQ(rig.audio->lengthMs(longId), 1000);
      Calls calls;
      EXPECT_EQ(rig.audio->play(shortId, {.channel = 2, .onComplete = calls.at(rig.clock)}), 2);
      if (c.headlessAfter) {
        rig.runToFrame(100);
        EXPECT_EQ(calls.frames, (std::vector<int64_t>{16}));  // played from frame 1: 250 ms later
      } else {
        rig.audio->stop(2);
        rig.frame();
        EXPECT_EQ(calls.completed, (std::vector<bool>{false}));
      }
    }
    eng::setLogQuiet(false);
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
  }
}

// Sounds decoded ahead on worker threads: load() takes them, with the same
// lengths and load events as a load without; unreadable and missing files
// are reported by load() as before; what a later prefetch finds unclaimed is
// let go; nothing starts while the device waits to open.
TEST(Audio, PrefetchedSoundsLoadAsBefore) {
  {
    Rig rig;
    std::ofstream(rig.dir / "mp3/broken.wav") << "not a sound";
    rig.audio->prefetch({"mp3/short.wav", "mp3/long.wav", "mp3/broken.wav", "mp3/none.wav"});
    EXPECT_EQ(rig.audio->unclaimedPrefetches(),
              (std::vector<std::string>{"mp3/broken.wav", "mp3/long.wav", "mp3/short.wav"}));
    const eng::SoundId s = rig.audio->load("mp3/short.wav"), l = rig.audio->load("mp3/long.wav");
    EXPECT_EQ(rig.audio->lengthMs(s), 250);
    EXPECT_EQ(rig.audio->lengthMs(l), 1000);
    EXPECT_FALSE(rig.audio->found(rig.audio->load("mp3/broken.wav")));
    EXPECT_FALSE(rig.audio->found(rig.audio->load("mp3/none.wav")));
    EXPECT_EQ(rig.audio->unclaimedPrefetches(), std::vector<std::string>{});
    ASSERT_EQ(rig.named("load").size(), 4u);
    EXPECT_EQ(rig.named("load")[2]["found"], false);
    // Plays and ends on time like any other sound.
    Calls calls;
    rig.audio->play(s, {.channel = 1, .onComplete = calls.at(rig.clock)});
    rig.runToFrame(20);
    EXPECT_EQ(calls.completed, std::vector<bool>{true});
    // Named again, it stays under way; named and never loaded, the next
    // prefetch lets it go; loaded later, it is decoded then.
    rig.audio->prefetch({"mp3/low.wav"});
    rig.audio->prefetch({"mp3/low.wav"});
    EXPECT_EQ(rig.audio->unclaimedPrefetches(), std::vector<std::string>{"mp3/low.wav"});
    rig.audio->prefetch({});
    EXPECT_EQ(rig.audio->unclaimedPrefetches(), std::vector<std::string>{});
    EXPECT_EQ(rig.audio->lengthMs(rig.audio->load("mp3/low.wav")), 250);
  }
  Rig waiting(false, true);
  waiting.audio->prefetch({"mp3/short.wav"});
  EXPECT_EQ(waiting.audio->unclaimedPrefetches(), std::vector<std::string>{});
}

TEST(Audio, AKindSwitchedOffPlaysUnheardAndOnTime) {
  // Each kind off in turn: its plays start, log `silenced` and end on the
  // frame they end on when heard; the other kinds are heard.
  for (eng::SoundKind off : {eng::SoundKind::Effect, eng::SoundKind::Music, eng::SoundKind::Speech}) {
    SCOPED_TRACE(eng::soundKindName(off));
    Rig rig;
    rig.audio->setKindOn(off, false);
    EXPECT_FALSE(rig.audio->kindOn(off));
    const eng::SoundKind kinds[] = {eng::SoundKind::Effect, eng::SoundKind::Music, eng::SoundKind::Speech};
    Calls calls[3];
    for (int i = 0; i < 3; ++i)
      rig.audio->play("mp3/short.wav", {.channel = 5 + i, .kind = kinds[i], .onComplete = calls[i].at(rig.clock)});
    const auto sounds = rig.named("sound");
    ASSERT_EQ(sounds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(rig.audio->isPlaying(5 + i));
      EXPECT_EQ(rig.audio->heard(5 + i), kinds[i] != off) << "channel " << 5 + i;
      EXPECT_EQ(sounds[i].value("silenced", false), kinds[i] == off) << sounds[i].dump();
    }
    rig.runToFrame(40);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(calls[i].frames, (std::vector<int64_t>{15})) << "250 ms, heard or not";
      EXPECT_EQ(calls[i].completed, (std::vector<bool>{true}));
    }
  }
  // Switched on while it plays, a silenced play is heard from then on; muting
  // silences every kind.
  Rig rig;
  rig.audio->setKindOn(eng::SoundKind::Music, false);
  rig.audio->play("mp3/long.wav", {.channel = 2, .kind = eng::SoundKind::Music});
  EXPECT_FALSE(rig.audio->heard(2));
  rig.runToFrame(10);
  rig.audio->setKindOn(eng::SoundKind::Music, true);
  EXPECT_TRUE(rig.audio->heard(2));
  rig.audio->setMuted(true);
  EXPECT_FALSE(rig.audio->heard(2));
  EXPECT_FALSE(rig.audio->heard(3)) << "an idle channel is not heard";
}
