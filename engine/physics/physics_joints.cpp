/*
 * Creates joints between bodies and adjusts them later through a JointId. The createJoint
 * overloads resolve the bodies, fill a Box2D definition in metres and radians, and let adopt give
 * the new joint a slot and an id; an unusable body yields an empty id. Touch joints also keep
 * their settings in the slot, so they can be tuned again when the body's mass changes. The setters
 * look at the joint's type and ignore kinds they do not apply to. Creating and destroying must
 * happen outside a step.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/detail/world.h"

namespace eng {

// --- joints ---

JointId Physics::createJoint(const TouchJointDef& def) {
  b2Body* b = m->body(def.body);
  if (!b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2MouseJointDef jd;
  jd.bodyA = m->ground;
  jd.bodyB = b;
  // Box2D fixes the grabbed point on the body from this first target, so def.target must not be
  // used here.
  jd.target = toB2(def.anchor);  // the anchor is where the target starts
  b->SetAwake(true);
  auto* j = static_cast<b2MouseJoint*>(m->world.CreateJoint(&jd));
  const JointId id = m->adopt(j);
  // Fetched after adopt, which may grow the list. The settings must be in place before tuneTouch,
  // which reads them from the slot.
  JointSlot& s = m->joints[id.index];
  s.maxForce = float(std::max(0.0, def.maxForce));
  s.frequencyHz = float(def.frequencyHz);
  s.dampingRatio = float(def.dampingRatio);
  m->tuneTouch(j);
  // Set last, so the body is pulled by its anchor toward the target instead of being grabbed at
  // the target.
  if (def.target) j->SetTarget(toB2(*def.target));
  return id;
}

JointId Physics::createJoint(const WheelJointDef& def) {
  b2Body* a = m->jointBody(def.chassis);
  b2Body* b = m->jointBody(def.wheel);
  // A joint needs two different bodies.
  if (!a || !b || a == b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2Vec2 axis(float(def.axis.x), float(def.axis.y));
  // Normalize returns 0 for an axis too short to have a direction; the suspension then runs along
  // y.
  if (axis.Normalize() == 0) axis.Set(0, 1);
  b2WheelJointDef jd;
  // Stores the anchor relative to both bodies as they stand now, so they have to be in place
  // beforehand.
  jd.Initialize(a, b, toB2(def.anchor), axis);
  jd.collideConnected = def.collideConnected;
  jd.enableMotor = def.motor;
  jd.motorSpeed = toRad(def.motorSpeed);
  jd.maxMotorTorque = float(def.maxMotorTorque);
  jd.enableLimit = def.limit;
  jd.lowerTranslation = float(def.lower / kUnitsPerMetre);
  jd.upperTranslation = float(def.upper / kUnitsPerMetre);
  // Uses the masses of this moment, and later shapes do not update it. Add shapes first or call
  // setSpring afterwards. A frequency of 0 gives no spring.
  b2LinearStiffness(jd.stiffness, jd.damping, float(def.frequencyHz), float(def.dampingRatio), a, b);
  return m->adopt(m->world.CreateJoint(&jd));
}

JointId Physics::createJoint(const PivotJointDef& def) {
  b2Body* a = m->jointBody(def.a);
  b2Body* b = m->jointBody(def.b);
  if (!a || !b || a == b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2RevoluteJointDef jd;
  jd.Initialize(a, b, toB2(def.anchor));
  jd.collideConnected = def.collideConnected;
  jd.enableLimit = def.limit;
  // Limits count from the angle between the bodies at creation, so 0 is the pose they have now.
  jd.lowerAngle = toRad(def.lowerDeg);
  jd.upperAngle = toRad(def.upperDeg);
  jd.enableMotor = def.motor;
  jd.motorSpeed = toRad(def.motorSpeed);
  jd.maxMotorTorque = float(def.maxMotorTorque);
  return m->adopt(m->world.CreateJoint(&jd));
}

JointId Physics::createJoint(const DistanceJointDef& def) {
  b2Body* a = m->jointBody(def.a);
  b2Body* b = m->jointBody(def.b);
  if (!a || !b || a == b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2DistanceJointDef jd;
  jd.Initialize(a, b, toB2(def.anchorA), toB2(def.anchorB));
  jd.collideConnected = def.collideConnected;
  // Equal limits make a rigid rod. Without a positive length, Initialize has already set all three
  // to the distance between the anchors.
  if (def.length > 0) jd.length = jd.minLength = jd.maxLength = float(def.length / kUnitsPerMetre);
  if (def.frequencyHz > 0) {
    // A spring acts only between distinct limits; leave it free to stretch.
    jd.minLength = 0;
    jd.maxLength = FLT_MAX;
    b2LinearStiffness(jd.stiffness, jd.damping, float(def.frequencyHz), float(def.dampingRatio), a, b);
  }
  return m->adopt(m->world.CreateJoint(&jd));
}

JointId Physics::createJoint(const PrismaticJointDef& def) {
  b2Body* a = m->jointBody(def.a);
  b2Body* b = m->jointBody(def.b);
  if (!a || !b || a == b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2Vec2 axis(float(def.axis.x), float(def.axis.y));
  // An axis without direction falls back to x here, unlike the wheel joint's y.
  if (axis.Normalize() == 0) axis.Set(1, 0);
  b2PrismaticJointDef jd;
  jd.Initialize(a, b, toB2(def.anchor), axis);
  jd.collideConnected = def.collideConnected;
  jd.enableLimit = def.limit;
  jd.lowerTranslation = float(def.lower / kUnitsPerMetre);
  jd.upperTranslation = float(def.upper / kUnitsPerMetre);
  jd.enableMotor = def.motor;
  // This motor slides instead of turning, so its speed is a length per second and its limit a
  // force.
  jd.motorSpeed = float(def.motorSpeed / kUnitsPerMetre);
  jd.maxMotorForce = float(def.maxMotorForce);
  return m->adopt(m->world.CreateJoint(&jd));
}

bool Physics::destroyJoint(JointId id) {
  b2Joint* j = m->joint(id);
  if (!j) return false;
  ENG_ASSERT(!m->world.IsLocked());
  // Comes first because it reads the joint's user data, which is gone once the joint is destroyed.
  m->releaseJointSlot(j);
  m->world.DestroyJoint(j);
  return true;
}

bool Physics::valid(JointId id) const { return m->joint(id) != nullptr; }
size_t Physics::jointCount() const { return m->liveJoints; }

void Physics::setTarget(JointId id, Vec2 target) {
  b2Joint* j = m->joint(id);
  // The cast is valid only for a mouse joint, so the type is checked before it.
  if (j && j->GetType() == e_mouseJoint) static_cast<b2MouseJoint*>(j)->SetTarget(toB2(target));
}

void Physics::setTouchForce(JointId id, double maxForceN, double frequencyHz, double dampingRatio) {
  b2Joint* j = m->joint(id);
  if (!j || j->GetType() != e_mouseJoint) return;
  JointSlot& s = m->joints[id.index];
  // Zero or less selects the default of 1000 times the body's weight. Writing to the slot makes
  // the new values outlast later retuning.
  s.maxForce = float(std::max(0.0, maxForceN));
  s.frequencyHz = float(frequencyHz);
  s.dampingRatio = float(dampingRatio);
  m->tuneTouch(static_cast<b2MouseJoint*>(j));
}

void Physics::setMotor(JointId id, bool on, double speed, double maxTorqueOrForce) {
  b2Joint* j = m->joint(id);
  if (!j) return;
  // The unit of speed depends on the joint: degrees per second for wheel and revolute, so 360 is
  // one turn a second, but engine units per second for prismatic. Other kinds have no motor.
  switch (j->GetType()) {
    case e_wheelJoint: {
      auto* w = static_cast<b2WheelJoint*>(j);
      w->EnableMotor(on);
      w->SetMotorSpeed(toRad(speed));
      w->SetMaxMotorTorque(float(maxTorqueOrForce));
      break;
    }
    case e_revoluteJoint: {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      r->EnableMotor(on);
      r->SetMotorSpeed(toRad(speed));
      r->SetMaxMotorTorque(float(maxTorqueOrForce));
      break;
    }
    case e_prismaticJoint: {
      auto* p = static_cast<b2PrismaticJoint*>(j);
      p->EnableMotor(on);
      p->SetMotorSpeed(float(speed / kUnitsPerMetre));
      p->SetMaxMotorForce(float(maxTorqueOrForce));
      break;
    }
    default: break;
  }
}

void Physics::setSpring(JointId id, double frequencyHz, double dampingRatio) {
  b2Joint* j = m->joint(id);
  if (!j || j->GetType() != e_wheelJoint) return;
  float k = 0, d = 0;
  // Recomputed from the masses the two bodies have now, so calling it again also catches up with
  // changed shapes.
  b2LinearStiffness(k, d, float(frequencyHz), float(dampingRatio), j->GetBodyA(), j->GetBodyB());
  auto* w = static_cast<b2WheelJoint*>(j);
  w->SetStiffness(k);
  w->SetDamping(d);
}

}  // namespace eng
