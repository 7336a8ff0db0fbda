// Who lives where: where the right animal counts as brought home. Only the
// height matters: the picture spans most of the screen's width.
#pragma once

namespace games::habitat {

/// An animal reaches its habitat when its centre lies less than this above or
/// below the picture's centre line (content units).
inline constexpr double kReach = 128;

/// True when an animal let go with its centre at height y is at the height of
/// the habitat picture centred at height centreY: |y - centreY| squared below
/// kReach squared, whatever the horizontal position.
bool atHabitatHeight(double y, double centreY);

}  // namespace games::habitat
