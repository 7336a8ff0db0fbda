#include "games/clock/rules.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace games::clock {

Question makeQuestion(int q, common::Rng& rng) {
  Question out;
  out.q = q;
  out.h = int(rng.range(0, q < kFirstAfternoonQuestion ? 11 : 23));
  if (q <= 4) {
    out.m = 0;
  } else if (q <= 8) {
    out.m = 30;
  } else if (q <= 12) {
    out.m = 15;
  } else if (q <= 16) {
    out.m = 45;
  } else {
    out.m = 5 * int(rng.range(0, 11));
  }
  return out;
}

HourMinute splitTime(double t) {
  const double h = std::floor(t / 3600);
  const double m = std::floor((t - 3600 * h) / 60);
  return {int(h), int(m)};
}

int wholeMinutes(double t) {
  // A hand let go on a minute mark is on that minute: the drag sums many
  // small finger steps, and the sum may land a hair short of the mark.
  const HourMinute hm = splitTime(t + kMinuteMarkTolerance);
  return 3600 * hm.h + 60 * hm.m;
}

std::string formatTime(int h, int m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
  return buf;
}

double hourHandAngle(int h, int m) { return -90 + h * 30 + m * 0.5; }
double hourHandAngleAt(double t) { return -90 + (t / 3600) * 30; }
double minuteHandAngle(int m) { return -90 + m * 6; }
double discAngle(int h, int m) { return 180 + h * 15 + m * 0.25; }
double discAngleAt(double t) { return 180 + (t / 3600) * 15; }

double fingerAngle(double x, double y, double cx, double cy) {
  return std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
}

double secondsPerDegree(Hand hand) { return hand == Hand::Minute ? 10 : 120; }

void ClockModel::pose(int targetSeconds, int deviceHour, int deviceMinute) {
  m_target = targetSeconds;
  m_t = 3600 * deviceHour + 60 * deviceMinute;
  // The readout counter goes on: only a touch of a hand brings AM/PM back, so
  // after a right answer (counter at 1000) the next question shows its time at once.
  m_check = 0;
  m_dragging = false;
  m_input = true;
}

void ClockModel::startAt(int hour, int minute) {
  m_t = 3600 * hour + 60 * minute;
  m_readout = 0;
  m_check = 0;
  m_target = -1;
  m_dragging = false;
  m_input = false;
}

bool ClockModel::frame() {
  ++m_readout;
  ++m_check;
  if (m_check <= kCheckEveryFrames || !m_input) return false;
  m_check = 0;
  if (m_t != m_target) return false;
  m_readout = kReadoutShowTime;
  return true;
}

std::string ClockModel::readout() const {
  const HourMinute hm = hourMinute();
  if (m_readout > kReadoutHalfDayFrames) return formatTime(hm.h, hm.m);
  return hm.h > 11 ? "PM" : "AM";
}

void ClockModel::grab(Hand hand, double fingerDeg) {
  const Angles a = angles();
  m_hand = hand;
  m_dragging = true;
  m_startAngle = fingerDeg;
  m_handRotation = hand == Hand::Minute ? a.minuteHand : a.hourHand;
  m_readout = 0;
}

void ClockModel::drag(double fingerDeg) {
  if (!m_dragging) return;
  m_readout = 0;
  m_check = 0;
  double d = m_startAngle - fingerDeg;
  // The finger's angle jumps by 360 where atan2 passes +-180: take the short way.
  if (std::fabs(d) > 300) d = -(360 - std::fabs(d)) * (d > 0 ? 1 : -1);
  m_handRotation -= d;
  double t = m_t - d * secondsPerDegree(m_hand);
  m_startAngle = fingerDeg;
  if (t < 0) t = kDaySeconds;
  if (t > kDaySeconds) t = 0;
  m_t = t;
}

void ClockModel::release() {
  if (!m_dragging) return;
  m_dragging = false;
  m_readout = 0;
  m_t = wholeMinutes(m_t);
}

Angles ClockModel::angles() const {
  const HourMinute hm = hourMinute();
  Angles a{minuteHandAngle(hm.m), hourHandAngle(hm.h, hm.m), discAngle(hm.h, hm.m)};
  if (!m_dragging) return a;
  if (m_hand == Hand::Minute) {
    a.minuteHand = m_handRotation;
    a.hourHand = hourHandAngleAt(m_t);
    a.disc = discAngleAt(m_t);
  } else {
    a.hourHand = m_handRotation;
  }
  return a;
}

}  // namespace games::clock
