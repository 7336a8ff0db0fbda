// Construction options of joints. Units as in bodies.h: points in world
// units, angles in degrees, spins in degrees/s, forces in newtons, torques in
// newton-metres, spring frequencies in Hz. A joint body left as {} is the
// world's fixed ground.
#pragma once
#include <optional>

#include "engine/physics/bodies.h"

namespace eng {

/// Pulls one point of a body towards a target (a finger), like a soft spring.
/// The pull is capped at maxForce; frequency and damping shape the spring.
struct TouchJointDef {
  BodyId body;
  Vec2 anchor;             ///< world point on the body that is pulled
  std::optional<Vec2> target;  ///< where it is pulled to at first (default: the anchor)
  double maxForce = 0;     ///< N; 0: 1000 x the body's mass x 9.8
  double frequencyHz = 5;
  double dampingRatio = 0.7;
};

/// A wheel on an axle that slides along `axis` against a spring (suspension)
/// and may be driven by a motor.
struct WheelJointDef {
  BodyId chassis;
  BodyId wheel;
  Vec2 anchor;             ///< world point, usually the wheel's centre
  Vec2 axis{0, 1};         ///< suspension direction in world coordinates ((0,1): down)
  double frequencyHz = 2;  ///< suspension spring; 0: rigid
  double dampingRatio = 0.7;
  bool motor = false;
  double motorSpeed = 0;      ///< degrees/s, clockwise
  double maxMotorTorque = 0;  ///< N·m
  bool limit = false;
  double lower = 0, upper = 0;  ///< suspension travel along the axis, units
  bool collideConnected = false;
};

/// Two bodies pinned together at one point, free to turn about it.
struct PivotJointDef {
  BodyId a, b;
  Vec2 anchor;             ///< world point
  bool limit = false;
  double lowerDeg = 0, upperDeg = 0;  ///< b's turn relative to a
  bool motor = false;
  double motorSpeed = 0;      ///< degrees/s
  double maxMotorTorque = 0;  ///< N·m
  bool collideConnected = false;
};

/// Keeps two points at a distance: a rod (frequency 0) or a spring.
struct DistanceJointDef {
  BodyId a, b;
  Vec2 anchorA, anchorB;   ///< world points
  double length = 0;       ///< units; 0: the present distance between the anchors
  double frequencyHz = 0;  ///< 0: rigid rod
  double dampingRatio = 0;
  bool collideConnected = false;
};

/// Lets b slide relative to a along one axis only, without turning.
struct PrismaticJointDef {
  BodyId a, b;
  Vec2 anchor;             ///< world point
  Vec2 axis{1, 0};         ///< world direction
  bool limit = false;
  double lower = 0, upper = 0;  ///< travel along the axis from the start, units
  bool motor = false;
  double motorSpeed = 0;      ///< units/s
  double maxMotorForce = 0;   ///< N
  bool collideConnected = false;
};

}  // namespace eng
