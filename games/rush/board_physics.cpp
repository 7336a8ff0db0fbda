#include "games/rush/board_physics.h"

#include <algorithm>

#include "engine/core/metrics.h"
#include "engine/physics/physics.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace tn = tuning;

BoardGeometry BoardGeometry::of(const eng::ScreenMetrics& m) {
  BoardGeometry g;
  g.W = m.ALTO - tn::kBoardMargin;
  g.G = g.W / 12;
  g.x0 = m.ANCHO / 2 - g.W / 2;
  g.y0 = m.ALTO / 2 - g.W / 2;
  return g;
}

std::array<WallBox, 5> wallBoxes(const BoardGeometry& g) {
  const double x0 = g.x0, y0 = g.y0, W = g.W, G = g.G;
  return {{
      {x0 - G, y0, x0, y0 + W},                                           // left
      {x0, y0 - G, x0 + W, y0},                                           // top
      {x0, y0 + W, x0 + W, y0 + W + G},                                   // bottom
      {x0 + W, y0, x0 + W + G, y0 + tn::kGapTopInG * G},                  // right, upper
      {x0 + W, y0 + tn::kGapBottomInG * G, x0 + W + G, y0 + W},           // right, lower
  }};
}

eng::Vec2 pieceSize(int piece) {
  if (piece == kCaterpillar) return {double(tn::kCaterpillarW), double(tn::kCaterpillarH)};
  return {pieceLength(piece) == 3 ? tn::kLongW : tn::kShortW, tn::kBlockH};
}

BoardWorld::BoardWorld(eng::Physics& physics, const BoardGeometry& geometry)
    : m_physics(physics), m_geometry(geometry) {
  m_physics.setGravity({0, 0});
  m_physics.setSubSteps(tn::kSubSteps);
  m_physics.setIterations(tn::kVelocityIterations, tn::kPositionIterations);
  for (const WallBox& w : wallBoxes(geometry)) {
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
  const eng::Vec2 size = pieceSize(n);
  m_physics.addShape(b, eng::RectShape{.w = size.x,
                                       .h = size.y,
                                       .material = {.density = tn::kPieceDensity,
                                                    .friction = tn::kPieceFriction,
                                                    .bounce = tn::kPieceBounce}});
  m_bodies[size_t(n - 1)] = b;
}

void BoardWorld::place(int n, eng::Vec2 centre, bool vertical) {
  if (n < 1 || n > kPieceCount) return;
  if (m_dragged == n) endDrag();
  const eng::BodyId b = m_bodies[size_t(n - 1)];
  m_vertical[size_t(n - 1)] = vertical;
  m_physics.setVelocity(b, {0, 0});
  m_physics.setTransform(b, centre, vertical ? 90 : 0);
}

void BoardWorld::beginDrag(int n, bool vertical) {
  if (n < 1 || n > kPieceCount) return;
  endDrag();
  const eng::BodyId b = m_bodies[size_t(n - 1)];
  m_dragged = n;
  m_vertical[size_t(n - 1)] = vertical;
  m_physics.setType(b, eng::BodyType::Dynamic);
  m_physics.setFixedRotation(b, true);
  m_physics.setVelocity(b, {0, 0});
  m_physics.setMaxSpeed(b, tn::kDragMaxSpeed);
  const eng::Vec2 c = m_physics.position(b);
  m_slide = m_physics.createJoint(
      eng::PrismaticJointDef{.a = {}, .b = b, .anchor = c, .axis = vertical ? eng::Vec2{0, 1} : eng::Vec2{1, 0}});
  m_touch = m_physics.createJoint(eng::TouchJointDef{.body = b,
                                                     .anchor = c,
                                                     .maxForce = tn::kTouchMaxForce,
                                                     .frequencyHz = tn::kTouchHz,
                                                     .dampingRatio = tn::kTouchDamping});
}

void BoardWorld::dragTo(eng::Vec2 finger, double minAlong, double maxAlong) {
  if (m_dragged == 0) return;
  const eng::Vec2 c = centre(m_dragged);
  const bool vertical = m_vertical[size_t(m_dragged - 1)];
  const double along = std::clamp(vertical ? finger.y : finger.x, minAlong, std::max(minAlong, maxAlong));
  m_physics.setTarget(m_touch, vertical ? eng::Vec2{c.x, along} : eng::Vec2{along, c.y});
}

eng::Vec2 BoardWorld::endDrag() {
  if (m_dragged == 0) return {};
  const eng::BodyId b = m_bodies[size_t(m_dragged - 1)];
  m_dragged = 0;
  m_physics.destroyJoint(m_touch);
  m_physics.destroyJoint(m_slide);
  m_touch = {};
  m_slide = {};
  m_physics.setVelocity(b, {0, 0});
  m_physics.setMaxSpeed(b, 0);
  m_physics.setType(b, eng::BodyType::Kinematic);
  return m_physics.position(b);
}

eng::Vec2 BoardWorld::centre(int n) const {
  if (n < 1 || n > kPieceCount) return {};
  return m_physics.position(m_bodies[size_t(n - 1)]);
}

}  // namespace games::rush
