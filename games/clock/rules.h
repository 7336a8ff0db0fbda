// Clock game rules: the order of the questions, the angles of the hands and the
// day-and-night disc, the drag of a hand (with the jump of the finger's angle at
// +-180 degrees and the wrap of the day), the readout and the answer check.
// Plain model without the engine: the scene passes touches and frames in and
// sets its pictures from what comes back.
//
// Times are seconds since midnight, 0 to 86400 (the clock can stand at 24:00).
// Angles are degrees, clockwise on screen, 0 pointing right (towards 3 o'clock),
// so -90 points to 12.
#pragma once
#include <string>

#include "common/rng.h"

namespace games::clock {

inline constexpr int kDaySeconds = 86400;
/// From this question on, afternoon hours (12 to 23) can be asked.
inline constexpr int kFirstAfternoonQuestion = 12;
/// Frames after a touch of a hand during which the readout names AM or PM.
inline constexpr int kReadoutHalfDayFrames = 100;
/// The answer is checked when the check counter passes this (every 51 frames).
inline constexpr int kCheckEveryFrames = 50;
/// Readout counter value that shows the time at once (set on a right answer).
inline constexpr int kReadoutShowTime = 1000;

/// One question: its number (from 1) and the asked time.
struct Question {
  int q = 0;
  int h = 0;  ///< 0..23
  int m = 0;  ///< 0..55, a multiple of 5
  /// The target time in seconds since midnight.
  int seconds() const { return 3600 * h + 60 * m; }
  bool operator==(const Question&) const = default;
};

/// The question numbered q (from 1): hours 0..11 before question 12, else
/// 0..23; minutes 0 (1-4), 30 (5-8), 15 (9-12), 45 (13-16), then 5 x 0..11.
/// Draws the hour first, then (from question 17) the minutes.
Question makeQuestion(int q, common::Rng& rng);

/// Hours and minutes of a clock time: H = floor(t / 3600), M = floor((t - 3600 H) / 60).
struct HourMinute {
  int h = 0;  ///< 0..24
  int m = 0;  ///< 0..59
  bool operator==(const HourMinute&) const = default;
};
HourMinute splitTime(double t);
/// Seconds of clock time short of a minute mark that still count as on it
/// (a thousandth of a second: 0.0001 degrees of the minute hand).
inline constexpr double kMinuteMarkTolerance = 1e-3;
/// The time cut down to the whole minute: 3600 H + 60 M, a time within
/// kMinuteMarkTolerance below a mark counting as the mark's.
int wholeMinutes(double t);
/// "%02d:%02d" (hours as they are: "24:00" is possible).
std::string formatTime(int h, int m);

/// Hour hand from whole hours and minutes: -90 + 30 H + 0.5 M.
double hourHandAngle(int h, int m);
/// Hour hand following a time exactly (during a minute-hand drag): -90 + 30 t / 3600.
double hourHandAngleAt(double t);
/// Minute hand: -90 + 6 M.
double minuteHandAngle(int m);
/// Day-and-night disc, one turn in 24 hours: 180 + 15 H + 0.25 M.
double discAngle(int h, int m);
/// The disc following a time exactly: 180 + 15 t / 3600.
double discAngleAt(double t);
/// Angle of a point about a centre, atan2(y - cy, x - cx) in degrees (-180..180).
double fingerAngle(double x, double y, double cx, double cy);

enum class Hand { Minute, Hour };
/// Seconds of clock time per degree: 10 for the minute hand (a turn is an
/// hour), 120 for the hour hand (a turn is twelve hours).
double secondsPerDegree(Hand hand);

/// Where the two hands and the disc stand, in degrees.
struct Angles {
  double minuteHand = 0, hourHand = 0, disc = 0;
};

/// The clock of one question: the clock time, the drag in progress, the readout
/// and check counters and the input flag.
class ClockModel {
public:
  /// Opens a question: the clock starts at the device's time of day (seconds
  /// dropped), the check counter at 0, the input flag on. The readout counter
  /// goes on from where it was.
  void pose(int targetSeconds, int deviceHour, int deviceMinute);
  /// A new visit: the clock at a time of day, no question open (input off),
  /// both counters at 0.
  void startAt(int hour, int minute);
  /// Stops checking (victory, a repeated question, leaving).
  void setInput(bool on) { m_input = on; }
  bool input() const { return m_input; }

  /// One frame of the per-frame update. True when the answer was found right
  /// at this frame's check (the readout then shows the time at once).
  bool frame();
  /// What the readout shows now: the time after 100 quiet frames, else "AM"/"PM".
  std::string readout() const;

  /// A hand is grabbed with the finger at `fingerDeg`.
  void grab(Hand hand, double fingerDeg);
  /// The finger moved to `fingerDeg` (ignored unless a hand is held).
  void drag(double fingerDeg);
  /// The hand is let go: the time is cut to the whole minute.
  void release();
  bool dragging() const { return m_dragging; }
  Hand heldHand() const { return m_hand; }

  /// The hands and the disc as they stand (during a drag, the held hand
  /// follows the finger).
  Angles angles() const;

  double time() const { return m_t; }
  HourMinute hourMinute() const { return splitTime(m_t); }
  int target() const { return m_target; }
  int readoutCounter() const { return m_readout; }
  int checkCounter() const { return m_check; }

private:
  double m_t = 0;
  int m_target = -1;
  int m_readout = 0, m_check = 0;
  bool m_input = false;
  bool m_dragging = false;
  Hand m_hand = Hand::Minute;
  double m_startAngle = 0;    // the finger's angle at the last grab or drag step
  double m_handRotation = 0;  // the held hand's rotation
};

}  // namespace games::clock
