// How a tangram piece or shadow is drawn: its polygon filled with a picture,
// with an outline. Shared by the figure menu's thumbnails and the board.
#pragma once
#include <string>

namespace eng {
class Assets;
class Node;
class Polygon;
}  // namespace eng

namespace games::tangram {

/// The picture piece 1..7 is filled with: "texturas/m1.jpg" .. "texturas/m7.jpg".
std::string pieceTexture(int piece);
inline constexpr const char* kShadowTexture = "texturas/spot.jpg";

/// Adds piece 1..7's polygon to `parent`, its anchor on the reference point,
/// filled with `texture`. The caller sets place, angle and outline.
eng::Polygon& addPiecePolygon(eng::Node& parent, eng::Assets& assets, int piece, const std::string& texture);

}  // namespace games::tangram
