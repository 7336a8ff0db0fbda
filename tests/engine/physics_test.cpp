#include "engine/app/detail/frame_loop.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/physics/trace.h"

namespace {

using eng::BodyDef;
using eng::BodyId;
using eng::BodyType;
using eng::Physics;
using eng::Vec2;

void run(Physics& w, int frames) {
  for (int i = 0; i < frames; ++i) w.step();
}

BodyId box(Physics& w, BodyType type, Vec2 at, double bw, double bh, eng::Material mat = {}) {
  const BodyId id = w.createBody({.type = type, .position = at});
  w.addShape(id, eng::RectShape{.w = bw, .h = bh, .material = mat});
  return id;
}

BodyId ball(Physics& w, BodyType type, Vec2 at, double r) {
  const BodyId id = w.createBody({.type = type, .position = at});
  w.addShape(id, eng::CircleShape{.radius = r});
  return id;
}

// Where a node's anchor is in content coordinates.
Vec2 contentPos(const eng::Node& n) {
  return n.parent() ? n.parent()->worldTransform().apply({n.x, n.y}) : Vec2{n.x, n.y};
}

}  // namespace

TEST(Physics, FreeFallMatchesGravityOverWholeFrames) {
  struct Case { double gravity; int frames; int subSteps; };
  for (const Case c : {Case{9.8 * 30, 30, 1}, {9.8 * 30, 60, 1}, {9.8 * 30, 120, 1}, {500, 60, 1}, {9.8 * 30, 60, 4}}) {
    Physics w;
    w.setGravity({0, c.gravity});
    w.setSubSteps(c.subSteps);
    const BodyId b = ball(w, BodyType::Dynamic, {100, 0}, 10);
    run(w, c.frames);
    const double t = c.frames * eng::kStepSec;
    // The solver's semi-implicit Euler (speed first, then position) covers
    // g dt² M (M + 1) / 2 in M steps of dt: the continuous g t² / 2 plus one
    // step's worth.
    const double dt = eng::kStepSec / c.subSteps;
    const double m = double(c.frames) * c.subSteps;
    const double expected = c.gravity * dt * dt * m * (m + 1) / 2;
    const std::string what = "g " + std::to_string(c.gravity) + " frames " + std::to_string(c.frames) +
                             " sub-steps " + std::to_string(c.subSteps);
    EXPECT_NEAR(w.position(b).y, expected, expected * 0.002) << what;
    EXPECT_NEAR(w.position(b).y, 0.5 * c.gravity * t * t, 0.5 * c.gravity * t * t * 0.04) << what;
    EXPECT_NEAR(w.position(b).x, 100, 1e-3) << what;
    EXPECT_NEAR(w.velocity(b).y, c.gravity * t, c.gravity * t * 0.001) << what;
  }
}

TEST(Physics, DefaultGravityIsNinePointEightMetresDown) {
  Physics w;
  EXPECT_NEAR(w.gravity().x, 0, 1e-9);
  EXPECT_NEAR(w.gravity().y, 9.8 * eng::kUnitsPerMetre, 1e-3);
}

TEST(Physics, DynamicBoxComesToRestOnAStaticBox) {
  Physics w;
  box(w, BodyType::Static, {300, 500}, 600, 40);  // top at y 480
  const BodyId b = box(w, BodyType::Dynamic, {300, 300}, 40, 40);
  run(w, 240);
  EXPECT_NEAR(w.position(b).y, 460, 1.0);
  EXPECT_NEAR(w.position(b).x, 300, 0.5);
  EXPECT_NEAR(w.angle(b), 0, 0.5);
  EXPECT_NEAR(w.velocity(b).y, 0, 1.0);
  EXPECT_FALSE(w.awake(b)) << "a resting body falls asleep";
}

TEST(Physics, BodyMovesItsNodeAlsoInsideATransformedGroup) {
  struct Case { const char* name; Vec2 groupPos; double groupScale; double groupRotation; };
  for (const Case c : {Case{"plain", {0, 0}, 1, 0}, {"offset and scaled", {100, 50}, 2, 0},
                       {"turned", {300, 200}, 0.5, 30}}) {
    eng::Group root;
    auto& group = root.add<eng::Group>();
    group.setPosition(c.groupPos.x, c.groupPos.y);
    group.setScale(c.groupScale);
    group.rotation = c.groupRotation;
    auto& n = group.add<eng::Group>();
    Physics w;
    w.setGravity({0, 0});
    const BodyId b = w.createBody({.type = BodyType::Dynamic, .position = {200, 100}, .angle = 10,
                                   .velocity = {120, -60}, .spin = 90, .node = &n});
    w.addShape(b, eng::RectShape{.w = 20, .h = 20});
    // The node is placed at once, before any step.
    EXPECT_NEAR(contentPos(n).x, 200, 1e-6) << c.name;
    EXPECT_NEAR(contentPos(n).y, 100, 1e-6) << c.name;
    run(w, 30);
    const Vec2 p = w.position(b);
    EXPECT_NEAR(p.x, 260, 0.5) << c.name;
    EXPECT_NEAR(p.y, 70, 0.5) << c.name;
    EXPECT_NEAR(contentPos(n).x, p.x, 1e-3) << c.name;
    EXPECT_NEAR(contentPos(n).y, p.y, 1e-3) << c.name;
    EXPECT_NEAR(n.effectiveRotation(), w.angle(b), 1e-3) << c.name;
    EXPECT_NEAR(w.angle(b), 10 + 45, 0.5) << c.name;
  }
}

