// Drives the tangram board like a child who looks before each move: reads the
// pieces from dumps, turns a piece by dragging one of its corners round, and
// carries it by its middle along a path that misses the other pieces, found
// on a grid of places where the turned piece fits and kept clear of them where
// there is room. A piece that cannot get to its shadow as it must lie there is
// first carried, as it is, to a place from which it can, and turned there. The geometry here is
// written apart from the game's own so that the two check each other.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace tangram_e2e {

using nlohmann::json;
namespace fs = std::filesystem;

struct P {
  double x = 0, y = 0;
};
using Poly = std::vector<P>;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kS = 186;

/// Corners of pieces 1..7 about their reference point, unturned.
inline Poly cornersOf(int piece) {
  const double S = kS, m = S * std::sqrt(2.0) / 4;
  switch (piece) {
    case 1:
    case 2: return {{0, S / 2}, {S, -S / 2}, {-S, -S / 2}};
    case 3:
    case 5: return {{0, -S / 4}, {-S / 2, S / 4}, {S / 2, S / 4}};
    case 4: return {{S / 2, 0}, {0, -S / 2}, {-S / 2, 0}, {0, S / 2}};
    case 6: return {{0, -m}, {-2 * m, m}, {2 * m, m}};
    default: return {{S / 4, -S / 4}, {-3 * S / 4, -S / 4}, {-S / 4, S / 4}, {3 * S / 4, S / 4}};
  }
}
/// 'G' large, 'P' small, 'Q' square, 'M' medium, 'R' parallelogram.
inline char typeOf(int piece) { return "GGPQPMR"[piece - 1]; }

inline Poly placed(int piece, double x, double y, double deg) {
  const double r = deg * kPi / 180, c = std::cos(r), s = std::sin(r);
  Poly out;
  for (const P& p : cornersOf(piece)) out.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
  return out;
}
inline double area(const Poly& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const P &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}
inline P centroid(const Poly& p) {
  P c;
  for (const P& q : p) c.x += q.x / double(p.size()), c.y += q.y / double(p.size());
  return c;
}
/// Area shared by two convex polygons (clipping one by the other).
inline double overlap(Poly a, Poly b) {
  if (area(a) < 0) std::reverse(a.begin(), a.end());
  if (area(b) < 0) std::reverse(b.begin(), b.end());
  Poly out = a;
  for (size_t i = 0; i < b.size() && !out.empty(); ++i) {
    const P e0 = b[i], e1 = b[(i + 1) % b.size()];
    auto side = [&](P p) { return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x); };
    Poly in = out;
    out.clear();
    for (size_t j = 0; j < in.size(); ++j) {
      const P p = in[j], q = in[(j + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sq >= 0) {
        if (sp < 0) out.push_back({p.x + (q.x - p.x) * sp / (sp - sq), p.y + (q.y - p.y) * sp / (sp - sq)});
        out.push_back(q);
      } else if (sp >= 0) {
        out.push_back({p.x + (q.x - p.x) * sp / (sp - sq), p.y + (q.y - p.y) * sp / (sp - sq)});
      }
    }
  }
  return out.size() >= 3 ? std::abs(area(out)) : 0;
}
inline double segDist(P p, P a, P b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
  const double t = l == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}
inline bool insidePoly(const Poly& poly, P p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < poly[i].x + (p.y - poly[i].y) * (poly[j].x - poly[i].x) / (poly[j].y - poly[i].y))
      in = !in;
  return in;
}
inline double wrap180(double d) {
  d = std::fmod(d + 180, 360);
  if (d < 0) d += 360;
  return d - 180;
}
/// The turn that brings a piece at angle a to look like its shadow at s.
inline double turnNeeded(int piece, double a, double s) {
  double d = wrap180(s - a);
  if (typeOf(piece) == 'Q') return std::fmod(d + 45 + 360, 90) - 45;
  if (typeOf(piece) == 'R') {
    const double d2 = wrap180(s + 180 - a);
    if (std::abs(d2) < std::abs(d)) d = d2;
  }
  return d;
}

struct Pose {
  double x = 0, y = 0, a = 0;
};

