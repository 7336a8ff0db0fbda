/*
 * Checks desktop settings from file to running app and back: text is loaded into a plain struct, a
 * Settings object layers system and command-line fixes over the user's values, and changes are
 * saved to the user's file. Each test that touches files works in a fresh temporary directory and
 * reads the result back as JSON, so the comparison is by content and not by formatting. Locks
 * decide which changes are accepted, and listeners and the event log hear only of those.
 */
#include "engine/app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/events.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The process id keeps parallel test processes apart and the serial keeps calls within one process
// apart. The caller removes the directory.
fs::path tempDir() {
  static int serial = 0;
  const fs::path d = fs::path(::testing::TempDir()) / ("settings_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
  fs::create_directories(d);
  return d;
}

// A missing file gives a null value and malformed text a discarded one, without throwing, so a bad
// file shows up as a failed comparison.
json readFile(const fs::path& p) {
  std::ifstream in(p);
  return in ? json::parse(in, nullptr, false) : json();
}

}  // namespace

// Loads each text, saves the result unchanged and compares the file. fullscreen and muted are
// written even at their defaults; the newer keys only when they differ from music true, language
// "en" and school false.
TEST(DesktopSettingsFile, NewKeysAreReadCheckedAndWrittenOnlyWhenSet) {
  // {file text, what is read for music / speechLanguage / school, what is written back}
  struct Row {
    const char* text;
    bool music;
    const char* language;
    bool school;
    json written;
  };
  const Row rows[] = {
      {"{}", true, "en", false, {{"fullscreen", false}, {"muted", false}}},
      {R"({"music": false, "speechLanguage": "es", "school": true})", false, "es", true,
       {{"fullscreen", false}, {"muted", false}, {"music", false}, {"speechLanguage", "es"}, {"school", true}}},
      // Wrong kinds are dropped; unknown keys kept; defaults not written.
      {R"({"music": "no", "speechLanguage": "fr", "school": 1, "speech": true, "other": [1]})", true, "en", false,
       {{"fullscreen", false}, {"muted", false}, {"other", {1}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const fs::path dir = tempDir();
    const fs::path file = dir / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is loaded.
    std::ofstream(file) << row.text;
    const eng::DesktopSettings s = eng::loadDesktopSettings(file.string());
    EXPECT_EQ(s.music, row.music);
    EXPECT_EQ(s.speechLanguage, row.language);
    EXPECT_EQ(s.school, row.school);
    ASSERT_TRUE(eng::saveDesktopSettings(file.string(), s));
    EXPECT_EQ(readFile(file), row.written);
    fs::remove_all(dir);
  }
}

TEST(Settings, WhatTheSystemOrTheCommandLineFixesIsInForceAndLocked) {
  const fs::path dir = tempDir();
  const fs::path systemFile = dir / "system.json", userFile = dir / "user.json";
  // "loud" is not a boolean, so this file fixes music and school but leaves speech open to the
  // user.
  std::ofstream(systemFile) << R"({"music": false, "school": true, "speech": "loud"})";
  std::ofstream(userFile) << R"({"music": true, "effects": false})";
  eng::Clock clock;
  eng::EventLog events(clock);
  // Collects what the event log emits, to show that only accepted changes are logged.
  std::vector<json> lines;
  events.setObserver([&](const json& l) { lines.push_back(l); });
  eng::Settings s(userFile.string(), eng::loadDesktopSettings(userFile.string()),
                  eng::loadSystemSettings(systemFile.string()), &events);
  // Has no effect on the value: school stays true with the System lock, as the table below
  // expects.
  s.fixForRun("school", false);  // the system's lock is the stronger
  s.fixForRun("speechLanguage", "es");
  std::vector<std::string> heard;
  const uint64_t id = s.addListener([&](const std::string& key) { heard.push_back(key); });

  // {key, value in force, lock}
  struct Row { const char* key; json value; eng::SettingLock lock; };
  const Row rows[] = {
      {"music", false, eng::SettingLock::System},
      {"school", true, eng::SettingLock::System},
      {"speech", true, eng::SettingLock::None},  // a value of the wrong kind fixes nothing
      {"effects", false, eng::SettingLock::None},
      {"speechLanguage", "es", eng::SettingLock::CommandLine},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(s.get(row.key), row.value);
    EXPECT_EQ(s.lock(row.key), row.lock);
    // A change reaches only what is not locked.
    EXPECT_EQ(s.set(row.key, !row.value.is_boolean() ? json("en") : json(!row.value.get<bool>())),
              row.lock == eng::SettingLock::None);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"speech", "effects"}));
  EXPECT_EQ(s.get("speech"), false);
  EXPECT_FALSE(s.set("speech", "off")) << "not a boolean";
  EXPECT_FALSE(s.set("colour", true)) << "not a setting";
  // Two lines for two accepted changes; the locked keys, the wrong kind and the unknown key leave
  // none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "setting");
  EXPECT_EQ(lines[0]["key"], "speech");
  EXPECT_EQ(lines[0]["value"], false);
  // The user's file holds the user's values only, never the fixed ones.
  EXPECT_EQ(readFile(userFile), (json{{"fullscreen", false}, {"muted", false}, {"speech", false}}));
  EXPECT_TRUE(s.anythingSet());
  EXPECT_EQ(s.describe()["locked"], (json{{"music", "system"}, {"school", "system"}, {"speechLanguage", "commandLine"}}));
  s.removeListener(id);
  s.set("speech", true);
  EXPECT_EQ(heard.size(), 2u) << "a removed listener hears nothing";
  fs::remove_all(dir);
}

TEST(Settings, NothingSetIsAPlainRun) {
  // Full screen and mute alone were remembered before: they change nothing else.
  eng::DesktopSettings user;
  user.fullscreen = true;
  user.muted = true;
  // Passes no system settings and a null event log; changes are still accepted.
  eng::Settings s("", user, {}, nullptr);
  EXPECT_FALSE(s.anythingSet());
  // false differs from the default for music, so this one change is enough to make anythingSet()
  // true.
  EXPECT_TRUE(s.set("music", false));
  EXPECT_TRUE(s.anythingSet());
}
