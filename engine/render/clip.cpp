#include "engine/render/clip.h"

namespace eng {

namespace {

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
  auto mix = [t](float p, float q) { return p + (q - p) * t; };
  return {mix(a.x, b.x),
          mix(a.y, b.y),
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          mix(a.u, b.u),
          mix(a.v, b.v)};
}

// One Sutherland-Hodgman pass: keeps the side where dist() >= 0.
template <class Dist>
void cutBy(const std::vector<Vertex>& in, std::vector<Vertex>& out, Dist dist) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % n];
    const double da = dist(a), db = dist(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // Always from the same end of an edge, so that two triangles sharing
      // it get the very same cut point (no crack between them).
      const bool fromA = a.x < b.x || (a.x == b.x && a.y < b.y);
      out.push_back(fromA ? lerp(a, b, float(da / (da - db))) : lerp(b, a, float(db / (db - da))));
    }
  }
}

}  // namespace

void clipTriangle(const Vertex tri[3], const Box& box, std::vector<Vertex>& out) {
  // Two buffers reused per thread: this runs for every cut triangle of a frame.
  thread_local std::vector<Vertex> a, b;
  a.assign(tri, tri + 3);
  cutBy(a, b, [&](const Vertex& p) { return double(p.x) - box.x1; });
  cutBy(b, a, [&](const Vertex& p) { return box.x2 - double(p.x); });
  cutBy(a, b, [&](const Vertex& p) { return double(p.y) - box.y1; });
  cutBy(b, a, [&](const Vertex& p) { return box.y2 - double(p.y); });
  out.clear();
  if (a.size() >= 3) out = a;
  // Snap the cut points onto the box edge exactly (float interpolation may
  // land a hair outside).
  for (Vertex& p : out) {
    p.x = std::fmin(std::fmax(p.x, float(box.x1)), float(box.x2));
    p.y = std::fmin(std::fmax(p.y, float(box.y1)), float(box.y2));
  }
}

}  // namespace eng
