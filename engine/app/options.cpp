#include "engine/app/options.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

const char* usageText() {
  return "usage: lumeno [OPTION]...\n"
         "Lumeno Playground: twelve small games for young children.\n"
         "\n"
         "  --fullscreen       start in full screen (F11 or Alt+Enter toggles it)\n"
         "  --screen WxH       window (or headless screen) size in pixels, 16..16384 each\n"
         "  --documents DIR    folder of the progress files (default: $XDG_DATA_HOME/lumeno/playground)\n"
         "  --settings FILE    window and sound choices (default: $XDG_CONFIG_HOME/lumeno/settings.json)\n"
         "  --system-settings FILE  settings fixed for all users (default: /etc/lumeno/settings.json)\n"
         "  --school           school mode for this run: no way out without a grown-up\n"
         "  --runtime-dir DIR  a school-mode run's lock and socket (default: $XDG_RUNTIME_DIR/lumeno)\n"
         "  --assets DIR       the generated asset tree (default: ../share/lumeno next to the binary)\n"
         "  --headless         no window and no sound device; engine time steps as fast as it can\n"
         "  --script FILE|-    drive the app with script commands (see docs/driver.md)\n"
         "  --log FILE|-       write the event log, one JSON object a line\n"
         "  --seed N           seed of the random generator (default: from the clock)\n"
         "  --renderer KIND    auto (default), software or opengl: what draws a window\n"
         "  --bench            time every frame and print a table per scene at the end\n"
         "  --plain-drawing    draw everything as given (for comparison with the bench)\n"
         "  --usage            print CPU, frames shown and area redrawn per scene at rest at the end\n"
         "  --version          print the version and exit\n"
         "  --help, -h         print this help and exit\n";
}

namespace {

// A whole number written with digits only (no sign, no blanks, no junk), in range.
template <class T>
bool wholeNumber(std::string_view s, T lo, T hi, T& out) {
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--school") o.school = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--settings") {
      if (!value(o.settingsFile)) return false;
      if (o.settingsFile.empty()) {
        error = "--settings needs a file (it was empty)";
        return false;
      }
    }
    else if (a == "--system-settings" || a == "--runtime-dir") {
      std::string& out = a == "--runtime-dir" ? o.runtimeDir : o.systemSettingsFile;
      if (!value(out)) return false;
      if (out.empty()) {
        error = a + " needs a " + (a == "--runtime-dir" ? "folder" : "file") + " (it was empty)";
        return false;
      }
    }
    else if (a == "--screen") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      const auto x = v.find('x');
      if (x == std::string::npos || !wholeNumber<int>(std::string_view(v).substr(0, x), 16, 16384, w) ||
          !wholeNumber<int>(std::string_view(v).substr(x + 1), 16, 16384, h)) {
        error = "--screen takes WxH, each 16..16384, e.g. 1920x1080";
        return false;
      }
      o.screenWidth = w;
      o.screenHeight = h;
      o.screenGiven = true;
    } else if (a == "--documents") {
      if (!value(o.documents)) return false;
      if (o.documents.empty()) {
        error = "--documents needs a folder (it was empty)";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t seed = 0;
      if (!wholeNumber<uint64_t>(v, 0, UINT64_MAX, seed)) {
        error = "--seed takes a whole number 0..18446744073709551615";
        return false;
      }
      o.seed = seed;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
      if (o.script != "-") {
        struct stat st {};
        if (o.script.empty() || ::stat(o.script.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            !std::ifstream(o.script)) {
          error = "cannot read the script \"" + o.script + "\" (not a readable file)";
          return false;
        }
      }
    } else if (a == "--log") {
      if (!value(o.logFile)) return false;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return false;
      if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "opengl") {
        error = "--renderer takes auto, software or opengl";
        return false;
      }
    } else if (a == "--bench") {
      o.bench = true;
    } else if (a == "--plain-drawing") {
      o.plainDrawing = true;
    } else if (a == "--usage") {
      o.usage = true;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return false;
      // A tree the generator made holds its font list; anything else would
      // run on with placeholders for every picture and sound.
      struct stat st {};
      if (::stat((o.assetDir + "/fonts/fonts.json").c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "--assets \"" + o.assetDir + "\" is not an asset tree (it holds no fonts/fonts.json)";
        return false;
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace eng
