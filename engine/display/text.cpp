#include "engine/display/text.h"

#include <cmath>

#include "engine/display/image.h"
#include "engine/render/renderer.h"

namespace eng {

Text::Text(Assets& assets, std::string str, TextStyle style)
    : m_assets(assets), m_text(std::move(str)), m_style(std::move(style)) {
  m_size = m_assets.measureText(m_text, m_style);
}

void Text::setText(std::string str) {
  if (str == m_text) return;
  m_text = std::move(str);
  m_size = m_assets.measureText(m_text, m_style);
  m_tex.reset();
}

void Text::setStyle(const TextStyle& s) {
  m_style = s;
  m_size = m_assets.measureText(m_text, m_style);
  m_tex.reset();
}

void Text::setColor(Color c) {
  m_style.color = c;
  m_tex.reset();
}

void Text::describe(nlohmann::json& out) const {
  out["text"] = m_text;
  if (!m_style.fillPicture.empty()) out["asset"] = m_style.fillPicture;
}

void Text::drawSelf(Renderer& r, const Affine& world, float alpha) const {
  if (m_text.empty()) return;
  const double worldScale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
  // Render near the pixel size on screen, in steps so that tweened scales do
  // not make a new texture every frame.
  double px = r.pixelScale() * worldScale;
  px = std::clamp(std::exp2(std::round(std::log2(std::max(px, 0.05)) * 4) / 4), 0.25, 8.0);
  if (!m_tex || px != m_texPx) {
    m_tex = m_assets.text(m_text, m_style, px);
    m_texPx = px;
  }
  const TextureRef& tex = m_tex;
  Box b = localBounds();
  // The texture may carry an emboss padding; centre it on the measured box.
  const double tw = tex->width() / px, th = tex->height() / px;
  const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
  b = {cx - tw / 2, cy - th / 2, cx + tw / 2, cy + th / 2, false};
  drawQuad(r, tex.get(), world, b, Color{1, 1, 1, alpha});
}

}  // namespace eng
