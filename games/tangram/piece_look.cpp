#include "games/tangram/piece_look.h"

#include <cmath>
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
  // renderer's rectangle shortcut, which loses the turned picture: a fifth
  // point, a hair inside the middle of one side (a point on the side itself
  // leaves a sliver unfilled, one outside trips the shortcut again), keeps it
  // a general polygon.
  if (pts.size() == 4) {
    const eng::Vec2 a = pts[0], b = pts[1];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const eng::Vec2 out{(b.y - a.y) / len, -(b.x - a.x) / len};  // the side's normal
    const eng::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double side = (out.x * mid.x + out.y * mid.y) > 0 ? -0.05 : 0.05;
    pts.insert(pts.begin() + 1, {mid.x + side * out.x, mid.y + side * out.y});
  }
  // The corners are given about the centre of their box, which is where a
  // polygon keeps its anchor: the node's position is the reference point.
  auto& p = parent.add<eng::Polygon>(std::move(pts));
  p.fillTexture = assets.texture(texture);
  return p;
}

}  // namespace games::tangram
