// The children of the device and what the shell does for them for the run:
// who plays now, and the grown-ups' corner's choices between its screens.
#pragma once
#include "shell/children.h"

namespace eng {
class Context;
}
namespace common {
struct Shared;
}

namespace shell {

/// Owned by main (or a test); the shell's scenes keep a reference for the run.
struct Family {
  Children children;
  /// The child whose page the corner shows (`childprogress`).
  int shownChild = 1;
  /// The picture picker (`childpicture`) adds a child; else it changes shownChild's picture.
  bool pickingForNew = true;
  /// The menu has come up in this run, the start-up title over it.
  bool menuReached = false;
};

/// Makes child n the one playing: the store reads and writes their folder,
/// the settings table is theirs, and every game starts afresh from their
/// tables (its scenes, with the values they keep for the run, are made anew).
/// Called only while no game scene is on screen. Logs `child {child, picture}`.
void playAs(eng::Context& ctx, common::Shared& shared, Family& family, int n);

}  // namespace shell
