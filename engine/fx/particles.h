// Particle bursts: small pictures sent out from a point (sparkles) or from
// random points of the content area (fireworks), removed when they end.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/ease.h"

namespace eng {

class Assets;
class Node;
class Rng;
class Tweens;

/// The seven settings of a burst, plus count, pictures and origin.
struct BurstDef {
  int count = 12;
  double reach = 150;        ///< greatest distance a particle flies (content units)
  double turn = 360;         ///< greatest rotation (degrees)
  double scaleStart = 1, scaleEnd = 0;
  double alphaStart = 1, alphaEnd = 0;
  int64_t durationMs = 1000;
  bool randomPoints = false; ///< each particle starts at its own random whole point (1..1136, 1..640)
  Ease ease = Ease::OutQuad;
  /// Asset names of the pictures, one picked at random per particle; a burst
  /// with none sends nothing. (The games' shared pictures: common/bursts.h.)
  std::vector<std::string> images;
};

/// Sends out a burst from (x, y) in `parent`'s coordinates. The particles are
/// children of `parent`, animated by `tweens`, and remove themselves.
void burst(Node& parent, Tweens& tweens, Assets& assets, Rng& rng, double x, double y, const BurstDef& def);

}  // namespace eng
