#include "games/findit/rules.h"

#include <utility>

namespace games::findit {

namespace {
constexpr double kRightMargin = 140;  // lets the part under the target bar be pulled out
constexpr double kRightRest = 138;    // where a fling past the right end comes to rest
constexpr double kEdgeSlack = 10;
constexpr double kBottomRest = 2;
}  // namespace

std::vector<int> makeTargetOrder(int n, common::Rng& rng) {
  std::vector<int> order(size_t(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i + 1;
  // The whole range every time (not only the positions not yet visited).
  for (int i = 0; i < n; ++i) std::swap(order[size_t(i)], order[size_t(rng.range(1, n) - 1)]);
  return order;
}

int hitObject(const std::vector<ObjectBox>& boxes, const std::vector<bool>& passThrough, double px, double py) {
  for (size_t i = boxes.size(); i-- > 0;) {
    if (i < passThrough.size() && passThrough[i]) continue;
    if (boxes[i].contains(px, py)) return int(i) + 1;
  }
  return 0;
}

Hunt::Hunt(std::vector<int> order) : m_order(std::move(order)), m_isFound(m_order.size(), false) {
  for (int p = 1; p <= kSlotCount; ++p) refill(p);
}

TapOutcome Hunt::tap(int object) {
  TapOutcome out;
  out.object = object;
  if (!m_input) return out;
  // The bare picture and a found object are no answer at all: the child is
  // told "try again" only for an object that is not (yet) asked for.
  if (object < 1 || object > objectCount() || isFound(object)) return out;
  for (int p = 1; p <= kSlotCount; ++p) {
    if (m_slots[size_t(p - 1)] != object) continue;
    m_slots[size_t(p - 1)] = 0;
    m_isFound[size_t(object - 1)] = true;
    ++m_found;
    out.kind = TapOutcome::Kind::Match;
    out.slot = p;
    out.completes = complete();
    if (out.completes) m_input = false;
    return out;
  }
  out.kind = TapOutcome::Kind::Miss;
  return out;
}

int Hunt::refill(int slot) {
  if (slot < 1 || slot > kSlotCount || m_slots[size_t(slot - 1)] != 0) return 0;
  if (m_cursor >= objectCount()) return 0;
  const int next = m_order[size_t(m_cursor++)];
  m_slots[size_t(slot - 1)] = next;
  return next;
}

bool xInBand(const PanGeometry& g, double x) {
  return g.LEFT + g.ANCHOt - g.zoom * g.width - kRightMargin < x && x < g.LEFT + kEdgeSlack;
}

// The vertical limits follow the visible area (on a 16:9 screen the content's
// top and bottom).
bool yInBand(const PanGeometry& g, double y) {
  return g.BOTTOM - g.zoom * g.height < y && y < g.TOP + kEdgeSlack;
}

std::optional<double> releaseX(const PanGeometry& g, double x) {
  if (x >= kEdgeSlack) return g.LEFT;
  if (x <= g.ANCHO - g.zoom * g.width) return g.LEFT + g.ANCHOt - g.zoom * g.width - kRightRest;
  return std::nullopt;
}

std::optional<double> releaseY(const PanGeometry& g, double y) {
  if (y >= g.TOP + kEdgeSlack) return g.TOP;
  if (y <= g.BOTTOM - g.zoom * g.height) return g.BOTTOM - g.zoom * g.height + kBottomRest;
  return std::nullopt;
}

Pan::Pan(const PanGeometry& g, double fingerX, double fingerY, double x, double y)
    : m_g(g), m_dx(x - fingerX), m_dy(y - fingerY), m_x(x), m_y(y) {}

std::array<double, 2> Pan::move(double fingerX, double fingerY) {
  // Each axis is judged on where the layer was before this move.
  if (!m_xStuck && !xInBand(m_g, m_x)) m_xStuck = true;
  if (!m_yStuck && !yInBand(m_g, m_y)) m_yStuck = true;
  if (!m_xStuck) m_x = fingerX + m_dx;
  if (!m_yStuck) m_y = fingerY + m_dy;
  return {m_x, m_y};
}

}  // namespace games::findit