TEST(Physics, WorldFrameKeepsBodiesInTheGroupsOwnCoordinates) {
  eng::Group root;
  auto& world = root.add<eng::Group>();
  auto& n = world.add<eng::Group>();
  Physics w;
  w.setGravity({0, 0});
  w.setFrame(&world);
  const BodyId b = w.createBody({.type = BodyType::Dynamic, .position = {500, 300}, .node = &n});
  w.addShape(b, eng::CircleShape{.radius = 10});
  run(w, 1);
  world.x = -700;  // the camera pans: nothing moves in the world
  run(w, 10);
  EXPECT_NEAR(w.position(b).x, 500, 1e-3);
  EXPECT_NEAR(n.x, 500, 1e-3);
  EXPECT_NEAR(w.worldToContent({500, 300}).x, -200, 1e-9);
  EXPECT_NEAR(w.contentToWorld({-200, 300}).x, 500, 1e-9);
}

TEST(Physics, NodeMovedByHandOrTweenMovesTheBody) {
  eng::Group root;
  auto& n = root.add<eng::Group>();
  n.setPosition(123.25, 40.5);
  n.rotation = 90;
  Physics w;
  w.setGravity({0, 0});
  const BodyId b = w.createBody({.type = BodyType::Kinematic, .node = &n, .placeAtNode = true});
  w.addShape(b, eng::RectShape{.w = 90, .h = 180});
  EXPECT_NEAR(w.position(b).x, 123.25, 1e-3);
  EXPECT_NEAR(w.angle(b), 90, 1e-4);
  run(w, 20);
  // A body at rest leaves its node's exact values alone.
  EXPECT_EQ(n.x, 123.25);
  EXPECT_EQ(n.y, 40.5);
  EXPECT_EQ(n.rotation, 90);
  n.x = 400;  // a tween or the game moves the node
  run(w, 1);
  EXPECT_NEAR(w.position(b).x, 400, 1e-3);
  EXPECT_EQ(n.x, 400);
  w.setTransform(b, {10, 20}, 0);  // and the other way round
  EXPECT_EQ(n.x, 10);
  EXPECT_EQ(n.rotation, 0);
}

TEST(Physics, KinematicPieceTurnsDynamicWithFixedRotationAndBack) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId piece = box(w, BodyType::Kinematic, {300, 300}, 180, 90);
  const BodyId hit = ball(w, BodyType::Dynamic, {100, 300}, 20);
  w.setVelocity(hit, {600, 0});
  run(w, 60);
  EXPECT_EQ(w.type(piece), BodyType::Kinematic);
  EXPECT_NEAR(w.position(piece).x, 300, 1e-6) << "contacts never move a kinematic body";
  EXPECT_LT(w.position(hit).x, 300 - 90 - 20 + 1) << "the ball was stopped by the piece";

  w.setType(piece, BodyType::Dynamic);
  w.setFixedRotation(piece, true);
  EXPECT_GT(w.mass(piece), 0);
  w.applyImpulse(piece, {200, 300}, Vec2{390, 255});  // off-centre: would turn it
  run(w, 30);
  EXPECT_GT(w.position(piece).x, 301);
  EXPECT_NEAR(w.angle(piece), 0, 1e-6);
  EXPECT_NEAR(w.spin(piece), 0, 1e-6);

  w.setVelocity(piece, {0, 0});
  w.setType(piece, BodyType::Kinematic);
  const Vec2 rest = w.position(piece);
  run(w, 30);
  EXPECT_EQ(w.position(piece).x, rest.x);
  EXPECT_EQ(w.mass(piece), 0);
}

TEST(Physics, TouchJointPullsABodyToItsTarget) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId b = box(w, BodyType::Dynamic, {100, 100}, 40, 40);
  const eng::JointId j = w.createJoint(eng::TouchJointDef{.body = b, .anchor = {100, 100}});
  ASSERT_TRUE(w.valid(j));
  w.setTarget(j, {400, 300});
  run(w, 120);
  EXPECT_NEAR(w.position(b).x, 400, 2);
  EXPECT_NEAR(w.position(b).y, 300, 2);
  // Pulled by a corner, the body turns until the corner trails behind it.
  const BodyId c = box(w, BodyType::Dynamic, {100, 400}, 40, 40);
  w.createJoint(eng::TouchJointDef{.body = c, .anchor = {80, 380}, .target = Vec2{400, 380}});
  run(w, 120);
  EXPECT_GT(std::fabs(w.angle(c)), 20);
}

