/*
 * Holds the settings in force during a run: the user's own values in m_user and those fixed from
 * outside in m_fixed, with m_locks telling which keys are fixed and by what. Reads take a locked
 * key from m_fixed and others from m_user. Writes go through change, which saves m_user alone, so
 * fixed values are not copied into the user's file.
 */
#include "engine/app/settings.h"

#include <utility>

#include "engine/core/events.h"

namespace eng {

Settings::Settings(std::string file, DesktopSettings user, SystemSettings system, EventLog* events)
    : m_file(std::move(file)), m_user(std::move(user)), m_events(events) {
  for (const std::string& key : system.keys) {
    m_fixed.set(key, system.values.get(key));
    m_locks[key] = SettingLock::System;
  }
}

nlohmann::json Settings::get(const std::string& key) const {
  return locked(key) ? m_fixed.get(key) : m_user.get(key);
}

std::string Settings::text(const std::string& key) const {
  const nlohmann::json v = get(key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

SettingLock Settings::lock(const std::string& key) const {
  const auto it = m_locks.find(key);
  return it == m_locks.end() ? SettingLock::None : it->second;
}

bool Settings::set(const std::string& key, const nlohmann::json& value) { return change(key, value, true); }

bool Settings::setQuietly(const std::string& key, const nlohmann::json& value) { return change(key, value, false); }

// False means the key is locked or the value was refused. A value already in force gives true, but
// nothing is saved or announced. `announce` governs the event only; listeners are called either
// way.
bool Settings::change(const std::string& key, const nlohmann::json& value, bool announce) {
  if (locked(key)) return false;
  DesktopSettings next = m_user;
  if (!next.set(key, value)) return false;
  if (next.get(key) == m_user.get(key)) return true;
  m_user = std::move(next);
  if (!m_file.empty()) saveDesktopSettings(m_file, m_user);
  if (announce && m_events) m_events->emit("setting", {{"key", key}, {"value", m_user.get(key)}});
  // A copy: a listener may remove itself.
  const auto listeners = m_listeners;
  // m_user already holds the new value here, so a listener that calls get sees the change.
  for (auto& [id, fn] : listeners) fn(key);
  return true;
}

void Settings::fixForRun(const std::string& key, const nlohmann::json& value) {
  // The system's lock stays the stronger: what it fixes, it fixes for everyone.
  if (lock(key) == SettingLock::System) return;
  // The lock is set only after the value was accepted; otherwise a refused value would still lock
  // the key.
  if (!m_fixed.set(key, value)) return;
  m_locks[key] = SettingLock::CommandLine;
}

uint64_t Settings::addListener(std::function<void(const std::string& key)> fn) {
  m_listeners.emplace(m_nextListener, std::move(fn));
  return m_nextListener++;
}

void Settings::removeListener(uint64_t id) { m_listeners.erase(id); }

bool Settings::anythingSet() const {
  // A lock counts even when it fixes a key at its default.
  if (!m_locks.empty()) return true;
  const DesktopSettings defaults;
  for (const std::string& key : settingKeys()) {
    // Full screen and mute were remembered before any other setting; a run
    // with them changes nothing else.
    if (key == "fullscreen" || key == "muted") continue;
    if (get(key) != defaults.get(key)) return true;
  }
  return false;
}

nlohmann::json Settings::describe() const {
  nlohmann::json out = nlohmann::json::object();
  nlohmann::json locks = nlohmann::json::object();
  for (const std::string& key : settingKeys()) {
    out[key] = get(key);
    if (locked(key)) locks[key] = settingLockName(lock(key));
  }
  out["locked"] = locks;
  return out;
}

const char* settingLockName(SettingLock l) {
  switch (l) {
    case SettingLock::System: return "system";
    case SettingLock::CommandLine: return "commandLine";
    case SettingLock::None: break;
  }
  return "";
}

}  // namespace eng
