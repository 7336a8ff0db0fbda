#include "engine/display/shapes.h"

#include <cmath>

#include "engine/display/image.h"
#include "engine/render/renderer.h"

namespace eng {

static int segmentsFor(double radiusPx) {
  return std::clamp(int(std::ceil(radiusPx / 2.0)), 4, 64);
}

std::vector<Vec2> Rect::outline(double ppu) const {
  const Box b = localBounds();
  const double r = std::min({m_radius, m_w / 2, m_h / 2});
  if (r <= 0) return {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}};
  std::vector<Vec2> out;
  const int seg = segmentsFor(r * ppu) / 2 + 2;
  const Vec2 centres[4] = {{b.x2 - r, b.y1 + r}, {b.x2 - r, b.y2 - r}, {b.x1 + r, b.y2 - r}, {b.x1 + r, b.y1 + r}};
  for (int k = 0; k < 4; ++k) {
    const double a0 = -M_PI / 2 + k * M_PI / 2;
    for (int i = 0; i <= seg; ++i) {
      const double a = a0 + (M_PI / 2) * i / seg;
      out.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
    }
  }
  return out;
}

bool Rect::hides(const Affine& m, const Box& view, float alpha) const {
  if (m_radius > 0 || fill.a * alpha < 0.999f || std::fabs(m.b) > 1e-9 || std::fabs(m.c) > 1e-9) return false;
  if (fillTexture && !fillTexture->opaque()) return false;
  const Box lb = localBounds();
  if (lb.empty) return false;
  Box s;
  s.add(m.apply({lb.x1, lb.y1}));
  s.add(m.apply({lb.x2, lb.y2}));
  return s.x1 <= view.x1 && s.y1 <= view.y1 && s.x2 >= view.x2 && s.y2 >= view.y2;
}

std::vector<Vec2> Circle::outline(double ppu) const {
  const Box b = localBounds();
  const Vec2 c{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
  const int n = segmentsFor(m_r * ppu) * 2;
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    out.push_back({c.x + m_r * std::cos(a), c.y + m_r * std::sin(a)});
  }
  return out;
}

bool Circle::hitTest(Vec2 p) const {
  const Vec2 l = contentToLocal(p);
  const Box b = localBounds();
  const double dx = l.x - (b.x1 + b.x2) / 2, dy = l.y - (b.y1 + b.y2) / 2;
  return dx * dx + dy * dy <= m_r * m_r;
}

Polygon::Polygon(std::vector<Vec2> vertices) : m_v(std::move(vertices)) {
  for (auto& p : m_v) m_box.add(p);
}

std::vector<Vec2> Polygon::outline(double) const {
  const double ox = m_box.x1 + anchorX * width(), oy = m_box.y1 + anchorY * height();
  std::vector<Vec2> out;
  out.reserve(m_v.size());
  for (auto& p : m_v) out.push_back({p.x - ox, p.y - oy});
  return out;
}

bool Polygon::hitTest(Vec2 p) const { return pointInPolygon(outline(1), contentToLocal(p)); }

Box Polygon::ownBoundsIn(const Affine& world) const {
  Box out;
  for (const Vec2& p : outline(1)) out.add(world.apply(p));
  return out;
}

bool pointInPolygon(const std::vector<Vec2>& pts, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    if (((pts[i].y > p.y) != (pts[j].y > p.y)) &&
        (p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x))
      in = !in;
  }
  return in;
}

static double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