TEST(Physics, TouchJointMadeBeforeThePieceTurnsDynamicStillPulls) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId b = box(w, BodyType::Kinematic, {100, 100}, 40, 40);
  const auto j = w.createJoint(eng::TouchJointDef{.body = b, .anchor = {100, 100}, .target = Vec2{300, 100}});
  w.setType(b, BodyType::Dynamic);
  run(w, 120);
  EXPECT_NEAR(w.position(b).x, 300, 2);
  EXPECT_TRUE(w.valid(j));
}

TEST(Physics, PrismaticJointKeepsADraggedPieceOnItsAxis) {
  // A rush-style drag: the finger wanders off the piece's row, the piece
  // slides along its row only and stops at the wall.
  Physics w;
  w.setGravity({0, 0});
  box(w, BodyType::Static, {700, 300}, 45, 540);
  const BodyId piece = box(w, BodyType::Kinematic, {300, 300}, 170, 80, {.density = 3});
  w.setType(piece, BodyType::Dynamic);
  w.setFixedRotation(piece, true);
  const auto rail = w.createJoint(eng::PrismaticJointDef{.a = {}, .b = piece, .anchor = {300, 300}, .axis = {1, 0}});
  const auto drag = w.createJoint(eng::TouchJointDef{.body = piece, .anchor = {300, 300}, .frequencyHz = 10,
                                                     .dampingRatio = 1});
  for (int f = 0; f < 60; ++f) {
    w.setTarget(drag, {300 + 20.0 * f, 300 + 3.0 * f});
    w.step();
    ASSERT_NEAR(w.position(piece).y, 300, 0.05) << "frame " << f;
  }
  EXPECT_NEAR(w.position(piece).x + 85, 677.5, 1.0);
  w.destroyJoint(drag);
  w.destroyJoint(rail);
  w.setVelocity(piece, {0, 0});
  w.setType(piece, BodyType::Kinematic);
  EXPECT_EQ(w.jointCount(), 0u);
}

TEST(Physics, ShapesThatCollideWithNothingStillMeetRays) {
  // Gems that tweens swap through each other: no contact may push them apart.
  Physics w;
  w.setGravity({0, 0});
  const eng::Material ghost{.filter = {.mask = 0}};
  const BodyId a = w.createBody({.type = BodyType::Dynamic, .position = {100, 100}});
  w.addShape(a, eng::CircleShape{.radius = 17, .material = ghost});
  const BodyId b = w.createBody({.type = BodyType::Dynamic, .position = {110, 100}});
  w.addShape(b, eng::CircleShape{.radius = 17, .material = ghost});
  run(w, 30);
  EXPECT_NEAR(w.position(a).x, 100, 1e-3);
  EXPECT_NEAR(w.position(b).x, 110, 1e-3);
  EXPECT_EQ(w.rayCastAll({0, 100}, {300, 100}).size(), 2u);
}

TEST(Physics, MissingPictureTracesToItsRectangle) {
  eng::setLogQuiet(true);
  eng::Assets assets(nullptr, nullptr);
  const eng::TextureRef tex = assets.texture("no/such/picture.png");
  ASSERT_FALSE(tex->found());
  // The placeholder is opaque all over, so its alpha grid is full.
  const eng::AlphaGrid g = eng::alphaGridOf(*tex);
  ASSERT_EQ(g.width * g.height, tex->width() * tex->height());
  EXPECT_EQ(std::count(g.alpha.begin(), g.alpha.end(), 255), long(g.alpha.size()));
  Physics w;
  const BodyId b = w.createBody({.type = BodyType::Dynamic});
  EXPECT_EQ(w.addShape(b, eng::TracedShape{.width = 90, .height = 60, .material = {.density = 1}}, *tex), 1);
  EXPECT_NEAR(w.mass(b), 90.0 * 60 / 900, 1e-3);
  eng::setLogQuiet(false);
}

TEST(Physics, GentleTouchJointFollowsMoreSlowly) {
  auto distanceAfter = [](double maxForce, double hz) {
    Physics w;
    w.setGravity({0, 0});
    const BodyId b = box(w, BodyType::Dynamic, {0, 0}, 40, 40);
    const auto j = w.createJoint(eng::TouchJointDef{.body = b, .anchor = {0, 0}, .target = Vec2{300, 0}});
    w.setTouchForce(j, maxForce, hz, 0.7);
    run(w, 10);
    return w.position(b).x;
  };
  EXPECT_LT(distanceAfter(50, 2), distanceAfter(50000, 10));
}

