// The world builder on a plain physics world with the generated pictures:
// placements from the terrain height, breaking the couplings once, and the
// drive's cap.
#include "games/train/world.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/physics/physics.h"
#include "games/train/tuning.h"

namespace games::train {
namespace {

struct Fixture {
  eng::Assets assets{nullptr, nullptr};
  eng::Physics physics;
  eng::Group group;
  std::unique_ptr<TrainWorld> world;
  explicit Fixture(int level) {
    assets.setRoot(LUMENO_ASSET_DIR);
    physics.setFrame(&group);
    world = std::make_unique<TrainWorld>(physics, assets, group);
    world->buildTerrain(level);
    world->buildTrain(world->terrainHeight());
  }
};

TEST(TrainWorld, ATerrain200HighPutsTheTrainAt378AndTheTentOn440) {
  Fixture f(1);
  ASSERT_EQ(f.world->terrainHeight(), 200);
  const eng::Vec2 e = f.world->position(f.world->engine().body);
  EXPECT_NEAR(e.x, 110, 1e-3);
  EXPECT_NEAR(e.y, 378, 1e-3);
  EXPECT_NEAR(f.world->position(f.world->car(1).body).x, -65, 1e-3);
  EXPECT_NEAR(f.world->position(f.world->car(1).body).y, 388, 1e-3);
  EXPECT_NEAR(f.world->position(f.world->car(2).body).x, -230, 1e-3);
  const eng::Vec2 rear = f.world->position(f.world->engine().wheels[0]);
  const eng::Vec2 front = f.world->position(f.world->engine().wheels[1]);
  EXPECT_NEAR(rear.x, 52, 1e-3);
  EXPECT_NEAR(front.x, 140, 1e-3);
  EXPECT_NEAR(rear.y, 424, 1e-3);
  const eng::Box tent = f.world->tent()->contentBounds();
  EXPECT_NEAR(tent.x1, 2048, 1e-9);
  EXPECT_NEAR(tent.y2, 440, 1e-9);
}

TEST(TrainWorld, TheCouplingsBreakOnce) {
  Fixture f(1);
  const size_t joints = f.physics.jointCount(), bodies = f.physics.bodyCount();
  EXPECT_TRUE(f.world->couplingsWhole());
  EXPECT_TRUE(f.world->breakCouplings());
  EXPECT_EQ(f.physics.jointCount(), joints - 8);  // two distance joints, six pivots
  EXPECT_EQ(f.physics.bodyCount(), bodies - 2);   // boards A and C
  EXPECT_FALSE(f.world->breakCouplings());
  EXPECT_EQ(f.physics.jointCount(), joints - 8);
  EXPECT_EQ(f.physics.bodyCount(), bodies - 2);
}

TEST(TrainWorld, AWheelOverTheCapIsSetBackWithNoTorqueThatFrame) {
  Fixture f(1);
  const auto [rear, front] = f.world->engine().wheels;
  f.physics.setSpin(rear, tuning::kWheelCapDegPerSec + 200);
  f.physics.setSpin(front, 0);
  f.world->drive(tuning::kDriveTorque, tuning::kWheelCapDegPerSec);
  EXPECT_NEAR(f.physics.spin(rear), tuning::kWheelCapDegPerSec, 1e-3);
  // The torque acts in the next step: the slow wheel speeds up, the capped one
  // turns no faster than the cap.
  f.physics.step();
  EXPECT_GT(f.physics.spin(front), 1);
  EXPECT_LE(f.physics.spin(rear), tuning::kWheelCapDegPerSec + 1e-6);
}

TEST(TrainWorld, PiecesDropInARowAboveTheGround) {
  Fixture f(8);
  f.world->dropPieces({9, 9, 41, 41, 41, 41});
  ASSERT_EQ(f.world->pieces().size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    const eng::Vec2 p = f.world->position(f.world->pieces()[k].body);
    EXPECT_NEAR(p.x, 668 + 10.0 * (k + 1), 1e-3);
    EXPECT_NEAR(p.y, -100.0 * (k + 1), 1e-3);
  }
  // Removing the start and goal walls leaves the end wall.
  const size_t bodies = f.physics.bodyCount();
  f.world->removeStartAndGoalWalls();
  EXPECT_EQ(f.physics.bodyCount(), bodies - 2);
}

}  // namespace
}  // namespace games::train