std::vector<int> triangulate(const std::vector<Vec2>& pts) {
  std::vector<int> out;
  const int n = int(pts.size());
  if (n < 3) return out;
  double area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;
  // Ear clipping; idx now winds so that cross() of an ear is positive.
  int guard = 0;
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    const int m = int(idx.size());
    for (int i = 0; i < m; ++i) {
      const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      if (cross(pts[a], pts[b], pts[c]) <= 1e-12) continue;
      bool inside = false;
      for (int k : idx) {
        if (k == a || k == b || k == c) continue;
        if (cross(pts[a], pts[b], pts[k]) >= 0 && cross(pts[b], pts[c], pts[k]) >= 0 &&
            cross(pts[c], pts[a], pts[k]) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: fall back to a fan for the rest
  }
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

std::vector<int> convexStrip(const std::vector<Vertex>& v) {
  // Zig-zag down both sides from the topmost corner: each triangle spans a
  // band of the shape, where a fan from one corner would make long thin
  // triangles whose boxes (which the rasteriser walks) overlap many times.
  // The rasteriser's fill rule draws each pixel of the shape exactly once
  // whatever the triangles, so the pixels are the same.
  const int n = int(v.size());
  std::vector<int> idx;
  if (n < 3) return idx;
  if (n <= 4) {
    for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});  // SDL copies upright quads whole
    return idx;
  }
  int top = 0;
  for (int i = 1; i < n; ++i)
    if (v[size_t(i)].y < v[size_t(top)].y) top = i;
  auto at = [&](int k) { return (top + k) % n; };
  int a = 0, b = n - 1;
  for (bool fromA = true; b - a >= 2; fromA = !fromA) {
    if (fromA) {
      idx.insert(idx.end(), {at(a), at(a + 1), at(b)});
      ++a;
    } else {
      idx.insert(idx.end(), {at(a), at(b - 1), at(b)});
      --b;
    }
  }
  // Every other band first, then the rest: SDL's software renderer takes two
  // triangles in a row that make an upright rectangle for a rectangle copy,
  // and for the pair a strip makes it fills the wrong area.
  std::vector<int> out;
  out.reserve(idx.size());
  for (size_t pass = 0; pass < 2; ++pass)
    for (size_t t = pass; 3 * t < idx.size(); t += 2) out.insert(out.end(), idx.begin() + long(3 * t), idx.begin() + long(3 * t + 3));
  return out;
}

static bool samePoints(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

void Shape::drawSelf(Renderer& r, const Affine& world, float alpha) const {
  const double ppu = r.pixelScale() * std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
  const std::vector<Vec2> pts = outline(ppu);
  if (pts.size() < 3) return;
  const Affine m = r.contentToScreen() * world;
  std::vector<Vertex> fillV, strokeV;
  std::vector<int> fillIdx, strokeIdx;
  if (fill.a > 0 || fillTexture) {
    Color c = fill;
    c.a *= alpha;
    Box b;
    for (auto& p : pts) b.add(p);
    std::vector<Vertex>& v = fillV;
    v.reserve(pts.size());
    for (auto& p : pts) {
      const Vec2 s = m.apply(p);
      const float u = float((p.x - b.x1) / std::max(1e-9, b.x2 - b.x1));
      const float vv = float((p.y - b.y1) / std::max(1e-9, b.y2 - b.y1));
      v.push_back({float(s.x), float(s.y), c, u, vv});
    }
    std::vector<int>& idx = fillIdx;
    if (convex()) {
      idx = convexStrip(v);
    } else {
      // The same outline as last time (a shape at rest): the same triangles.
      if (!m_memo.triangulated || !samePoints(pts, m_memo.pts)) {
        m_memo.fillIdx = triangulate(pts);
        m_memo.triangulated = true;
        m_memo.pts = pts;
        m_memo.strokeWidth = -1;
      }
      idx = m_memo.fillIdx;
    }
  }
  if (strokeWidth > 0 && strokeColor.a > 0) {
    Color c = strokeColor;
    c.a *= alpha;
    const size_t n = pts.size();
    const double hw = strokeWidth / 2;
    std::vector<Vertex>& v = strokeV;
    std::vector<int>& idx = strokeIdx;
    // The band's corners in the shape's own units, made anew only when its
    // outline or width changed.
    if (m_memo.strokeWidth != strokeWidth || !samePoints(pts, m_memo.pts)) {
      if (!samePoints(pts, m_memo.pts)) {
        m_memo.pts = pts;
        m_memo.triangulated = false;
      }
      m_memo.strokeWidth = strokeWidth;
      std::vector<Vec2>& band = m_memo.band;
      band.clear();
      double area = 0;
      for (size_t i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
      const double side = area > 0 ? 1 : -1;
      for (size_t i = 0; i < n; ++i) {
        const Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n];
        auto normal = [side](Vec2 a, Vec2 b) {
          const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
          return l < 1e-12 ? Vec2{0, 0} : Vec2{side * dy / l, -side * dx / l};
        };
        const Vec2 n1 = normal(p0, p1), n2 = normal(p1, p2);
        Vec2 mid{n1.x + n2.x, n1.y + n2.y};
        const double ml = std::hypot(mid.x, mid.y);
        if (ml < 1e-9) mid = n2;
        else { mid.x /= ml; mid.y /= ml; }
        const double cosHalf = std::max(0.25, mid.x * n2.x + mid.y * n2.y);
        const double k = hw / cosHalf;
        band.push_back({p1.x - mid.x * k, p1.y - mid.y * k});
        band.push_back({p1.x + mid.x * k, p1.y + mid.y * k});
      }
    }
    v.reserve(2 * n);
    for (const Vec2& p : m_memo.band) {
      const Vec2 s = m.apply(p);
      v.push_back({float(s.x), float(s.y), c});
    }
    for (size_t i = 0; i < n; ++i) {
      const int a = int(2 * i), b = int(2 * ((i + 1) % n));
      idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
  }
  if (drawCached(r, m, alpha, fillV, fillIdx, strokeV, strokeIdx)) return;
  if (!fillV.empty()) r.drawTriangles(fillTexture.get(), fillV, fillIdx);
  if (!strokeV.empty()) r.drawTriangles(nullptr, strokeV, strokeIdx);
}

bool Shape::drawCached(Renderer& r, const Affine& m, float alpha, const std::vector<Vertex>& fillV,
                       const std::vector<int>& fillIdx, const std::vector<Vertex>& strokeV,
                       const std::vector<int>& strokeIdx) const {
  // SDL rasterises a fan of thin triangles (a rounded rectangle, a circle)
  // pixel by pixel over each triangle's box: many times the shape's area. A
  // shape that stays the same on screen is drawn once into a picture and
  // then copied. Only where the copy gives the very same pixels: upright,
  // untextured, every colour opaque (or absent), inside the view, moved by
  // whole pixels at most. A shape that changed since the last frame is drawn
  // directly (an animated one never pays for pictures it would not reuse).
  auto opaqueOrNone = [](const Color& c) { return c.a <= 0 || c.a >= 1; };
  const bool eligible = r.shortcuts() && !fillTexture && alpha >= 1 && opaqueOrNone(fill) &&
                        (strokeV.empty() || opaqueOrNone(strokeColor)) && std::fabs(m.b) < 1e-12 &&
                        std::fabs(m.c) < 1e-12 && (!fillV.empty() || !strokeV.empty()) &&
                        !(fillV.size() == 4 && strokeV.empty());  // a plain rectangle is filled as one
  if (!eligible) {
    m_cache.reset();
    m_cacheKey.clear();
    return false;
  }
  Box b;
  for (const Vertex& p : fillV) b.add(Vec2{p.x, p.y});
  for (const Vertex& p : strokeV) b.add(Vec2{p.x, p.y});
  const Box view = r.visibleBox();
  if (view.empty || b.x1 < std::fmax(0.0, view.x1) || b.y1 < std::fmax(0.0, view.y1) || b.x2 > view.x2 ||
      b.y2 > view.y2)
    return false;
  // The canvas's origin: a whole pixel up and left of the shape. Taking a
  // whole number off a float position is exact, so the rasteriser sees the
  // same fractions as on screen.
  const float ox = std::floor(float(b.x1)) - 1, oy = std::floor(float(b.y1)) - 1;
  const int w = int(std::ceil(float(b.x2) - ox)) + 2, h = int(std::ceil(float(b.y2) - oy)) + 2;
  if (double(w) * h > kMaxCanvasPixels) return false;
  std::vector<float> key;
  key.reserve(2 * (fillV.size() + strokeV.size()) + 10);
  key.insert(key.end(), {float(w), float(h), fill.r, fill.g, fill.b, fill.a, strokeColor.r, strokeColor.g,
                         strokeColor.b, float(strokeV.size())});
  for (const Vertex& p : fillV) key.insert(key.end(), {p.x - ox, p.y - oy});
  for (const Vertex& p : strokeV) key.insert(key.end(), {p.x - ox, p.y - oy});
  if (key != m_cacheKey) {
    m_cacheKey = std::move(key);
    m_cache.reset();
    return false;  // changed: drawn directly this time
  }
  if (!m_cache) {
    std::vector<Vertex> fv = fillV, sv = strokeV;
    for (Vertex& p : fv) { p.x -= ox; p.y -= oy; }
    for (Vertex& p : sv) { p.x -= ox; p.y -= oy; }
    std::vector<Renderer::CanvasDraw> paint;
    if (!fv.empty()) paint.push_back({&fv, &fillIdx});
    if (!sv.empty()) paint.push_back({&sv, &strokeIdx});
    m_cache = r.makeCanvas(w, h, paint);
    if (!m_cache) return false;
  }
  const Color white{1, 1, 1, 1};
  const std::vector<Vertex> quad = {{ox, oy, white, 0, 0},
                                    {ox + float(w), oy, white, 1, 0},
                                    {ox + float(w), oy + float(h), white, 1, 1},
                                    {ox, oy + float(h), white, 0, 1}};
  static const std::vector<int> quadIdx = {0, 1, 2, 0, 2, 3};
  r.drawTriangles(m_cache.get(), quad, quadIdx);
  return true;
}

void Shape::describe(nlohmann::json& out) const {
  if (fillTexture) out["asset"] = fillTexture->path();
}

}  // namespace eng
