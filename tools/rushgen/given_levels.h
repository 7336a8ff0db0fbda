// The three levels that the packs carry as given: pack 1 level 1, pack 2 level 1
// and pack 3 level 30. Unused pieces keep the off-board values they came with
// (or kAbsentX, kAbsentY).
#pragma once
#include "games/rush/rules.h"

namespace rushgen {

using games::rush::kAbsentX;
using games::rush::kAbsentY;
using games::rush::LevelRecord;

inline constexpr int kA = kAbsentX;
inline constexpr int kB = kAbsentY;

/// Pack 1, level 1: five moves.
inline const LevelRecord kPack1Level1{
    .piezasx = {388, 793, 568, 388, -118, -118, -118, -118, 388, 343, 523, -118, 703, 613, -173, -973},
    .piezasy = {275, 230, 95, 185, 545, 455, 365, 275, 95, 410, 230, 185, 185, 275, 5, 455},
    .rotate = {0, 90, 0, 0, 0, 0, 0, 0, 0, 90, 90, 0, 90, 90, 0, 90},
    .record = 5};

/// Pack 2, level 1: eight moves; pieces 2..8 and 12 unused.
inline const LevelRecord kPack2Level1{
    .piezasx = {478, kA, kA, kA, kA, kA, kA, kA, 388, 343, 748, kA, 343, 613, 613, 793},
    .piezasy = {275, kB, kB, kB, kB, kB, kB, kB, 95, 500, 455, kB, 275, 275, 545, 185},
    .rotate = {0, 0, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 90, 90, 0, 90},
    .record = 8};

/// Pack 3, level 30, the hardest: 45 moves; pieces 6, 7, 8 and 13 unused.
inline const LevelRecord kPack3Level30{
    .piezasx = {568, 793, 523, 748, 748, kA, kA, kA, 388, 388, 613, 388, kA, 343, 523, 703},
    .piezasy = {275, 410, 140, 95, 545, kB, kB, kB, 95, 545, 500, 185, kB, 365, 365, 275},
    .rotate = {0, 90, 90, 0, 0, 0, 0, 0, 0, 0, 90, 0, 0, 90, 0, 90},
    .record = 45};

}  // namespace rushgen
