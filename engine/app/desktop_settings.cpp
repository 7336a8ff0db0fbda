/*
 * Loads and saves the desktop choices as one small JSON object. Loading starts from the defaults
 * and takes over only the values it can use; saving builds the object anew and swaps it in through
 * a temp file. Unknown keys travel from load to save in the struct itself, so save the struct that
 * was loaded, not a fresh one.
 */
#include "engine/app/desktop_settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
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
  std::error_code ec;
  // Only a plain file is read: a FIFO or a device would block or never end.
  if (path.empty() || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) > 65536) return s;
  std::ifstream in(path);
  // With exceptions off, a parse error gives a discarded value, which is not an object and so ends
  // in the branch below.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    log("settings: %s is damaged; using the defaults", path.c_str());
    return s;
  }
  for (const auto& [key, value] : j.items()) {
    // A known key of the wrong type, such as "muted": 1, matches no branch: the default stays and
    // the value is not kept in extra.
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
  // The extra keys go in first, so the two known ones overwrite any of the same name.
  nlohmann::json j = s.extra.is_object() ? s.extra : nlohmann::json::object();
  j["fullscreen"] = s.fullscreen;
  j["muted"] = s.muted;
  {
    // The block closes the stream, writing out its buffer, before the rename.
    std::ofstream out(tmp);
    out << j.dump(1) << '\n';
    if (!out) {
      log("settings: cannot write %s", tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log("settings: cannot replace %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
