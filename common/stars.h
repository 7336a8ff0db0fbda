// A row of three stars for a level's rating (0 to 3), as shown on level
// grids and menus: earned stars in one picture, the others in another.
#pragma once
#include <string>

namespace eng {
class Assets;
class Group;
class Node;
}

namespace common {

struct StarRowDef {
  int earned = 0;                 ///< 0..3
  std::string earnedPicture;      ///< e.g. the game's "estrella.png"
  std::string emptyPicture;       ///< "" = earned stars only
  double spacing = 40;            ///< centre to centre
  double scale = 1;
};

/// Three stars centred on (x, y) of `parent`; the group is named "stars".
eng::Group& addStarRow(eng::Node& parent, eng::Assets& assets, double x, double y, const StarRowDef& def);

}  // namespace common
