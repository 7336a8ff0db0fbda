// The shared back button: "pageback.png" (pressed "pagebackp.png") with its
// bottom-left corner at (LEFT, ALTO), acting on release.
#pragma once
#include <functional>

namespace eng {
class Button;
class Scene;
class Node;
}

namespace common {

/// Adds the back button to `parent` at `scale` (0.4 to 0.6 of its size).
eng::Button& addBackButton(eng::Scene& scene, eng::Node& parent, double scale, std::function<void()> onRelease);

}  // namespace common
