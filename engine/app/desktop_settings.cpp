/*
 * Turns the desktop settings into JSON files and back. A table of key names, together with a
 * setter and a getter by name, lets the loaders and the saver handle settings without knowing each
 * field. The user's file is read over the defaults and saved through a temporary file, while the
 * system's file also yields the list of keys it fixes. Loading does not fail: a missing or
 * unusable file leaves the defaults.
 */
#include "engine/app/desktop_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

// A new setting must be added here and in both set() and get(). If set() lacks it, the loader
// drops its value, because a listed key no longer goes to `extra`.
const std::vector<std::string>& settingKeys() {
  static const std::vector<std::string> keys = {"fullscreen", "muted",          "music", "effects",
                                                "speech",     "speechLanguage", "school",
                                                "easierTouch"};
  return keys;
}

// Returns false and changes nothing when the key is unknown or the value has the wrong type. There
// is no conversion: 1 or "true" is refused for a switch, and "fr" for speechLanguage.
bool DesktopSettings::set(const std::string& key, const nlohmann::json& value) {
  if (key == "speechLanguage") {
    if (!value.is_string() || (value != "en" && value != "es")) return false;
    speechLanguage = value.get<std::string>();
    return true;
  }
  if (!value.is_boolean()) return false;
  const bool on = value.get<bool>();
  if (key == "fullscreen") fullscreen = on;
  else if (key == "muted") muted = on;
  else if (key == "music") music = on;
  else if (key == "effects") effects = on;
  else if (key == "speech") speech = on;
  else if (key == "school") school = on;
  else if (key == "easierTouch") easierTouch = on;
  else return false;
  return true;
}

nlohmann::json DesktopSettings::get(const std::string& key) const {
  if (key == "fullscreen") return fullscreen;
  if (key == "muted") return muted;
  if (key == "music") return music;
  if (key == "effects") return effects;
  if (key == "speech") return speech;
  if (key == "speechLanguage") return speechLanguage;
  if (key == "school") return school;
  if (key == "easierTouch") return easierTouch;
  return nullptr;
}

static bool knownKey(const std::string& key) {
  const auto& k = settingKeys();
  return std::find(k.begin(), k.end(), key) != k.end();
}

std::string defaultSystemSettingsFile() {
  const char* env = std::getenv("LUMENO_SYSTEM_SETTINGS");
  if (env && env[0]) return env;
  return "/etc/lumeno/settings.json";
}

// Only accepted entries count as fixed: {"music": false, "speech": "no"} gives keys = {"music"},
// and speech keeps its default.
SystemSettings loadSystemSettings(const std::string& path) {
  SystemSettings out;
  if (path.empty()) return out;
  JsonRead file = readJsonFile(path);
  if (file.status == JsonRead::Missing) return out;
  if (!file.ok() || !file.value.is_object()) {
    log("settings: the system's %s cannot be used (%s); nothing is fixed by it", path.c_str(),
        file.ok() ? "not a JSON object" : file.why.c_str());
    return out;
  }
  for (const auto& [key, value] : file.value.items())
    if (out.values.set(key, value)) out.keys.push_back(key);
  return out;
}

// An empty result means there is nowhere to keep settings: loading then gives the defaults and
// saving returns false.
std::string defaultSettingsFile() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // An XDG variable that is not an absolute path is to be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/lumeno/settings.json";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.config/lumeno/settings.json";
  return "";
}

DesktopSettings loadDesktopSettings(const std::string& path) {
  DesktopSettings s;
  if (path.empty()) return s;
  // Read as every JSON file of the app is: within the same limits, never
  // blocking on a FIFO or a device.
  JsonRead file = readJsonFile(path);
  if (file.status == JsonRead::Missing) return s;
  // An unreadable file stays where it is; only one that was read but is not a JSON object goes to
  // moveAsideDamaged().
  if (file.status == JsonRead::Unreadable) {
    log("settings: %s cannot be read (%s); using the defaults", path.c_str(), file.why.c_str());
    return s;
  }
  if (!file.ok() || !file.value.is_object()) {
    moveAsideDamaged(path, fs::path(path).filename().string());
    return s;
  }
  const nlohmann::json& j = file.value;
  for (const auto& [key, value] : j.items()) {
    if (knownKey(key)) s.set(key, value);  // a value of the wrong kind is dropped
    else s.extra[key] = value;
  }
  return s;
}

bool saveDesktopSettings(const std::string& path, const DesktopSettings& s) {
  if (path.empty()) return false;
  std::string why;
  const std::string tmp = path + ".tmp";
  if (!replaceableFile(path, why) || !replaceableFile(tmp, why)) {
    log("settings: will not write %s: %s", path.c_str(), why.c_str());
    return false;
  }
  // The error code is not checked: if the folder could not be made, opening the temporary file
  // fails below and the save returns false.
  std::error_code ec;
  const fs::path dir = fs::path(path).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  // Starting from the unknown keys kept at loading carries them through a save.
  nlohmann::json j = s.extra.is_object() ? s.extra : nlohmann::json::object();
  j["fullscreen"] = s.fullscreen;
  j["muted"] = s.muted;
  // Apart from fullscreen and muted, a setting equal to its default is left out, so loading the
  // file later takes whatever the default is by then.
  const DesktopSettings defaults;
  for (const std::string& key : settingKeys())
    if (key != "fullscreen" && key != "muted" && s.get(key) != defaults.get(key)) j[key] = s.get(key);
  // Compact, and never longer than the loader takes (kept keys of another
  // version may be written back longer than they were read).
  const std::string text = j.dump() + '\n';
  if (text.size() > kMaxJsonBytes) {
    log("settings: %s would be %zu bytes, more than a settings file may hold; not written", path.c_str(),
        text.size());
    return false;
  }
  {
    // The inner block closes the stream, flushing its buffer, before the rename.
    std::ofstream out(tmp);
    out << text;
    if (!out) {
      log("settings: cannot write %s", tmp.c_str());
      return false;
    }
  }
  // The temporary file sits in the same folder, so the rename stays on one file system; if it
  // fails, the previous settings remain.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log("settings: cannot replace %s", path.c_str());
    return false;
  }
  savedWhole();
  return true;
}

}  // namespace eng
