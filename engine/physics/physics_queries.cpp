/*
 * Answers which bodies a ray crosses or a point touches. Each query first calls pullNodes, so
 * nodes moved since the last step count at their new places; as that can move or destroy bodies,
 * queries must not run inside a step. Box2D then reports fixtures to a callback object, which
 * filters and collects them, and the results are turned into ids, at most one entry per body.
 */
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/detail/world.h"

namespace eng {

namespace {

struct RayCollector : b2RayCastCallback {
  const RayCastDef* def = nullptr;
  bool nearestOnly = false;
  std::function<bool(b2Body*)> accept;
  struct Hit { b2Body* body; b2Vec2 point, normal; float fraction; };
  std::vector<Hit> hits;

  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Returning -1 makes Box2D act as if the fixture were not there, so the ray passes on
    // unshortened.
    if (f->IsSensor() && !def->sensors) return -1;
    if ((f->GetFilterData().categoryBits & def->mask) == 0) return -1;
    if (!accept(f->GetBody())) return -1;
    if (nearestOnly) {
      // Returning the fraction cuts the ray at this hit, so a later report cannot lie farther away
      // and may simply replace it.
      hits.assign(1, {f->GetBody(), point, normal, fraction});
      return fraction;
    }
    hits.push_back({f->GetBody(), point, normal, fraction});
    // Keeps the full ray length, so hits behind this one are reported as well.
    return 1;
  }
};

struct PointQuery : b2QueryCallback {
  b2Vec2 p;
  bool sensors = false;
  std::vector<b2Body*> found;
  bool ReportFixture(b2Fixture* f) override {
    // The box search finds fixtures by their bounds only; TestPoint checks the real shape. A body
    // with several shapes here is added several times.
    if ((!f->IsSensor() || sensors) && f->TestPoint(p)) found.push_back(f->GetBody());
    return true;
  }
};

}  // namespace

// --- queries ---

std::vector<RayHit> Physics::rayCastAll(Vec2 from, Vec2 to, const RayCastDef& def) {
  std::vector<RayHit> out;
  const b2Vec2 a = toB2(from), b = toB2(to);
  // Box2D cannot cast a ray without length, so equal ends give no hits.
  if (b2DistanceSquared(a, b) <= 0) return out;
  m->pullNodes();
  RayCollector rc;
  rc.def = &def;
  // Looked up after pullNodes, which may have destroyed this body.
  b2Body* ignore = m->body(def.ignore);
  rc.accept = [&](b2Body* body) { return body != ignore && m->acceptable(body); };
  m->world.RayCast(&rc, a, b);
  // One hit per body, the nearest of its shapes; ties in a fixed order.
  std::stable_sort(rc.hits.begin(), rc.hits.end(), [&](const auto& x, const auto& y) {
    if (x.fraction != y.fraction) return x.fraction < y.fraction;
    return x.body->GetUserData().pointer < y.body->GetUserData().pointer;
  });
  // With the hits in order of distance, the first one seen for a body is its nearest and the rest
  // can be dropped.
  for (const auto& h : rc.hits) {
    const BodyId id = m->idOf(h.body);
    if (std::any_of(out.begin(), out.end(), [&](const RayHit& r) { return r.body == id; })) continue;
    // The normal is a unit direction and stays unscaled; the fraction runs from 0 at from to 1 at
    // to.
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
  // Gives the point a box reaching 1 mm to each side for the search.
  box.lowerBound = q.p - b2Vec2(0.001f, 0.001f);
  box.upperBound = q.p + b2Vec2(0.001f, 0.001f);
  m->world.QueryAABB(&q, box);
  std::vector<BodyId> out;
  // Sorting by slot brings repeats of a body together, so comparing with the last result is
  // enough, and makes the order repeatable.
  std::sort(q.found.begin(), q.found.end(),
            [](b2Body* x, b2Body* y) { return x->GetUserData().pointer < y->GetUserData().pointer; });
  for (b2Body* b : q.found) {
    if (!m->acceptable(b)) continue;
    const BodyId id = m->idOf(b);
    if (out.empty() || !(out.back() == id)) out.push_back(id);
  }
  return out;
}

}  // namespace eng
