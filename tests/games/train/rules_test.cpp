// The circus train's rules: locks, the card grid, world panning, the drive's
// cap and the ride's per-frame judgement.
#include "games/train/rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace games::train {
namespace {

std::vector<bool> done(std::initializer_list<int> levels) {
  std::vector<bool> r(kRecordSlots, false);
  for (int n : levels) r[size_t(n - 1)] = true;
  return r;
}

std::vector<int> shownLocks(const std::vector<bool>& records) {
  std::vector<int> out;
  const auto shown = locksShown(records);
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i]) out.push_back(int(i) + 1);
  return out;
}

TEST(TrainLocks, OnlyTheNextLevelAfterTheCompletedRunIsOpen) {
  const auto fresh = done({});
  EXPECT_TRUE(levelOpen(fresh, 1));
  EXPECT_FALSE(levelOpen(fresh, 2));
  const auto one = done({1});
  EXPECT_TRUE(levelOpen(one, 2));
  EXPECT_FALSE(levelOpen(one, 3));
  EXPECT_FALSE(levelOpen(one, 0));
}

TEST(TrainLocks, LocksHideForCompletedLevelsAndTheOneAfterTheHighest) {
  struct Case { std::vector<bool> records; std::vector<int> firstShown; size_t shownCount; };
  std::vector<bool> all(kRecordSlots, false), upTo49(kRecordSlots, false);
  for (int n = 1; n <= 50; ++n) all[size_t(n - 1)] = true;
  for (int n = 1; n <= 49; ++n) upTo49[size_t(n - 1)] = true;
  const std::vector<Case> cases = {
      {done({}), {2, 3}, 49},         // fresh: only level 1 unlocked
      {done({1}), {3, 4}, 48},        // levels 1 and 2 unlocked
      {done({1, 2, 3}), {5, 6}, 46},
      {all, {}, 0},                   // all completed: every lock hidden
      {upTo49, {}, 0},                // 50's lock goes because 49 is the highest below 50
      {done({50}), {2, 3}, 49},       // 50 alone counts for nothing: only 1 open, 50 still locked
  };
  for (const auto& c : cases) {
    const auto shown = shownLocks(c.records);
    EXPECT_EQ(shown.size(), c.shownCount);
    for (size_t i = 0; i < c.firstShown.size() && i < shown.size(); ++i) EXPECT_EQ(shown[i], c.firstShown[i]);
  }
}

TEST(TrainGrid, CardsLieInTenColumnsOfFive) {
  struct Case { int n; int column, row; double x, y; };
  const double left = 141.33;
  const std::vector<Case> cases = {
      {1, 1, 1, 0.7 * 196 + left, 640.0 / 6},
      {5, 1, 5, 0.7 * 196 + left, 5 * 640.0 / 6},
      {6, 2, 1, 1.7 * 196 + left, 640.0 / 6},
      {50, 10, 5, 1901.2 + left, 5 * 640.0 / 6},
  };
  for (const auto& c : cases) {
    const CardCell cell = cardCell(c.n, left);
    EXPECT_EQ(cell.column, c.column) << c.n;
    EXPECT_EQ(cell.row, c.row) << c.n;
    EXPECT_NEAR(cell.x, c.x, 1e-9) << c.n;
    EXPECT_NEAR(cell.y, c.y, 1e-9) << c.n;
  }
  EXPECT_DOUBLE_EQ(gridScrollWidth(0), 2156);
  EXPECT_DOUBLE_EQ(gridScrollWidth(left), left + 2156);
}

TEST(TrainPan, FollowsTheFingerUntilPastABound) {
  PanTouch pan = beginPan(600, 428);
  auto o = movePan(pan, 500, 428);
  ASSERT_TRUE(o);
  EXPECT_DOUBLE_EQ(*o, 328);
  // A move may carry it past a bound...
  o = movePan(pan, -1500, 328);
  ASSERT_TRUE(o);
  EXPECT_DOUBLE_EQ(*o, -1672);
  // ...after which that touch moves it no more, even back inside.
  EXPECT_FALSE(movePan(pan, 0, -1672));
  EXPECT_FALSE(movePan(pan, 300, -1000));
  // A touch that starts on a bound does nothing.
  PanTouch atBound = beginPan(100, 500);
  EXPECT_FALSE(movePan(atBound, 50, 500));
}

TEST(TrainPan, SpringsBackOnlyPastTheEdges) {
  struct Case { double offset; std::optional<double> back; };
  const std::vector<Case> cases = {{-1600, -1476}, {-1489, -1476}, {-1488, std::nullopt}, {0, std::nullopt},
                                   {496, std::nullopt}, {497, 476}, {900, 476}};
  for (const auto& c : cases) EXPECT_EQ(panSpringBack(c.offset), c.back) << c.offset;
}

