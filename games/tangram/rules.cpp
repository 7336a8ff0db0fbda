#include "games/tangram/rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace games::tangram {

Tipo tipoOf(int piece) {
  switch (piece) {
    case 1:
    case 2: return Tipo::triaG;
    case 3:
    case 5: return Tipo::triaP;
    case 4: return Tipo::cuad;
    case 6: return Tipo::triaM;
    default: return Tipo::rombo;
  }
}

std::vector<Vec> corners(int piece) {
  constexpr double S = kS;
  constexpr double m = S * std::numbers::sqrt2 / 4;  // the medium triangle's half height
  switch (tipoOf(piece)) {
    case Tipo::triaG: return {{0, S / 2}, {S, -S / 2}, {-S, -S / 2}};
    case Tipo::triaP: return {{0, -S / 4}, {-S / 2, S / 4}, {S / 2, S / 4}};
    case Tipo::cuad: return {{S / 2, 0}, {0, -S / 2}, {-S / 2, 0}, {0, S / 2}};
    case Tipo::triaM: return {{0, -m}, {-2 * m, m}, {2 * m, m}};
    case Tipo::rombo: return {{S / 4, -S / 4}, {-3 * S / 4, -S / 4}, {-S / 4, S / 4}, {3 * S / 4, S / 4}};
  }
  return {};
}

std::vector<Vec> polygon(int piece, double x, double y, double angle) {
  const double r = angle * std::numbers::pi / 180;
  const double c = std::cos(r), s = std::sin(r);
  std::vector<Vec> out;
  for (const Vec& p : corners(piece)) out.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
  return out;
}

double normAngle(double a) {
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360;
  return r >= 360 ? 0 : r;
}

double snapRound(double v) { return std::ceil(v - 0.5); }

double snapAngle(double a) { return normAngle(kAngleStep * snapRound(a / kAngleStep)); }

Vec rescue(Vec at, const Edges& e) {
  const double m = kRescueMargin;
  if (at.x > e.right + m) at.x = e.right;
  if (at.y > e.bottom + m) at.y = e.bottom;
  if (at.x < e.left - m) at.x = e.left;
  if (at.y < e.top - m) at.y = e.top;
  return at;
}

std::optional<int> nearestShadow(const std::array<Shadow, kPieceCount>& shadows, Vec at) {
  std::optional<int> best;
  double bestD = kSnapDistance;
  for (int i = 0; i < kPieceCount; ++i) {
    const double d = std::hypot(shadows[size_t(i)].at.x - at.x, shadows[size_t(i)].at.y - at.y);
    // Strictly nearer only: the lower number keeps a tie.
    if (d < bestD) {
      bestD = d;
      best = i + 1;
    }
  }
  return best;
}

double angleGap(double a, double b) {
  const double d = std::abs(normAngle(a) - normAngle(b));
  return std::min(d, 360 - d);
}

bool matches(Tipo tipo, double a, const Shadow& shadow) {
  if (tipo != shadow.tipo) return false;
  const double s = shadow.angle;
  switch (tipo) {
    case Tipo::cuad: return true;
    case Tipo::rombo: return angleGap(a, s) < kAngleStep || angleGap(a + 180, s) < kAngleStep;
    default: return angleGap(a, s) < kAngleStep;
  }
}

Board::Board(const std::array<Vec, kPieceCount>& at, const std::array<double, kPieceCount>& angle) {
  for (int i = 0; i < kPieceCount; ++i)
    m_shadows[size_t(i)] = {.tipo = tipoOf(i + 1), .at = at[size_t(i)], .angle = normAngle(angle[size_t(i)])};
}

void Board::lift(int piece) {
  int& s = m_sombraocupada[size_t(piece - 1)];
  if (s) m_shadows[size_t(s - 1)].ocupada = false;
  s = 0;
}

Drop Board::release(int piece, Vec at, double angle, const Edges& e) {
  lift(piece);
  const Vec r = rescue(at, e);
  Drop d{.to = {snapRound(r.x), snapRound(r.y)}, .angle = snapAngle(angle)};
  const auto near = nearestShadow(m_shadows, r);
  if (!near) return d;
  d.shadow = *near;
  Shadow& s = m_shadows[size_t(*near - 1)];
  if (s.ocupada || !matches(tipoOf(piece), d.angle, s)) return d;
  d.fits = true;
  s.ocupada = true;
  m_sombraocupada[size_t(piece - 1)] = *near;
  d.to = s.at;
  if (tipoOf(piece) == Tipo::cuad) d.angle = s.angle;
  return d;
}

bool Board::complete() const {
  for (int s : m_sombraocupada)
    if (!s) return false;
  return true;
}

}  // namespace games::tangram
