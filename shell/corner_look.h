// What the grown-ups' corner and the "who is playing?" screen share: a
// child's picture, the corner's backdrop, its round buttons and labels.
#pragma once
#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Button;
class Image;
class Node;
class Scene;
class Text;
}

namespace shell {

class Children;

/// The picture of animal `picture` (1..16), "children/animalN.png".
std::string animalPicture(int picture);
/// What the corner calls child n: their name, else "Child n".
std::string childLabel(const Children& children, int n);

/// Child picture `picture`, `size` units across, centred at (x, y).
eng::Image& addAnimal(eng::Scene& scene, eng::Node& parent, int picture, double x, double y, double size);

/// The corner's backdrop: a cream card over the visible area, with `title`
/// at its top. The scene's touches that hit nothing else stop at it.
void addCornerBackdrop(eng::Scene& scene, const std::string& title);

/// A round picture button ("grownups/NAME.png") `size` units across,
/// centred at (x, y), named `name`, acting on release.
eng::Button& addRoundButton(eng::Scene& scene, eng::Node& parent, const std::string& name, double x, double y,
                            double size, std::function<void()> onRelease);

/// A text in the corner's plain font, centred at (x, y).
eng::Text& addLabel(eng::Scene& scene, eng::Node& parent, const std::string& text, double x, double y, double size,
                    eng::Color colour = {0.23f, 0.16f, 0.35f, 1});

/// The corner's click.
void cornerClick(eng::Scene& scene);

/// Makes `node` answer a tap: every phase of a touch begun on it is its own,
/// and `onTap` runs when the finger lifts over it (one that slid off taps
/// nothing).
void onTap(eng::Node& node, std::function<void()> onTap);

}  // namespace shell
