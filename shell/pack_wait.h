// Waiting for one of the browser page's asset packs before a scene that
// reads its files comes up (engine/app/packs.h), as the menu waits for a
// game's pack: asked for, polled once a frame, the page's waiting animation
// after 300 ms, its sign when the pack cannot be loaded. Natively, under node
// and on a scripted page every pack is there: `ready` runs at once, inside
// waitForPack(), and nothing is logged.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/scheduler.h"

namespace eng {
class Context;
}

namespace shell {

/// The pack of the children's pictures and the grown-ups' corner's
/// (the lines of shell/assets.txt marked pack=children).
inline constexpr const char* kChildrenPack = "children";

struct PackWaitDef {
  std::string pack;
  /// Logged on the way, with `state` (loading, waiting, ready, failed) and
  /// `scene` (the scene that waits for the pack).
  std::string event;
  std::string scene;
  std::function<void()> ready;
  std::function<void()> failed;  ///< the page shows its sign; may be empty
};

/// Frames a pack may take before the page shows its waiting animation (300 ms).
inline constexpr int kPackSignFrames = 18;

/// Asks for the pack. There: `ready` runs at once and no timer is made.
/// Else a timer on `timers` polls it each frame until it is there (`ready`)
/// or cannot be loaded (`failed`); cancelling the returned timer (or the
/// timers' scope closing) ends the wait, leaving the page's sign as it is.
eng::TimerId waitForPack(eng::Context& ctx, eng::Timers& timers, PackWaitDef def);

}  // namespace shell
