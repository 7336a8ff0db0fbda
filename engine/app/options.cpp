#include "engine/app/options.h"

#include <cstdlib>
#include <cstring>

namespace eng {

const char* usageText() {
  return "usage: lumeno [--headless] [--screen WxH] [--fullscreen] [--documents DIR] [--seed N]\n"
         "              [--script FILE|-] [--log FILE|-] [--assets DIR]\n";
}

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
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--screen") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--screen takes WxH, e.g. 1920x1080";
        return false;
      }
      o.screenWidth = w;
      o.screenHeight = h;
      o.screenGiven = true;
    } else if (a == "--documents") {
      if (!value(o.documents)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      char* end = nullptr;
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      if (!end || *end) {
        error = "--seed takes a whole number";
        return false;
      }
      o.seed = s;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--log") {
      if (!value(o.logFile)) return false;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace eng