/// Every piece but k, placed as `poses` has them.
inline std::vector<Poly> othersThan(int k, const std::array<Pose, 7>& poses) {
  std::vector<Poly> out;
  for (int o = 1; o <= 7; ++o)
    if (o != k) out.push_back(placed(o, poses[size_t(o - 1)].x, poses[size_t(o - 1)].y, poses[size_t(o - 1)].a));
  return out;
}

/// One figure of the table (as the app reads it).
struct Figure {
  std::array<Pose, 7> at;
};
inline std::vector<Figure> loadFigures() {
  std::ifstream in(std::string(LUMENO_ASSET_DIR) + "/tangram/figures.json");
  std::vector<Figure> out;
  if (!in) return out;
  for (const json& f : json::parse(in)) {
    Figure fig;
    for (size_t i = 0; i < 7; ++i)
      fig.at[i] = {f["piezasx"][i].get<double>(), f["piezasy"][i].get<double>(), f["rotate"][i].get<double>()};
    out.push_back(fig);
  }
  return out;
}

/// The app behind a pipe, with the events it logged.
class Board {
public:
  /// `goals`: a "TablaGoals.json" to start from ("" for a first start).
  explicit Board(const std::string& goals = "") : m_dir(e2e::makeTempDir()) {
    fs::create_directories(m_dir / "docs");
    if (!goals.empty()) std::ofstream(m_dir / "docs" / "TablaGoals.json") << goals;
    m_app = std::make_unique<e2e::Piped>((m_dir / "docs").string());
  }
  ~Board() {
    m_app.reset();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  bool ok() const { return m_app->ok(); }
  void send(const std::string& line) {
    for (auto& e : m_app->send(line))
      if (e.value("ev", "") != "done") events.push_back(e);
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  json dump() {
    const std::string f = (m_dir / "dump.json").string();
    send("dump " + f);
    std::ifstream in(f);
    return json::parse(in, nullptr, false);
  }
  const fs::path& dir() const { return m_dir; }
  /// A file of the documents folder, parsed (null when missing).
  json table(const std::string& name) const {
    std::ifstream in(m_dir / "docs" / name);
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  /// Poses of pieces 1..7 as the display shows them.
  std::array<Pose, 7> pieces() {
    std::array<Pose, 7> out{};
    for (const json& o : dump()) {
      const std::string name = o.value("name", "");
      if (name.size() == 6 && name.rfind("piece", 0) == 0) {
        const int k = name[5] - '0';
        if (k >= 1 && k <= 7) out[size_t(k - 1)] = {o["x"].get<double>(), o["y"].get<double>(), o["rotation"].get<double>()};
      }
    }
    return out;
  }
  /// From the start to the figure menu (about 9.5 s of engine time).
  void toMenu() {
    send("wait 6000");
    send("drag 1000 320 500 320 300");
    send("wait 1500");
    send("tap 477 320");
    send("wait 1500");
  }
  /// Scrolls the figure menu until thumbnail n shows, then taps it.
  bool openFigure(int n) {
    for (int tries = 0; tries < 8; ++tries) {
      for (const json& o : dump()) {
        if (o.value("name", "") != "thumb" + std::to_string(n)) continue;
        const double x = o["x"].get<double>(), y = o["y"].get<double>();
        if (x > 150 && x < 990) {
          send("tap " + std::to_string(int(x)) + " " + std::to_string(int(y)));
          send("wait 1200");
          return !of("figure").empty();
        }
        const double dx = std::clamp(568 - x, -700.0, 700.0);
        send("drag " + std::to_string(int(568 - dx / 2)) + " 320 " + std::to_string(int(568 + dx / 2)) + " 320 400");
        send("wait 1500");
      }
    }
    return false;
  }

private:
  fs::path m_dir;
  std::unique_ptr<e2e::Piped> m_app;

public:
  std::vector<json> events;
};

inline std::string pt(double x, double y) {
  char b[64];
  std::snprintf(b, sizeof b, "%.1f %.1f", x, y);
  return b;
}

/// Plans and performs the drags that build one figure; true when the board
/// logged its win.
class Builder {
public:
  /// `strategy` 0..15: the order of play (0..7), and from 8 on a piece that
  /// did not fit is first carried off the figure.
  Builder(Board& b, const Figure& f, int strategy)
      : m_b(b), m_fig(f), m_strategy(strategy % 8), m_clearStuck(strategy >= 8) {}

  /// An order in which the shadows can be filled: the reverse of taking the
  /// finished figure apart, each time sliding out a piece that can get away
  /// between the others.
  std::vector<int> fillOrder() const {
    std::vector<int> left{1, 2, 3, 4, 5, 6, 7}, out;
    P fc;
    for (size_t j = 0; j < 7; ++j) {
      const P c = centroid(placed(int(j + 1), m_fig.at[j].x, m_fig.at[j].y, m_fig.at[j].a));
      fc.x += c.x / 7, fc.y += c.y / 7;
    }
    while (!left.empty()) {
      // Outer pieces first (or, for the other strategies, another order).
      std::vector<int> cand = left;
      std::sort(cand.begin(), cand.end(), [&](int a, int b) {
        const P ca = centroid(placed(a, m_fig.at[size_t(a - 1)].x, m_fig.at[size_t(a - 1)].y, m_fig.at[size_t(a - 1)].a));
        const P cb = centroid(placed(b, m_fig.at[size_t(b - 1)].x, m_fig.at[size_t(b - 1)].y, m_fig.at[size_t(b - 1)].a));
        const double da = std::hypot(ca.x - fc.x, ca.y - fc.y), db = std::hypot(cb.x - fc.x, cb.y - fc.y);
        if (m_strategy == 1) return (a * 7919 % 13) < (b * 7919 % 13);
        if (m_strategy == 3) return (a * 4253 % 11) < (b * 4253 % 11);
        if (m_strategy == 4) {
          // Big pieces placed first: taken apart last.
          const double aa = std::abs(area(cornersOf(a))), ab = std::abs(area(cornersOf(b)));
          return aa != ab ? aa < ab : da > db;
        }
        if (m_strategy >= 5) return (a * (2 * m_strategy + 1) + m_strategy) % 7 < (b * (2 * m_strategy + 1) + m_strategy) % 7;
        return da > db;
      });
      int taken = cand.front();
      for (int j : cand) {
        std::vector<Poly> others;
        for (int m : left)
          if (m != j) others.push_back(placed(m, m_fig.at[size_t(m - 1)].x, m_fig.at[size_t(m - 1)].y, m_fig.at[size_t(m - 1)].a));
        const Pose& sh = m_fig.at[size_t(j - 1)];
        const P c = centroid(placed(j, sh.x, sh.y, sh.a));
        auto away = routeAmong(j, sh.a, c, others, [fc](P q) { return std::hypot(q.x - fc.x, q.y - fc.y) > 420; }, c,
                               false);
        if (away) {
          taken = j;
          break;
        }
      }
      out.push_back(taken);
      left.erase(std::find(left.begin(), left.end(), taken));
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

  bool build() {
    const std::vector<int> order = fillOrder();
    std::array<bool, 7> pieceDone{}, shadowDone{};
    std::array<int, 7> tries{};
    P fc;
    for (size_t j = 0; j < 7; ++j) {
      const P c = centroid(placed(int(j + 1), m_fig.at[j].x, m_fig.at[j].y, m_fig.at[j].a));
      fc.x += c.x / 7, fc.y += c.y / 7;
    }
    for (int step = 0; step < 24; ++step) {
      if (!m_b.of("win").empty()) return true;
      const auto cur = m_b.pieces();
      struct Option {
        double key1, key2;
        int k, j;
        std::vector<P> path;
      };
      std::vector<Option> opts;
      for (int k = 1; k <= 7; ++k) {
        if (pieceDone[size_t(k - 1)]) continue;
        int next = 0;
        for (int j : order)
          if (!shadowDone[size_t(j - 1)] && !next) next = j;
        for (int j = 1; j <= 7; ++j) {
          if (shadowDone[size_t(j - 1)] || typeOf(j) != typeOf(k)) continue;
          if (m_strategy != 2 && typeOf(j) != typeOf(next)) continue;
          if (m_strategy != 2 && j != next) continue;
          const Pose& sh = m_fig.at[size_t(j - 1)];
          const double a = cur[size_t(k - 1)].a + turnNeeded(k, cur[size_t(k - 1)].a, sh.a);
          const P to = centroid(placed(j, sh.x, sh.y, sh.a));
          const P from = centroid(placed(k, cur[size_t(k - 1)].x, cur[size_t(k - 1)].y, cur[size_t(k - 1)].a));
          auto path = route(k, a, from, to, cur);
          const double depth = std::hypot(to.x - fc.x, to.y - fc.y);
          const double len = path ? double(path->size()) : 1e6;
          Option o{0, 0, k, j, path ? *path : std::vector<P>{to}};
          if (m_strategy == 0) o.key1 = std::round(depth / 60), o.key2 = len;
          else if (m_strategy == 1) o.key1 = len, o.key2 = depth;
          else o.key1 = depth, o.key2 = len;
          if (!path) o.key1 += 1e6;
          opts.push_back(o);
        }
      }
      if (opts.empty()) break;
      std::sort(opts.begin(), opts.end(), [](const Option& a, const Option& b) {
        return a.key1 != b.key1 ? a.key1 < b.key1 : a.key2 < b.key2;
      });
      const Option& o = opts.front();
      if (o.key1 >= 1e6 && park(o.k, pieceDone)) continue;
      if (++tries[size_t(o.k - 1)] > 4) return false;
      const Pose& sh = m_fig.at[size_t(o.j - 1)];
      if (o.key1 >= 1e6) approach(o.k, sh.a, centroid(placed(o.j, sh.x, sh.y, sh.a)));
      for (int t = 0; t < 3 && std::abs(turnNeeded(o.k, m_b.pieces()[size_t(o.k - 1)].a, sh.a)) >= 8; ++t) {
        toRoom(o.k, sh.a);
        turn(o.k, sh.a);
      }
      // The turn moved it: plan the carry again from where it is now.
      const auto now = m_b.pieces();
      const Pose& p = now[size_t(o.k - 1)];
      const P to = centroid(placed(o.j, sh.x, sh.y, sh.a));
      auto path = route(o.k, p.a, centroid(placed(o.k, p.x, p.y, p.a)), to, now);
      const auto drop = carry(o.k, path ? *path : std::vector<P>{to});
      if (drop && (*drop)["fits"].get<bool>()) {
        pieceDone[size_t(o.k - 1)] = true;
        shadowDone[size_t((*drop)["shadow"].get<int>() - 1)] = true;
      } else if (m_clearStuck) {
        // Stuck in the figure: take it out of the others' way before trying again.
        moveOff(o.k);
      }
    }
    m_b.send("wait 300");
    return !m_b.of("win").empty();
  }

private:
  /// A path of centroids from `from` to `to` for piece k held at angle a,
  /// missing the other pieces, or nothing.
  std::optional<std::vector<P>> route(int k, double a, P from, P to, const std::array<Pose, 7>& cur) const {
    const std::vector<Poly> others = othersThan(k, cur);
    return routeAmong(k, a, from, others, [to](P c) { return std::hypot(c.x - to.x, c.y - to.y) < 24; }, to,
                      true);
  }

  /// Cheapest path over places (8 units apart) where piece k at angle a misses
  /// `others`, from `from` until `goal`; `to` ends the path when `exact`.
  template <class Goal>
  std::optional<std::vector<P>> routeAmong(int k, double a, P from, const std::vector<Poly>& others, Goal goal,
                                           P to, bool exact) const {
    constexpr double kStep = 8;
    const double x0 = -150, y0 = -150;
    const int nx = int((1136 + 300) / kStep), ny = int((640 + 300) / kStep);
    const Poly base = placed(k, 0, 0, a);
    const P c0 = centroid(base);
    auto at = [&](P c) {
      Poly q = base;
      for (P& v : q) v.x += c.x - c0.x, v.y += c.y - c0.y;
      return q;
    };
    auto cell = [&](int i, int j) { return P{x0 + i * kStep, y0 + j * kStep}; };
    std::vector<signed char> freeCell(size_t(nx * ny), -1);
    auto isFree = [&](int i, int j) {
      signed char& f = freeCell[size_t(j * nx + i)];
      if (f < 0) {
        const P c = cell(i, j);
        const Poly q = at(c);
        bool ok = true;
        for (const P& v : q)
          if (v.x < -180 || v.x > 1316 || v.y < -180 || v.y > 820) ok = false;
        for (size_t o = 0; ok && o < others.size(); ++o)
          if (overlap(q, others[o]) > 8) ok = false;
        f = ok ? 1 : 0;
      }
      return f == 1;
    };
    auto idx = [&](P p) {
      return std::pair{std::clamp(int(std::lround((p.x - x0) / kStep)), 0, nx - 1),
                       std::clamp(int(std::lround((p.y - y0) / kStep)), 0, ny - 1)};
    };
    // How near the others a place is: 0 when the places round it (8 and 16
    // units away) are free too, more when the piece would brush past them.
    auto crowding = [&](int i, int j) {
      int worst = 0;
      for (int di = -2; di <= 2; ++di)
        for (int dj = -2; dj <= 2; ++dj) {
          const int ii = i + di, jj = j + dj;
          const int ring = std::max(std::abs(di), std::abs(dj));
          if (ring == 0 || ii < 0 || jj < 0 || ii >= nx || jj >= ny || isFree(ii, jj)) continue;
          worst = std::max(worst, ring == 1 ? 6 : 2);
        }
      return worst;
    };
    const auto [si, sj] = idx(from);
    std::vector<int> prev(size_t(nx * ny), -2);
    std::vector<double> dist(size_t(nx * ny), 1e18);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
    prev[size_t(sj * nx + si)] = -1;
    dist[size_t(sj * nx + si)] = 0;
    q.push({0, sj * nx + si});
    int found = -1;
    while (!q.empty()) {
      const auto [d, c] = q.top();
      q.pop();
      if (d > dist[size_t(c)]) continue;
      const int i = c % nx, j = c / nx;
      const P pc = cell(i, j);
      if (goal(pc)) {
        found = c;
        break;
      }
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
          const int ii = i + di, jj = j + dj;
          if ((!di && !dj) || ii < 0 || jj < 0 || ii >= nx || jj >= ny) continue;
          const int n = jj * nx + ii;
          const P pn = cell(ii, jj);
          // The last stretch may touch the neighbours the piece will lie against.
          const bool last = exact && std::hypot(pn.x - to.x, pn.y - to.y) < 12;
          const bool start = std::hypot(pn.x - from.x, pn.y - from.y) < 20;
          if (!last && !start && !isFree(ii, jj)) continue;
          // A place that brushes past the others costs more, so that the piece
          // is carried clear of them where it can be: touching, it would be
          // pushed round on the way.
          const double cost = (di && dj ? 1.414 : 1) * (1 + (last || start ? 0 : crowding(ii, jj)));
          if (dist[size_t(c)] + cost >= dist[size_t(n)]) continue;
          dist[size_t(n)] = dist[size_t(c)] + cost;
          prev[size_t(n)] = c;
          q.push({dist[size_t(n)], n});
        }
    }
    if (found < 0) return std::nullopt;
    std::vector<P> path;
    if (exact) path.push_back(to);
    for (int c = exact ? prev[size_t(found)] : found; c >= 0; c = prev[size_t(c)]) path.push_back(cell(c % nx, c / nx));
    std::reverse(path.begin(), path.end());
    return path;
  }

  /// Moves the first resting piece (not k, not placed) that lies on the
  /// figure to a free place off it; false when there is none to move.
  bool park(int k, const std::array<bool, 7>& done) {
    const auto cur = m_b.pieces();
    std::vector<Poly> shadows;
    for (int j = 1; j <= 7; ++j) shadows.push_back(placed(j, m_fig.at[size_t(j - 1)].x, m_fig.at[size_t(j - 1)].y, m_fig.at[size_t(j - 1)].a));
    for (int m = 1; m <= 7; ++m) {
      if (m == k || done[size_t(m - 1)] || m_parked[size_t(m - 1)] > 1) continue;
      const Pose& p = cur[size_t(m - 1)];
      const Poly poly = placed(m, p.x, p.y, p.a);
      double on = 0;
      for (const Poly& sh : shadows) on += overlap(poly, sh);
      if (on < 50) continue;
      const std::vector<Poly> others = othersThan(m, cur);
      const Poly base = placed(m, 0, 0, p.a);
      const P c0 = centroid(base);
      auto offFigure = [&](P c) {
        Poly q = base;
        for (P& v : q) v.x += c.x - c0.x, v.y += c.y - c0.y;
        double sum = 0;
        for (const Poly& sh : shadows) sum += overlap(q, sh);
        // Well away from the figure, so that it is not in the way of the others.
        return sum < 20 && std::hypot(c.x - 568, c.y - 320) > 330;
      };
      const P from = centroid(poly);
      auto path = routeAmong(m, p.a, from, others, offFigure, from, false);
      if (!path) continue;
      ++m_parked[size_t(m - 1)];
      carry(m, *path);
      return true;
    }
    return false;
  }

  /// Whether piece k, at angle a with its middle at c, can turn by d there
  /// without leaving the walls' reach or touching `others`.
  static bool roomToTurn(int k, double a, double d, P c, const std::vector<Poly>& others) {
    // Turning about the middle: each step's outline placed with its middle at c.
    for (int i = 0; i <= 8; ++i) {
      Poly q = placed(k, 0, 0, a + d * i / 8);
      const P m = centroid(q);
      for (P& v : q) v.x += c.x - m.x, v.y += c.y - m.y;
      for (const P& v : q)
        if (v.x < -140 || v.x > 1276 || v.y < -140 || v.y > 780) return false;
      for (const Poly& o : others)
        if (overlap(q, o) > 1) return false;
    }
    return true;
  }

  /// When piece k, turned to angle s, has no way to `to` (its middle in the
  /// shadow): carries it, turned as it is, to a place from which the turned
  /// piece can slide in and where there is room to turn it, if there is one.
  void approach(int k, double s, P to) {
    const auto cur = m_b.pieces();
    const Pose& p = cur[size_t(k - 1)];
    const std::vector<Poly> others = othersThan(k, cur);
    const double d = turnNeeded(k, p.a, s);
    // Every place the turned piece gets to from the shadow is one it can slide in from.
    std::set<std::pair<long, long>> in;
    auto key = [](P c) { return std::pair{std::lround(c.x), std::lround(c.y)}; };
    routeAmong(k, p.a + d, to, others, [&](P c) { in.insert(key(c)); return false; }, to, false);
    auto start = [&](P c) { return in.count(key(c)) && roomToTurn(k, p.a, d, c, others); };
    const P c0 = centroid(placed(k, p.x, p.y, p.a));
    if (auto path = routeAmong(k, p.a, c0, others, start, c0, false)) carry(k, *path);
  }

  /// Carries piece k (as it is turned) to the nearest place where it can turn
  /// to angle s without touching another piece, unless it is in one already.
  void toRoom(int k, double s) {
    const auto cur = m_b.pieces();
    const Pose& p = cur[size_t(k - 1)];
    const std::vector<Poly> others = othersThan(k, cur);
    const double d = turnNeeded(k, p.a, s);
    const P c0 = centroid(placed(k, p.x, p.y, p.a));
    auto roomy = [&](P c) { return roomToTurn(k, p.a, d, c, others); };
    if (roomy(c0)) return;
    if (auto path = routeAmong(k, p.a, c0, others, roomy, c0, false)) carry(k, *path);
  }

  /// Carries piece k, as it is turned, off the figure and away from its middle.
  void moveOff(int k) {
    const auto cur = m_b.pieces();
    std::vector<Poly> shadows;
    for (int j = 1; j <= 7; ++j)
      shadows.push_back(placed(j, m_fig.at[size_t(j - 1)].x, m_fig.at[size_t(j - 1)].y, m_fig.at[size_t(j - 1)].a));
    const std::vector<Poly> others = othersThan(k, cur);
    const Pose& p = cur[size_t(k - 1)];
    const Poly base = placed(k, 0, 0, p.a);
    const P c0 = centroid(base);
    auto offFigure = [&](P c) {
      Poly q = base;
      for (P& v : q) v.x += c.x - c0.x, v.y += c.y - c0.y;
      double sum = 0;
      for (const Poly& sh : shadows) sum += overlap(q, sh);
      return sum < 20 && std::hypot(c.x - 568, c.y - 320) > 330;
    };
    const P from = centroid(placed(k, p.x, p.y, p.a));
    if (offFigure(from)) return;
    if (auto path = routeAmong(k, p.a, from, others, offFigure, from, false)) carry(k, *path);
  }

  /// Turns piece k towards angle s by dragging a point far from its middle round it.
  void turn(int k, double s) {
    Pose p = m_b.pieces()[size_t(k - 1)];
    Poly poly = placed(k, p.x, p.y, p.a);
    P c = centroid(poly);
    double r = 0, phi = 0;
    for (int deg = 0; deg < 360; deg += 15)
      for (double rr : {90.0, 75.0, 60.0, 45.0, 30.0}) {
        const P g{c.x + rr * std::cos(deg * kPi / 180), c.y + rr * std::sin(deg * kPi / 180)};
        bool ok = insidePoly(poly, g);
        for (size_t e = 0; ok && e < poly.size(); ++e)
          if (segDist(g, poly[e], poly[(e + 1) % poly.size()]) < 12) ok = false;
        if (ok) {
          if (rr > r) r = rr, phi = deg * kPi / 180;
          break;
        }
      }
    if (r == 0) return;
    m_b.send("down " + pt(c.x + r * std::cos(phi), c.y + r * std::sin(phi)));
    double d = turnNeeded(k, p.a, s);
    for (int step = 0; step < 240; ++step) {
      if (step % 3 == 0) {
        p = m_b.pieces()[size_t(k - 1)];
        d = turnNeeded(k, p.a, s);
        if (std::abs(d) < 3) break;
        c = centroid(placed(k, p.x, p.y, p.a));
      }
      phi += (d > 0 ? 3 : -3) * kPi / 180;
      m_b.send("move " + pt(c.x + r * std::cos(phi), c.y + r * std::sin(phi)));
    }
    m_b.send("wait 100");
    m_b.send("up " + pt(c.x + r * std::cos(phi), c.y + r * std::sin(phi)));
    m_b.send("wait 200");
  }

  /// Carries piece k by its middle along the path; returns its `drop` event.
  std::optional<json> carry(int k, const std::vector<P>& path) {
    const Pose p = m_b.pieces()[size_t(k - 1)];
    P c = centroid(placed(k, p.x, p.y, p.a));
    const size_t before = m_b.of("drop").size();
    m_b.send("down " + pt(c.x, c.y));
    const P end = path.empty() ? c : path.back();
    for (const P& to : path) {
      const double d = std::hypot(to.x - c.x, to.y - c.y);
      // Slowly on the last stretch, so that the piece does not swing into its neighbours.
      const double pace = std::hypot(to.x - end.x, to.y - end.y) < 80 ? 2.5 : 8;
      const int steps = std::max(1, int(std::ceil(d / pace)));
      for (int i = 1; i <= steps; ++i)
        m_b.send("move " + pt(c.x + (to.x - c.x) * i / steps, c.y + (to.y - c.y) * i / steps));
      c = to;
    }
    m_b.send("wait 250");
    m_b.send("up " + pt(c.x, c.y));
    m_b.send("wait 200");
    const auto drops = m_b.of("drop");
    if (drops.size() == before) return std::nullopt;
    return drops.back();
  }

  Board& m_b;
  const Figure& m_fig;
  int m_strategy;
  bool m_clearStuck;
  std::array<int, 7> m_parked{};
};

}  // namespace tangram_e2e
