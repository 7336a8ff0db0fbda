#include "engine/app/desktop_settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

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
    if (key == "fullscreen" && value.is_boolean()) s.fullscreen = value.get<bool>();
    else if (key == "muted" && value.is_boolean()) s.muted = value.get<bool>();
    else if (key != "fullscreen" && key != "muted") s.extra[key] = value;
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
  std::error_code ec;
  const fs::path dir = fs::path(path).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  nlohmann::json j = s.extra.is_object() ? s.extra : nlohmann::json::object();
  j["fullscreen"] = s.fullscreen;
  j["muted"] = s.muted;
  // Compact, and never longer than the loader takes (kept keys of another
  // version may be written back longer than they were read).
  const std::string text = j.dump() + '\n';
  if (text.size() > kMaxJsonBytes) {
    log("settings: %s would be %zu bytes, more than a settings file may hold; not written", path.c_str(),
        text.size());
    return false;
  }
  {
    std::ofstream out(tmp);
    out << text;
    if (!out) {
      log("settings: cannot write %s", tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log("settings: cannot replace %s", path.c_str());
    return false;
  }
  savedWhole();
  return true;
}

}  // namespace eng
