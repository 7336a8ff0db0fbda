// What they eat: where the right food counts as given to the animal.
#pragma once

namespace games::eat {

/// A food reaches the animal when its centre lies less than this from the
/// centre of the target circle (content units).
inline constexpr double kReach = 128;

/// True when a food let go with its centre at (x, y) is on the animal in the
/// circle centred at (cx, cy): squared distance below kReach squared.
bool onAnimal(double x, double y, double cx, double cy);

}  // namespace games::eat
