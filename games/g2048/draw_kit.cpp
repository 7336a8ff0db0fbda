#include "games/g2048/draw_kit.h"

#include "games/g2048/tuning.h"

namespace games::g2048::kit {

eng::Rect& roundedRect(eng::Node& parent, double x, double y, double w, double h, double radius, eng::Color fill,
                       eng::Anchor anchor) {
  auto& r = parent.add<eng::Rect>(w, h, radius);
  r.fill = fill;
  r.setAnchor(anchor);
  r.setPosition(x, y);
  return r;
}

eng::Rect& rect(eng::Node& parent, double x, double y, double w, double h, eng::Color fill, eng::Anchor anchor) {
  return roundedRect(parent, x, y, w, h, 0, fill, anchor);
}

static eng::TextStyle styleOf(const TextDef& def) {
  return eng::TextStyle{.font = def.font, .size = def.size, .color = def.color};
}

eng::Text& text(eng::Assets& assets, eng::Node& parent, const std::string& str, double x, double y,
                const TextDef& def) {
  auto& t = parent.add<eng::Text>(assets, str, styleOf(def));
  t.setAnchor(def.anchor);
  t.setPosition(x, y);
  return t;
}

BoldText::BoldText(eng::Assets& assets, const std::string& str, const TextDef& def) {
  const double dx[3] = {-tuning::kBoldOffset, tuning::kBoldOffset, 0};
  for (int i = 0; i < 3; ++i) m_copies[size_t(i)] = &kit::text(assets, *this, str, dx[i], 0, def);
}

void BoldText::setText(const std::string& str) {
  for (auto* t : m_copies) t->setText(str);
}

void BoldText::setColor(eng::Color c) {
  for (auto* t : m_copies) t->setColor(c);
}

void BoldText::setSize(double size) {
  for (auto* t : m_copies) {
    eng::TextStyle s = t->style();
    s.size = size;
    t->setStyle(s);
  }
}

void BoldText::describe(nlohmann::json& out) const { out["text"] = text(); }

BoldText& boldText(eng::Assets& assets, eng::Node& parent, const std::string& str, double x, double y,
                   const TextDef& def) {
  auto& b = parent.add<BoldText>(assets, str, def);
  b.setPosition(x, y);
  return b;
}

eng::Group& group(eng::Node& parent) { return parent.add<eng::Group>(); }

}  // namespace games::g2048::kit
