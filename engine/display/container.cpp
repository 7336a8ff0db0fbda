#include "engine/display/container.h"

#include "engine/render/renderer.h"

namespace eng {

void Container::draw(Renderer& r, const Affine& parentWorld, float parentAlpha) const {
  if (!visible) return;
  const float a = parentAlpha * float(alpha);
  if (a <= 0.001f) return;
  const Affine world = parentWorld * localTransform();
  const Affine m = r.contentToScreen() * world;
  const Box lb = Node::localBounds();
  Box s;
  s.add(m.apply({lb.x1, lb.y1}));
  s.add(m.apply({lb.x2, lb.y1}));
  s.add(m.apply({lb.x1, lb.y2}));
  s.add(m.apply({lb.x2, lb.y2}));
  // Children sit relative to the container's centre-less origin: shift them so
  // that (0,0) is the anchor point, as for groups.
  r.pushClip(s);
  drawChildren(r, world, a);
  r.popClip();
}

bool Container::hitTest(Vec2 p) const {
  const Vec2 l = contentToLocal(p);
  return Node::localBounds().contains(l);
}

}  // namespace eng