TEST(TrainPan, BackgroundAndCameraFollowTheWorld) {
  EXPECT_DOUBLE_EQ(backgroundX(0), 710);
  EXPECT_DOUBLE_EQ(backgroundX(-1500), -600 + 710);
  EXPECT_DOUBLE_EQ(cameraFor(110), 428);
  EXPECT_DOUBLE_EQ(cameraFor(2000), -1462);
}

TEST(TrainDrive, AWheelOverTheCapIsSetBackAndGetsNoTorque) {
  const WheelDrive over = driveWheel(1000.5, 100, 1000);
  ASSERT_TRUE(over.spin);
  EXPECT_DOUBLE_EQ(*over.spin, 1000);
  EXPECT_EQ(over.torque, 0);
  const WheelDrive at = driveWheel(1000, 100, 1000);
  EXPECT_FALSE(at.spin);
  EXPECT_EQ(at.torque, 100);
  const WheelDrive backwards = driveWheel(-2000, 100, 1000);
  EXPECT_FALSE(backwards.spin);
  EXPECT_EQ(backwards.torque, 100);
}

RideReading at(double x, int64_t ms, double engineRot = 0, double car1 = 0, double car2 = 0) {
  return {.engineX = x, .engineRotation = engineRot, .car1Rotation = car1, .car2Rotation = car2, .nowMs = ms};
}

TEST(TrainRide, WinBeatsTipOverInTheSameFrame) {
  RideJudge j = startJudge(110, 0);
  const RideStep s = judgeRide(j, at(2048.5, 100, 60, 50, 50));
  EXPECT_EQ(s.verdict, Verdict::Won);
  EXPECT_FALSE(s.camera);
  EXPECT_FALSE(s.puff);
  // Exactly on the tent's edge is not yet past it.
  RideJudge k = startJudge(110, 0);
  EXPECT_EQ(judgeRide(k, at(2048, 100)).verdict, Verdict::Running);
}

TEST(TrainRide, TipsOverPastThirtyFourForTheEngineAndThirtyEightForACar) {
  struct Case { double e, c1, c2; Verdict v; };
  const std::vector<Case> cases = {{34, 0, 0, Verdict::Running},  {34.01, 0, 0, Verdict::Tipped},
                                   {-34.01, 0, 0, Verdict::Tipped}, {0, 38, -38, Verdict::Running},
                                   {0, 38.01, 0, Verdict::Tipped},  {0, 0, -38.01, Verdict::Tipped}};
  for (const auto& c : cases) {
    RideJudge j = startJudge(110, 0);
    EXPECT_EQ(judgeRide(j, at(200, 16, c.e, c.c1, c.c2)).verdict, c.v) << c.e << " " << c.c1 << " " << c.c2;
  }
}

TEST(TrainRide, StallsMoreThan2500MsAfterTheLastHeadway) {
  RideJudge j = startJudge(110, 1000);
  // Creeping by 4 units at a time is no headway.
  EXPECT_EQ(judgeRide(j, at(114, 2000)).verdict, Verdict::Running);
  EXPECT_EQ(j.stallMs, 1000);
  EXPECT_EQ(judgeRide(j, at(114, 3500)).verdict, Verdict::Running);  // exactly 2500 ms
  EXPECT_EQ(judgeRide(j, at(114, 3517)).verdict, Verdict::Stalled);
  // More than 4 units is headway: the mark moves with the time.
  RideJudge k = startJudge(110, 1000);
  EXPECT_EQ(judgeRide(k, at(114.5, 3400)).verdict, Verdict::Running);
  EXPECT_EQ(k.stallX, 114.5);
  EXPECT_EQ(k.stallMs, 3400);
  EXPECT_EQ(judgeRide(k, at(116, 5900)).verdict, Verdict::Running);
  EXPECT_EQ(judgeRide(k, at(116, 5917)).verdict, Verdict::Stalled);
}

TEST(TrainRide, CameraHoldsTheEngineAndAPuffComesEveryFifteenFrames) {
  RideJudge j = startJudge(110, 0);
  std::vector<int> puffs;
  for (int f = 1; f <= 45; ++f) {
    const RideStep s = judgeRide(j, at(110 + 5 * f, 16 * f));
    ASSERT_EQ(s.verdict, Verdict::Running);
    ASSERT_TRUE(s.camera);
    EXPECT_DOUBLE_EQ(*s.camera, 538 - (110 + 5 * f));
    if (s.puff) puffs.push_back(f);
  }
  EXPECT_EQ(puffs, (std::vector<int>{15, 30, 45}));
}

}  // namespace
}  // namespace games::train
