// Pictures: an image at natural or given size, with tint and saturation.
#pragma once
#include "engine/assets/assets.h"
#include "engine/display/node.h"

namespace eng {

/// A picture. Size defaults to the picture's own.
class Image : public Node {
public:
  explicit Image(TextureRef tex, double w = 0, double h = 0);
  double width() const override { return m_w; }
  double height() const override { return m_h; }
  void setSize(double w, double h) { m_w = w; m_h = h; }
  /// Tint multiplied into the picture's colours (white: as drawn).
  Color tint{1, 1, 1, 1};
  const TextureRef& texture() const { return m_tex; }
  void setTexture(TextureRef tex, bool keepSize = true);
  /// Uses a grey (0) .. full colour (1) copy; needs the Assets that made it.
  void setSaturation(Assets& assets, double s);
  /// Shows the picture through a mask picture (see Assets::masked); the mask's
  /// centre at (maskX, maskY) from the picture's centre, in content units.
  void setMask(Assets& assets, const std::string& maskPath, double maskX, double maskY);
  bool hitTest(Vec2 p) const override;
  /// Hit only where the picture's pixels are opaque (alpha above threshold).
  int alphaHitThreshold = -1;
  /// Turned, the picture may be drawn at this fraction of the screen's
  /// resolution and stretched (see Renderer::drawSoftTriangles): for soft
  /// pictures only (glows), where the lost detail does not show. 1: as is.
  double resolution = 1;

  const char* typeName() const override { return "image"; }
  void describe(nlohmann::json& out) const override;
  void drawSelf(Renderer& r, const Affine& world, float alpha) const override;
  bool hides(const Affine& toScreen, const Box& view, float alpha) const override;

private:
  TextureRef m_tex;
  std::string m_asset;
  double m_w, m_h;
};

/// Emits a textured (or plain) quad covering the local box; below
/// `resolution` 1 as a soft picture (Renderer::drawSoftTriangles).
void drawQuad(Renderer& r, const Texture* tex, const Affine& world, const Box& local, Color color,
              float u1 = 0, float v1 = 0, float u2 = 1, float v2 = 1, double resolution = 1);

}  // namespace eng
