// Vector shapes: rectangles, rounded rectangles, circles and polygons (plain
// or filled with a picture), each with an optional outline.
#pragma once
#include <vector>

#include "engine/assets/assets.h"
#include "engine/display/node.h"
#include "engine/render/renderer.h"

namespace eng {

/// Common look of shapes.
class Shape : public Node {
public:
  Color fill{1, 1, 1, 1};
  Color strokeColor{0, 0, 0, 1};
  double strokeWidth = 0;     ///< content units, centred on the edge
  TextureRef fillTexture;     ///< picture stretched over the shape's bounds
  void drawSelf(Renderer& r, const Affine& world, float alpha) const override;
  /// The outline in own coordinates, clockwise.
  virtual std::vector<Vec2> outline(double pixelsPerUnit) const = 0;
  /// Convex outlines fill as a fan; others are triangulated.
  virtual bool convex() const { return true; }
  void describe(nlohmann::json& out) const override;
  /// Largest picture (pixels) a shape is cached in.
  static constexpr double kMaxCanvasPixels = 4096.0 * 2048.0;

private:
  bool drawCached(Renderer& r, const Affine& m, float alpha, const std::vector<Vertex>& fillV,
                  const std::vector<int>& fillIdx, const std::vector<Vertex>& strokeV,
                  const std::vector<int>& strokeIdx) const;
  mutable TextureRef m_cache;          // the shape as last drawn, when it stayed the same
  mutable std::vector<float> m_cacheKey;  // its size, colours and corners within the picture
  // What the last outline gave, in own units: its triangles (when not
  // convex) and its stroke's band. A shape at rest is walked every frame.
  struct Memo {
    std::vector<Vec2> pts;
    bool triangulated = false;
    std::vector<int> fillIdx;
    double strokeWidth = -1;
    std::vector<Vec2> band;
  };
  mutable Memo m_memo;
};

/// Rectangle, optionally with rounded corners.
class Rect : public Shape {
public:
  Rect(double w, double h, double cornerRadius = 0) : m_w(w), m_h(h), m_radius(cornerRadius) {}
  double width() const override { return m_w; }
  double height() const override { return m_h; }
  void setSize(double w, double h) { m_w = w; m_h = h; }
  double cornerRadius() const { return m_radius; }
  std::vector<Vec2> outline(double pixelsPerUnit) const override;
  const char* typeName() const override { return m_radius > 0 ? "roundedRect" : "rect"; }
  /// An upright square-cornered rectangle filled opaque hides what it covers.
  bool hides(const Affine& toScreen, const Box& view, float alpha) const override;

private:
  double m_w, m_h, m_radius;
};

/// Circle of a radius, anchored at its centre by default.
class Circle : public Shape {
public:
  explicit Circle(double radius) : m_r(radius) {}
  double width() const override { return 2 * m_r; }
  double height() const override { return 2 * m_r; }
  double radius() const { return m_r; }
  std::vector<Vec2> outline(double pixelsPerUnit) const override;
  bool hitTest(Vec2 p) const override;
  const char* typeName() const override { return "circle"; }

private:
  double m_r;
};

/// Polygon from vertices (any simple polygon); its box is centred on the anchor
/// like other objects.
class Polygon : public Shape {
public:
  explicit Polygon(std::vector<Vec2> vertices);
  double width() const override { return m_box.x2 - m_box.x1; }
  double height() const override { return m_box.y2 - m_box.y1; }
  std::vector<Vec2> outline(double pixelsPerUnit) const override;
  bool hitTest(Vec2 p) const override;
  /// Turned, its corners' box (not the turned box of its box).
  Box ownBoundsIn(const Affine& world) const override;
  bool convex() const override { return false; }
  const char* typeName() const override { return "polygon"; }
  /// The vertices as given, relative to the centre of their box.
  const std::vector<Vec2>& vertices() const { return m_v; }

private:
  std::vector<Vec2> m_v;
  Box m_box;
};

/// Triangles covering a convex outline (screen positions) in bands from its
/// topmost corner (every three indices one triangle).
std::vector<int> convexStrip(const std::vector<Vertex>& v);
/// Triangulates a simple polygon (ear clipping); indices into pts.
std::vector<int> triangulate(const std::vector<Vec2>& pts);
/// True if p lies inside the polygon (even-odd rule).
bool pointInPolygon(const std::vector<Vec2>& pts, Vec2 p);

}  // namespace eng
