// Easing curves (the standard Penner formulas), t in 0..1 -> progress.
#pragma once

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutExpo, OutElastic, InOutElastic, OutBack };

/// Progress at time fraction t (0..1) of an easing; 0 -> 0 and 1 -> 1.
double ease(Ease e, double t);

}  // namespace eng
