// The device's settings remembered between runs, kept in a small JSON file of
// the app's own, apart from the progress files:
//   {"fullscreen": false, "muted": false, "music": true, "effects": true,
//    "speech": true, "speechLanguage": "en", "school": false,
//    "easierTouch": false}
// `fullscreen` and `muted` are always written; the others only when they
// differ from their defaults (above), so a file of an earlier version reads
// and writes as it did. A missing or damaged file reads as the defaults; a
// key with a value of the wrong kind is dropped; keys it does not know are
// kept when it is written again.
//
// A system-wide file of the same keys (/etc/lumeno/settings.json) fixes
// what it sets for every user: those values are in force and locked.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct DesktopSettings {
  bool fullscreen = false;
  bool muted = false;
  bool music = true;     ///< the games' music and ambience heard
  bool effects = true;   ///< every other sound heard
  bool speech = true;    ///< the clock's spoken words heard
  std::string speechLanguage = "en";  ///< the language the clock speaks: "en" or "es"
  bool school = false;   ///< school mode (see docs/driver.md)
  bool easierTouch = false;  ///< the board games' drags can also be done tap-then-tap
  nlohmann::json extra = nlohmann::json::object();  ///< keys of other versions, kept as they are

  /// Sets one key; false (nothing changed) when the key is not one of the
  /// above or the value is not of its kind (a boolean; "en" or "es").
  bool set(const std::string& key, const nlohmann::json& value);
  /// The value of a key; null when it is not one of the above.
  nlohmann::json get(const std::string& key) const;
};

/// The keys above, in the file's order (`extra` apart).
const std::vector<std::string>& settingKeys();

/// $XDG_CONFIG_HOME/lumeno/settings.json (~/.config/... when unset); "" when
/// neither XDG_CONFIG_HOME nor HOME is set.
std::string defaultSettingsFile();
/// $LUMENO_SYSTEM_SETTINGS when set, else "/etc/lumeno/settings.json".
std::string defaultSystemSettingsFile();

/// Reads the file; the defaults when it is missing, unreadable or damaged
/// (a damaged file is moved aside as settings.json.bad).
DesktopSettings loadDesktopSettings(const std::string& path);

/// What the system-wide file fixes: its values, and the keys it sets (each
/// key it holds with a value of the right kind).
struct SystemSettings {
  DesktopSettings values;
  std::vector<std::string> keys;
};
/// Reads the system-wide file; nothing fixed when it is missing, unreadable
/// or damaged (said in one line; never moved, it is not the user's).
SystemSettings loadSystemSettings(const std::string& path);

/// Writes the file whole (temp file, then rename), making its folder. False
/// (with one diagnostic line) when it cannot.
bool saveDesktopSettings(const std::string& path, const DesktopSettings& s);

}  // namespace eng
