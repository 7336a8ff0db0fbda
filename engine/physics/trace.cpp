#include "engine/physics/trace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/assets/assets.h"

namespace eng {

namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double dist2(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Distance from p to the segment a-b.
double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const double l2 = dist2(a, b);
  if (l2 == 0) return std::sqrt(dist2(p, a));
  double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::sqrt(dist2(p, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}));
}

// A corner counts as a turn when the cross product is not negligible against
// the lengths of its edges; this keeps exactly collinear stair steps and
// rounding noise from counting as corners.
double turn(Vec2 a, Vec2 b, Vec2 c) {
  const double len = std::sqrt(dist2(a, b) * dist2(b, c));
  const double cr = cross(a, b, c);
  return len == 0 ? 0 : (std::fabs(cr) <= 1e-9 * len ? 0 : cr);
}

// Binary mask with diagonal-only contacts bridged. In a mask with no 2x2
// block of the form [1 0 / 0 1] or [0 1 / 1 0], 4- and 8-connectivity agree
// and every island's outer boundary is a simple closed curve. Bridging only
// adds pixels, so the loop ends.
std::vector<uint8_t> solidMask(const AlphaGrid& g, int threshold) {
  const int w = g.width, h = g.height;
  std::vector<uint8_t> m(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m[size_t(y) * w + x] = g.at(x, y) > threshold;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int y = 0; y + 1 < h; ++y)
      for (int x = 0; x + 1 < w; ++x) {
        uint8_t& a = m[size_t(y) * w + x];
        uint8_t& b = m[size_t(y) * w + x + 1];
        uint8_t& c = m[size_t(y + 1) * w + x];
        uint8_t& d = m[size_t(y + 1) * w + x + 1];
        if (a && d && !b && !c) { b = 1; changed = true; }
        else if (b && c && !a && !d) { a = 1; changed = true; }
      }
  }
  return m;
}

// Walks the outer boundary of the island whose first pixel in raster order is
// (px, py), along pixel edges with the island on the right-hand side on
// screen, and returns its corners.
Outline walkBoundary(const std::vector<uint8_t>& m, int w, int h, int px, int py) {
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && m[size_t(y) * w + x]; };
  static constexpr int dx[4] = {1, 0, -1, 0};  // east, south, west, north (y down)
  static constexpr int dy[4] = {0, 1, 0, -1};
  Outline out;
  int vx = px, vy = py, dir = 0;
  out.push_back({double(vx), double(vy)});
  do {
    vx += dx[dir];
    vy += dy[dir];
    // The two pixels ahead of the vertex, on the right and on the left.
    bool right = false, left = false;
    switch (dir) {
      case 0: right = solid(vx, vy); left = solid(vx, vy - 1); break;
      case 1: right = solid(vx - 1, vy); left = solid(vx, vy); break;
      case 2: right = solid(vx - 1, vy - 1); left = solid(vx - 1, vy); break;
      default: right = solid(vx, vy - 1); left = solid(vx - 1, vy - 1); break;
    }
    int next = dir;
    if (!right) next = (dir + 1) % 4;
    else if (left) next = (dir + 3) % 4;
    if (next != dir && !(vx == px && vy == py)) out.push_back({double(vx), double(vy)});
    dir = next;
  } while (!(vx == px && vy == py));
  return out;
}

void douglasPeucker(const Outline& pts, size_t i, size_t j, double tol, std::vector<bool>& keep) {
  if (j <= i + 1) return;
  double best = -1;
  size_t at = i;
  for (size_t k = i + 1; k < j; ++k) {
    const double d = segmentDistance(pts[k], pts[i], pts[j]);
    if (d > best) { best = d; at = k; }
  }
  if (best > tol) {
    keep[at] = true;
    douglasPeucker(pts, i, at, tol, keep);
    douglasPeucker(pts, at, j, tol, keep);
  }
}

Outline simplifyOnce(const Outline& in, double tol) {
  const size_t n = in.size();
  // Split the loop at the first point and the point farthest from it.
  size_t far = 0;
  for (size_t k = 1; k < n; ++k)
    if (dist2(in[k], in[0]) > dist2(in[far], in[0])) far = k;
  Outline pts(in.begin(), in.end());
  pts.push_back(in[0]);
  std::vector<bool> keep(n + 1, false);
  keep[0] = keep[far] = keep[n] = true;
  douglasPeucker(pts, 0, far, tol, keep);
  douglasPeucker(pts, far, n, tol, keep);
  Outline out;
  for (size_t k = 0; k < n; ++k)
    if (keep[k]) out.push_back(in[k]);
  return out;
}

bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto onSeg = [](Vec2 p, Vec2 q, Vec2 r) {  // r on segment p-q, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && onSeg(c, d, a)) || (d2 == 0 && onSeg(c, d, b)) || (d3 == 0 && onSeg(a, b, c)) ||
         (d4 == 0 && onSeg(a, b, d));
}

// Removes repeated and collinear corners, in place.
void dropFlatCorners(Outline& p) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (dist2(a, b) == 0 || turn(a, b, c) == 0) {
        p.erase(p.begin() + long(i));
        changed = true;
        --i;
      }
    }
  }
}

bool insideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise polygon into triangles of indices.
std::vector<std::vector<int>> triangulate(const Outline& p) {
  std::vector<std::vector<int>> tris;
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = int(i);
  size_t k = 0;
  while (idx.size() > 3) {
    const size_t n = idx.size();
    bool clipped = false;
    for (size_t tries = 0; tries < n && !clipped; ++tries, k = (k + 1) % n) {
      const int i0 = idx[(k + n - 1) % n], i1 = idx[k], i2 = idx[(k + 1) % n];
      const double t = turn(p[i0], p[i1], p[i2]);
      if (t == 0) {  // a flat corner: drop it without a triangle
        idx.erase(idx.begin() + long(k));
        clipped = true;
        break;
      }
      if (t < 0) continue;
      bool ear = true;
      for (int j : idx) {
        if (j == i0 || j == i1 || j == i2) continue;
        const Vec2 q = p[j];
        // A pinch point shared with a corner of the ear does not block it.
        if (dist2(q, p[i0]) == 0 || dist2(q, p[i1]) == 0 || dist2(q, p[i2]) == 0) continue;
        if (insideOrOnTriangle(q, p[i0], p[i1], p[i2])) { ear = false; break; }
      }
      if (ear) {
        tris.push_back({i0, i1, i2});
        idx.erase(idx.begin() + long(k));
        clipped = true;
        break;
      }
    }
    if (!clipped) {
      // Rounding left no clean ear (a nearly degenerate polygon): clip the
      // sharpest convex corner so the loop always ends.
      size_t best = 0;
      double bestTurn = -1e300;
      for (size_t j = 0; j < n; ++j) {
        const double t = turn(p[idx[(j + n - 1) % n]], p[idx[j]], p[idx[(j + 1) % n]]);
        if (t > bestTurn) { bestTurn = t; best = j; }
      }
      if (bestTurn > 0) tris.push_back({idx[(best + n - 1) % n], idx[best], idx[(best + 1) % n]});
      idx.erase(idx.begin() + long(best));
    }
    if (k >= idx.size()) k = 0;
  }
  if (idx.size() == 3 && turn(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) tris.push_back(idx);
  return tris;
}

int cornerCount(const Outline& pts, const std::vector<int>& poly) {
  int count = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (turn(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) != 0) ++count;
  return count;
}

bool convexIndices(const Outline& pts, const std::vector<int>& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (turn(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < 0) return false;
  return true;
}

// Joins polygon q to p across their shared edge p: u->v, q: v->u.
std::vector<int> joined(const std::vector<int>& p, const std::vector<int>& q, int u, int v) {
  auto rotatedFrom = [](const std::vector<int>& poly, int start) {
    const auto it = std::find(poly.begin(), poly.end(), start);
    std::vector<int> r(it, poly.end());
    r.insert(r.end(), poly.begin(), it);
    return r;
  };
  std::vector<int> out = rotatedFrom(p, v);   // v ... u
  const std::vector<int> rq = rotatedFrom(q, u);  // u ... v
  out.insert(out.end(), rq.begin() + 1, rq.end() - 1);
  return out;
}

}  // namespace

AlphaGrid alphaGridOf(const Texture& picture) {
  AlphaGrid g{picture.width(), picture.height(), {}};
  g.alpha.resize(size_t(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) g.alpha[size_t(y) * g.width + x] = uint8_t(picture.alphaAt(x, y));
  return g;
}

std::vector<Outline> traceOutlines(const AlphaGrid& grid, int alphaThreshold) {
  const int w = grid.width, h = grid.height;
  std::vector<Outline> out;
  if (w <= 0 || h <= 0 || grid.alpha.size() < size_t(w) * h) return out;
  const std::vector<uint8_t> m = solidMask(grid, alphaThreshold);
  std::vector<uint8_t> seen(m.size(), 0);
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = size_t(y) * w + x;
      if (!m[at] || seen[at]) continue;
      out.push_back(walkBoundary(m, w, h, x, y));
      // Mark the island so its other pixels start no outline.
      seen[at] = 1;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
          const size_t n = size_t(ny[k]) * w + nx[k];
          if (m[n] && !seen[n]) { seen[n] = 1; stack.push_back({nx[k], ny[k]}); }
        }
      }
    }
  return out;
}

