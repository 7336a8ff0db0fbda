// How one scene gives way to the next: the effect and its length.
#pragma once
#include <cstdint>

namespace eng {

enum class Effect { None, Fade, CrossFade, ZoomInOut, ZoomInOutFade };

struct Transition {
  Effect effect = Effect::None;
  int64_t timeMs = 0;
};

/// Name used in the event log ("fade", "crossFade", ...).
const char* effectName(Effect e);

}  // namespace eng
