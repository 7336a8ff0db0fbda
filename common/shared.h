// Values that several scenes share for the whole run, owned by the shell and
// handed to each game when it registers its scenes.
#pragma once
#include "engine/audio/audio.h"
#include "engine/store/table.h"

namespace common {

struct Shared {
  /// True while the logo splash or the game menu is the current screen.
  bool MenuInicio = true;
  /// The shared button click ("mp3/boton1.mp3").
  eng::SoundId soundBoton1{};
  /// The settings table ("TablaSettings.json").
  eng::Table TablaSettings;
  /// The language the clock's owl speaks, 1 English, 2 Spanish: the device's
  /// setting at start-up and whenever a grown-up changes it; the clock's flag
  /// switches it for the rest of the run.
  int clockLanguage = 1;
};

}  // namespace common
