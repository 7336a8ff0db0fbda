// The device's settings in force for the run: the user's settings file
// (desktop_settings.h), less what the system-wide file fixes for every user
// and what the command line fixes for this run (--school). Those are locked:
// in force, and no change reaches them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/desktop_settings.h"

namespace eng {

class EventLog;

/// Who fixed a locked setting.
enum class SettingLock { None, System, CommandLine };

/// Owned by the app; lives for the run.
class Settings {
public:
  /// `file` "" keeps nothing between runs. `events` may be null.
  Settings(std::string file, DesktopSettings user, SystemSettings system, EventLog* events);

  /// The value in force (see DesktopSettings::get); null for an unknown key.
  nlohmann::json get(const std::string& key) const;
  bool flag(const std::string& key) const { return get(key) == true; }
  std::string text(const std::string& key) const;
  SettingLock lock(const std::string& key) const;
  bool locked(const std::string& key) const { return lock(key) != SettingLock::None; }

  /// The grown-up's change: sets the key, writes the file and tells the
  /// listeners; logs `setting {key, value}`. False (nothing changed, nothing
  /// logged) when the key is locked, unknown, or the value not of its kind.
  /// Setting the value in force again changes nothing and logs nothing.
  bool set(const std::string& key, const nlohmann::json& value);
  /// As set(), for the desktop's own keys (F11, M), which log events of their own.
  bool setQuietly(const std::string& key, const nlohmann::json& value);
  /// Fixes a value for this run only (the command line): in force, locked,
  /// never written.
  void fixForRun(const std::string& key, const nlohmann::json& value);

  /// Called after each change with its key, until removed.
  uint64_t addListener(std::function<void(const std::string& key)> fn);
  void removeListener(uint64_t id);

  /// Whether anything differs from a plain run: a value set, or a lock.
  bool anythingSet() const;
  /// Every key with its value in force and, when locked, by whom:
  /// {"music": true, ..., "locked": {"school": "system"}}.
  nlohmann::json describe() const;
  const std::string& file() const { return m_file; }

private:
  bool change(const std::string& key, const nlohmann::json& value, bool announce);
  std::string m_file;
  DesktopSettings m_user;                   // as the file holds them
  DesktopSettings m_fixed;                  // the values of the locked keys
  std::map<std::string, SettingLock> m_locks;
  EventLog* m_events;
  std::map<uint64_t, std::function<void(const std::string&)>> m_listeners;
  uint64_t m_nextListener = 1;
};

/// "system", "commandLine" ("" for none): as the log and the dumps name them.
const char* settingLockName(SettingLock l);

}  // namespace eng
