// Command-line options of the app (see docs/driver.md).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct AppOptions {
  bool headless = false;
  int screenWidth = 1136, screenHeight = 640;
  bool screenGiven = false;
  std::string documents;            ///< "" = the system's preference folder
  std::optional<uint64_t> seed;     ///< none = seeded from the clock
  std::string script;               ///< "" none, "-" standard input, else a file
  std::string logFile;              ///< event log ("" none, "-" standard output)
  std::string assetDir;             ///< "" = $LUMENO_ASSETS, the installed tree, or fallbackAssetDir
  std::string fallbackAssetDir;     ///< the build's own tree (set by main)
  bool fullscreen = false;           ///< asked for on the command line (else as remembered)
  std::string settingsFile;         ///< window and sound choices; "" = the default (none when headless)
  std::string systemSettingsFile;   ///< what the system fixes; "" = the default (none when headless)
  std::string runtimeDir;           ///< the one-instance lock and socket; "" = the default (none when headless)
  bool school = false;              ///< school mode for this run, locked
  bool help = false;
  bool version = false;
  std::string renderer = "auto";    ///< "auto" (accelerated when present), "software", "opengl"
  bool bench = false;               ///< draw every frame, time it, print a table per scene at the end
  bool plainDrawing = false;        ///< draw everything as given (no cutting, nothing left out)
  bool usage = false;               ///< print, per scene at rest, CPU per second, frames shown, area redrawn
};

/// Parses argv; returns false with a message on a bad option.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error);
/// The usage text: one line per option.
const char* usageText();

}  // namespace eng
