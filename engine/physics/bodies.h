// Handles and construction options of physics bodies and their shapes.
//
// Units: lengths and positions in world units (content units of the world's
// frame, x right, y down), angles in degrees clockwise on screen, linear
// speeds in units/s, spins in degrees/s. Mass is in kg, force in newtons,
// torque in newton-metres and impulses in newton-seconds, with
// kUnitsPerMetre units to the metre (density is kg per square metre).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/node.h"

namespace eng {

/// World units per metre inside the simulation.
inline constexpr double kUnitsPerMetre = 30;
/// The time one step() advances, in seconds (one frame).
inline constexpr double kStepSec = 1.0 / 60.0;

/// Checked handle of a body; {} is "none". A stale handle reads as none.
struct BodyId {
  uint32_t index = 0, gen = 0;
  explicit operator bool() const { return gen != 0; }
  bool operator==(const BodyId&) const = default;
};

/// Checked handle of a joint; {} is "none".
struct JointId {
  uint32_t index = 0, gen = 0;
  explicit operator bool() const { return gen != 0; }
  bool operator==(const JointId&) const = default;
};

enum class BodyType { Static, Kinematic, Dynamic };

/// Options of a new body.
struct BodyDef {
  BodyType type = BodyType::Static;
  Vec2 position;               ///< world units
  double angle = 0;            ///< degrees, clockwise
  Vec2 velocity;               ///< units/s
  double spin = 0;             ///< degrees/s, clockwise
  bool fixedRotation = false;  ///< never turns (contacts and joints included)
  bool bullet = false;         ///< continuous collision against other dynamic bodies too
  double linearDamping = 0;
  double angularDamping = 0;
  double gravityScale = 1;
  bool allowSleep = true;
  double maxSpeed = 0;         ///< units/s, 0: no limit; caps the travel of every sub-step too
  /// Display object the body moves after each step. Whoever moved last wins:
  /// a node moved by a tween or by hand since the last step moves the body.
  NodeRef node;
  bool placeAtNode = false;    ///< take position and angle from the node instead
  bool destroyWithNode = true; ///< the body (and its joints) go when the node goes
  intptr_t tag = 0;            ///< free for the game
};

/// Collision filter: two shapes collide when each one's category is in the
/// other's mask, unless they share a group (> 0: always, < 0: never).
struct Filter {
  uint16_t category = 0x0001;
  uint16_t mask = 0xFFFF;
  int16_t group = 0;
};

/// Surface and mass of a shape.
struct Material {
  double density = 1;   ///< kg/m²
  double friction = 0.3;
  double bounce = 0;    ///< restitution 0..1 (more gains energy)
  bool sensor = false;  ///< reports contacts, never collides
  Filter filter;
  int tag = 0;          ///< reported in contact events
};

/// Rectangle w by h centred at `offset` from the body origin, turned by `angle`.
struct RectShape {
  double w = 0, h = 0;
  Vec2 offset;
  double angle = 0;
  Material material;
};

/// Circle of `radius` centred at `offset`.
struct CircleShape {
  double radius = 0;
  Vec2 offset;
  Material material;
};

/// Convex polygon, 3 to 8 points relative to the body origin (any winding;
/// the convex hull is taken).
struct PolygonShape {
  std::vector<Vec2> points;
  Material material;
};

/// Chain of segments relative to the body origin, for static outlines. A loop
/// collides from outside only. An open chain collides from the side on the
/// left of its direction on screen (a chain drawn left to right is solid from
/// above), unless twoSided.
struct ChainShape {
  std::vector<Vec2> points;
  bool loop = false;
  bool twoSided = false;
  Material material;
};

/// Outline traced from an image's opaque pixels (see trace.h). The image is
/// placed as an Image node at the body origin would be drawn: `size` in units
/// (0: the picture's pixel size), anchor fractions as Node::anchorX/anchorY.
struct TracedShape {
  double tolerancePx = 2;   ///< coarseness: simplification tolerance in pixels
  int alphaThreshold = 127; ///< a pixel is opaque when its alpha exceeds this
  double minAreaPx = 8;     ///< opaque islands smaller than this are dropped
  double width = 0, height = 0;
  double anchorX = 0.5, anchorY = 0.5;
  Vec2 offset;              ///< extra shift of the image from the body origin
  bool asChain = false;     ///< outline loops as chains (static terrain) instead of convex parts
  Material material;
};

}  // namespace eng
