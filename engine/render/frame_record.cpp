#include "engine/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

inline uint64_t step(uint64_t h, uint64_t w) {
  h ^= w + kSeed + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

Box cut(const Box& b, const Box& clip) {
  Box o = b;
  if (o.empty || clip.empty) return Box{};
  o.x1 = std::fmax(o.x1, clip.x1); o.y1 = std::fmax(o.y1, clip.y1);
  o.x2 = std::fmin(o.x2, clip.x2); o.y2 = std::fmin(o.y2, clip.y2);
  if (o.x2 < o.x1 || o.y2 < o.y1) return Box{};
  return o;
}

}  // namespace

void FrameRecord::mix(uint64_t& h, const void* data, size_t n) const {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  if (n >= 32) {
    // Four words at a time in four independent chains (a vertex is 32
    // bytes): the walk hashes every vertex of every frame.
    uint64_t a = h, b = h ^ 0x6A09E667F3BCC908ull, c = h + 0xBB67AE8584CAA73Bull, d = ~h;
    for (; i + 32 <= n; i += 32) {
      uint64_t w[4];
      std::memcpy(w, p + i, 32);
      a = step(a, w[0]);
      b = step(b, w[1]);
      c = step(c, w[2]);
      d = step(d, w[3]);
    }
    h = step(step(step(a, b), c), d);
  }
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = step(h, w);
  }
  uint64_t rest = 0;
  if (i < n) std::memcpy(&rest, p + i, n - i);
  h = step(h, rest ^ (uint64_t(n) << 56));
}

void FrameRecord::begin(int outW, int outH, const Box& viewport) {
  m_outW = outW;
  m_outH = outH;
  m_viewport = viewport;
  m_draws.clear();
  m_layers.clear();
  m_ambient = 0;
  m_ambientFrames = 0;
  m_frameHash = kSeed;
  const double frame[6] = {double(outW), double(outH), viewport.x1, viewport.y1, viewport.x2, viewport.y2};
  mix(m_frameHash, frame, sizeof frame);
}

void FrameRecord::emit(const Draw& d) {
  if (!m_layers.empty()) {
    // Inside a layer: it counts towards the layer's one draw.
    m_layers.back() = step(m_layers.back(), d.hash);
    return;
  }
  m_draws.push_back(d);
  m_draws.back().ambient = m_ambient > 0;
}

void FrameRecord::triangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                            double resolution, const Box& clip, bool exact) {
  uint64_t h = kSeed;
  // The picture by its serial number: a picture made later at the same
  // address is another picture.
  const uint64_t head[2] = {tex ? tex->serial() : 0, uint64_t(resolution * 65536)};
  mix(h, head, sizeof head);
  const double c[4] = {clip.x1, clip.y1, clip.x2, clip.y2};
  mix(h, c, sizeof c);
  if (!idx.empty()) mix(h, idx.data(), idx.size() * sizeof(int));
  Draw d;
  d.soft = resolution < 1 && tex && v.size() >= 3;
  if (d.soft) {
    // Everything but where it lies: colours, texture coordinates, count.
    uint64_t k = h;
    for (const Vertex& p : v) {
      const float rest[6] = {p.color.r, p.color.g, p.color.b, p.color.a, p.u, p.v};
      mix(k, rest, sizeof rest);
    }
    d.key = k;
    const int i0 = idx.size() >= 3 ? idx[0] : 0, i1 = idx.size() >= 3 ? idx[1] : 1, i2 = idx.size() >= 3 ? idx[2] : 2;
    d.corner[0] = {v[size_t(i0)].x, v[size_t(i0)].y};
    d.corner[1] = {v[size_t(i1)].x, v[size_t(i1)].y};
    d.corner[2] = {v[size_t(i2)].x, v[size_t(i2)].y};
  }
  static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is eight floats");
  if (m_ambientFrames > 0 && !v.empty()) {
    // Where it lies and how it is shaded; not the picture nor the cell.
    d.ambientFrame = true;
    uint64_t k = kSeed;
    mix(k, c, sizeof c);
    if (!idx.empty()) mix(k, idx.data(), idx.size() * sizeof(int));
    for (const Vertex& p : v) {
      const float at[6] = {p.x, p.y, p.color.r, p.color.g, p.color.b, p.color.a};
      mix(k, at, sizeof at);
    }
    d.frameKey = k;
  }
  if (!v.empty()) mix(h, v.data(), v.size() * sizeof(Vertex));
  Box b;
  for (const Vertex& p : v) b.add(Vec2{p.x, p.y});
  // Antialiased and rounded edges may touch the pixel beyond.
  if (!b.empty) b = {std::floor(b.x1) - 1, std::floor(b.y1) - 1, std::ceil(b.x2) + 1, std::ceil(b.y2) + 1, false};
  d.hash = h;
  d.box = cut(b, clip);
  // A soft picture is stretched onto the screen.
  d.exact = exact && !d.soft;
  emit(d);
}

