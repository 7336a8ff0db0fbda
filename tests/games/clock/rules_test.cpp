#include "games/clock/rules.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::clock {
namespace {

// Question generation over many seeds: the hour and minute ranges per question.
TEST(Questions, RangesOfQuestionsOneToTwenty) {
  struct Want {
    int maxHour;
    std::set<int> minutes;
  };
  std::set<int> fiveMinuteSteps;
  for (int k = 0; k < 12; ++k) fiveMinuteSteps.insert(5 * k);
  auto want = [&](int q) -> Want {
    const int maxHour = q < 12 ? 11 : 23;
    if (q <= 4) return {maxHour, {0}};
    if (q <= 8) return {maxHour, {30}};
    if (q <= 12) return {maxHour, {15}};
    if (q <= 16) return {maxHour, {45}};
    return {maxHour, fiveMinuteSteps};
  };
  for (int q = 1; q <= 20; ++q) {
    const Want w = want(q);
    std::set<int> hours, minutes;
    for (uint64_t seed = 1; seed <= 600; ++seed) {
      common::Rng rng(seed * 7919 + uint64_t(q));
      const Question question = makeQuestion(q, rng);
      EXPECT_EQ(question.q, q);
      ASSERT_GE(question.h, 0);
      ASSERT_LE(question.h, w.maxHour) << "q " << q;
      ASSERT_TRUE(w.minutes.count(question.m)) << "q " << q << " m " << question.m;
      EXPECT_EQ(question.seconds(), 3600 * question.h + 60 * question.m);
      hours.insert(question.h);
      minutes.insert(question.m);
    }
    // Over 600 seeds every allowed value turns up.
    EXPECT_EQ(int(hours.size()), w.maxHour + 1) << "q " << q;
    EXPECT_EQ(minutes, w.minutes) << "q " << q;
  }
}

TEST(Questions, SameSeedSameQuestions) {
  common::Rng a(42), b(42);
  for (int q = 1; q <= 30; ++q) EXPECT_EQ(makeQuestion(q, a), makeQuestion(q, b));
}

TEST(Time, SplitFormatAndWholeMinutes) {
  struct Case {
    double t;
    int h, m, whole;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "00:00"},          {59.9, 0, 0, 0, "00:00"},       {3599, 0, 59, 3540, "00:59"},
      {3600, 1, 0, 3600, "01:00"},    {45296.7, 12, 34, 45240, "12:34"}, {86399, 23, 59, 86340, "23:59"},
      {86400, 24, 0, 86400, "24:00"},
  };
  for (const Case& c : cases) {
    const HourMinute hm = splitTime(c.t);
    EXPECT_EQ(hm, (HourMinute{c.h, c.m})) << c.t;
    EXPECT_EQ(wholeMinutes(c.t), c.whole) << c.t;
    EXPECT_EQ(formatTime(hm.h, hm.m), c.text) << c.t;
  }
}

TEST(Angles, HandsAndDisc) {
  EXPECT_DOUBLE_EQ(minuteHandAngle(0), -90);
  EXPECT_DOUBLE_EQ(minuteHandAngle(15), 0);
  EXPECT_DOUBLE_EQ(minuteHandAngle(30), 90);
  EXPECT_DOUBLE_EQ(hourHandAngle(3, 0), 0);
  EXPECT_DOUBLE_EQ(hourHandAngle(15, 30), -90 + 450 + 15);
  EXPECT_DOUBLE_EQ(hourHandAngleAt(3 * 3600 + 1800), 15);
  // The disc turns once a day: noon shows it as drawn, midnight upside down.
  EXPECT_DOUBLE_EQ(discAngle(12, 0), 360);
  EXPECT_DOUBLE_EQ(discAngle(0, 0), 180);
  EXPECT_DOUBLE_EQ(discAngle(6, 20), 180 + 90 + 5);
  EXPECT_DOUBLE_EQ(discAngleAt(18 * 3600), 450);
  // Screen y runs down: a finger below the centre is at +90.
  EXPECT_DOUBLE_EQ(fingerAngle(100, 200, 100, 100), 90);
  EXPECT_DOUBLE_EQ(fingerAngle(100, 0, 100, 100), -90);
  EXPECT_DOUBLE_EQ(fingerAngle(0, 100, 100, 100), 180);
}