TEST(Physics, FlingsNeverTunnelThroughWallsOrPieces) {
  struct Case {
    const char* name; double wallThick; BodyType wall; bool bullet; double maxSpeed; double targetX; bool turns;
    double hz = 5;
  };
  const std::vector<Case> cases = {
      {"rush wall, far target", 45, BodyType::Static, false, 0, 5000, false},
      {"rush wall, stiff joint", 45, BodyType::Static, false, 0, 100000, false, 30},
      {"thin wall, far target", 1, BodyType::Static, false, 0, 5000, false},
      {"thin wall, bullet, speed limit", 1, BodyType::Static, true, 1500, 5000, false},
      {"kinematic piece, far target", 90, BodyType::Kinematic, false, 0, 5000, false},
      {"kinematic piece, stiff joint, speed limit", 90, BodyType::Kinematic, false, 2400, 100000, false, 20},
      {"kinematic thin piece", 4, BodyType::Kinematic, true, 0, 100000, false},
      {"turning piece held by a corner, thin walls", 1, BodyType::Static, false, 0, 5000, true},
      {"turning piece held by a corner, kinematic pieces", 90, BodyType::Kinematic, false, 0, 100000, true},
      {"turning piece, stiff joint, thin walls", 1, BodyType::Static, false, 0, 100000, true, 30},
  };
  for (const auto& c : cases) {
    Physics w;
    w.setGravity({0, 0});
    // A closed board from (100, 30) to (600, 570), walls outside it.
    const double x0 = 100, x1 = 600, y0 = 30, y1 = 570, t = c.wallThick;
    box(w, c.wall, {x1 + t / 2, 300}, t, 540 + 2 * t);
    box(w, c.wall, {x0 - t / 2, 300}, t, 540 + 2 * t);
    box(w, c.wall, {350, y0 - t / 2}, 500, t);
    box(w, c.wall, {350, y1 + t / 2}, 500, t);
    const BodyId piece = w.createBody({.type = BodyType::Dynamic, .position = {300, 300}, .fixedRotation = !c.turns,
                                       .bullet = c.bullet, .maxSpeed = c.maxSpeed});
    w.addShape(piece, eng::RectShape{.w = 170, .h = 80, .material = {.density = 3}});
    const Vec2 grip = c.turns ? Vec2{370, 330} : Vec2{300, 300};
    const auto j = w.createJoint(eng::TouchJointDef{.body = piece, .anchor = grip, .frequencyHz = c.hz,
                                                    .dampingRatio = c.hz > 5 ? 1.0 : 0.7});
    // The finger jumps far beyond the wall in one frame, then stays there.
    w.setTarget(j, {c.targetX, grip.y});
    double worst = 0, right = 0;
    for (int f = 0; f < 180; ++f) {
      w.step();
      const double a = w.angle(piece) * M_PI / 180;
      const double ex = 85 * std::fabs(std::cos(a)) + 40 * std::fabs(std::sin(a));
      const double ey = 85 * std::fabs(std::sin(a)) + 40 * std::fabs(std::cos(a));
      const Vec2 p = w.position(piece);
      right = p.x + ex;
      worst = std::max({worst, right - x1, x0 - (p.x - ex), p.y + ey - y1, y0 - (p.y - ey)});
    }
    EXPECT_LT(worst, 1.0) << c.name << ": reached " << worst << " units into a wall";
    EXPECT_GT(right, x1 - 2.0) << c.name << " rests against the right wall";
    if (c.maxSpeed > 0) {
      EXPECT_LE(std::hypot(w.velocity(piece).x, w.velocity(piece).y), c.maxSpeed + 1e-3);
    }
  }
}

TEST(Physics, WildFingerNeverPushesAPieceIntoOthers) {
  // A rush board: walls round 540 x 540, the dragged piece among kinematic
  // pieces, the finger jumping anywhere every frame.
  struct Rect { double x, y, w, h; };
  const std::vector<Rect> solids = {
      {298 - 22.5, 320, 45, 630}, {838 + 22.5, 320, 45, 630}, {568, 50 - 22.5, 540, 45}, {568, 590 + 22.5, 540, 45},
      {433, 140, 80, 170}, {703, 410, 80, 170}, {523, 500, 170, 80}};
  for (const bool turns : {false, true}) {
    Physics w;
    w.setGravity({0, 0});
    for (const Rect& r : solids) box(w, r.x < 298 || r.x > 838 || r.y < 50 || r.y > 590 ? BodyType::Static
                                                                                             : BodyType::Kinematic,
                                     {r.x, r.y}, r.w, r.h);
    const BodyId piece = w.createBody({.type = BodyType::Dynamic, .position = {568, 320}, .fixedRotation = !turns});
    w.addShape(piece, eng::RectShape{.w = 170, .h = 80, .material = {.density = 3}});
    const auto j = w.createJoint(eng::TouchJointDef{.body = piece, .anchor = {600, 330}, .frequencyHz = 20,
                                                    .dampingRatio = 1});
    eng::Rng rng(11);
    double worst = 0;
    for (int f = 0; f < 600; ++f) {
      w.setTarget(j, {-4000 + 9000 * rng.unit(), -4000 + 9000 * rng.unit()});
      w.step();
      // Overlap depth of the piece's corners with each solid rectangle.
      const double a = w.angle(piece) * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
      const Vec2 c = w.position(piece);
      for (const double u : {-85.0, 85.0})
        for (const double v : {-40.0, 40.0}) {
          const Vec2 p{c.x + cs * u - sn * v, c.y + sn * u + cs * v};
          for (const Rect& r : solids) {
            const double dx = r.w / 2 - std::fabs(p.x - r.x), dy = r.h / 2 - std::fabs(p.y - r.y);
            if (dx > 0 && dy > 0) worst = std::max(worst, std::min(dx, dy));
          }
        }
      // And each solid's corners against the piece, in the piece's own frame.
      for (const Rect& r : solids)
        for (const double u : {-r.w / 2, r.w / 2})
          for (const double v : {-r.h / 2, r.h / 2}) {
            const double px = r.x + u - c.x, py = r.y + v - c.y;
            const double lx = cs * px + sn * py, ly = -sn * px + cs * py;
            const double dx = 85 - std::fabs(lx), dy = 40 - std::fabs(ly);
            if (dx > 0 && dy > 0) worst = std::max(worst, std::min(dx, dy));
          }
    }
    EXPECT_LT(worst, 1.0) << (turns ? "turning" : "fixed rotation") << ": a corner went " << worst << " deep";
  }
}

