#include "games/train/world.h"

#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "games/train/round_data.h"
#include "games/train/rules.h"
#include "games/train/tuning.h"

namespace games::train {

namespace tn = tuning;

namespace {
// The train's parts never collide with one another (the couplings overlap the
// bodies they join); they collide with everything else.
constexpr int16_t kTrainGroup = -1;
eng::Material trainMaterial(double density, double friction) {
  return {.density = density, .friction = friction, .bounce = 0, .filter = {.group = kTrainGroup}};
}
}  // namespace

TrainWorld::TrainWorld(eng::Physics& physics, eng::Assets& assets, eng::Group& group)
    : m_physics(physics), m_assets(assets), m_group(group) {
  m_terrainGroup = &m_group.add<eng::Group>();
  m_terrainGroup->name = "terrain";
  m_trainGroup = &m_group.add<eng::Group>();
  m_trainGroup->name = "train";
  m_pieceGroup = &m_group.add<eng::Group>();
  m_pieceGroup->name = "pieces";
}

eng::Vec2 TrainWorld::position(eng::BodyId b) const { return m_physics.position(b); }
double TrainWorld::rotation(eng::BodyId b) const { return m_physics.angle(b); }

double TrainWorld::buildTerrain(int n) {
  eng::Group& g = *m_terrainGroup;
  g.alpha = tn::kTerrainAlpha;
  const std::string stem = "circustrain/terreno" + std::to_string(n);
  auto tex = m_assets.texture(stem + ".png");
  auto& land = g.add<eng::Image>(tex);
  land.name = "ground";
  land.setAnchor(eng::Anchor::bottomLeft());
  land.setPosition(0, 640);
  m_h = land.height();
  const double top = 640 - m_h;
  const eng::BodyId ground = m_physics.createBody({.type = eng::BodyType::Static, .position = {0, 640}, .node = &land});
  m_physics.addShape(ground,
                     eng::TracedShape{.tolerancePx = tn::kTraceTolerancePx,
                                      .width = land.width(),
                                      .height = m_h,
                                      .anchorX = 0,
                                      .anchorY = 1,
                                      .asChain = true,
                                      .material = {.friction = tn::kTerrainFriction}},
                     *m_assets.texture(stem + "b.png"));

  for (double cx : {tn::kExtensionLeftX, tn::kExtensionRightX}) {
    auto& ext = g.add<eng::Image>(m_assets.texture("circustrain/terreno.png"));
    ext.name = "extension";
    ext.xScale = -1;  // mirrored left to right
    ext.setPosition(cx, top + ext.height() / 2);
    const eng::BodyId b = m_physics.createBody({.type = eng::BodyType::Static, .position = {ext.x, ext.y}, .node = &ext});
    m_physics.addShape(b, eng::RectShape{.w = ext.width(), .h = ext.height(), .material = {.friction = tn::kTerrainFriction}});
  }

  m_tent = &g.add<eng::Image>(m_assets.texture("circustrain/circo.png"));
  m_tent->name = "tent";
  m_tent->setAnchor(eng::Anchor::bottomLeft());
  m_tent->setScale(tn::kTentScale);
  m_tent->setPosition(kFinishX, top);

  m_goalWall = wall("goalWall", tn::kGoalWallX);
  m_startWall = wall("startWall", tn::kStartWallX);
  m_endWall = wall("endWall", tn::kEndWallX);
  return m_h;
}

eng::BodyId TrainWorld::wall(const std::string& name, double x) {
  auto& r = m_terrainGroup->add<eng::Rect>(tn::kWallW, tn::kWallH);
  r.name = name;
  r.fill = {1, 1, 1, 1};
  r.alpha = tn::kWallAlpha;
  r.setPosition(x, tn::kWallY);
  const eng::BodyId b = m_physics.createBody({.type = eng::BodyType::Static, .position = {x, tn::kWallY}, .node = &r});
  m_physics.addShape(b, eng::RectShape{.w = tn::kWallW, .h = tn::kWallH, .material = {.friction = tn::kTerrainFriction}});
  return b;
}

Vehicle TrainWorld::buildVehicle(const std::string& name, const std::string& picture, eng::Vec2 origin, double bodyDy,
                                 eng::Vec2 rearWheel, eng::Vec2 frontWheel, bool traced) {
  Vehicle v;
  auto& wheelsFirst = *m_trainGroup;
  std::array<eng::Image*, 2> wheelImages{};
  for (int w = 0; w < 2; ++w) {
    auto& img = wheelsFirst.add<eng::Image>(m_assets.texture("circustrain/rueda.png"), 2 * tn::kWheelRadius,
                                            2 * tn::kWheelRadius);
    img.name = name + (w == 0 ? "RearWheel" : "FrontWheel");
    const eng::Vec2 d = w == 0 ? rearWheel : frontWheel;
    const eng::Vec2 c{origin.x + d.x, origin.y + d.y};
    img.setPosition(c.x, c.y);
    wheelImages[size_t(w)] = &img;
  }
  auto& body = m_trainGroup->add<eng::Image>(m_assets.texture("circustrain/" + picture + ".png"));
  body.name = name;
  body.setPosition(origin.x, origin.y + bodyDy);
  v.image = &body;
  v.body = m_physics.createBody({.type = eng::BodyType::Dynamic, .position = {body.x, body.y}, .node = &body});
  if (traced) {
    m_physics.addShape(v.body,
                       eng::TracedShape{.tolerancePx = tn::kTraceTolerancePx,
                                        .width = body.width(),
                                        .height = body.height(),
                                        .material = trainMaterial(tn::kEngineDensity, tn::kEngineFriction)},
                       *m_assets.texture("circustrain/" + picture + "_s.png"));
  } else {
    m_physics.addShape(v.body, eng::RectShape{.w = body.width(),
                                              .h = body.height(),
                                              .material = trainMaterial(tn::kCarDensity, tn::kCarFriction)});
  }
  for (int w = 0; w < 2; ++w) {
    eng::Image& img = *wheelImages[size_t(w)];
    img.toFront();
    const eng::BodyId wb =
        m_physics.createBody({.type = eng::BodyType::Dynamic, .position = {img.x, img.y}, .node = &img});
    m_physics.addShape(wb, eng::CircleShape{.radius = tn::kWheelRadius,
                                            .material = trainMaterial(tn::kWheelDensity, tn::kWheelFriction)});
    m_physics.createJoint(eng::WheelJointDef{.chassis = v.body,
                                             .wheel = wb,
                                             .anchor = {img.x, img.y},
                                             .axis = {0, 1},
                                             .frequencyHz = tn::kWheelHz,
                                             .dampingRatio = tn::kWheelDamping});
    v.wheels[size_t(w)] = wb;
    m_trainImages.push_back(&img);
  }
  m_trainImages.push_back(&body);
  return v;
}

eng::BodyId TrainWorld::board(const std::string& name, eng::Vec2 centre) {
  auto& img = m_trainGroup->add<eng::Image>(m_assets.texture("circustrain/board.png"));
  img.name = name;
  img.setPosition(centre.x, centre.y);
  const eng::BodyId b = m_physics.createBody({.type = eng::BodyType::Dynamic, .position = centre, .node = &img});
  m_physics.addShape(b, eng::RectShape{.w = img.width(),
                                       .h = img.height(),
                                       .material = trainMaterial(tn::kBoardDensity, tn::kBoardFriction)});
  return b;
}

void TrainWorld::buildTrain(double h) {
  const double y0 = 640 - h - tn::kTrainAboveTop;
  const eng::Vec2 engineWheelR{tn::kEngineRearDx, tn::kEngineWheelDy}, engineWheelF{tn::kEngineFrontDx, tn::kEngineWheelDy};
  const eng::Vec2 carWheelR{-tn::kCarWheelDx, tn::kCarWheelDy}, carWheelF{tn::kCarWheelDx, tn::kCarWheelDy};
  m_car2 = buildVehicle("car2", "vagon2", {tn::kCar2X, y0}, tn::kCarBodyDy, carWheelR, carWheelF, false);
  m_car1 = buildVehicle("car1", "vagon1", {tn::kCar1X, y0}, tn::kCarBodyDy, carWheelR, carWheelF, false);
  m_engine = buildVehicle("engine", "maquina", {tn::kEngineX, y0}, 0, engineWheelR, engineWheelF, true);

  const eng::Vec2 e = position(m_engine.body), c1 = position(m_car1.body), c2 = position(m_car2.body);
  m_links.clear();
  m_links.push_back(m_physics.createJoint(eng::DistanceJointDef{
      .a = m_car1.body, .b = m_engine.body, .anchorA = {c1.x + tn::kLinkDx, c1.y}, .anchorB = {e.x - tn::kLinkDx, e.y},
      .dampingRatio = tn::kLinkDamping}));
  m_links.push_back(m_physics.createJoint(eng::DistanceJointDef{
      .a = m_car1.body, .b = m_car2.body, .anchorA = {c1.x - tn::kLinkDx, c1.y}, .anchorB = {c2.x + tn::kLinkDx, c2.y},
      .dampingRatio = tn::kLinkDamping}));

  // Front coupling between car 1 and the engine, rear one between car 2 and car 1.
  const eng::Vec2 a{c1.x + tn::kLinkDx, c1.y + tn::kBoardDy};
  m_boards[0] = board("boardA", a);
  m_boards[1] = board("boardB", {a.x + tn::kBoardStep, a.y});
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_car1.body, .b = m_boards[0], .anchor = {a.x - tn::kPivotDx, a.y}}));
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_boards[0], .b = m_boards[1], .anchor = {a.x + tn::kPivotDx, a.y}}));
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_boards[1], .b = m_engine.body, .anchor = {a.x + 3 * tn::kPivotDx, a.y}}));
  const eng::Vec2 c{c2.x + tn::kRearBoardDx, c1.y + tn::kBoardDy};
  m_boards[2] = board("boardC", c);
  m_boards[3] = board("boardD", {c.x + tn::kBoardStep, c.y});
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_car2.body, .b = m_boards[2], .anchor = {c.x - tn::kPivotDx, c.y}}));
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_boards[2], .b = m_boards[3], .anchor = {c.x + tn::kPivotDx, c.y}}));
  m_links.push_back(m_physics.createJoint(eng::PivotJointDef{.a = m_boards[3], .b = m_car1.body, .anchor = {c.x + 3 * tn::kPivotDx, c.y}}));
  m_whole = true;
}

