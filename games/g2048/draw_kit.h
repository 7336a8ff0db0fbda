// 2048: the small drawing kit the scene builds with — rectangles, rounded
// rectangles, texts and bold texts placed by an anchor preset, and groups.
// Every object is made in, and owned by, its parent.
#pragma once
#include <array>
#include <string>

#include "engine/assets/assets.h"
#include "engine/display/node.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace games::g2048::kit {

/// How a text is drawn; the defaults are the system font, size 20, top-left, white.
struct TextDef {
  std::string font = "system";
  double size = 20;
  eng::Anchor anchor = eng::Anchor::topLeft();
  eng::Color color{1, 1, 1, 1};
};

/// A rectangle whose anchor point (a preset) is placed at (x, y).
eng::Rect& rect(eng::Node& parent, double x, double y, double w, double h, eng::Color fill = {1, 1, 1, 1},
                eng::Anchor anchor = eng::Anchor::center());
/// The same with rounded corners of `radius`.
eng::Rect& roundedRect(eng::Node& parent, double x, double y, double w, double h, double radius,
                       eng::Color fill = {1, 1, 1, 1}, eng::Anchor anchor = eng::Anchor::center());
/// A text whose anchor point is placed at (x, y).
eng::Text& text(eng::Assets& assets, eng::Node& parent, const std::string& str, double x, double y,
                const TextDef& def = {});

/// Bold text: the same text drawn three times, at x - 0.75, x + 0.75 and x,
/// changed together as one object. Its origin is the anchor point.
class BoldText : public eng::Group {
public:
  BoldText(eng::Assets& assets, const std::string& str, const TextDef& def);
  const std::string& text() const { return m_copies[2]->text(); }
  void setText(const std::string& str);
  void setColor(eng::Color c);
  /// Changes the text size of all three copies.
  void setSize(double size);
  double size() const { return m_copies[2]->style().size; }
  void describe(nlohmann::json& out) const override;

private:
  std::array<eng::Text*, 3> m_copies{};
};

/// A bold text whose anchor point is placed at (x, y).
BoldText& boldText(eng::Assets& assets, eng::Node& parent, const std::string& str, double x, double y,
                   const TextDef& def = {});

/// An empty group at the parent's origin.
eng::Group& group(eng::Node& parent);

}  // namespace games::g2048::kit