TEST(Physics, HighVelocityBallStopsAtAThinWall) {
  for (const double speed : {3000.0, 20000.0, 1e6}) {
    Physics w;
    w.setGravity({0, 0});
    box(w, BodyType::Static, {600.5, 300}, 1, 400);
    const BodyId b = ball(w, BodyType::Dynamic, {300, 300}, 10);
    w.setVelocity(b, {speed, 0});
    for (int f = 0; f < 60; ++f) {
      w.step();
      ASSERT_LT(w.position(b).x, 600) << "speed " << speed << " frame " << f;
    }
  }
}

TEST(Physics, SpeedLimitCapsEveryStep) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId b = box(w, BodyType::Dynamic, {0, 0}, 40, 40);
  w.setMaxSpeed(b, 600);
  const auto j = w.createJoint(eng::TouchJointDef{.body = b, .anchor = {0, 0}, .target = Vec2{10000, 0}});
  ASSERT_TRUE(w.valid(j));
  double last = 0;
  for (int f = 0; f < 30; ++f) {
    w.step();
    const double moved = w.position(b).x - last;
    last = w.position(b).x;
    EXPECT_LE(moved, 600 * eng::kStepSec + 1e-3) << "frame " << f;
    EXPECT_LE(w.velocity(b).x, 600 + 1e-3) << "frame " << f;
  }
  EXPECT_NEAR(last, 30 * 600 * eng::kStepSec, 15) << "it keeps going at the limit";
}

TEST(Physics, RayCastsListHitsNearestFirstOrOnlyTheNearest) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId c = ball(w, BodyType::Static, {300, 100}, 10);
  const BodyId a = ball(w, BodyType::Dynamic, {100, 100}, 10);
  const BodyId b = box(w, BodyType::Static, {200, 100}, 20, 20);
  w.addShape(b, eng::CircleShape{.radius = 8, .offset = {4, 0}});  // two shapes, one hit
  ball(w, BodyType::Static, {200, 300}, 10);                       // off the ray
  const BodyId sensor = w.createBody({.position = {250, 100}});
  w.addShape(sensor, eng::CircleShape{.radius = 10, .material = {.sensor = true}});

  const auto hits = w.rayCastAll({0, 100}, {400, 100});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].body, a);
  EXPECT_EQ(hits[1].body, b);
  EXPECT_EQ(hits[2].body, c);
  EXPECT_NEAR(hits[0].point.x, 90, 0.5);
  EXPECT_NEAR(hits[1].point.x, 190, 0.5);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3);
  EXPECT_NEAR(hits[0].fraction, 90.0 / 400, 1e-3);
  EXPECT_LT(hits[0].fraction, hits[1].fraction);

  const auto back = w.rayCastAll({400, 100}, {0, 100});
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].body, c);
  EXPECT_EQ(back[2].body, a);

  EXPECT_EQ(w.rayCastAll({0, 100}, {400, 100}, {.sensors = true}).size(), 4u);
  const auto skip = w.rayCastAll({0, 100}, {400, 100}, {.ignore = b});
  ASSERT_EQ(skip.size(), 2u);
  EXPECT_EQ(skip[1].body, c);

  const auto nearest = w.rayCastNearest({0, 100}, {400, 100});
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->body, a);
  // A ray starting inside a body does not hit that body.
  const auto fromInside = w.rayCastNearest({100, 100}, {400, 100});
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->body, b);
  EXPECT_FALSE(w.rayCastNearest({0, 500}, {400, 500}));
  EXPECT_TRUE(w.rayCastAll({5, 5}, {5, 5}).empty());
}

