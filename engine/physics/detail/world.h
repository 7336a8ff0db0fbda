// The physics world's own parts, shared by its sources (world, bodies,
// queries, joints): conversions to Box2D's units, the body and joint slots
// behind the checked ids, the ray and point query callbacks, and the world
// itself. Only the engine's physics sources include it.
#pragma once
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/trace.h"

namespace eng {

// Bodies alive in all worlds (the frame loop is single-threaded).
extern size_t g_liveBodies;

constexpr double kDegPerRad = 180.0 / M_PI;

inline b2Vec2 toB2(Vec2 p) { return b2Vec2(float(p.x / kUnitsPerMetre), float(p.y / kUnitsPerMetre)); }
inline Vec2 fromB2(b2Vec2 p) { return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre}; }
inline float toRad(double deg) { return float(deg / kDegPerRad); }

inline b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

// Angle in degrees of the x axis under an affine map (its rotation part).
inline double angleOf(const Affine& m) { return std::atan2(m.b, m.a) * kDegPerRad; }

inline bool isIdentity(const Affine& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// Box2D welds corners closer than half a linear slop and takes a hull of
// fewer than three corners for a 1 m box, silently in release builds. Checks
// a corner set first so bad input gives no shape instead of a wrong one.
inline bool hullOf(std::vector<b2Vec2> pts, std::vector<b2Vec2>& hull) {
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cr = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  hull.clear();
  if (pts.size() < 3) return false;
  std::vector<b2Vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {  // Andrew's monotone chain
    while (k >= 2 && cr(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cr(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  const float weld = 2 * b2_linearSlop;
  for (b2Vec2 p : h)
    if (hull.empty() || b2DistanceSquared(p, hull.back()) > weld * weld) hull.push_back(p);
  while (hull.size() > 1 && b2DistanceSquared(hull.front(), hull.back()) <= weld * weld) hull.pop_back();
  if (hull.size() < 3 || hull.size() > size_t(b2_maxPolygonVertices)) return false;
  float area = 0;
  for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  return area / 2 > b2_linearSlop * b2_linearSlop;
}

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
  b2Vec2 prePos;  // transform before the step
  b2Vec2 subStart;  // position before the sub-step (speed limit)
  float preAngle = 0;
};

struct JointSlot {
  b2Joint* joint = nullptr;
  uint32_t gen = 1;
  // Touch joints: the spring as asked for, kept to retune it when the body's
  // mass changes (Box2D stores only the stiffness made from the mass).
  float maxForce = 0, frequencyHz = 0, dampingRatio = 0;  // maxForce 0: from the mass
};

struct RayCollector : b2RayCastCallback {
  const RayCastDef* def = nullptr;
  bool nearestOnly = false;
  std::function<bool(b2Body*)> accept;
  struct Hit { b2Body* body; b2Vec2 point, normal; float fraction; };
  std::vector<Hit> hits;

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (f->IsSensor() && !def->sensors) return -1;
    if ((f->GetFilterData().categoryBits & def->mask) == 0) return -1;
    if (!accept(f->GetBody())) return -1;
    if (nearestOnly) {
      hits.assign(1, {f->GetBody(), point, normal, fraction});
      return fraction;
    }
    hits.push_back({f->GetBody(), point, normal, fraction});
    return 1;
  }
};

struct PointQuery : b2QueryCallback {
  b2Vec2 p;
  bool sensors = false;
  std::vector<b2Body*> found;
  bool ReportFixture(b2Fixture* f) override {
    if ((!f->IsSensor() || sensors) && f->TestPoint(p)) found.push_back(f->GetBody());
    return true;
  }
};

struct Physics::Impl : b2ContactListener {
  b2World world{b2Vec2(0, 9.8f)};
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

  Impl() {
    world.SetContactListener(this);
    b2BodyDef gd;
    ground = world.CreateBody(&gd);
  }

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
  BodyId idOf(b2Body* b) const {
    const uintptr_t i = b->GetUserData().pointer;
    if (i == 0) return {};
    return {uint32_t(i - 1), bodies[i - 1].gen};
  }
  // A joint end: a live body, or the ground for {}; null for a stale handle.
  b2Body* jointBody(BodyId id) { return id ? body(id) : ground; }
  b2Joint* joint(JointId id) {
    if (id.index >= joints.size()) return nullptr;
    JointSlot& s = joints[id.index];
    return s.joint && s.gen == id.gen ? s.joint : nullptr;
  }
  void releaseJointSlot(b2Joint* j) {
    const uintptr_t i = j->GetUserData().pointer;
    if (i == 0) return;
    JointSlot& s = joints[i - 1];
    s.joint = nullptr;
    if (++s.gen == 0) s.gen = 1;
    freeJoints.push_back(uint32_t(i - 1));
    --liveJoints;
  }
  JointId adopt(b2Joint* j) {
    uint32_t i;
    if (!freeJoints.empty()) { i = freeJoints.back(); freeJoints.pop_back(); }
    else { i = uint32_t(joints.size()); joints.emplace_back(); }
    joints[i].joint = j;
    j->GetUserData().pointer = i + 1;
    ++liveJoints;
    return {i, joints[i].gen};
  }

  // Stiffness and default pull follow the body's present mass, so a joint made
  // before a body turned dynamic (or got its shapes) still pulls as asked.
  void tuneTouch(b2MouseJoint* j) {
    const JointSlot& s = joints[j->GetUserData().pointer - 1];
    b2Body* b = j->GetBodyB();
    float k = 0, d = 0;
    b2LinearStiffness(k, d, s.frequencyHz, s.dampingRatio, ground, b);
    j->SetStiffness(k);
    j->SetDamping(d);
    j->SetMaxForce(s.maxForce > 0 ? s.maxForce : float(1000 * b->GetMass() * 9.8));
  }
  void retuneTouchJoints(b2Body* b) {
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
      if (e->joint->GetType() == e_mouseJoint) tuneTouch(static_cast<b2MouseJoint*>(e->joint));
  }

  bool destroy(BodyId id) {
    BodySlot* s = slot(id);
    if (!s) return false;
    ENG_ASSERT(!world.IsLocked());
    for (b2JointEdge* e = s->body->GetJointList(); e; e = e->next) releaseJointSlot(e->joint);
    world.DestroyBody(s->body);
    s->body = nullptr;
    s->node = {};
    if (++s->gen == 0) s->gen = 1;
    freeBodies.push_back(id.index);
    --liveBodies;
    --g_liveBodies;
    return true;
  }

  // A body whose node was removed is as good as gone for queries.
  bool orphaned(const BodySlot& s) const { return s.node.id() != 0 && !s.node.get(); }
  bool acceptable(b2Body* b) const {
    const uintptr_t i = b->GetUserData().pointer;
    return i != 0 && !orphaned(bodies[i - 1]);
  }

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
  void writeNode(BodySlot& s, Node& n, bool movePos, bool turn) {
    const Affine m = worldToParent(n);
    if (movePos) {
      const Vec2 p = m.apply(fromB2(s.body->GetPosition()));
      n.x = p.x;
      n.y = p.y;
    }
    if (turn) n.rotation = s.body->GetAngle() * kDegPerRad + (isIdentity(m) ? 0 : angleOf(m));
    s.lastX = n.x;
    s.lastY = n.y;
    s.lastRot = n.rotation;
  }
  // Places the node from exact values (no round trip through the solver's floats).
  void placeNode(BodySlot& s, Node& n, Vec2 pos, double angleDeg) {
    const Affine m = worldToParent(n);
    const bool id = isIdentity(m);
    const Vec2 p = id ? pos : m.apply(pos);
    n.x = p.x;
    n.y = p.y;
    n.rotation = angleDeg + (id ? 0 : angleOf(m));
    s.lastX = n.x;
    s.lastY = n.y;
    s.lastRot = n.rotation;
  }
  void readNode(BodySlot& s, const Node& n) {
    const Affine m = worldToParent(n);
    const bool id = isIdentity(m);
    const Vec2 p = id ? Vec2{n.x, n.y} : m.inverse().apply({n.x, n.y});
    const double a = n.rotation - (id ? 0 : angleOf(m));
    s.body->SetTransform(toB2(p), toRad(a));
    if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
    s.lastX = n.x;
    s.lastY = n.y;
    s.lastRot = n.rotation;
  }
  // Bodies follow nodes moved by someone else; bodies of removed nodes go.
  void pullNodes() {
    for (uint32_t i = 0; i < bodies.size(); ++i) {
      BodySlot& s = bodies[i];
      if (!s.body || s.node.id() == 0) continue;
      const Node* n = s.node.get();
      if (!n) {
        if (s.destroyWithNode) destroy({i, s.gen});
        continue;
      }
      if (n->x != s.lastX || n->y != s.lastY || n->rotation != s.lastRot) readNode(s, *n);
    }
  }
  void pushNodes() {
    for (BodySlot& s : bodies) {
      if (!s.body || s.node.id() == 0) continue;
      Node* n = s.node.get();
      if (!n) continue;
      const bool moved = s.body->GetPosition() != s.prePos;
      const bool turned = s.body->GetAngle() != s.preAngle;
      if (moved || turned) writeNode(s, *n, moved, turned);
    }
  }
  // The speed limit holds for the travel of each sub-step, not only for the
  // velocity: a joint's pull can add more speed within one solver step than
  // the limit allows, so the part of the move beyond the limit is taken back
  // along the body's own (already collision-checked) path.
  void limitSpeeds(float dt, bool afterStep) {
    for (BodySlot& s : bodies) {
      if (!s.body || s.maxSpeed <= 0) continue;
      if (afterStep) {
        const b2Vec2 moved = s.body->GetPosition() - s.subStart;
        const float reach = s.maxSpeed * dt;
        if (moved.Length() > reach) {
          s.body->SetTransform(s.subStart + (reach / moved.Length()) * moved, s.body->GetAngle());
        }
      } else {
        s.subStart = s.body->GetPosition();
      }
      const b2Vec2 v = s.body->GetLinearVelocity();
      const float speed = v.Length();
      if (speed > s.maxSpeed) s.body->SetLinearVelocity((s.maxSpeed / speed) * v);
    }
  }

  // --- contacts (recorded only: the world is locked here) ---
  void record(b2Contact* c, bool began) {
    if (!simulating) return;  // contacts ended by destroying a body are not reported
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    pending.push_back({began, idOf(fa->GetBody()), idOf(fb->GetBody()), int(intptr_t(fa->GetUserData().pointer)),
                       int(intptr_t(fb->GetUserData().pointer))});
  }
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }

  // --- shapes ---
  b2Fixture* addFixture(b2Body* b, const b2Shape& shape, const Material& m) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = float(m.density);
    fd.friction = float(m.friction);
    fd.restitution = float(m.bounce);
    fd.isSensor = m.sensor;
    fd.filter.categoryBits = m.filter.category;
    fd.filter.maskBits = m.filter.mask;
    fd.filter.groupIndex = m.filter.group;
    fd.userData.pointer = uintptr_t(intptr_t(m.tag));
    b2Fixture* f = b->CreateFixture(&fd);
    retuneTouchJoints(b);
    return f;
  }
  // Any simple polygon in world units relative to the body: convex parts of
  // at most eight corners each.
  int addPolygon(b2Body* b, const std::vector<Vec2>& pts, const Material& m) {
    std::vector<Outline> parts;
    if (pts.size() <= size_t(b2_maxPolygonVertices) && isConvex(pts)) parts.push_back(pts);
    else parts = convexParts(pts, b2_maxPolygonVertices);
    int made = 0;
    std::vector<b2Vec2> corners, hull;
    for (const Outline& part : parts) {
      corners.clear();
      for (Vec2 p : part) corners.push_back(toB2(p));
      if (!hullOf(corners, hull)) continue;
      b2PolygonShape shape;
      shape.Set(hull.data(), int32(hull.size()));
      addFixture(b, shape, m);
      ++made;
    }
    return made;
  }
  int addChain(b2Body* b, std::vector<Vec2> pts, bool loop, bool twoSided, const Material& m) {
    if (loop && signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());  // outward normals
    std::vector<b2Vec2> v;
    for (Vec2 p : pts) {
      const b2Vec2 q = toB2(p);
      if (v.empty() || b2DistanceSquared(q, v.back()) > 4 * b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    while (loop && v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= 4 * b2_linearSlop * b2_linearSlop)
      v.pop_back();
    if (v.size() < (loop ? 3u : 2u)) return 0;
    if (twoSided) {
      int made = 0;
      for (size_t i = 0; i + 1 < v.size() + (loop ? 1 : 0); ++i) {
        b2EdgeShape e;
        e.SetTwoSided(v[i], v[(i + 1) % v.size()]);
        addFixture(b, e, m);
        ++made;
      }
      return made;
    }
    b2ChainShape chain;
    if (loop) chain.CreateLoop(v.data(), int32(v.size()));
    else chain.CreateChain(v.data(), int32(v.size()), 2 * v[0] - v[1], 2 * v.back() - v[v.size() - 2]);
    addFixture(b, chain, m);
    return 1;
  }
};

}  // namespace eng
