// The physics world's own parts, shared by its sources (world, bodies,
// queries, joints, and physics_impl.cpp, which defines what this declares):
// conversions to Box2D's units, the body and joint slots behind the checked
// ids, and the world itself. Box2D's types are only named here; the sources
// include Box2D themselves. Only the engine's physics sources include it.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/node.h"
#include "engine/physics/physics.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
class b2MouseJoint;
class b2Shape;
class b2World;
struct b2Vec2;

namespace eng {

// Bodies alive in all worlds (the frame loop is single-threaded).
extern size_t g_liveBodies;

constexpr double kDegPerRad = 180.0 / M_PI;

/// Content units <-> Box2D's metres.
b2Vec2 toB2(Vec2 p);
Vec2 fromB2(b2Vec2 p);
inline float toRad(double deg) { return float(deg / kDegPerRad); }

// Angle in degrees of the x axis under an affine map (its rotation part).
inline double angleOf(const Affine& m) { return std::atan2(m.b, m.a) * kDegPerRad; }

inline bool isIdentity(const Affine& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

/// A point in Box2D's metres, kept exactly as Box2D's floats.
struct MetrePoint {
  float x = 0, y = 0;
};

struct BodySlot {
  b2Body* body = nullptr;
  uint32_t gen = 1;
  NodeRef node;
  bool destroyWithNode = true;
  float maxSpeed = 0;  // m/s, 0: none
  intptr_t tag = 0;
  // The node values this world wrote last; a difference means someone else
  // moved the node since.
  double lastX = 0, lastY = 0, lastRot = 0;
  MetrePoint prePos;    // position before the step
  MetrePoint subStart;  // position before the sub-step (speed limit)
  float preAngle = 0;
};

struct JointSlot {
  b2Joint* joint = nullptr;
  uint32_t gen = 1;
  // Touch joints: the spring as asked for, kept to retune it when the body's
  // mass changes (Box2D stores only the stiffness made from the mass).
  float maxForce = 0, frequencyHz = 0, dampingRatio = 0;  // maxForce 0: from the mass
};

struct Physics::Impl {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  struct Recorder;  // hands Box2D's contact callbacks to record()
  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<b2World> ownWorld;
  b2World& world;
  b2Body* ground = nullptr;
  std::vector<BodySlot> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<JointSlot> joints;
  std::vector<uint32_t> freeJoints;
  size_t liveBodies = 0, liveJoints = 0;
  std::vector<ContactEvent> pending, events;
  std::function<void(const ContactEvent&)> handler;
  int velocityIterations = 8, positionIterations = 3, subSteps = 1;
  bool paused = false, simulating = false, stepping = false;
  NodeRef frame;

  // --- handles ---
  BodySlot* slot(BodyId id) {
    if (id.index >= bodies.size()) return nullptr;
    BodySlot& s = bodies[id.index];
    return s.body && s.gen == id.gen ? &s : nullptr;
  }
  b2Body* body(BodyId id) {
    BodySlot* s = slot(id);
    return s ? s->body : nullptr;
  }
  BodyId idOf(b2Body* b) const;
  // A joint end: a live body, or the ground for {}; null for a stale handle.
  b2Body* jointBody(BodyId id) { return id ? body(id) : ground; }
  b2Joint* joint(JointId id) {
    if (id.index >= joints.size()) return nullptr;
    JointSlot& s = joints[id.index];
    return s.joint && s.gen == id.gen ? s.joint : nullptr;
  }
  void releaseJointSlot(b2Joint* j);
  JointId adopt(b2Joint* j);

  // Stiffness and default pull follow the body's present mass, so a joint made
  // before a body turned dynamic (or got its shapes) still pulls as asked.
  void tuneTouch(b2MouseJoint* j);
  void retuneTouchJoints(b2Body* b);

  bool destroy(BodyId id);

  // A body whose node was removed is as good as gone for queries.
  bool orphaned(const BodySlot& s) const { return s.node.id() != 0 && !s.node.get(); }
  bool acceptable(b2Body* b) const;

  // --- node sync ---
  Affine frameTransform() const {
    const Node* f = frame.get();
    return f ? f->worldTransform() : Affine{};
  }
  // Node parent coordinates <- world coordinates.
  Affine worldToParent(const Node& n) const {
    const Node* f = frame.get();
    const Node* p = n.parent();
    if (p == f) return {};
    const Affine parentWorld = p ? p->worldTransform() : Affine{};
    return parentWorld.inverse() * frameTransform();
  }
  void writeNode(BodySlot& s, Node& n, bool movePos, bool turn);
  // Places the node from exact values (no round trip through the solver's floats).
  void placeNode(BodySlot& s, Node& n, Vec2 pos, double angleDeg);
  void readNode(BodySlot& s, const Node& n);
  // Bodies follow nodes moved by someone else; bodies of removed nodes go.
  void pullNodes();
  // Every body's place and angle before a step, for pushNodes.
  void rememberPlaces();
  void pushNodes();
  // The speed limit of each body, before (afterStep false) and after a sub-step.
  void limitSpeeds(float dt, bool afterStep);

  // --- contacts (recorded only: the world is locked here) ---
  void record(b2Contact* c, bool began);

  // --- shapes ---
  b2Fixture* addFixture(b2Body* b, const b2Shape& shape, const Material& m);
  // Any simple polygon in world units relative to the body: convex parts of
  // at most eight corners each.
  int addPolygon(b2Body* b, const std::vector<Vec2>& pts, const Material& m);
  int addChain(b2Body* b, std::vector<Vec2> pts, bool loop, bool twoSided, const Material& m);
};

}  // namespace eng
