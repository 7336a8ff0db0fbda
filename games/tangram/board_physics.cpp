#include "games/tangram/board_physics.h"

#include <vector>

#include "engine/core/metrics.h"
#include "engine/physics/physics.h"
#include "games/tangram/tuning.h"

namespace games::tangram {

namespace tn = tuning;

std::array<WallBox, 4> wallBoxes(const eng::ScreenMetrics& m) {
  const double g = tn::kWallGap, t = tn::kWallThickness;
  return {{
      {m.LEFT - g - t, 0, m.LEFT - g, m.ALTO},
      {m.RIGHT + g, 0, m.RIGHT + g + t, m.ALTO},
      {0, m.TOP - g - t, m.ANCHO, m.TOP - g},
      {0, m.BOTTOM + g, m.ANCHO, m.BOTTOM + g + t},
  }};
}

BoardWorld::BoardWorld(eng::Physics& physics, const eng::ScreenMetrics& m) : m_physics(physics) {
  m_physics.setGravity({0, 0});
  m_physics.setSubSteps(tn::kSubSteps);
  for (const WallBox& w : wallBoxes(m)) {
    const eng::BodyId wall =
        m_physics.createBody({.type = eng::BodyType::Static, .position = {(w.x1 + w.x2) / 2, (w.y1 + w.y2) / 2}});
    m_physics.addShape(wall, eng::RectShape{.w = w.x2 - w.x1,
                                            .h = w.y2 - w.y1,
                                            .material = {.friction = tn::kWallFriction, .bounce = tn::kWallBounce}});
  }
}

void BoardWorld::addPiece(int n, eng::Node& node) {
  if (n < 1 || n > kPieceCount) return;
  const eng::BodyId b = m_physics.createBody({.type = eng::BodyType::Kinematic,
                                              .position = {node.x, node.y},
                                              .angle = node.rotation,
                                              .fixedRotation = true,
                                              .node = &node});
  std::vector<eng::Vec2> pts;
  for (const Vec& c : corners(n)) pts.push_back({c.x, c.y});
  m_physics.addShape(b, eng::PolygonShape{.points = std::move(pts),
                                          .material = {.density = tn::kPieceDensity,
                                                       .friction = tn::kPieceFriction,
                                                       .bounce = tn::kPieceBounce}});
  m_bodies[size_t(n - 1)] = b;
}

void BoardWorld::place(int n, PiecePose pose) {
  if (n < 1 || n > kPieceCount) return;
  if (m_dragged == n) endDrag();
  const eng::BodyId b = m_bodies[size_t(n - 1)];
  m_physics.setVelocity(b, {0, 0});
  m_physics.setSpin(b, 0);
  m_physics.setTransform(b, {pose.x, pose.y}, pose.angle);
}

void BoardWorld::beginDrag(int n, eng::Vec2 at) {
  if (n < 1 || n > kPieceCount) return;
  endDrag();
  const eng::BodyId b = m_bodies[size_t(n - 1)];
  m_dragged = n;
  m_physics.setType(b, eng::BodyType::Dynamic);
  m_physics.setFixedRotation(b, false);
  m_physics.setVelocity(b, {0, 0});
  m_physics.setSpin(b, 0);
  m_physics.setDamping(b, tn::kDragLinearDamping, tn::kDragAngularDamping);
  m_physics.setMaxSpeed(b, tn::kDragMaxSpeed);
  m_physics.setAwake(b, true);
  m_touch = m_physics.createJoint(
      eng::TouchJointDef{.body = b, .anchor = at, .frequencyHz = tn::kTouchHz, .dampingRatio = tn::kTouchDamping});
}

void BoardWorld::dragTo(eng::Vec2 at) {
  if (m_dragged == 0) return;
  m_physics.setTarget(m_touch, at);
}

PiecePose BoardWorld::endDrag() {
  if (m_dragged == 0) return {};
  const eng::BodyId b = m_bodies[size_t(m_dragged - 1)];
  m_dragged = 0;
  m_physics.destroyJoint(m_touch);
  m_touch = {};
  m_physics.setFixedRotation(b, true);
  m_physics.setVelocity(b, {0, 0});
  m_physics.setSpin(b, 0);
  m_physics.setMaxSpeed(b, 0);
  m_physics.setType(b, eng::BodyType::Kinematic);
  const eng::Vec2 p = m_physics.position(b);
  return {p.x, p.y, m_physics.angle(b)};
}

PiecePose BoardWorld::pose(int n) const {
  if (n < 1 || n > kPieceCount) return {};
  const eng::BodyId b = m_bodies[size_t(n - 1)];
  const eng::Vec2 p = m_physics.position(b);
  return {p.x, p.y, m_physics.angle(b)};
}

}  // namespace games::tangram
