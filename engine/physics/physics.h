// A 2D physics world. A scene's view owns one; destroying it frees every body
// and joint. Units and handles are described in bodies.h. The contact handler
// runs after the simulation has finished its frame, so it may call anything
// here but step().
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/bodies.h"
#include "engine/physics/joints.h"

namespace eng {

struct AlphaGrid;
class Texture;

/// A shape of body `a` began or ended touching a shape of body `b`. Contacts
/// that end because a body is destroyed or changes type are not reported (a
/// body that changes type reports its touching contacts as begun again).
struct ContactEvent {
  bool began = true;       ///< false: they stopped touching
  BodyId a, b;
  int tagA = 0, tagB = 0;  ///< the shapes' Material::tag
};

/// One body hit by a ray.
struct RayHit {
  BodyId body;
  Vec2 point;              ///< world units
  Vec2 normal;             ///< unit surface normal at the point
  double fraction = 0;     ///< 0 at the ray's start .. 1 at its end
};

/// Options of a ray cast. Chains are hit from their solid side only.
struct RayCastDef {
  BodyId ignore;           ///< a body the ray passes through
  uint16_t mask = 0xFFFF;  ///< only shapes whose category is in the mask
  bool sensors = false;    ///< also hit sensor shapes
};

/// Bodies, shapes and joints simulated one frame per step(); see the top.
/// Bodies alive in every world of the run (for leak checks).
size_t liveBodyCount();

class Physics {
public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // --- world ---
  /// Gravity in units/s² (default (0, 9.8 x 30): 9.8 m/s² down).
  void setGravity(Vec2 unitsPerSec2);
  Vec2 gravity() const;
  /// Solver iterations per sub-step (defaults 8 and 3).
  void setIterations(int velocity, int position);
  /// Splits each frame's step into n equal sub-steps (default 1).
  void setSubSteps(int n);
  /// A paused world does not advance (the scene is hidden).
  void setPaused(bool paused);
  bool paused() const;
  /// The node whose own coordinates are the world's coordinates (default:
  /// content coordinates). No reference is kept beyond a NodeRef.
  void setFrame(NodeRef frame);
  Vec2 contentToWorld(Vec2 p) const;
  Vec2 worldToContent(Vec2 p) const;

  /// Advances one frame (1/60 s), moves the bodies' nodes, then hands the
  /// contact events of the frame to the handler. Called by the frame loop.
  void step();
  /// Contact events of the last step, in the order they happened.
  const std::vector<ContactEvent>& contacts() const;
  /// Called after each step with each contact event; it may create and
  /// destroy bodies and joints.
  void setContactHandler(std::function<void(const ContactEvent&)> fn);

  // --- bodies ---
  BodyId createBody(const BodyDef& def);
  /// Frees the body with its shapes and joints; false if it was gone already.
  bool destroyBody(BodyId id);
  bool valid(BodyId id) const;
  size_t bodyCount() const;
  /// Shapes: each returns the number of Box2D shapes made (0 if none fit).
  int addShape(BodyId id, const RectShape& s);
  int addShape(BodyId id, const CircleShape& s);
  int addShape(BodyId id, const PolygonShape& s);
  int addShape(BodyId id, const ChainShape& s);
  /// Outline of a picture; a missing picture gives its rectangle.
  int addShape(BodyId id, const TracedShape& s, const Texture& picture);
  int addShape(BodyId id, const TracedShape& s, const AlphaGrid& alpha);

  Vec2 position(BodyId id) const;
  double angle(BodyId id) const;  ///< degrees, not wrapped
  /// Moves the body at once (a teleport), waking it.
  void setTransform(BodyId id, Vec2 position, double angleDeg);
  BodyType type(BodyId id) const;
  void setType(BodyId id, BodyType type);
  Vec2 velocity(BodyId id) const;
  void setVelocity(BodyId id, Vec2 unitsPerSec);
  double spin(BodyId id) const;  ///< degrees/s
  void setSpin(BodyId id, double degPerSec);
  /// Forces act for one step; points are world points.
  void applyForce(BodyId id, Vec2 newtons, std::optional<Vec2> atPoint = {});
  void applyTorque(BodyId id, double newtonMetres);
  void applyImpulse(BodyId id, Vec2 newtonSeconds, std::optional<Vec2> atPoint = {});
  void applyAngularImpulse(BodyId id, double newtonMetreSeconds);
  double mass(BodyId id) const;  ///< kg (0 for static and kinematic)
  bool awake(BodyId id) const;
  void setAwake(BodyId id, bool awake);
  void setFixedRotation(BodyId id, bool fixed);
  void setBullet(BodyId id, bool bullet);
  void setGravityScale(BodyId id, double scale);
  void setDamping(BodyId id, double linear, double angular);
  void setMaxSpeed(BodyId id, double unitsPerSec);  ///< 0: no limit
  Node* node(BodyId id) const;
  intptr_t tag(BodyId id) const;
  void setTag(BodyId id, intptr_t tag);

  // --- joints ---
  JointId createJoint(const TouchJointDef& def);
  JointId createJoint(const WheelJointDef& def);
  JointId createJoint(const PivotJointDef& def);
  JointId createJoint(const DistanceJointDef& def);
  JointId createJoint(const PrismaticJointDef& def);
  /// False if it was gone already (also when one of its bodies was destroyed).
  bool destroyJoint(JointId id);
  bool valid(JointId id) const;
  size_t jointCount() const;
  /// Touch joint: where the anchor is pulled to, and how hard (maxForce 0:
  /// 1000 x mass x 9.8 N). The spring follows the body's mass as it changes.
  void setTarget(JointId id, Vec2 target);
  void setTouchForce(JointId id, double maxForceN, double frequencyHz, double dampingRatio);
  /// Wheel and pivot joints: degrees/s and N·m; prismatic: units/s and N.
  void setMotor(JointId id, bool on, double speed, double maxTorqueOrForce);
  /// Wheel joint: the suspension spring.
  void setSpring(JointId id, double frequencyHz, double dampingRatio);

  // --- queries (results skip bodies whose node has gone) ---
  /// Every body the segment from..to hits, nearest first, one hit per body.
  std::vector<RayHit> rayCastAll(Vec2 from, Vec2 to, const RayCastDef& def = {});
  /// The nearest hit only.
  std::optional<RayHit> rayCastNearest(Vec2 from, Vec2 to, const RayCastDef& def = {});
  /// Bodies with a solid shape (not a chain) under a world point (a fixed order).
  std::vector<BodyId> bodiesAt(Vec2 p, bool sensors = false);

private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace eng