TEST(Physics, BodiesAtAPoint) {
  Physics w;
  const BodyId a = box(w, BodyType::Static, {100, 100}, 100, 100);
  const BodyId b = ball(w, BodyType::Dynamic, {120, 100}, 30);
  EXPECT_EQ(w.bodiesAt({125, 100}), (std::vector<BodyId>{a, b}));
  EXPECT_EQ(w.bodiesAt({60, 60}), (std::vector<BodyId>{a}));
  EXPECT_TRUE(w.bodiesAt({400, 400}).empty());
}

TEST(Physics, StaleHandlesReadAsNothing) {
  Physics w;
  const BodyId a = box(w, BodyType::Dynamic, {10, 10}, 10, 10);
  const BodyId b = box(w, BodyType::Dynamic, {50, 10}, 10, 10);
  const auto j = w.createJoint(eng::DistanceJointDef{.a = a, .b = b, .anchorA = {10, 10}, .anchorB = {50, 10}});
  ASSERT_TRUE(w.valid(j));
  EXPECT_EQ(w.jointCount(), 1u);
  ASSERT_TRUE(w.destroyBody(a));
  EXPECT_FALSE(w.valid(a));
  EXPECT_FALSE(w.valid(j)) << "a body takes its joints with it";
  EXPECT_EQ(w.jointCount(), 0u);
  EXPECT_FALSE(w.destroyJoint(j));
  EXPECT_FALSE(w.destroyBody(a));
  const BodyId reused = box(w, BodyType::Dynamic, {30, 30}, 10, 10);
  EXPECT_EQ(reused.index, a.index);
  EXPECT_FALSE(w.valid(a)) << "the old handle stays stale when its slot is reused";
  EXPECT_TRUE(w.valid(reused));
  // Every call on a stale handle is harmless.
  w.setVelocity(a, {1, 1});
  w.applyForce(a, {1, 1});
  w.applyTorque(a, 1);
  w.setTransform(a, {5, 5}, 3);
  w.setType(a, BodyType::Static);
  EXPECT_EQ(w.position(a).x, 0);
  EXPECT_EQ(w.mass(a), 0);
  EXPECT_EQ(w.addShape(a, eng::CircleShape{.radius = 3}), 0);
  EXPECT_FALSE(w.valid(w.createJoint(eng::TouchJointDef{.body = a})));
  EXPECT_EQ(w.node(a), nullptr);
  EXPECT_FALSE(w.valid(BodyId{}));
  EXPECT_FALSE(w.valid(BodyId{999, 1}));
  EXPECT_EQ(w.position(reused).x, 30);
  EXPECT_EQ(w.bodyCount(), 2u);
}

TEST(Physics, ContactEventsAreHandedOverAfterTheStepAndMayDestroyBodies) {
  Physics w;
  const BodyId floor = box(w, BodyType::Static, {200, 400}, 400, 20, {.tag = 7});
  const BodyId drop = ball(w, BodyType::Dynamic, {200, 300}, 10);
  BodyId spawned;
  int begins = 0;
  w.setContactHandler([&](const eng::ContactEvent& e) {
    if (!e.began) return;
    ++begins;
    const BodyId other = e.a == floor ? e.b : e.a;
    EXPECT_EQ(e.a == floor ? e.tagA : e.tagB, 7);
    EXPECT_TRUE(w.destroyBody(other));
    spawned = ball(w, BodyType::Dynamic, {200, 100}, 10);
  });
  int frame = 0;
  while (begins == 0 && frame < 120) { w.step(); ++frame; }
  ASSERT_EQ(begins, 1);
  ASSERT_EQ(w.contacts().size(), 1u);
  EXPECT_TRUE(w.contacts()[0].began);
  EXPECT_FALSE(w.valid(drop));
  EXPECT_TRUE(w.valid(spawned));
  EXPECT_EQ(w.bodyCount(), 2u);
  run(w, 1);
  EXPECT_TRUE(w.contacts().empty()) << "the destroyed body's contact ends unreported";
  run(w, 120);  // the spawned ball lands too and is replaced in turn
  EXPECT_EQ(begins, 2);
  EXPECT_EQ(w.bodyCount(), 2u);
}