// Turns a grabbed hand by `degrees` (clockwise positive) in steps of `step`.
void turn(ClockModel& c, double& finger, double degrees, double step = 5) {
  const int n = int(std::lround(std::fabs(degrees) / step));
  for (int i = 0; i < n; ++i) {
    finger += degrees > 0 ? step : -step;
    // Keep the finger's angle as atan2 gives it: -180..180.
    if (finger > 180) finger -= 360;
    if (finger <= -180) finger += 360;
    c.drag(finger);
  }
}

TEST(Drag, MinuteHandClockwisePastTwelveMovesTheHourOn) {
  ClockModel c;
  c.pose(0, 10, 50);
  double finger = minuteHandAngle(50) - 360;  // -150: the finger on the hand's tip
  c.grab(Hand::Minute, finger);
  turn(c, finger, 90);  // 15 minutes on, past the 12
  EXPECT_NEAR(c.time(), 11 * 3600 + 5 * 60, 1e-6);
  const Angles during = c.angles();
  EXPECT_NEAR(during.minuteHand, minuteHandAngle(50) + 90, 1e-9);  // follows the finger
  EXPECT_NEAR(during.hourHand, hourHandAngleAt(11 * 3600 + 300), 1e-9);  // follows t exactly
  c.release();
  EXPECT_EQ(c.hourMinute(), (HourMinute{11, 5}));
  EXPECT_DOUBLE_EQ(c.angles().hourHand, hourHandAngle(11, 5));
  EXPECT_DOUBLE_EQ(c.angles().minuteHand, minuteHandAngle(5));
}

TEST(Drag, TheJumpOfTheFingerAngleAtOneEightyIsTheShortWay) {
  struct Case {
    double from, to, seconds;  // finger angles and the change of t (minute hand)
  };
  const Case cases[] = {
      {170, -170, 200},   // clockwise through 9 o'clock
      {-170, 170, -200},  // back again
      {10, -10, -200},    // counter-clockwise through 3 o'clock: no wrap
      {-179, 179, -20},
  };
  for (const Case& k : cases) {
    ClockModel c;
    c.pose(0, 6, 0);
    c.grab(Hand::Minute, k.from);
    c.drag(k.to);
    EXPECT_NEAR(c.time() - 6 * 3600, k.seconds, 1e-6) << k.from << " -> " << k.to;
  }
}

TEST(Drag, TurningBackPastMidnightShowsTwentyFour) {
  ClockModel c;
  c.pose(9 * 3600, 0, 2);
  double finger = minuteHandAngle(2);
  c.grab(Hand::Minute, finger);
  turn(c, finger, -15);  // 120 -> 70 -> 20 -> below 0: 86400
  EXPECT_EQ(c.time(), kDaySeconds);
  c.release();
  EXPECT_EQ(c.time(), kDaySeconds);
  EXPECT_EQ(c.hourMinute(), (HourMinute{24, 0}));
  for (int i = 0; i < kReadoutHalfDayFrames; ++i) c.frame();
  EXPECT_EQ(c.readout(), "PM");
  c.frame();
  EXPECT_EQ(c.readout(), "24:00");
  // Moving on backwards goes into the evening before.
  c.grab(Hand::Minute, finger);
  turn(c, finger, -6);
  c.release();
  EXPECT_EQ(c.hourMinute(), (HourMinute{23, 59}));
}

