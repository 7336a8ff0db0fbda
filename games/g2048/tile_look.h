// 2048: how a tile looks at a level — its colour, its number's colour and size.
#pragma once
#include "engine/core/geometry.h"
#include "games/g2048/tuning.h"

namespace games::g2048 {

/// A 0..255 colour as the renderer takes it.
eng::Color colourOf(tuning::Rgb c, double alpha = 1);
/// The colour of a tile of a level (1 for 2): the table for 1..11, then
/// continued from its last colour toward a deep amber.
tuning::Rgb tileColour(int level);
/// The number's colour: dark up to level 2, white from level 3 on.
tuning::Rgb numberColour(int level);
/// Text size of a tile's number (board units) from its width when drawn at the
/// full size 30 (bold spread included): 30 while that fits the tile with a small
/// margin, else the size at which it just fits.
double numberSize(double widthAtFullSize);

}  // namespace games::g2048