TEST(Physics, EndEventsAndSensors) {
  Physics w;
  w.setGravity({0, 0});
  const BodyId zone = w.createBody({.position = {300, 100}});
  w.addShape(zone, eng::RectShape{.w = 40, .h = 40, .material = {.sensor = true}});
  const BodyId b = ball(w, BodyType::Dynamic, {200, 100}, 5);
  w.setVelocity(b, {600, 0});
  std::vector<bool> seen;
  for (int f = 0; f < 30; ++f) {
    w.step();
    for (const auto& e : w.contacts()) seen.push_back(e.began);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_GT(w.position(b).x, 350) << "a sensor does not stop a body";
}

TEST(Physics, RemovingTheNodeRemovesTheBodyAndItsJoints) {
  eng::Group root;
  auto& n = root.add<eng::Group>();
  auto& keep = root.add<eng::Group>();
  Physics w;
  const BodyId a = w.createBody({.type = BodyType::Dynamic, .position = {100, 100}, .node = &n});
  w.addShape(a, eng::CircleShape{.radius = 10});
  const BodyId b = w.createBody({.type = BodyType::Dynamic, .position = {300, 100}, .node = &keep,
                                 .destroyWithNode = false});
  w.addShape(b, eng::CircleShape{.radius = 10});
  const auto pin = w.createJoint(eng::PivotJointDef{.a = {}, .b = a, .anchor = {100, 50}});
  ASSERT_TRUE(w.valid(pin));
  n.removeSelf();
  EXPECT_TRUE(w.rayCastAll({0, 100}, {200, 100}).empty()) << "queries skip it at once";
  run(w, 1);
  EXPECT_FALSE(w.valid(a));
  EXPECT_FALSE(w.valid(pin));
  keep.removeSelf();
  run(w, 1);
  EXPECT_TRUE(w.valid(b)) << "destroyWithNode false keeps the body";
  eng::flushRemovedNodes();
}

TEST(Physics, PausedWorldStandsStill) {
  Physics w;
  const BodyId b = ball(w, BodyType::Dynamic, {0, 0}, 5);
  w.setPaused(true);
  run(w, 30);
  EXPECT_EQ(w.position(b).y, 0);
  w.setPaused(false);
  run(w, 30);
  EXPECT_GT(w.position(b).y, 10);
}

TEST(Physics, WheelsDrivenByTorqueCarryACarAlongTheGround) {
  Physics w;
  box(w, BodyType::Static, {1000, 520}, 4000, 40, {.friction = 1});  // top at 500
  const BodyId chassis = box(w, BodyType::Dynamic, {200, 430}, 120, 40, {.density = 1, .friction = 0});
  std::vector<BodyId> wheels;
  std::vector<eng::JointId> axles;
  for (const double dx : {-40.0, 40.0}) {
    const BodyId wheel = w.createBody({.type = BodyType::Dynamic, .position = {200 + dx, 482}});
    w.addShape(wheel, eng::CircleShape{.radius = 18, .material = {.friction = 1}});
    wheels.push_back(wheel);
    axles.push_back(w.createJoint(eng::WheelJointDef{.chassis = chassis, .wheel = wheel, .anchor = {200 + dx, 482},
                                                     .frequencyHz = 6, .dampingRatio = 0.01}));
    ASSERT_TRUE(w.valid(axles.back()));
  }
  run(w, 60);
  const double start = w.position(chassis).x;
  const double cap = 1000;  // degrees/s
  for (int f = 0; f < 120; ++f) {
    for (const BodyId wheel : wheels) {
      if (w.spin(wheel) > cap) w.setSpin(wheel, cap);
      else w.applyTorque(wheel, 100);
    }
    w.step();
  }
  // Clockwise spin on screen rolls to the right; 1000°/s on radius 18 is about 314 units/s.
  const double travelled = w.position(chassis).x - start;
  EXPECT_GT(travelled, 150);
  EXPECT_LT(travelled, 2 * 314 * 1.1);
  EXPECT_LT(std::fabs(w.angle(chassis)), 10);
  // The motor form works too.
  for (const auto axle : axles) w.setMotor(axle, true, -360, 10);
  run(w, 180);
  EXPECT_LT(w.velocity(chassis).x, 0);
  EXPECT_LT(std::fabs(w.angle(chassis)), 10);
}

TEST(Physics, PivotDistanceAndPrismaticJointsHold) {
  Physics w;
  // A pendulum on a pivot keeps its distance from the pin.
  const BodyId bob = ball(w, BodyType::Dynamic, {200, 100}, 10);
  const auto pivotRod = w.createBody({.type = BodyType::Dynamic, .position = {150, 100}});
  w.addShape(pivotRod, eng::RectShape{.w = 100, .h = 4, .material = {.density = 0.1}});
  ASSERT_TRUE(w.valid(w.createJoint(eng::PivotJointDef{.a = {}, .b = pivotRod, .anchor = {100, 100}})));
  ASSERT_TRUE(w.valid(w.createJoint(eng::PivotJointDef{.a = pivotRod, .b = bob, .anchor = {200, 100}})));
  // A rod keeps two balls apart.
  const BodyId p = ball(w, BodyType::Dynamic, {400, 100}, 5);
  const BodyId q = ball(w, BodyType::Dynamic, {460, 80}, 5);
  ASSERT_TRUE(w.valid(w.createJoint(eng::DistanceJointDef{.a = p, .b = q, .anchorA = {400, 100}, .anchorB = {460, 80}})));
  // A slider on a 45° rail only moves along it, within its limits.
  const BodyId s = box(w, BodyType::Dynamic, {700, 100}, 20, 20);
  ASSERT_TRUE(w.valid(w.createJoint(eng::PrismaticJointDef{.a = {}, .b = s, .anchor = {700, 100}, .axis = {1, 1},
                                                           .limit = true, .lower = -50, .upper = 100})));
  double maxPivotError = 0, maxRodError = 0, maxRailError = 0, lowest = 0;
  for (int f = 0; f < 120; ++f) {
    w.step();
    lowest = std::max(lowest, w.position(bob).y);
    maxPivotError = std::max(maxPivotError, std::fabs(std::hypot(w.position(bob).x - 100, w.position(bob).y - 100) - 100));
    const Vec2 a = w.position(p), b = w.position(q);
    maxRodError = std::max(maxRodError, std::fabs(std::hypot(b.x - a.x, b.y - a.y) - std::hypot(60, 20)));
    const Vec2 c = w.position(s);
    maxRailError = std::max(maxRailError, std::fabs((c.x - 700) - (c.y - 100)));
  }
  EXPECT_LT(maxPivotError, 1.0);
  EXPECT_LT(maxRodError, 1.0);
  EXPECT_LT(maxRailError, 0.5);
  EXPECT_NEAR(lowest, 200, 2) << "the pendulum swung down through the bottom";
  EXPECT_NEAR(std::hypot(w.position(s).x - 700, w.position(s).y - 100), 100, 1.0) << "stopped at the upper limit";
  EXPECT_NEAR(w.angle(s), 0, 0.1);
}

TEST(Physics, TracedOutlineBodyHasTheShapesArea) {
  // An L: 60 x 20 bar under a 20 x 40 post, drawn at twice the pixel size.
  eng::AlphaGrid g{60, 60, std::vector<uint8_t>(3600, 0)};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (y >= 40 || x < 20) g.alpha[size_t(y) * 60 + x] = 255;
  Physics w;
  const BodyId b = w.createBody({.type = BodyType::Dynamic, .position = {300, 300}});
  const int parts = w.addShape(b, eng::TracedShape{.width = 120, .height = 120, .material = {.density = 2}}, g);
  EXPECT_GE(parts, 2);
  const double areaM2 = (120.0 * 40 + 40 * 80) / (eng::kUnitsPerMetre * eng::kUnitsPerMetre);
  EXPECT_NEAR(w.mass(b), 2 * areaM2, 2 * areaM2 * 0.02);
  // Centred on the body origin: the post is at the left, the bar at the bottom.
  EXPECT_FALSE(w.bodiesAt({300 - 40, 300 + 40}).empty());
  EXPECT_FALSE(w.bodiesAt({300 + 50, 300 + 50}).empty());
  EXPECT_TRUE(w.bodiesAt({300 + 30, 300 - 30}).empty());
  // As a chain loop: no mass, but it stops things from outside.
  const BodyId ground = w.createBody({.position = {600, 300}});
  EXPECT_EQ(w.addShape(ground, eng::TracedShape{.asChain = true}, g), 1);
  const BodyId drop = ball(w, BodyType::Dynamic, {600 + 20, 200}, 5);
  run(w, 120);
  EXPECT_NEAR(w.position(drop).y, 300 + 10 - 5, 1.0) << "rests on the bar's top at y 310";
}

TEST(Physics, PolygonAndChainShapes) {
  Physics w;
  const BodyId tri = w.createBody({.type = BodyType::Dynamic});
  EXPECT_EQ(w.addShape(tri, eng::PolygonShape{.points = {{0, 0}, {30, 0}, {0, 30}}}), 1);
  EXPECT_NEAR(w.mass(tri), 450.0 / 900, 1e-3);
  // A concave or many-cornered polygon is cut into convex parts.
  std::vector<Vec2> disc;
  for (int i = 0; i < 20; ++i) disc.push_back({30 * std::cos(i * M_PI / 10), 30 * std::sin(i * M_PI / 10)});
  const BodyId d = w.createBody({.type = BodyType::Dynamic});
  EXPECT_GE(w.addShape(d, eng::PolygonShape{.points = disc}), 3);
  // Degenerate input gives no shape rather than a wrong one.
  EXPECT_EQ(w.addShape(d, eng::PolygonShape{.points = {{0, 0}, {10, 0}, {20, 0}}}), 0);
  EXPECT_EQ(w.addShape(d, eng::RectShape{.w = 0, .h = 10}), 0);
  // An open chain drawn left to right holds things above it.
  const BodyId floor = w.createBody({});
  EXPECT_EQ(w.addShape(floor, eng::ChainShape{.points = {{0, 500}, {400, 500}, {800, 520}}}), 1);
  const BodyId drop = ball(w, BodyType::Dynamic, {200, 400}, 10);
  run(w, 120);
  EXPECT_NEAR(w.position(drop).y, 490, 1.0);
}
