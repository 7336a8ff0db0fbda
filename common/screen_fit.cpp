#include "common/screen_fit.h"

#include <algorithm>

#include "engine/core/metrics.h"
#include "engine/display/node.h"

namespace common {

double fitVisibleHeight(const eng::ScreenMetrics& m, double y1, double y2, double cy) {
  double f = 1;
  // Each half on its own: a box off the centre needs the larger cut.
  if (cy - y1 > 0) f = std::min(f, (cy - m.TOP) / (cy - y1));
  if (y2 - cy > 0) f = std::min(f, (m.BOTTOM - cy) / (y2 - cy));
  return std::max(f, 0.0);
}

void shrinkAbout(eng::Node& node, double cx, double cy, double factor) {
  node.xScale *= factor;
  node.yScale *= factor;
  node.x = cx + (node.x - cx) * factor;
  node.y = cy + (node.y - cy) * factor;
}

double fitToVisibleHeight(eng::Node& node, const eng::ScreenMetrics& m, double y1, double y2, double cx, double cy) {
  const double f = fitVisibleHeight(m, y1, y2, cy);
  if (f < 1) shrinkAbout(node, cx, cy, f);
  return f;
}

double fitToVisibleHeight(eng::Node& node, const eng::ScreenMetrics& m) {
  const eng::Box b = node.contentBounds();
  if (b.empty) return 1;
  const double f = fitVisibleHeight(m, b.y1, b.y2, (b.y1 + b.y2) / 2);
  if (f >= 1) return 1;
  // The centre in the parent's frame, where the node's position lives.
  const eng::Vec2 c{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2};
  const eng::Vec2 at = node.parent() ? node.parent()->contentToLocal(c) : c;
  shrinkAbout(node, at.x, at.y, f);
  return f;
}

}  // namespace common
