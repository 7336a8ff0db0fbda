#include "games/g2048/tile_look.h"

#include <cmath>

namespace games::g2048 {

eng::Color colourOf(tuning::Rgb c, double alpha) {
  return {float(c.r / 255.0), float(c.g / 255.0), float(c.b / 255.0), float(alpha)};
}

tuning::Rgb tileColour(int level) {
  const auto& table = tuning::kTileColours;
  const int last = int(table.size());
  if (level < 1) level = 1;
  if (level <= last) return table[size_t(level - 1)];
  // Each level above the table goes a fixed share of the remaining way.
  const double share = 1 - std::pow(1 - tuning::kBeyondStep, level - last);
  const tuning::Rgb from = table.back(), to = tuning::kBeyondTarget;
  auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

tuning::Rgb numberColour(int level) {
  return level >= tuning::kWhiteNumberLevel ? tuning::Rgb{255, 255, 255} : tuning::kDarkNumber;
}

double numberSize(double widthAtFullSize) {
  if (widthAtFullSize <= tuning::kNumberMaxWidth) return tuning::kNumberSize;
  return tuning::kNumberSize * tuning::kNumberMaxWidth / widthAtFullSize;
}

}  // namespace games::g2048
