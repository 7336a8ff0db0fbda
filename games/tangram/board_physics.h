// The tangram board's physics: four thin walls one piece size beyond the
// visible edges, and one polygon body per piece. At rest every piece is
// kinematic with its rotation fixed (contacts never move it). A dragged piece
// turns dynamic and free to turn, pulled by a touch joint anchored at the
// touched point, so a pull off its centre swings it round; its speed and spin
// are damped as if it slid on a table, so the held point leads and the rest of
// the piece trails. The resting pieces and the walls stop it.
#pragma once
#include <array>

#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "games/tangram/rules.h"

namespace eng {
class Node;
class Physics;
struct ScreenMetrics;
}  // namespace eng

namespace games::tangram {

/// A wall as a rectangle from (x1, y1) to (x2, y2), content units.
struct WallBox {
  double x1, y1, x2, y2;
};
/// Left, right, top and bottom walls for a screen.
std::array<WallBox, 4> wallBoxes(const eng::ScreenMetrics& m);

/// Where a piece is and how it is turned (degrees, any range).
struct PiecePose {
  double x = 0, y = 0, angle = 0;
};

/// The walls and the pieces' bodies in a scene's physics world. The world
/// must outlive it.
class BoardWorld {
public:
  /// Sets the world up (no gravity) and builds the walls.
  BoardWorld(eng::Physics& physics, const eng::ScreenMetrics& m);

  /// Adds piece n (1..7) as a kinematic body that moves `node`.
  void addPiece(int n, eng::Node& node);
  /// Puts piece n at once at a place and angle, at rest.
  void place(int n, PiecePose pose);

  /// Starts dragging piece n by the point `at` (content units) of it.
  void beginDrag(int n, eng::Vec2 at);
  /// The finger is at `at`: the held point is pulled there.
  void dragTo(eng::Vec2 at);
  /// Ends the drag where the piece is (kinematic, still, rotation fixed) and
  /// returns its pose. Does nothing (returns {}) if no drag is under way.
  PiecePose endDrag();
  /// The piece being dragged, 0 when none.
  int dragged() const { return m_dragged; }

  PiecePose pose(int n) const;
  eng::BodyId body(int n) const { return m_bodies[size_t(n - 1)]; }

private:
  eng::Physics& m_physics;
  std::array<eng::BodyId, kPieceCount> m_bodies{};
  int m_dragged = 0;
  eng::JointId m_touch;
};

}  // namespace games::tangram
