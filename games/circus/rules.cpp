#include "games/circus/rules.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace games::circus {

namespace {

constexpr double kAncho = 1136, kAlto = 640;

struct TentRow {
  double dx, k, scale;
  bool mirrored;
};
constexpr std::array<TentRow, kTents> kTentRows = {{
    {0, 4.3, 1.75, false},
    {-300, 3.3, 1.7, true},
    {-150, 1.7, 1.65, true},
    {150, 1.7, 1.65, false},
    {300, 3.3, 1.7, false},
}};

constexpr double kDoorAboveTent = 15;
constexpr double kFigureAboveTent = 30;
constexpr double kDoorScaleBelowTent = 1.2;
constexpr double kAskedBelowCentre = 96;
constexpr double kBoardRadius = 320;

int clampTent(int tent) { return tent < 1 ? 1 : (tent > kTents ? kTents : tent); }

}  // namespace

double stepUnitMs(int levelsDone) { return 100.0 + 100.0 / double(levelsDone + 1); }

std::vector<int> shuffledOrder(int n, common::Rng& rng) {
  std::vector<int> v(size_t(n < 0 ? 0 : n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = i + 1;
  for (int i = 0; i < n; ++i) std::swap(v[size_t(i)], v[size_t(rng.range(1, n) - 1)]);
  return v;
}

TentPlace tentPlace(int tent) {
  const TentRow& r = kTentRows[size_t(clampTent(tent) - 1)];
  return {{kAncho / 2 + r.dx, r.k * kAlto / 5 + 77}, r.scale, r.mirrored};
}

Point doorBase(int tent) {
  const Point b = tentPlace(tent).base;
  return {b.x, b.y - kDoorAboveTent};
}

Point tentFigureBase(int tent) {
  const Point b = tentPlace(tent).base;
  return {b.x, b.y - kFigureAboveTent};
}

double doorRevealScale(int tent) { return tentPlace(tent).scale - kDoorScaleBelowTent; }

Point askedBase() { return {kAncho / 2, kAlto / 2 + kAskedBelowCentre}; }

Point medalPoint(int level) {
  const int i = (level + 1) / 2;  // 1..5, two levels on each step of the climb
  const double a = (126.0 + 18.0 * i) * std::numbers::pi / 180.0;
  const double dx = kBoardRadius * std::cos(a);
  const double x = level % 2 == 1 ? kAncho / 2 + dx : kAncho / 2 - dx;
  return {x, kAlto / 2 + kBoardRadius * std::sin(a)};
}

RevealTimeline revealTimeline(double s) {
  return {.growMs = 5 * s,
          .shrinkAtMs = 10 * s,
          .shrinkMs = 2 * s,
          .nextTentMs = 15 * s,
          .fadeAtMs = 20 * s,
          .fadeMs = 2 * s,
          .nextQuestionMs = 13 * s};
}

ShowingSchedule showingSchedule(double s) {
  const RevealTimeline r = revealTimeline(s);
  ShowingSchedule out;
  for (int t = 1; t <= kTents; ++t) out.revealMs.push_back((t - 1) * r.nextTentMs);
  out.fadeStartMs = out.revealMs.back() + r.fadeAtMs;
  out.firstQuestionMs = out.fadeStartMs + r.fadeMs;
  return out;
}

bool isRightDrop(Point dropped, Point target) {
  const double dx = dropped.x - target.x, dy = dropped.y - target.y;
  return dx * dx + dy * dy < kRightDropSquared;
}

int medalFor(int wrongDrops) {
  if (wrongDrops <= 0) return 3;
  if (wrongDrops <= 2) return 2;
  return 1;
}

int storedMedal(double value) {
  const double r = std::round(value);
  if (r != value || r < 1 || r > kBestMedal) return 0;
  return int(r);
}

bool keepsNewMedal(int stored, int medal) { return medal >= 1 && medal <= kBestMedal && medal > storedMedal(stored); }

void CircusGame::setUp(common::Rng& rng) {
  m_wrongDrops = 0;
  m_question = 0;
  m_tentOrder = shuffledOrder(kTents, rng);
  m_figureOrder = shuffledOrder(kFigures, rng);
}

bool CircusGame::start() {
  if (m_phase != Phase::Waiting) return false;
  m_phase = Phase::Showing;
  m_question = 0;
  return true;
}

Question CircusGame::nextQuestion() {
  ++m_question;
  if (m_question > kTents) {
    m_question = kTents + 1;
    m_phase = Phase::Won;
    return {.q = m_question, .won = true};
  }
  m_phase = Phase::Asking;
  return question();
}

Question CircusGame::question() const {
  if (m_question < 1 || m_question > kTents || m_tentOrder.size() != size_t(kTents)) return {.q = m_question};
  const int tent = m_tentOrder[size_t(m_question - 1)];
  return {.q = m_question, .tent = tent, .figure = figureInTent(tent)};
}

DropResult CircusGame::drop(Point at) {
  const Question q = question();
  if (q.tent == 0) return {false, m_wrongDrops};
  const bool right = isRightDrop(at, tentFigureBase(q.tent));
  if (!right) ++m_wrongDrops;
  return {right, m_wrongDrops};
}

WinResult CircusGame::win(int stored) {
  WinResult w;
  ++m_levelsDone;
  w.level = m_levelsDone;
  w.medal = medalFor(m_wrongDrops);
  w.store = keepsNewMedal(stored, w.medal);
  // After the last level the run starts again at level 1 (also when the child
  // leaves before the medal board has shown).
  w.lastLevel = m_levelsDone >= kLevels;
  if (w.lastLevel) m_levelsDone = 0;
  m_phase = Phase::Won;
  return w;
}

int CircusGame::figureInTent(int tent) const {
  if (tent < 1 || tent > kTents || m_figureOrder.size() < size_t(kTents)) return 0;
  return m_figureOrder[size_t(tent - 1)];
}

}  // namespace games::circus
