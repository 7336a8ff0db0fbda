#include "engine/display/image.h"
#include <cmath>

#include "engine/render/renderer.h"

namespace eng {

Image::Image(TextureRef tex, double w, double h) : m_tex(std::move(tex)) {
  m_asset = m_tex ? m_tex->path() : "";
  m_w = w > 0 ? w : (m_tex ? m_tex->width() : 0);
  m_h = h > 0 ? h : (m_tex ? m_tex->height() : 0);
}

void Image::setTexture(TextureRef tex, bool keepSize) {
  m_tex = std::move(tex);
  if (!m_tex) return;
  m_asset = m_tex->path();
  if (!keepSize) {
    m_w = m_tex->width();
    m_h = m_tex->height();
  }
}

void Image::setSaturation(Assets& assets, double s) {
  const std::string asset = m_asset;
  m_tex = assets.saturated(asset, s);
  m_asset = asset;
}

void Image::setMask(Assets& assets, const std::string& maskPath, double maskX, double maskY) {
  const std::string asset = m_asset;
  m_tex = assets.masked(asset, m_w, m_h, maskPath, maskX, maskY);
  m_asset = asset;
}

bool Image::hitTest(Vec2 p) const {
  if (!Node::hitTest(p)) return false;
  if (alphaHitThreshold < 0 || !m_tex) return true;
  const Vec2 l = contentToLocal(p);
  const double u = (l.x + anchorX * m_w) / m_w, v = (l.y + anchorY * m_h) / m_h;
  return m_tex->alphaAt(int(u * m_tex->width()), int(v * m_tex->height())) > alphaHitThreshold;
}

void Image::describe(nlohmann::json& out) const { out["asset"] = m_asset; }

void drawQuad(Renderer& r, const Texture* tex, const Affine& world, const Box& b, Color c,
              float u1, float v1, float u2, float v2, double resolution) {
  const Affine m = r.contentToScreen() * world;
  const Vec2 p[4] = {m.apply({b.x1, b.y1}), m.apply({b.x2, b.y1}), m.apply({b.x2, b.y2}), m.apply({b.x1, b.y2})};
  std::vector<Vertex> v = {
      {float(p[0].x), float(p[0].y), c, u1, v1},
      {float(p[1].x), float(p[1].y), c, u2, v1},
      {float(p[2].x), float(p[2].y), c, u2, v2},
      {float(p[3].x), float(p[3].y), c, u1, v2},
  };
  static const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
  if (resolution < 1) r.drawSoftTriangles(tex, v, idx, resolution);
  else r.drawTriangles(tex, v, idx);
}

bool Image::hides(const Affine& m, const Box& view, float alpha) const {
  // Only an upright opaque picture at full opacity: it replaces what is under it.
  if (!m_tex || tint.a * alpha < 0.999f || std::fabs(m.b) > 1e-9 || std::fabs(m.c) > 1e-9) return false;
  const Box lb = localBounds();
  if (lb.empty) return false;
  Box s;
  s.add(m.apply({lb.x1, lb.y1}));
  s.add(m.apply({lb.x2, lb.y2}));
  if (s.x1 > view.x1 || s.y1 > view.y1 || s.x2 < view.x2 || s.y2 < view.y2) return false;
  return m_tex->opaque();
}

void Image::drawSelf(Renderer& r, const Affine& world, float alpha) const {
  if (!m_tex) return;
  Color c = tint;
  c.a *= alpha;
  drawQuad(r, m_tex.get(), world, localBounds(), c, 0, 0, 1, 1, resolution);
}

}  // namespace eng
