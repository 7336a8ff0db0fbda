// The launch table: game number -> first scene and transition.
#pragma once
#include <array>

#include "engine/scene/scene_manager.h"

namespace shell {

struct LaunchEntry {
  int game;
  const char* firstScene;
  eng::Effect effect;
  const char* title;
};

/// Every launch uses a 500 ms transition.
inline constexpr int kLaunchMs = 500;

inline constexpr std::array<LaunchEntry, 12> kLaunchTable = {{
    {1, "nivelestren", eng::Effect::CrossFade, "Circus Train"},
    {2, "introfindit", eng::Effect::CrossFade, "Find It"},
    {3, "menutangram", eng::Effect::CrossFade, "Tangram"},
    {4, "menurushlevel", eng::Effect::CrossFade, "Rush"},
    {5, "horas", eng::Effect::ZoomInOutFade, "Clock"},
    {6, "nivelesmem", eng::Effect::CrossFade, "Memory"},
    {7, "menuslide", eng::Effect::CrossFade, "Slide Puzzle"},
    {8, "circo", eng::Effect::ZoomInOutFade, "Circus"},
    {9, "quecomen", eng::Effect::CrossFade, "What They Eat"},
    {10, "quienvive", eng::Effect::CrossFade, "Who Lives Where"},
    {11, "candy", eng::Effect::CrossFade, "Candy"},
    {12, "2048", eng::Effect::CrossFade, "2048"},
}};

}  // namespace shell