TEST(Drag, TurningOnPastTheEndOfTheDayStartsAtZero) {
  ClockModel c;
  c.pose(0, 23, 58);
  double finger = minuteHandAngle(58);
  c.grab(Hand::Minute, finger);
  turn(c, finger, 15);  // 86280 -> 86330 -> 86380 -> past 86400: 0
  EXPECT_EQ(c.time(), 0);
  turn(c, finger, 5);
  c.release();
  EXPECT_EQ(c.hourMinute(), (HourMinute{0, 0}));  // 50 s: cut to the minute
}

TEST(Drag, HourHandTurnsTwelveHoursAFullTurnAndSetsTheMinuteHand) {
  ClockModel c;
  c.pose(15 * 3600, 3, 0);
  double finger = hourHandAngle(3, 0);
  c.grab(Hand::Hour, finger);
  turn(c, finger, 15);
  EXPECT_NEAR(c.time(), 3 * 3600 + 1800, 1e-6);
  const Angles a = c.angles();
  EXPECT_NEAR(a.hourHand, 15, 1e-9);                // follows the finger
  EXPECT_DOUBLE_EQ(a.minuteHand, minuteHandAngle(30));  // from H and M
  EXPECT_DOUBLE_EQ(a.disc, discAngle(3, 30));
  turn(c, finger, 345);
  c.release();
  EXPECT_EQ(c.hourMinute(), (HourMinute{15, 0}));
}

TEST(Check, EveryFiftyOneFramesAndOnlyOnTheExactTime) {
  ClockModel c;
  c.pose(8 * 3600 + 1800, 8, 30);  // the device's time is the asked time
  for (int f = 1; f <= 50; ++f) ASSERT_FALSE(c.frame()) << f;
  EXPECT_TRUE(c.frame());  // frame 51
  EXPECT_EQ(c.readoutCounter(), kReadoutShowTime);
  EXPECT_EQ(c.readout(), "08:30");
  EXPECT_EQ(c.checkCounter(), 0);
}

TEST(Check, AfternoonAskedAtTheSameMorningPositionNeedsAFullTurn) {
  ClockModel c;
  c.pose(15 * 3600, 3, 0);  // 15:00 asked, the device says 03:00
  for (int f = 1; f <= 200; ++f) ASSERT_FALSE(c.frame()) << f;
  EXPECT_EQ(c.readout(), "03:00");
  double finger = hourHandAngle(3, 0);
  c.grab(Hand::Hour, finger);
  turn(c, finger, 180);  // six hours: 09:00, not yet
  c.release();
  for (int f = 1; f <= 60; ++f) ASSERT_FALSE(c.frame()) << f;
  c.grab(Hand::Hour, finger);
  turn(c, finger, 180);  // twelve hours in all
  c.release();
  EXPECT_EQ(c.readout(), "PM");
  bool right = false;
  for (int f = 1; f <= 51 && !right; ++f) right = c.frame();
  EXPECT_TRUE(right);
}

TEST(Check, NotWhileTheInputIsOffNorDuringADrag) {
  ClockModel c;
  c.pose(7 * 3600, 7, 0);
  c.setInput(false);
  for (int f = 1; f <= 120; ++f) ASSERT_FALSE(c.frame());
  c.setInput(true);
  // A hand in motion keeps resetting the check counter.
  double finger = minuteHandAngle(0);
  c.grab(Hand::Minute, finger);
  for (int f = 1; f <= 120; ++f) {
    turn(c, finger, f % 2 ? 5 : -5);
    ASSERT_FALSE(c.frame());
  }
}

TEST(Readout, HalfOfTheDayForAHundredFramesAfterATouch) {
  ClockModel c;
  c.pose(0, 13, 7);
  for (int f = 1; f <= 101; ++f) c.frame();
  EXPECT_EQ(c.readout(), "13:07");
  double finger = minuteHandAngle(7);
  c.grab(Hand::Minute, finger);
  EXPECT_EQ(c.readout(), "PM");
  c.release();
  for (int f = 1; f <= 100; ++f) c.frame();
  EXPECT_EQ(c.readout(), "PM");
  c.frame();
  EXPECT_EQ(c.readout(), "13:07");
}