void FrameRecord::layerBegin() { m_layers.push_back(step(kSeed, 0x4C41594552ull)); }

void FrameRecord::layerEnd(const Box& box, const Affine& screenFromLayer, float alpha, const Box& clip) {
  if (m_layers.empty()) return;
  uint64_t h = m_layers.back();
  m_layers.pop_back();
  const double p[11] = {box.x1,          box.y1,          box.x2,          box.y2,          screenFromLayer.a, screenFromLayer.b,
                        screenFromLayer.c, screenFromLayer.d, screenFromLayer.tx, screenFromLayer.ty, double(alpha)};
  mix(h, p, sizeof p);
  Box b;
  for (Vec2 q : {Vec2{box.x1, box.y1}, Vec2{box.x2, box.y1}, Vec2{box.x2, box.y2}, Vec2{box.x1, box.y2}})
    b.add(screenFromLayer.apply(q));
  if (!b.empty) b = {std::floor(b.x1) - 1, std::floor(b.y1) - 1, std::ceil(b.x2) + 1, std::ceil(b.y2) + 1, false};
  Draw d;
  d.hash = h;
  d.box = cut(b, clip);
  // Copied one pixel for one only when moved by whole pixels.
  d.exact = screenFromLayer.a == 1 && screenFromLayer.b == 0 && screenFromLayer.c == 0 && screenFromLayer.d == 1 &&
            screenFromLayer.tx == std::floor(screenFromLayer.tx) && screenFromLayer.ty == std::floor(screenFromLayer.ty);
  emit(d);
}

void FrameRecord::clip(const Box& box, bool push) {
  // The clip is part of every later draw's hash already; its order counts too.
  const double c[5] = {box.x1, box.y1, box.x2, box.y2, push ? 1.0 : 0.0};
  if (!m_layers.empty()) {
    uint64_t h = m_layers.back();
    mix(h, c, sizeof c);
    m_layers.back() = h;
  }
}

uint64_t FrameRecord::fingerprint() const {
  uint64_t h = m_frameHash;
  for (const Draw& d : m_draws) h = step(h, d.hash);
  return step(h, m_draws.size());
}

uint64_t FrameRecord::shape() const {
  uint64_t h = m_frameHash;
  for (const Draw& d : m_draws) h = step(h, d.soft ? d.key : d.hash);
  return step(h, m_draws.size());
}

uint64_t FrameRecord::calm() const {
  constexpr uint64_t kAmbientDraw = 0x414D4249454E54ull;
  uint64_t h = m_frameHash;
  for (const Draw& d : m_draws)
    h = step(h, d.ambient ? kAmbientDraw : d.ambientFrame ? d.frameKey : d.soft ? d.key : d.hash);
  return step(h, m_draws.size());
}

namespace {

// The map taking triangle a onto triangle b (both in screen pixels).
bool mapBetween(const Vec2 a[3], const Vec2 b[3], Affine& out) {
  const Affine from{a[1].x - a[0].x, a[1].y - a[0].y, a[2].x - a[0].x, a[2].y - a[0].y, a[0].x, a[0].y};
  const Affine to{b[1].x - b[0].x, b[1].y - b[0].y, b[2].x - b[0].x, b[2].y - b[0].y, b[0].x, b[0].y};
  const double det = from.a * from.d - from.b * from.c;
  if (std::fabs(det) < 1e-9) return false;
  out = to * from.inverse();
  return true;
}

}  // namespace

double FrameRecord::softDrift(const FrameRecord& before, const FrameRecord& after) {
  double drift = 0;
  const size_t n = std::min(before.m_draws.size(), after.m_draws.size());
  for (size_t i = 0; i < n; ++i) {
    const Draw &a = before.m_draws[i], &b = after.m_draws[i];
    if (!a.soft || !b.soft || a.hash == b.hash) continue;
    Affine m;
    if (!mapBetween(a.corner, b.corner, m)) return INFINITY;
    // The farthest a point of the visible part moved (an affine map moves
    // the points of a box farthest at its corners).
    Box seen = a.box;
    seen.add(b.box);
    if (seen.empty) continue;
    for (Vec2 p : {Vec2{seen.x1, seen.y1}, Vec2{seen.x2, seen.y1}, Vec2{seen.x2, seen.y2}, Vec2{seen.x1, seen.y2}}) {
      const Vec2 q = m.apply(p);
      drift = std::fmax(drift, std::hypot(q.x - p.x, q.y - p.y));
    }
  }
  return drift;
}