void TrainWorld::dropPieces(const std::vector<int>& kinds, double ancho) {
  m_pieces.clear();
  for (size_t k = 0; k < kinds.size(); ++k) {
    const int i = int(k) + 1, kind = kinds[k];
    const std::string stem = "circustrain/p" + std::to_string(kind);
    auto& img = m_pieceGroup->add<eng::Image>(m_assets.texture(stem + ".png"));
    img.name = "piece" + std::to_string(i);
    img.alphaHitThreshold = 127;  // a touch takes the piece under the finger, not its box
    img.setPosition(ancho / 2 + tn::kDropDx + tn::kDropStepX * i, -tn::kDropStepY * i);
    const eng::BodyId b =
        m_physics.createBody({.type = eng::BodyType::Dynamic, .position = {img.x, img.y}, .node = &img, .tag = i});
    const eng::Material mat{.density = tn::kPieceDensity, .friction = tn::kPieceFriction, .bounce = 0};
    if (kind >= kFirstBall) {
      m_physics.addShape(b, eng::CircleShape{.radius = ballRadius(kind), .material = mat});
    } else if (kind >= kFirstShaped) {
      m_physics.addShape(b, eng::TracedShape{.tolerancePx = tn::kTraceTolerancePx,
                                             .width = img.width(),
                                             .height = img.height(),
                                             .material = mat},
                         *m_assets.texture(stem + "b.png"));
    } else {
      m_physics.addShape(b, eng::RectShape{.w = img.width(), .h = img.height(), .material = mat});
    }
    m_pieces.push_back({kind, b, &img});
  }
}

void TrainWorld::removeStartAndGoalWalls() {
  for (eng::BodyId* w : {&m_startWall, &m_goalWall}) {
    if (eng::Node* n = m_physics.node(*w)) n->removeSelf();
    m_physics.destroyBody(*w);
    *w = {};
  }
}

void TrainWorld::drive(double torque, double capDegPerSec) {
  for (eng::BodyId w : m_engine.wheels) {
    const WheelDrive d = driveWheel(m_physics.spin(w), torque, capDegPerSec);
    if (d.spin) m_physics.setSpin(w, *d.spin);
    else m_physics.applyTorque(w, d.torque);
  }
}

bool TrainWorld::breakCouplings() {
  if (!m_whole) return false;
  m_whole = false;
  for (eng::JointId j : m_links) m_physics.destroyJoint(j);
  m_links.clear();
  for (int i : {0, 2}) {
    if (eng::Node* n = m_physics.node(m_boards[size_t(i)])) n->removeSelf();
    m_physics.destroyBody(m_boards[size_t(i)]);
    m_boards[size_t(i)] = {};
  }
  return true;
}

}  // namespace games::train
