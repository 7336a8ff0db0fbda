#include "games/train/rules.h"

#include <algorithm>
#include <cmath>

namespace games::train {

namespace {
bool record(const std::vector<bool>& records, int n) { return n >= 1 && n <= int(records.size()) && records[size_t(n - 1)]; }
}  // namespace

bool levelOpen(const std::vector<bool>& records, int n) { return n == 1 || (n > 1 && record(records, n - 1)); }

std::vector<bool> locksShown(const std::vector<bool>& records, int levels) {
  std::vector<bool> shown(size_t(std::max(levels, 0)), true);
  // Only levels below the last count towards the highest completed one: the
  // lock of the last level goes only when the one before it is done.
  int highest = 0;
  for (int n = 1; n < levels; ++n) {
    if (!record(records, n)) continue;
    shown[size_t(n - 1)] = false;
    highest = n;
  }
  if (highest < levels) shown[size_t(highest)] = false;
  return shown;
}

CardCell cardCell(int n, double left, double alto) {
  CardCell c;
  c.column = (n + 4) / 5;
  c.row = n - 5 * (c.column - 1);
  c.x = (c.column - 0.3) * 196 + left;
  c.y = c.row * alto / 6;
  return c;
}

double gridScrollWidth(double left, int levels) { return left + (levels / 5 + 1) * 196.0; }

PanTouch beginPan(double touchX, double offset) { return {.grab = touchX - offset, .stopped = false}; }

std::optional<double> movePan(PanTouch& pan, double touchX, double offset) {
  if (pan.stopped) return std::nullopt;
  if (!(offset > kPanMin && offset < kPanMax)) {
    pan.stopped = true;
    return std::nullopt;
  }
  return touchX - pan.grab;
}

std::optional<double> panSpringBack(double offset) {
  if (offset < kPanLowEdge) return kPanLowBack;
  if (offset > kPanHighEdge) return kPanHighBack;
  return std::nullopt;
}

double backgroundX(double worldOffset, double ancho) { return worldOffset * kBackgroundFactor + ancho / 1.6; }

double cameraFor(double engineX) { return kCameraEngineX - engineX; }

WheelDrive driveWheel(double spinDegPerSec, double torque, double cap) {
  if (spinDegPerSec > cap) return {.spin = cap, .torque = 0};
  return {.spin = std::nullopt, .torque = torque};
}

RideJudge startJudge(double engineX, int64_t nowMs) { return {.stallX = engineX, .stallMs = nowMs, .puffCounter = 0}; }

RideStep judgeRide(RideJudge& judge, const RideReading& r) {
  RideStep out;
  if (r.engineX > kFinishX) {
    out.verdict = Verdict::Won;
    return out;
  }
  if (std::abs(r.engineRotation) > kEngineTipDeg || std::abs(r.car1Rotation) > kCarTipDeg ||
      std::abs(r.car2Rotation) > kCarTipDeg) {
    out.verdict = Verdict::Tipped;
    return out;
  }
  if (std::abs(r.engineX - judge.stallX) > kHeadwayUnits) {
    judge.stallX = r.engineX;
    judge.stallMs = r.nowMs;
  }
  if (r.nowMs - judge.stallMs > kStallMs) {
    out.verdict = Verdict::Stalled;
    return out;
  }
  out.camera = cameraFor(r.engineX);
  if (++judge.puffCounter > kPuffFrames) {
    judge.puffCounter = 0;
    out.puff = true;
  }
  return out;
}

}  // namespace games::train
