#include "common/screen_fit.h"

#include <algorithm>

#include "engine/core/metrics.h"
#include "engine/display/node.h"
#include "engine/input/widgets.h"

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

double clearOfControl(const eng::Box& b, const eng::Box& control, double cx, double cy) {
  if (b.empty || control.empty) return 1;
  // Boxes that meet by no more than the gap each way only touch.
  const double g = kControlGap;
  if (std::min(b.x2, control.x2) - std::max(b.x1, control.x1) <= g ||
      std::min(b.y2, control.y2) - std::max(b.y1, control.y1) <= g)
    return 1;
  // The cut that brings one side of the box to the control's facing edge
  // (none where the control lies across the centre that way).
  auto cut = [](double c, double near, double edgeLow, double edgeHigh) {
    if (edgeHigh <= c && near < c) return (c - edgeHigh) / (c - near);  // control before the centre
    if (edgeLow >= c && near > c) return (edgeLow - c) / (near - c);    // control after it
    return 0.0;
  };
  const double fx = std::max(cut(cx, b.x1, control.x1, control.x2), cut(cx, b.x2, control.x1, control.x2));
  const double fy = std::max(cut(cy, b.y1, control.y1, control.y2), cut(cy, b.y2, control.y1, control.y2));
  return std::clamp(std::max(fx, fy), 0.0, 1.0);
}

double fitClearOf(eng::Node& node, const std::vector<const eng::Node*>& controls) {
  const eng::Box b = node.contentBounds();
  if (b.empty) return 1;
  const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  double f = 1;
  for (const eng::Node* c : controls) f = std::min(f, clearOfControl(b, c->touchBox(), cx, cy));
  if (f >= 1) return 1;
  const eng::Vec2 at = node.parent() ? node.parent()->contentToLocal(eng::Vec2{cx, cy}) : eng::Vec2{cx, cy};
  shrinkAbout(node, at.x, at.y, f);
  return f;
}

double startRightOf(eng::ScrollView& view, const eng::Box& control) {
  eng::Group& content = view.content();
  if (content.children().empty()) return 0;
  // The view owns the content's x (a shrink about the centre keeps only its
  // y): at rest it is 0.
  content.x = 0;
  const double dx = control.x2 - content.children().front()->contentBounds().x1;
  if (dx <= 0) return 0;
  for (auto& child : content.children()) child->x += dx / content.xScale;
  view.setScrollWidth(view.scrollWidth() + dx);
  return dx;
}

}  // namespace common
