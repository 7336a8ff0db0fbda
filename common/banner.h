// The level banner: a black dimming rectangle and three embossed texts in
// "GROBOLD" painted with picture textures: "LEVEL" (86, 200 above the centre),
// the number (200, at the centre) and "COMPLETED" (86, 200 below). Each game
// grows it in with its own timings.
#pragma once
#include <string>

#include "engine/anim/scheduler.h"

namespace eng {
class Group;
class Rect;
class Scene;
class Text;
class Node;
}

namespace common {

struct BannerDef {
  int level = 1;
  std::string wordsPicture = "texturas/texturabrillos2.jpg";
  std::string numberPicture = "texturas/texturabrillos1.jpg";
  double dimAlpha = 0.6;  ///< opacity the dimming rectangle fades to
};

/// The banner's parts; all start hidden (texts at 1 % size, dimming clear).
struct LevelBanner {
  eng::Group* group = nullptr;
  eng::Rect* dim = nullptr;
  eng::Text* word = nullptr;    ///< "LEVEL"
  eng::Text* number = nullptr;
  eng::Text* done = nullptr;    ///< "COMPLETED"
};

/// Builds the banner in `parent` (centred on the content area).
LevelBanner makeLevelBanner(eng::Scene& scene, eng::Node& parent, const BannerDef& def);

/// Fades the dimming in and grows the three texts with an elastic ease-out,
/// starting `delayMs` from now and `staggerMs` apart, each over `growMs`.
void growBanner(eng::Tweens& tweens, const LevelBanner& b, const BannerDef& def, int64_t delayMs, int64_t staggerMs,
                int64_t growMs);

}  // namespace common