bool FrameRecord::changedBoxes(const FrameRecord& before, const FrameRecord& after, std::vector<Box>& out) {
  if (before.m_frameHash != after.m_frameHash) return false;
  // The k-th draw of a hash in one frame is the k-th draw of it in the
  // other; a draw without its match changed (where it was, or where it is).
  std::unordered_map<uint64_t, std::vector<size_t>> at;
  for (size_t i = 0; i < before.m_draws.size(); ++i) at[before.m_draws[i].hash].push_back(i);
  std::unordered_map<uint64_t, size_t> taken;
  std::vector<bool> matched(before.m_draws.size(), false);
  std::vector<std::pair<size_t, size_t>> pairs;  // (index after, index before), in drawing order
  for (size_t i = 0; i < after.m_draws.size(); ++i) {
    const uint64_t h = after.m_draws[i].hash;
    auto it = at.find(h);
    size_t& k = taken[h];
    if (it == at.end() || k >= it->second.size()) {
      out.push_back(after.m_draws[i].box);
      continue;
    }
    matched[it->second[k]] = true;
    pairs.emplace_back(i, it->second[k]);
    ++k;
  }
  for (size_t i = 0; i < before.m_draws.size(); ++i)
    if (!matched[i]) out.push_back(before.m_draws[i].box);
  // Two draws that swapped places changed where both lie (one is now on
  // top of the other). Rare (an object brought to the front): pairs are
  // looked at only when the order is not the same.
  bool inOrder = true;
  for (size_t j = 1; j < pairs.size() && inOrder; ++j) inOrder = pairs[j - 1].second < pairs[j].second;
  if (!inOrder) {
    if (pairs.size() > 4096) return false;
    for (size_t a = 0; a < pairs.size(); ++a)
      for (size_t b = a + 1; b < pairs.size(); ++b) {
        if (pairs[a].second < pairs[b].second) continue;
        out.push_back(cut(after.m_draws[pairs[a].first].box, after.m_draws[pairs[b].first].box));
      }
  }
  return true;
}

Box FrameRecord::changed(const FrameRecord& before, const FrameRecord& after) {
  const Box whole{0, 0, double(after.m_outW), double(after.m_outH), false};
  std::vector<Box> boxes;
  if (!changedBoxes(before, after, boxes)) return whole;
  Box out;
  for (const Box& b : boxes) out.add(b);
  return cut(out, whole);
}

namespace {

// Whole pixels: the box grown outwards to pixel edges, cut to `whole`.
Box pixels(const Box& b, const Box& whole) {
  if (b.empty) return b;
  return cut(Box{std::floor(b.x1), std::floor(b.y1), std::ceil(b.x2), std::ceil(b.y2), false}, whole);
}

// Pixel boxes sharing a pixel (x2 and y2 are the edges after the last pixel).
bool overlap(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }
bool holds(const Box& a, const Box& b) { return a.x1 <= b.x1 && a.y1 <= b.y1 && b.x2 <= a.x2 && b.y2 <= a.y2; }
double area(const Box& b) { return b.empty ? 0 : (b.x2 - b.x1) * (b.y2 - b.y1); }
Box joined(Box a, const Box& b) {
  a.add(b);
  return a;
}

// Joins boxes until none overlap and at most `most` are left: overlapping
// ones always, others while joining them adds little area (one draw call's
// worth of pixels) or there are too many.
void join(std::vector<Box>& boxes, size_t most) {
  constexpr double kSlack = 32.0 * 32.0;
  for (;;) {
    size_t bi = 0, bj = 0;
    double best = INFINITY;
    bool must = false;
    for (size_t i = 0; i < boxes.size() && !must; ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        if (overlap(boxes[i], boxes[j])) {
          bi = i, bj = j, must = true;
          break;
        }
        const double extra = area(joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (extra < best) best = extra, bi = i, bj = j;
      }
    if (!must && !(boxes.size() > most || best <= kSlack)) return;
    if (boxes.size() < 2) return;
    boxes[bi].add(boxes[bj]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
  }
}

}  // namespace

std::vector<Box> FrameRecord::changedParts(const FrameRecord& before, const FrameRecord& after, size_t most) {
  const Box whole{0, 0, double(after.m_outW), double(after.m_outH), false};
  std::vector<Box> boxes, parts;
  if (!changedBoxes(before, after, boxes) || boxes.size() > 4096) return {whole};
  for (const Box& b : boxes) {
    const Box p = pixels(b, whole);
    if (!p.empty && p.x2 > p.x1 && p.y2 > p.y1) parts.push_back(p);
  }
  join(parts, std::max<size_t>(1, most));
  // A draw that is not exact is drawn whole in a part or not at all there.
  for (bool grew = !parts.empty(); grew;) {
    grew = false;
    for (const Draw& d : after.m_draws) {
      if (d.exact) continue;
      const Box b = pixels(d.box, whole);
      if (b.empty || b.x2 <= b.x1 || b.y2 <= b.y1) continue;
      for (Box& p : parts)
        if (overlap(p, b) && !holds(p, b)) {
          p.add(b);
          grew = true;
        }
    }
    if (grew) join(parts, std::max<size_t>(1, most));
  }
  return parts;
}

}  // namespace eng
