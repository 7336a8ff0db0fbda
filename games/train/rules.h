// The circus train's rules as plain code: which level cards are open and
// locked, where the cards lie on the grid, how a drag pans the world and where
// it springs back to, how a wheel is driven under its speed cap, and the ride's
// per-frame judgement (win, tip-over, headway, camera, smoke) over the read
// positions and the engine clock. No engine types: the scenes feed numbers in.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace games::train {

// --- the ride's fixed numbers ----------------------------------------------------

/// The tent's left edge: the engine past it has won.
inline constexpr double kFinishX = 2048;
/// Tip-over limits, degrees either way.
inline constexpr double kEngineTipDeg = 34;
inline constexpr double kCarTipDeg = 38;
/// Headway: a move of more than this many units, within this many ms.
inline constexpr double kHeadwayUnits = 4;
inline constexpr int64_t kStallMs = 2500;
/// A smoke puff when the counter exceeds this (every 15 running frames).
inline constexpr int kPuffFrames = 14;
/// The camera holds the engine this far from the content's left edge.
inline constexpr double kCameraEngineX = 538;
/// World panning: the offsets the finger works between, and the spring-back.
inline constexpr double kPanMin = -1500, kPanMax = 500;
inline constexpr double kPanLowEdge = -1488, kPanLowBack = -1476;
inline constexpr double kPanHighEdge = 496, kPanHighBack = 476;
/// The far background moves at this fraction of the world.
inline constexpr double kBackgroundFactor = 0.4;

// --- level grid ---------------------------------------------------------------

/// Levels on the grid.
inline constexpr int kLevelCount = 50;
/// Entries of `records` in "TablaTrain.json".
inline constexpr int kRecordSlots = 1000;

/// True if level n may be started: level 1 always, others once level n - 1 is
/// completed. `records` holds entry 1 first.
bool levelOpen(const std::vector<bool>& records, int n);

/// For levels 1..levels, whether the lock shows: the locks of the completed
/// levels below the last one and of the one after the highest completed level
/// (below the last) are hidden. Entry 0 is level 1.
std::vector<bool> locksShown(const std::vector<bool>& records, int levels = kLevelCount);

/// Where a level's card lies: column 1..10, row 1..5 and its cell point.
struct CardCell {
  int column = 1, row = 1;
  double x = 0, y = 0;
};
/// The cell of level n for the visible area's left edge `left` and content height `alto`.
CardCell cardCell(int n, double left, double alto = 640);
/// Scrollable width of the grid.
double gridScrollWidth(double left, int levels = kLevelCount);

// --- world panning -------------------------------------------------------------

/// A finger panning the world: its grab difference and whether it has carried
/// the offset past a bound (its later moves are then ignored).
struct PanTouch {
  double grab = 0;  ///< touch x minus the world offset at the start
  bool stopped = false;
};

/// Starts a pan at touch x with the world at `offset`.
PanTouch beginPan(double touchX, double offset);
/// The world offset after a move of the finger to touchX, or nothing if the
/// move is ignored (the offset already lies on or past a bound).
std::optional<double> movePan(PanTouch& pan, double touchX, double offset);
/// Where a lifted finger leaves the world: the eased-back target, or nothing
/// when the offset stays where it is.
std::optional<double> panSpringBack(double offset);

/// The far background's x for a world offset.
double backgroundX(double worldOffset, double ancho = 1136);
/// The world offset that holds the engine 538 units from the left edge.
double cameraFor(double engineX);

// --- the drive -----------------------------------------------------------------

/// What one engine wheel gets this frame: either its spin set back to the
/// cap, or the torque.
struct WheelDrive {
  std::optional<double> spin;  ///< set the spin to this (degrees/s), no torque
  double torque = 0;           ///< else apply this torque
};
/// A wheel spinning faster than the cap (degrees/s) is set back to it;
/// otherwise it gets the torque.
WheelDrive driveWheel(double spinDegPerSec, double torque, double cap);

// --- the ride judgement --------------------------------------------------------

/// Positions the ride reads from the world each frame (world units, degrees).
struct RideReading {
  double engineX = 0;
  double engineRotation = 0;
  double car1Rotation = 0, car2Rotation = 0;
  int64_t nowMs = 0;
};

/// What the judgement keeps between frames of one attempt.
struct RideJudge {
  double stallX = 0;      ///< the engine's x at its last headway
  int64_t stallMs = 0;    ///< and when it was recorded
  int puffCounter = 0;    ///< running frames since the last smoke puff
};

enum class Verdict { Running, Won, Tipped, Stalled };

/// The outcome of one running frame.
struct RideStep {
  Verdict verdict = Verdict::Running;
  std::optional<double> camera;  ///< new world offset (only while running on)
  bool puff = false;             ///< emit a smoke puff this frame
};

/// A fresh judgement for the engine standing at x.
RideJudge startJudge(double engineX, int64_t nowMs);
/// One frame of the running train, in order: win, tip-over, headway, camera,
/// smoke. A verdict ends the frame's checks.
RideStep judgeRide(RideJudge& judge, const RideReading& r);

}  // namespace games::train
