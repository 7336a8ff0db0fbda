// The two particle bursts the games share: the sparkle burst from one point
// and the firework burst from random points of the content area.
#pragma once
#include <string>
#include <vector>

#include "engine/fx/particles.h"

namespace eng {
class Scene;
class Node;
}

namespace common {

/// The sparkle pictures "brillo1.png" .. "brillo3.png".
const std::vector<std::string>& sparklePictures();
/// The coloured particle pictures "particle0.png" .. "particle4.png".
const std::vector<std::string>& colouredPictures();

/// 30 sparkles ("brillo1..3.png"): reach 200, turn 720, scale 0.4 -> 0.8, opacity 1 -> 0, 1600 ms.
eng::BurstDef sparkleSettings();
/// 20 coloured particles ("particle0..4.png") and 20 sparkles, each from its
/// own random point: reach 640, turn 720, scale 0.4 -> 2, opacity 1 -> 0, 2200 ms.
/// Its pictures are both kinds together; firework() sends each kind apart.
eng::BurstDef fireworkSettings();

/// A sparkle burst at (x, y) of `layer`, animated by the scene's tweens.
void sparkle(eng::Scene& scene, eng::Node& layer, double x, double y, const eng::BurstDef& def = sparkleSettings());
/// A firework burst in `layer` (coloured and sparkle particles, `def.count` of each).
void firework(eng::Scene& scene, eng::Node& layer, const eng::BurstDef& def = fireworkSettings());

}  // namespace common
