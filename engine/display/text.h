// Texts in the app's named fonts: plain, embossed, or painted with a picture.
#pragma once
#include <string>

#include "engine/assets/assets.h"
#include "engine/display/node.h"

namespace eng {

/// A text; its size follows the string. Keeps a reference to the Assets.
class Text : public Node {
public:
  Text(Assets& assets, std::string str, TextStyle style = {});
  const std::string& text() const { return m_text; }
  void setText(std::string str);
  const TextStyle& style() const { return m_style; }
  void setStyle(const TextStyle& s);
  void setColor(Color c);
  double width() const override { return m_size.x; }
  double height() const override { return m_size.y; }

  const char* typeName() const override { return "text"; }
  void describe(nlohmann::json& out) const override;
  void drawSelf(Renderer& r, const Affine& world, float alpha) const override;

private:
  Assets& m_assets;
  std::string m_text;
  TextStyle m_style;
  Vec2 m_size;
  // The rendered glyphs for the last pixel scale drawn; dropped on any change.
  mutable TextureRef m_tex;
  mutable double m_texPx = 0;
};

}  // namespace eng