TEST(Readout, ANewQuestionKeepsTheCounterOnlyANewVisitStartsItAgain) {
  struct Case {
    bool answered;  // the last question was answered right (counter at 1000)
    int quietFrames;  // frames without a touch before the next question
    std::string shown;  // at the next question, before any frame
  };
  const std::vector<Case> cases = {
      {true, 0, "11:59"},  // straight after a right answer: the time, not AM
      {false, 101, "11:59"},
      {false, 30, "AM"},  // a hand was let go 30 frames before: AM still
  };
  for (const auto& k : cases) {
    ClockModel c;
    c.pose(k.answered ? 7 * 3600 : 0, 7, 0);
    c.grab(Hand::Minute, minuteHandAngle(0));
    c.release();
    if (k.answered) {
      bool right = false;
      for (int f = 1; f <= 51 && !right; ++f) right = c.frame();
      ASSERT_TRUE(right);
    }
    for (int f = 0; f < k.quietFrames; ++f) c.frame();
    c.pose(0, 11, 59);
    EXPECT_EQ(c.readout(), k.shown) << k.answered << " " << k.quietFrames;
    EXPECT_EQ(c.checkCounter(), 0);
  }
  // Each visit starts its counters afresh.
  ClockModel c;
  c.pose(7 * 3600, 7, 0);
  for (int f = 1; f <= 51; ++f) c.frame();
  c.startAt(11, 59);
  EXPECT_EQ(c.readoutCounter(), 0);
  EXPECT_EQ(c.checkCounter(), 0);
  c.pose(0, 11, 59);
  EXPECT_EQ(c.readout(), "AM");
}

// A full turn of the minute hand from 8:00, in steps of 1, 3 or 7 degrees of
// the finger on a circle about the centre (at whole units), let go exactly on the 12: one hour
// on (clockwise) or back (anticlockwise), never a minute short of it.
TEST(ClockDrag, AFullTurnLetGoOnTheTwelveIsAWholeHour) {
  const double cx = 568, cy = 300, r = 200;
  const struct {
    double step;
    int dir;
    int hour;
  } cases[] = {{1, 1, 9}, {3, 1, 9}, {7, 1, 9}, {1, -1, 7}, {3, -1, 7}, {7, -1, 7}};
  for (const auto& c : cases) {
    ClockModel m;
    m.startAt(8, 0);
    auto at = [&](double deg) {
      const double a = deg * std::numbers::pi / 180;
      // Where a finger (or a script) can be: whole units.
      return fingerAngle(std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a)), cx, cy);
    };
    m.grab(Hand::Minute, at(-90));
    for (double turned = 0; turned < 360;) {
      turned += std::min(c.step, 360 - turned);
      m.drag(at(-90 + c.dir * turned));
    }
    m.release();
    EXPECT_EQ(m.time(), c.hour * 3600) << "steps of " << c.step << " degrees, direction " << c.dir;
  }
}

// Just before a minute mark is the minute before; on it, or a hair short of
// it, or just after, its own.
TEST(ClockDrag, MinuteMarksAndTheirNeighbours) {
  const struct {
    double t;
    int whole;
  } cases[] = {{8 * 3600 + 60 - 0.5, 8 * 3600},       {8 * 3600 + 60 - 0.01, 8 * 3600},
               {8 * 3600 + 60 - 1e-9, 8 * 3600 + 60}, {8 * 3600 + 60, 8 * 3600 + 60},
               {8 * 3600 + 60 + 0.01, 8 * 3600 + 60}, {9 * 3600 - 1e-7, 9 * 3600}};
  for (const auto& c : cases) EXPECT_EQ(wholeMinutes(c.t), c.whole) << std::setprecision(12) << c.t;
}

}  // namespace
}  // namespace games::clock
