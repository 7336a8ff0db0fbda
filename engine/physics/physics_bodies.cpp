/*
 * Creates, destroys and steers rigid bodies, taking positions, speeds and angles in engine units
 * and degrees and handing them to Box2D in metres and radians. Calls that take a BodyId first
 * resolve it to a slot or a Box2D body; an id that no longer resolves makes them do nothing or
 * return a zero, empty or default value. The addShape overloads end in fixtures on the body and
 * return how many were made, 0 meaning none. Creating, destroying, moving or retyping a body
 * asserts that the world is not locked, so none of these may run inside a step.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/physics/detail/world.h"
#include "engine/physics/trace.h"

namespace eng {

namespace {

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  // Reached just for a value outside the enum; such a body then stays put.
  return b2_staticBody;
}

}  // namespace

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
  // Reuses the most recently freed slot before growing the list. Its generation was already raised
  // when the slot was released, so ids of the body that held it before stay stale.
  if (!m->freeBodies.empty()) { i = m->freeBodies.back(); m->freeBodies.pop_back(); }
  else { i = uint32_t(m->bodies.size()); m->bodies.emplace_back(); }
  // Index plus one, which leaves 0 free to mean a body without a slot, such as the ground body.
  // Slot 0 is stored as 1.
  bd.userData.pointer = i + 1;
  // Taken only after the list may have grown, because growth moves the slots and would leave an
  // earlier reference dangling.
  BodySlot& s = m->bodies[i];
  s.body = m->world.CreateBody(&bd);
  s.node = def.node;
  s.destroyWithNode = def.destroyWithNode;
  // Held in metres per second; limitSpeeds reads zero or less as no limit.
  s.maxSpeed = float(def.maxSpeed / kUnitsPerMetre);
  s.tag = def.tag;
  ++m->liveBodies;
  ++g_liveBodies;
  // Body and node must start out in the same pose. With placeAtNode the node wins and def.position
  // and def.angle are overridden; otherwise the node is moved to the pose in def.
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
  // Turns the corners about the rectangle's own centre, then shifts them by the offset. For w 20,
  // h 10 and 90 degrees, the corner (-10, -5) lands at offset + (5, -10).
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
  // Compares the diameter in metres with Box2D's linear slop, below which a circle is too small to
  // collide sensibly. Zero and negative radii fail here too.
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
    // A size given in the shape wins over the picture's. If neither gives one, the rectangle has
    // no area and the call returns 0.
    const double w = s.width > 0 ? s.width : picture.width(), h = s.height > 0 ? s.height : picture.height();
    log("physics: no picture to trace for \"%s\"; using its rectangle", picture.path().c_str());
    // The anchor is the fraction of the picture that sits on the offset, while a rectangle is
    // placed by its centre. With anchorX 0 and w 40 the centre moves to offset.x + 20, so the left
    // edge lies on the offset.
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
  // Outlines come in grid pixels and are stretched to the wanted size. A grid 64 wide with s.width
  // 128 gives sx 2; with anchorX 0.5 pixel 10 lands at offset.x - 64 + 20, that is offset.x - 44.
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
  // A chain makes one hollow, one-sided loop per outline, whereas convex parts give solid polygons
  // with mass. Parts are capped at Box2D's corner limit so that each fits one polygon.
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
  // Moves the node along and records its new pose, so the next pullNodes does not take the
  // difference for a move made from outside.
  if (Node* n = s->node.get()) m->placeNode(*s, *n, position, angleDeg);
}

BodyType Physics::type(BodyId id) const {
  b2Body* b = m->body(id);
  // A stale id reads as Static; valid() tells the two apart.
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
    // Box2D recomputes the mass on a type change, and touch joints derive their stiffness and
    // default force from it.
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
  // Forces go in unscaled, as newtons; only the point of attack is a position and needs
  // converting. Without that point the force acts on the centre of mass and causes no turn.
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
  // Changes the velocity at once rather than over the next step, and is unscaled like a force.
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
    // Fixing or freeing the rotation makes Box2D recompute the mass data, so the joints tuned from
    // it follow.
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
  // Negative limits become 0, which lifts the limit. The new value takes hold the next time
  // limitSpeeds runs.
  if (BodySlot* s = m->slot(id)) s->maxSpeed = float(std::max(0.0, unitsPerSec) / kUnitsPerMetre);
}

Node* Physics::node(BodyId id) const {
  BodySlot* s = m->slot(id);
  // Null for a stale id, for a body without a node, and for one whose node is gone.
  return s ? s->node.get() : nullptr;
}

intptr_t Physics::tag(BodyId id) const {
  BodySlot* s = m->slot(id);
  return s ? s->tag : 0;
}

void Physics::setTag(BodyId id, intptr_t tag) {
  if (BodySlot* s = m->slot(id)) s->tag = tag;
}

}  // namespace eng