Outline simplifyOutline(const Outline& outline, double tolerance) {
  Outline base = outline;
  dropFlatCorners(base);
  if (base.size() <= 3 || tolerance <= 0) return base;
  for (double tol = tolerance; tol >= 0.25; tol /= 2) {
    Outline s = simplifyOnce(base, tol);
    dropFlatCorners(s);
    if (s.size() >= 3 && std::fabs(signedArea(s)) > 0 && isSimple(s)) return s;
  }
  return base;
}

double signedArea(const Outline& p) {
  double a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

bool isConvex(const Outline& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]);
    const int s = t > 0 ? 1 : (t < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}

bool isSimple(const Outline& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (segmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

std::vector<Outline> convexParts(const Outline& polygon, int maxVertices) {
  Outline pts = polygon;
  dropFlatCorners(pts);
  std::vector<Outline> out;
  if (pts.size() < 3) return out;
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (int(pts.size()) <= maxVertices && isConvex(pts)) return {pts};

  std::vector<std::vector<int>> polys = triangulate(pts);
  // Hertel-Mehlhorn: remove diagonals while the joined part stays convex and
  // small enough. Each pass rebuilds the edge map after one join.
  bool joinedAny = true;
  while (joinedAny) {
    joinedAny = false;
    std::map<std::pair<int, int>, size_t> edgeOwner;
    for (size_t i = 0; i < polys.size(); ++i)
      for (size_t k = 0, n = polys[i].size(); k < n; ++k)
        edgeOwner[{polys[i][k], polys[i][(k + 1) % n]}] = i;
    for (size_t i = 0; i < polys.size() && !joinedAny; ++i) {
      for (size_t k = 0, n = polys[i].size(); k < n && !joinedAny; ++k) {
        const int u = polys[i][k], v = polys[i][(k + 1) % n];
        const auto it = edgeOwner.find({v, u});
        if (it == edgeOwner.end() || it->second == i) continue;
        std::vector<int> j = joined(polys[i], polys[it->second], u, v);
        if (!convexIndices(pts, j) || cornerCount(pts, j) > maxVertices) continue;
        const size_t other = it->second;
        polys[i] = std::move(j);
        polys.erase(polys.begin() + long(other));
        joinedAny = true;
      }
    }
  }
  for (const auto& poly : polys) {
    Outline part;
    for (int i : poly) part.push_back(pts[i]);
    dropFlatCorners(part);
    if (part.size() >= 3) out.push_back(std::move(part));
  }
  return out;
}

std::vector<Outline> traceSimplified(const AlphaGrid& grid, const TraceDef& def) {
  std::vector<Outline> out;
  for (const Outline& raw : traceOutlines(grid, def.alphaThreshold)) {
    if (std::fabs(signedArea(raw)) < def.minAreaPx) continue;
    Outline s = simplifyOutline(raw, def.tolerancePx);
    if (s.size() >= 3) out.push_back(std::move(s));
  }
  return out;
}

std::vector<Outline> traceConvexParts(const AlphaGrid& grid, const TraceDef& def) {
  std::vector<Outline> out;
  for (const Outline& outline : traceSimplified(grid, def))
    for (Outline& part : convexParts(outline, def.maxVertices)) out.push_back(std::move(part));
  return out;
}

}  // namespace eng
