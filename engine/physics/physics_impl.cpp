// The world's own parts that work on Box2D's objects (declared in detail/world.h):
// unit conversions, handle slots, touch-joint tuning, node sync, the speed
// limit, contact recording and shapes.
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/trace.h"

namespace eng {

// Scales without flipping an axis, so engine +y is the direction in which the world's gravity
// pulls.
b2Vec2 toB2(Vec2 p) { return b2Vec2(float(p.x / kUnitsPerMetre), float(p.y / kUnitsPerMetre)); }
Vec2 fromB2(b2Vec2 p) { return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre}; }

namespace {

b2Vec2 b2Of(MetrePoint p) { return b2Vec2(p.x, p.y); }
MetrePoint metresOf(b2Vec2 p) { return {p.x, p.y}; }

// Box2D welds corners closer than half a linear slop and takes a hull of
// fewer than three corners for a 1 m box, silently in release builds. Checks
// a corner set first so bad input gives no shape instead of a wrong one.
bool hullOf(std::vector<b2Vec2> pts, std::vector<b2Vec2>& hull) {
  // Sorts by x, then y, as the chain below requires. The points are a copy, so the caller's order
  // survives.
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cr = [](b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  hull.clear();
  if (pts.size() < 3) return false;
  std::vector<b2Vec2> h(2 * pts.size());
  size_t k = 0;
  // Builds the lower side, dropping the last corner while it makes a right turn or none. Of (0,0),
  // (1,0), (2,0) the middle one goes, as its cross product is 0.
  for (size_t i = 0; i < pts.size(); ++i) {  // Andrew's monotone chain
    while (k >= 2 && cr(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Walks back for the upper side; t keeps it from popping corners of the finished lower side.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cr(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The walk ends on the corner it began with, so the repeated last entry is cut.
  h.resize(k - 1);
  const float weld = 2 * b2_linearSlop;
  // Keeps a corner only if it is farther than the weld distance from the one kept before. The loop
  // after it does the same across the seam between last and first.
  for (b2Vec2 p : h)
    if (hull.empty() || b2DistanceSquared(p, hull.back()) > weld * weld) hull.push_back(p);
  while (hull.size() > 1 && b2DistanceSquared(hull.front(), hull.back()) <= weld * weld) hull.pop_back();
  if (hull.size() < 3 || hull.size() > size_t(b2_maxPolygonVertices)) return false;
  // Sums cross products to twice the area, positive because the hull runs counter-clockwise. A 1 m
  // square from the origin gives 0 + 1 + 1 + 0 = 2, so 1. Slivers that pass the corner tests fail
  // here.
  float area = 0;
  for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
  return area / 2 > b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Hands Box2D's contact callbacks to the world, which only records them.
struct Physics::Impl::Recorder : b2ContactListener {
  explicit Recorder(Physics::Impl& w) : world(w) {}
  void BeginContact(b2Contact* c) override { world.record(c, true); }
  void EndContact(b2Contact* c) override { world.record(c, false); }
  Physics::Impl& world;
};

Physics::Impl::Impl()
    : recorder(std::make_unique<Recorder>(*this)),
      ownWorld(std::make_unique<b2World>(b2Vec2(0, 9.8f))),
      world(*ownWorld) {
  // Box2D keeps a bare pointer to the listener and does not own it, so the recorder has to live as
  // long as the world is used.
  world.SetContactListener(recorder.get());
  b2BodyDef gd;
  // A static body at the origin with user data 0. Touch joints hang on it, and idOf and acceptable
  // treat it as no body of the caller's.
  ground = world.CreateBody(&gd);
}

Physics::Impl::~Impl() = default;

// --- handles ---

BodyId Physics::Impl::idOf(b2Body* b) const {
  const uintptr_t i = b->GetUserData().pointer;
  if (i == 0) return {};
  return {uint32_t(i - 1), bodies[i - 1].gen};
}

// Must run before Box2D frees the joint, because the slot is found through the joint's user data.
// Raising the generation makes old ids stale; on wrapping it skips 0 and goes to 1.
void Physics::Impl::releaseJointSlot(b2Joint* j) {
  const uintptr_t i = j->GetUserData().pointer;
  if (i == 0) return;
  JointSlot& s = joints[i - 1];
  s.joint = nullptr;
  if (++s.gen == 0) s.gen = 1;
  freeJoints.push_back(uint32_t(i - 1));
  --liveJoints;
}

JointId Physics::Impl::adopt(b2Joint* j) {
  uint32_t i;
  if (!freeJoints.empty()) { i = freeJoints.back(); freeJoints.pop_back(); }
  else { i = uint32_t(joints.size()); joints.emplace_back(); }
  joints[i].joint = j;
  j->GetUserData().pointer = i + 1;
  ++liveJoints;
  return {i, joints[i].gen};
}

// Works out spring and damper from the body's present mass, the ground adding none. For 2 kg, 5 Hz
// and ratio 0.7 the stiffness is about 1974 and the damping about 88. Without a positive maxForce
// the limit is 1000 times the body's weight, here 19600 N. The joint must have been adopted and
// its slot filled first.
void Physics::Impl::tuneTouch(b2MouseJoint* j) {
  const JointSlot& s = joints[j->GetUserData().pointer - 1];
  b2Body* b = j->GetBodyB();
  float k = 0, d = 0;
  b2LinearStiffness(k, d, s.frequencyHz, s.dampingRatio, ground, b);
  j->SetStiffness(k);
  j->SetDamping(d);
  j->SetMaxForce(s.maxForce > 0 ? s.maxForce : float(1000 * b->GetMass() * 9.8));
}

// To be called after whatever changes a body's mass; otherwise a held body would respond with the
// stiffness of its old mass.
void Physics::Impl::retuneTouchJoints(b2Body* b) {
  for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
    if (e->joint->GetType() == e_mouseJoint) tuneTouch(static_cast<b2MouseJoint*>(e->joint));
}

bool Physics::Impl::destroy(BodyId id) {
  BodySlot* s = slot(id);
  if (!s) return false;
  ENG_ASSERT(!world.IsLocked());
  // Box2D destroys attached joints together with the body, so their slots are released while the
  // joints can still be read.
  for (b2JointEdge* e = s->body->GetJointList(); e; e = e->next) releaseJointSlot(e->joint);
  world.DestroyBody(s->body);
  // A null body marks the slot as free for the loops over all slots.
  s->body = nullptr;
  s->node = {};
  if (++s->gen == 0) s->gen = 1;
  freeBodies.push_back(id.index);
  --liveBodies;
  --g_liveBodies;
  return true;
}

bool Physics::Impl::acceptable(b2Body* b) const {
  const uintptr_t i = b->GetUserData().pointer;
  // Keeps the ground body and orphaned bodies out of query results.
  return i != 0 && !orphaned(bodies[i - 1]);
}

// --- node sync ---

void Physics::Impl::writeNode(BodySlot& s, Node& n, bool movePos, bool turn) {
  // Turns world space into the space of the node's parent. Under a parent turned by 30 degrees its
  // angle is -30, so a body at 50 degrees gives the node a rotation of 20.
  const Affine m = worldToParent(n);
  if (movePos) {
    const Vec2 p = m.apply(fromB2(s.body->GetPosition()));
    n.x = p.x;
    n.y = p.y;
  }
  if (turn) n.rotation = s.body->GetAngle() * kDegPerRad + (isIdentity(m) ? 0 : angleOf(m));
  // Remembers what was written, so that pullNodes can tell the engine's own writes from changes
  // made elsewhere.
  s.lastX = n.x;
  s.lastY = n.y;
  s.lastRot = n.rotation;
}

// Works from the caller's doubles instead of the body's floats, so a node whose parent space is
// the world gets exactly the pose asked for.
void Physics::Impl::placeNode(BodySlot& s, Node& n, Vec2 pos, double angleDeg) {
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

void Physics::Impl::readNode(BodySlot& s, const Node& n) {
  const Affine m = worldToParent(n);
  const bool id = isIdentity(m);
  // The reverse of placeNode: out of the parent's space into the world, with the parent's angle
  // taken off the other way.
  const Vec2 p = id ? Vec2{n.x, n.y} : m.inverse().apply({n.x, n.y});
  const double a = n.rotation - (id ? 0 : angleOf(m));
  s.body->SetTransform(toB2(p), toRad(a));
  if (s.body->GetType() != b2_staticBody) s.body->SetAwake(true);
  s.lastX = n.x;
  s.lastY = n.y;
  s.lastRot = n.rotation;
}

void Physics::Impl::pullNodes() {
  for (uint32_t i = 0; i < bodies.size(); ++i) {
    BodySlot& s = bodies[i];
    // An id of 0 means the body never had a node. A node that had an id but no longer resolves is
    // gone, and the body goes with it if destroyWithNode says so.
    if (!s.body || s.node.id() == 0) continue;
    const Node* n = s.node.get();
    if (!n) {
      if (s.destroyWithNode) destroy({i, s.gen});
      continue;
    }
    // Exact comparison works because the last values are plain copies of the node's own.
    if (n->x != s.lastX || n->y != s.lastY || n->rotation != s.lastRot) readNode(s, *n);
  }
}

// Has to run before the world advances, as pushNodes compares against these places.
void Physics::Impl::rememberPlaces() {
  for (BodySlot& s : bodies)
    if (s.body) {
      s.prePos = metresOf(s.body->GetPosition());
      s.preAngle = s.body->GetAngle();
    }
}

void Physics::Impl::pushNodes() {
  for (BodySlot& s : bodies) {
    if (!s.body || s.node.id() == 0) continue;
    Node* n = s.node.get();
    if (!n) continue;
    // Only the part that changed is written. A resting body leaves its node untouched, and one
    // that slides without turning leaves the rotation as it was, free of rounding drift.
    const bool moved = s.body->GetPosition() != b2Of(s.prePos);
    const bool turned = s.body->GetAngle() != s.preAngle;
    if (moved || turned) writeNode(s, *n, moved, turned);
  }
}

// The speed limit holds for the travel of each sub-step, not only for the
// velocity: a joint's pull can add more speed within one solver step than
// the limit allows, so the part of the move beyond the limit is taken back
// along the body's own (already collision-checked) path.
void Physics::Impl::limitSpeeds(float dt, bool afterStep) {
  // Meant to run on both sides of a sub-step: before it to note the start, after it to cut the
  // travel. The velocity is capped both times.
  for (BodySlot& s : bodies) {
    if (!s.body || s.maxSpeed <= 0) continue;
    if (afterStep) {
      const b2Vec2 start = b2Of(s.subStart);
      const b2Vec2 moved = s.body->GetPosition() - start;
      // At 10 m/s and a dt of 1/60 the reach is about 0.167 m; a body that moved 0.5 m is set back
      // to a third of its way, keeping its angle.
      const float reach = s.maxSpeed * dt;
      if (moved.Length() > reach) {
        s.body->SetTransform(start + (reach / moved.Length()) * moved, s.body->GetAngle());
      }
    } else {
      s.subStart = metresOf(s.body->GetPosition());
    }
    const b2Vec2 v = s.body->GetLinearVelocity();
    const float speed = v.Length();
    // Scales both parts alike, which keeps the direction: (30, 40) under a limit of 10 becomes (6,
    // 8).
    if (speed > s.maxSpeed) s.body->SetLinearVelocity((s.maxSpeed / speed) * v);
  }
}

// --- contacts ---

void Physics::Impl::record(b2Contact* c, bool began) {
  if (!simulating) return;  // contacts ended by destroying a body are not reported
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  // Stores ids and tags instead of fixture pointers, since a fixture may be destroyed before the
  // entry is read.
  pending.push_back({began, idOf(fa->GetBody()), idOf(fb->GetBody()), int(intptr_t(fa->GetUserData().pointer)),
                     int(intptr_t(fb->GetUserData().pointer))});
}

// --- shapes ---

b2Fixture* Physics::Impl::addFixture(b2Body* b, const b2Shape& shape, const Material& m) {
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = float(m.density);
  fd.friction = float(m.friction);
  fd.restitution = float(m.bounce);
  fd.isSensor = m.sensor;
  fd.filter.categoryBits = m.filter.category;
  fd.filter.maskBits = m.filter.mask;
  fd.filter.groupIndex = m.filter.group;
  // Widening through a signed type lets negative tags survive: -1 comes back as -1 in record.
  fd.userData.pointer = uintptr_t(intptr_t(m.tag));
  // Box2D clones the shape, so callers may pass a local one. The new fixture can change the mass,
  // hence the retuning after it.
  b2Fixture* f = b->CreateFixture(&fd);
  retuneTouchJoints(b);
  return f;
}

int Physics::Impl::addPolygon(b2Body* b, const std::vector<Vec2>& pts, const Material& m) {
  std::vector<Outline> parts;
  // A convex outline within the corner limit stays whole; others are split, and each part becomes
  // its own fixture.
  if (pts.size() <= size_t(b2_maxPolygonVertices) && isConvex(pts)) parts.push_back(pts);
  else parts = convexParts(pts, b2_maxPolygonVertices);
  int made = 0;
  std::vector<b2Vec2> corners, hull;
  for (const Outline& part : parts) {
    corners.clear();
    for (Vec2 p : part) corners.push_back(toB2(p));
    // Skips just the unusable part, so a polygon may be made with fewer fixtures than it has
    // parts.
    if (!hullOf(corners, hull)) continue;
    b2PolygonShape shape;
    shape.Set(hull.data(), int32(hull.size()));
    addFixture(b, shape, m);
    ++made;
  }
  return made;
}

int Physics::Impl::addChain(b2Body* b, std::vector<Vec2> pts, bool loop, bool twoSided, const Material& m) {
  if (loop && signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());  // outward normals
  std::vector<b2Vec2> v;
  // Drops points within two slops of the last kept one, because Box2D asserts on chain points that
  // nearly coincide.
  for (Vec2 p : pts) {
    const b2Vec2 q = toB2(p);
    if (v.empty() || b2DistanceSquared(q, v.back()) > 4 * b2_linearSlop * b2_linearSlop) v.push_back(q);
  }
  while (loop && v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= 4 * b2_linearSlop * b2_linearSlop)
    v.pop_back();
  if (v.size() < (loop ? 3u : 2u)) return 0;
  if (twoSided) {
    int made = 0;
    // Four points give three edges when open and four when looped, the last one joining point 3
    // back to point 0.
    for (size_t i = 0; i + 1 < v.size() + (loop ? 1 : 0); ++i) {
      b2EdgeShape e;
      e.SetTwoSided(v[i], v[(i + 1) % v.size()]);
      addFixture(b, e, m);
      ++made;
    }
    return made;
  }
  b2ChainShape chain;
  // An open chain needs a ghost point beyond each end for smooth collision. Each continues its end
  // straight on: (0,0) followed by (1,0) gets (-1,0).
  if (loop) chain.CreateLoop(v.data(), int32(v.size()));
  else chain.CreateChain(v.data(), int32(v.size()), 2 * v[0] - v[1], 2 * v.back() - v[v.size() - 2]);
  addFixture(b, chain, m);
  return 1;
}

}  // namespace eng
