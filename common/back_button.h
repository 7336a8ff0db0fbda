// The shared back button: "pageback.png" (pressed "pagebackp.png") with its
// bottom-left corner at the visible corner (LEFT, BOTTOM), acting on release;
// it answers within a box of at least kMinTouch.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Scene;
class Node;
}

namespace common {

/// The button's pictures (for a scene's list of pictures to decode ahead).
std::vector<std::string> backButtonPictures();

/// Adds the back button to `parent` at `scale` (0.4 to 0.6 of its size).
eng::Button& addBackButton(eng::Scene& scene, eng::Node& parent, double scale, std::function<void()> onRelease);

}  // namespace common
