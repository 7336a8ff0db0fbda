// The rush board's physics: five static walls around the 6 by 6 grid with the
// exit gap in the right wall, and one body per piece. At rest every piece is
// kinematic (contacts never move it). A dragged piece turns dynamic with fixed
// rotation, slides on a prismatic joint along its own axis only and is pulled
// by a stiff, critically damped touch joint; other pieces and the walls stop
// it dead (contacts with kinematic and static bodies are continuous, and the
// speed limit keeps every frame's travel under half a block's width).
#pragma once
#include <array>

#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "games/rush/rules.h"

namespace eng {
class Node;
class Physics;
struct ScreenMetrics;
}  // namespace eng

namespace games::rush {

/// Board geometry from the content size: side W = ALTO - 100, half cell G = W / 12.
struct BoardGeometry {
  double W = 540, G = 45, x0 = 298, y0 = 50;
  static BoardGeometry of(const eng::ScreenMetrics& m);
};

/// A wall as a rectangle from (x1, y1) to (x2, y2), content units.
struct WallBox {
  double x1, y1, x2, y2;
};
/// Left, top, bottom, right upper and right lower walls, each G thick.
std::array<WallBox, 5> wallBoxes(const BoardGeometry& g);

/// Size of a piece's picture and body lying horizontally (width along its length).
eng::Vec2 pieceSize(int piece);

/// The walls and the pieces' bodies in a scene's physics world. Keeps no
/// reference to nodes beyond the bodies' own; the world must outlive it.
class BoardWorld {
public:
  /// Sets the world up (no gravity, the drag's solver steps) and builds the walls.
  BoardWorld(eng::Physics& physics, const BoardGeometry& geometry);

  /// Adds piece n (1..16) as a kinematic body that moves `node`.
  void addPiece(int n, eng::Node& node);
  /// Puts piece n at once at a centre, lying or standing, at rest.
  void place(int n, eng::Vec2 centre, bool vertical);

  /// Starts dragging piece n (any drag under way ends first).
  void beginDrag(int n, bool vertical);
  /// Pulls the dragged piece towards the finger along its axis only; the target
  /// is kept within [minAlong, maxAlong] on that axis.
  void dragTo(eng::Vec2 finger, double minAlong, double maxAlong);
  /// Ends the drag where the piece is: joints gone, velocity zero, kinematic.
  /// Returns its centre. Does nothing (returns {}) if no drag is under way.
  eng::Vec2 endDrag();
  /// The piece being dragged, 0 when none.
  int dragged() const { return m_dragged; }

  /// Centre of piece n now, content units.
  eng::Vec2 centre(int n) const;
  eng::BodyId body(int n) const { return m_bodies[size_t(n - 1)]; }
  const BoardGeometry& geometry() const { return m_geometry; }

private:
  eng::Physics& m_physics;
  BoardGeometry m_geometry;
  std::array<eng::BodyId, kPieceCount> m_bodies{};
  std::array<bool, kPieceCount> m_vertical{};
  int m_dragged = 0;
  eng::JointId m_touch, m_slide;
};

}  // namespace games::rush
