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
  // A four-cornered piece turned square to the screen would be drawn by the
  // renderer's rectangle shortcut, which loses the turned picture: a point in
  // the middle of one side keeps it a general polygon.
  if (pts.size() == 4) pts.insert(pts.begin() + 1, {(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2});
  // The corners are given about the centre of their box, which is where a
  // polygon keeps its anchor: the node's position is the reference point.
  auto& p = parent.add<eng::Polygon>(std::move(pts));
  p.fillTexture = assets.texture(texture);
  return p;
}

}  // namespace games::tangram
