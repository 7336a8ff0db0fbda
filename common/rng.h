// The seeded generator, as seen by game rules (which must not include the
// rest of the engine).
#pragma once
#include "engine/core/rng.h"

namespace common {
using Rng = eng::Rng;
}
