// A clipping container: children show only inside its rectangle.
#pragma once
#include "engine/display/node.h"

namespace eng {

/// Clips its children to its own box (axis-aligned on screen).
class Container : public Node {
public:
  Container(double w, double h) : m_w(w), m_h(h) {}
  double width() const override { return m_w; }
  double height() const override { return m_h; }
  const char* typeName() const override { return "container"; }
  void draw(Renderer& r, const Affine& parentWorld, float parentAlpha) const override;
  bool childrenDrawnWhole() const override { return false; }
  /// Touches outside the box do not reach the children.
  bool hitTest(Vec2 p) const override;
  bool childrenReachable(Vec2 p) const override { return hitTest(p); }

private:
  double m_w, m_h;
};

}  // namespace eng
