#include "games/tangram/piece_look.h"

#include <vector>

#include "engine/assets/assets.h"
#include "engine/display/shapes.h"
#include "games/tangram/rules.h"

namespace games::tangram {

std::string pieceTexture(int piece) { return "texturas/m" + std::to_string(piece) + ".jpg"; }

eng::Polygon& addPiecePolygon(eng::Node& parent, eng::Assets& assets, int piece, const std::string& texture) {
  std::vector<eng::Vec2> pts;
  for (const Vec& c : corners(piece)) pts.push_back({c.x, c.y});
  // The corners are given about the centre of their box, which is where a
  // polygon keeps its anchor: the node's position is the reference point.
  auto& p = parent.add<eng::Polygon>(std::move(pts));
  p.fillTexture = assets.texture(texture);
  return p;
}

}  // namespace games::tangram
