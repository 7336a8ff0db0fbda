// Start-up: screen metrics, settings, the start-up background, the logo
// splash, the timer to the menu with its title overlay, and the back key.
#pragma once
#include <string>

namespace eng {
class Context;
}
namespace common {
struct Shared;
}

namespace shell {

/// Timings of the start-up sequence (ms).
inline constexpr int kSplashFadeMs = 400;
inline constexpr int kMenuAfterMs = 4000;
inline constexpr int kPrepareMenuAfterMs = 3000;  ///< the menu's pictures are decoded from then
inline constexpr int kMenuFadeMs = 400;
inline constexpr int kBackToMenuMs = 400;

/// Runs the start-up sequence once, at engine time 0.
void startup(eng::Context& ctx, common::Shared& shared);

/// What the back key does: the exit alert on the splash and the menu, the
/// way back to the menu elsewhere.
void backAction(eng::Context& ctx, common::Shared& shared);

/// The exit question: "OK" closes the app, "Cancel" changes nothing. The back
/// key asks it on the splash and the menu, the quit key (Ctrl+Q) everywhere.
void showExitAlert(eng::Context& ctx);

/// Whether the app runs in school mode now (the device's setting, the
/// system's or --school).
bool schoolMode(eng::Context& ctx);

/// The clock's language index (1 English, 2 Spanish) of a setting's value.
int clockLanguageOf(const std::string& speechLanguage);

/// Builds the start-up overlay above all scenes (removed by itself ~4.3 s later).
void buildStartupOverlay(eng::Context& ctx);

}  // namespace shell
