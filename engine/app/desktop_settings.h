// The desktop choices remembered between runs: full screen and sound muted.
// Kept in a small JSON file of the app's own, apart from the progress files:
//   {"fullscreen": false, "muted": false}
// A missing or damaged file reads as the defaults; keys it does not know are
// kept when it is written again.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

struct DesktopSettings {
  bool fullscreen = false;
  bool muted = false;
  nlohmann::json extra = nlohmann::json::object();  ///< keys of other versions, kept as they are
};

/// $XDG_CONFIG_HOME/lumeno/settings.json (~/.config/... when unset); "" when
/// neither XDG_CONFIG_HOME nor HOME is set.
std::string defaultSettingsFile();

/// Reads the file; the defaults when it is missing, unreadable or damaged.
DesktopSettings loadDesktopSettings(const std::string& path);

/// Writes the file whole (temp file, then rename), making its folder. False
/// (with one diagnostic line) when it cannot.
bool saveDesktopSettings(const std::string& path, const DesktopSettings& s);

}  // namespace eng
