#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/physics/trace.h"

namespace eng {

namespace {
// Bodies alive in all worlds (the frame loop is single-threaded).
size_t g_liveBodies = 0;
}  // namespace


namespace {

constexpr double kDegPerRad = 180.0 / M_PI;

b2Vec2 toB2(Vec2 p) { return b2Vec2(float(p.x / kUnitsPerMetre), float(p.y / kUnitsPerMetre)); }
Vec2 fromB2(b2Vec2 p) { return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre}; }
float toRad(double deg) { return float(deg / kDegPerRad); }

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

// Angle in degrees of the x axis under an affine map (its rotation part).
double angleOf(const Affine& m) { return std::atan2(m.b, m.a) * kDegPerRad; }

bool isIdentity(const Affine& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// Box2D welds corners closer than half a linear slop and takes a hull of
// fewer than three corners for a 1 m box, silently in release builds. Checks
// a corner set first so bad input gives no shape instead of a wrong one.
bool hullOf(std::vector<b2Vec2> pts, std::vector<b2Vec2>& hull) {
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

}  // namespace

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

Physics::Physics() : m(std::make_unique<Impl>()) {}
Physics::~Physics() { g_liveBodies -= m->liveBodies; }

size_t liveBodyCount() { return g_liveBodies; }

// --- world ---

void Physics::setGravity(Vec2 g) { m->world.SetGravity(toB2(g)); }
Vec2 Physics::gravity() const { return fromB2(m->world.GetGravity()); }
void Physics::setIterations(int velocity, int position) {
  m->velocityIterations = std::max(1, velocity);
  m->positionIterations = std::max(1, position);
}
void Physics::setSubSteps(int n) { m->subSteps = std::max(1, n); }
void Physics::setPaused(bool paused) { m->paused = paused; }
bool Physics::paused() const { return m->paused; }
void Physics::setFrame(NodeRef frame) { m->frame = frame; }
Vec2 Physics::contentToWorld(Vec2 p) const { return m->frameTransform().inverse().apply(p); }
Vec2 Physics::worldToContent(Vec2 p) const { return m->frameTransform().apply(p); }

void Physics::step() {
  ENG_ASSERT(!m->stepping);  // not from the contact handler
  m->events.clear();
  if (m->paused) return;
  m->stepping = true;
  m->pullNodes();
  for (BodySlot& s : m->bodies)
    if (s.body) {
      s.prePos = s.body->GetPosition();
      s.preAngle = s.body->GetAngle();
    }
  const float dt = float(kStepSec / m->subSteps);
  m->simulating = true;
  for (int i = 0; i < m->subSteps; ++i) {
    m->limitSpeeds(dt, false);
    m->world.Step(dt, m->velocityIterations, m->positionIterations);
    m->limitSpeeds(dt, true);
  }
  m->simulating = false;
  m->pushNodes();
  m->events.swap(m->pending);
  m->pending.clear();
  if (m->handler) {
    // The handler may create and destroy; the events list is not touched.
    const std::vector<ContactEvent> events = m->events;
    for (const ContactEvent& e : events) m->handler(e);
  }
  m->stepping = false;
}

const std::vector<ContactEvent>& Physics::contacts() const { return m->events; }
void Physics::setContactHandler(std::function<void(const ContactEvent&)> fn) { m->handler = std::move(fn); }

// --- bodies ---

BodyId Physics::createBody(const BodyDef& def) {
  ENG_ASSERT(!m->world.IsLocked());
  b2BodyDef bd;
  bd.type = toB2(def.type);
  bd.position = toB2(def.position);
  bd.angle = toRad(def.angle);
  bd.linearVelocity = toB2(def.velocity);
  bd.angularVelocity = toRad(def.spin);
  bd.fixedRotation = def.fixedRotation;
  bd.bullet = def.bullet;
  bd.linearDamping = float(def.linearDamping);
  bd.angularDamping = float(def.angularDamping);
  bd.gravityScale = float(def.gravityScale);
  bd.allowSleep = def.allowSleep;
  uint32_t i;
  if (!m->freeBodies.empty()) { i = m->freeBodies.back(); m->freeBodies.pop_back(); }
  else { i = uint32_t(m->bodies.size()); m->bodies.emplace_back(); }
  bd.userData.pointer = i + 1;
  BodySlot& s = m->bodies[i];
  s.body = m->world.CreateBody(&bd);
  s.node = def.node;
  s.destroyWithNode = def.destroyWithNode;
  s.maxSpeed = float(def.maxSpeed / kUnitsPerMetre);
  s.tag = def.tag;
  ++m->liveBodies;
  ++g_liveBodies;
  if (Node* n = def.node.get()) {
    if (def.placeAtNode) m->readNode(s, *n);
    else m->placeNode(s, *n, def.position, def.angle);
  }
  return {i, s.gen};
}

bool Physics::destroyBody(BodyId id) { return m->destroy(id); }
bool Physics::valid(BodyId id) const { return m->slot(id) != nullptr; }
size_t Physics::bodyCount() const { return m->liveBodies; }

int Physics::addShape(BodyId id, const RectShape& s) {
  b2Body* b = m->body(id);
  if (!b || s.w <= 0 || s.h <= 0) return 0;
  const double c = std::cos(s.angle / kDegPerRad), sn = std::sin(s.angle / kDegPerRad);
  std::vector<Vec2> pts;
  static constexpr int kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& corner : kCorners) {
    const double x = corner[0] * s.w / 2, y = corner[1] * s.h / 2;
    pts.push_back({s.offset.x + c * x - sn * y, s.offset.y + sn * x + c * y});
  }
  return m->addPolygon(b, pts, s.material);
}

int Physics::addShape(BodyId id, const CircleShape& s) {
  b2Body* b = m->body(id);
  if (!b || s.radius * 2 / kUnitsPerMetre <= b2_linearSlop) return 0;
  b2CircleShape c;
  c.m_radius = float(s.radius / kUnitsPerMetre);
  c.m_p = toB2(s.offset);
  m->addFixture(b, c, s.material);
  return 1;
}

int Physics::addShape(BodyId id, const PolygonShape& s) {
  b2Body* b = m->body(id);
  return b ? m->addPolygon(b, s.points, s.material) : 0;
}

int Physics::addShape(BodyId id, const ChainShape& s) {
  b2Body* b = m->body(id);
  return b ? m->addChain(b, s.points, s.loop, s.twoSided, s.material) : 0;
}

int Physics::addShape(BodyId id, const TracedShape& s, const Texture& picture) {
  if (!m->body(id)) return 0;
  if (!picture.found() || picture.width() <= 0 || picture.height() <= 0) {
    const double w = s.width > 0 ? s.width : picture.width(), h = s.height > 0 ? s.height : picture.height();
    log("physics: no picture to trace for \"%s\"; using its rectangle", picture.path().c_str());
    return addShape(id, RectShape{.w = w, .h = h,
                                  .offset = {s.offset.x + (0.5 - s.anchorX) * w, s.offset.y + (0.5 - s.anchorY) * h},
                                  .material = s.material});
  }
  return addShape(id, s, alphaGridOf(picture));
}

int Physics::addShape(BodyId id, const TracedShape& s, const AlphaGrid& alpha) {
  b2Body* b = m->body(id);
  if (!b || alpha.width <= 0 || alpha.height <= 0) return 0;
  const double w = s.width > 0 ? s.width : alpha.width, h = s.height > 0 ? s.height : alpha.height;
  const double sx = w / alpha.width, sy = h / alpha.height;
  const Vec2 origin{s.offset.x - s.anchorX * w, s.offset.y - s.anchorY * h};
  auto place = [&](const Outline& o) {
    std::vector<Vec2> pts;
    for (Vec2 p : o) pts.push_back({origin.x + p.x * sx, origin.y + p.y * sy});
    return pts;
  };
  const TraceDef td{.alphaThreshold = s.alphaThreshold, .tolerancePx = s.tolerancePx, .minAreaPx = s.minAreaPx,
                    .maxVertices = b2_maxPolygonVertices};
  int made = 0;
  if (s.asChain) {
    for (const Outline& o : traceSimplified(alpha, td)) made += m->addChain(b, place(o), true, false, s.material);
  } else {
    for (const Outline& o : traceConvexParts(alpha, td)) made += m->addPolygon(b, place(o), s.material);
  }
  if (made == 0) log("physics: a traced outline has no opaque part");
  return made;
}

Vec2 Physics::position(BodyId id) const {
  b2Body* b = m->body(id);
  return b ? fromB2(b->GetPosition()) : Vec2{};
}

double Physics::angle(BodyId id) const {
  b2Body* b = m->body(id);
  return b ? b->GetAngle() * kDegPerRad : 0;
}

void Physics::setTransform(BodyId id, Vec2 position, double angleDeg) {
  BodySlot* s = m->slot(id);
  if (!s) return;
  ENG_ASSERT(!m->world.IsLocked());
  s->body->SetTransform(toB2(position), toRad(angleDeg));
  s->body->SetAwake(true);
  if (Node* n = s->node.get()) m->placeNode(*s, *n, position, angleDeg);
}

BodyType Physics::type(BodyId id) const {
  b2Body* b = m->body(id);
  if (!b) return BodyType::Static;
  switch (b->GetType()) {
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
    default: return BodyType::Static;
  }
}

void Physics::setType(BodyId id, BodyType type) {
  if (b2Body* b = m->body(id)) {
    ENG_ASSERT(!m->world.IsLocked());
    b->SetType(toB2(type));
    b->SetAwake(true);
    m->retuneTouchJoints(b);
  }
}

Vec2 Physics::velocity(BodyId id) const {
  b2Body* b = m->body(id);
  return b ? fromB2(b->GetLinearVelocity()) : Vec2{};
}

void Physics::setVelocity(BodyId id, Vec2 v) {
  if (b2Body* b = m->body(id)) b->SetLinearVelocity(toB2(v));
}

double Physics::spin(BodyId id) const {
  b2Body* b = m->body(id);
  return b ? b->GetAngularVelocity() * kDegPerRad : 0;
}

void Physics::setSpin(BodyId id, double degPerSec) {
  if (b2Body* b = m->body(id)) b->SetAngularVelocity(toRad(degPerSec));
}

void Physics::applyForce(BodyId id, Vec2 f, std::optional<Vec2> at) {
  b2Body* b = m->body(id);
  if (!b) return;
  const b2Vec2 force(float(f.x), float(f.y));
  if (at) b->ApplyForce(force, toB2(*at), true);
  else b->ApplyForceToCenter(force, true);
}

void Physics::applyTorque(BodyId id, double t) {
  if (b2Body* b = m->body(id)) b->ApplyTorque(float(t), true);
}

void Physics::applyImpulse(BodyId id, Vec2 j, std::optional<Vec2> at) {
  b2Body* b = m->body(id);
  if (!b) return;
  const b2Vec2 impulse(float(j.x), float(j.y));
  if (at) b->ApplyLinearImpulse(impulse, toB2(*at), true);
  else b->ApplyLinearImpulseToCenter(impulse, true);
}

void Physics::applyAngularImpulse(BodyId id, double j) {
  if (b2Body* b = m->body(id)) b->ApplyAngularImpulse(float(j), true);
}

double Physics::mass(BodyId id) const {
  b2Body* b = m->body(id);
  return b ? b->GetMass() : 0;
}

bool Physics::awake(BodyId id) const {
  b2Body* b = m->body(id);
  return b && b->IsAwake();
}

void Physics::setAwake(BodyId id, bool awake) {
  if (b2Body* b = m->body(id)) b->SetAwake(awake);
}

void Physics::setFixedRotation(BodyId id, bool fixed) {
  if (b2Body* b = m->body(id)) {
    b->SetFixedRotation(fixed);
    m->retuneTouchJoints(b);
  }
}

void Physics::setBullet(BodyId id, bool bullet) {
  if (b2Body* b = m->body(id)) b->SetBullet(bullet);
}

void Physics::setGravityScale(BodyId id, double scale) {
  if (b2Body* b = m->body(id)) b->SetGravityScale(float(scale));
}

void Physics::setDamping(BodyId id, double linear, double angular) {
  if (b2Body* b = m->body(id)) {
    b->SetLinearDamping(float(linear));
    b->SetAngularDamping(float(angular));
  }
}

void Physics::setMaxSpeed(BodyId id, double unitsPerSec) {
  if (BodySlot* s = m->slot(id)) s->maxSpeed = float(std::max(0.0, unitsPerSec) / kUnitsPerMetre);
}

Node* Physics::node(BodyId id) const {
  BodySlot* s = m->slot(id);
  return s ? s->node.get() : nullptr;
}

intptr_t Physics::tag(BodyId id) const {
  BodySlot* s = m->slot(id);
  return s ? s->tag : 0;
}

void Physics::setTag(BodyId id, intptr_t tag) {
  if (BodySlot* s = m->slot(id)) s->tag = tag;
}

// --- queries ---

std::vector<RayHit> Physics::rayCastAll(Vec2 from, Vec2 to, const RayCastDef& def) {
  std::vector<RayHit> out;
  const b2Vec2 a = toB2(from), b = toB2(to);
  if (b2DistanceSquared(a, b) <= 0) return out;
  m->pullNodes();
  RayCollector rc;
  rc.def = &def;
  b2Body* ignore = m->body(def.ignore);
  rc.accept = [&](b2Body* body) { return body != ignore && m->acceptable(body); };
  m->world.RayCast(&rc, a, b);
  // One hit per body, the nearest of its shapes; ties in a fixed order.
  std::stable_sort(rc.hits.begin(), rc.hits.end(), [&](const auto& x, const auto& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.body->GetUserData().pointer < y.body->GetUserData().pointer;
  });
  for (const auto& h : rc.hits) {
    const BodyId id = m->idOf(h.body);
    if (std::any_of(out.begin(), out.end(), [&](const RayHit& r) { return r.body == id; })) continue;
    out.push_back({id, fromB2(h.point), {h.normal.x, h.normal.y}, h.fraction});
  }
  return out;
}

std::optional<RayHit> Physics::rayCastNearest(Vec2 from, Vec2 to, const RayCastDef& def) {
  const b2Vec2 a = toB2(from), b = toB2(to);
  if (b2DistanceSquared(a, b) <= 0) return std::nullopt;
  m->pullNodes();
  RayCollector rc;
  rc.def = &def;
  rc.nearestOnly = true;
  b2Body* ignore = m->body(def.ignore);
  rc.accept = [&](b2Body* body) { return body != ignore && m->acceptable(body); };
  m->world.RayCast(&rc, a, b);
  if (rc.hits.empty()) return std::nullopt;
  const auto& h = rc.hits.front();
  return RayHit{m->idOf(h.body), fromB2(h.point), {h.normal.x, h.normal.y}, h.fraction};
}

std::vector<BodyId> Physics::bodiesAt(Vec2 p, bool sensors) {
  m->pullNodes();
  PointQuery q;
  q.p = toB2(p);
  q.sensors = sensors;
  b2AABB box;
  box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
  m->world.QueryAABB(&q, box);
  std::vector<BodyId> out;
  std::sort(q.found.begin(), q.found.end(),
            [](b2Body* x, b2Body* y) { return x->GetUserData().pointer < y->GetUserData().pointer; });
  for (b2Body* b : q.found) {
    if (!m->acceptable(b)) continue;
    const BodyId id = m->idOf(b);
    if (out.empty() || !(out.back() == id)) out.push_back(id);
  }
  return out;
}

// --- joints ---

JointId Physics::createJoint(const TouchJointDef& def) {
  b2Body* b = m->body(def.body);
  if (!b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2MouseJointDef jd;
  jd.bodyA = m->ground;
  jd.bodyB = b;
  jd.target = toB2(def.anchor);  // the anchor is where the target starts
  b->SetAwake(true);
  auto* j = static_cast<b2MouseJoint*>(m->world.CreateJoint(&jd));
  const JointId id = m->adopt(j);
  JointSlot& s = m->joints[id.index];
  s.maxForce = float(std::max(0.0, def.maxForce));
  s.frequencyHz = float(def.frequencyHz);
  s.dampingRatio = float(def.dampingRatio);
  m->tuneTouch(j);
  if (def.target) j->SetTarget(toB2(*def.target));
  return id;
}

JointId Physics::createJoint(const WheelJointDef& def) {
  b2Body* a = m->jointBody(def.chassis);
  b2Body* b = m->jointBody(def.wheel);
  if (!a || !b || a == b) return {};
  ENG_ASSERT(!m->world.IsLocked());
  b2Vec2 axis(float(def.axis.x), float(def.axis.y));
  if (axis.Normalize() == 0) axis.Set(0, 1);
  b2WheelJointDef jd;
  jd.Initialize(a, b, toB2(def.anchor), axis);
  jd.collideConnected = def.collideConnected;
  jd.enableMotor = def.motor;
  jd.motorSpeed = toRad(def.motorSpeed);
  jd.maxMotorTorque = float(def.maxMotorTorque);
  jd.enableLimit = def.limit;
  jd.lowerTranslation = float(def.lower / kUnitsPerMetre);
  jd.upperTranslation = float(def.upper / kUnitsPerMetre);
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
  if (axis.Normalize() == 0) axis.Set(1, 0);
  b2PrismaticJointDef jd;
  jd.Initialize(a, b, toB2(def.anchor), axis);
  jd.collideConnected = def.collideConnected;
  jd.enableLimit = def.limit;
  jd.lowerTranslation = float(def.lower / kUnitsPerMetre);
  jd.upperTranslation = float(def.upper / kUnitsPerMetre);
  jd.enableMotor = def.motor;
  jd.motorSpeed = float(def.motorSpeed / kUnitsPerMetre);
  jd.maxMotorForce = float(def.maxMotorForce);
  return m->adopt(m->world.CreateJoint(&jd));
}

bool Physics::destroyJoint(JointId id) {
  b2Joint* j = m->joint(id);
  if (!j) return false;
  ENG_ASSERT(!m->world.IsLocked());
  m->releaseJointSlot(j);
  m->world.DestroyJoint(j);
  return true;
}

bool Physics::valid(JointId id) const { return m->joint(id) != nullptr; }
size_t Physics::jointCount() const { return m->liveJoints; }

void Physics::setTarget(JointId id, Vec2 target) {
  b2Joint* j = m->joint(id);
  if (j && j->GetType() == e_mouseJoint) static_cast<b2MouseJoint*>(j)->SetTarget(toB2(target));
}

void Physics::setTouchForce(JointId id, double maxForceN, double frequencyHz, double dampingRatio) {
  b2Joint* j = m->joint(id);
  if (!j || j->GetType() != e_mouseJoint) return;
  JointSlot& s = m->joints[id.index];
  s.maxForce = float(std::max(0.0, maxForceN));
  s.frequencyHz = float(frequencyHz);
  s.dampingRatio = float(dampingRatio);
  m->tuneTouch(static_cast<b2MouseJoint*>(j));
}

void Physics::setMotor(JointId id, bool on, double speed, double maxTorqueOrForce) {
  b2Joint* j = m->joint(id);
  if (!j) return;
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
  b2LinearStiffness(k, d, float(frequencyHz), float(dampingRatio), j->GetBodyA(), j->GetBodyB());
  auto* w = static_cast<b2WheelJoint*>(j);
  w->SetStiffness(k);
  w->SetDamping(d);
}

}  // namespace eng
