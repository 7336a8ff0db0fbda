// Widgets: a button with a pressed picture, and a horizontal scroll view that
// can take over a touch begun on one of its children.
#pragma once
#include <functional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/node.h"

namespace eng {

struct ButtonDef {
  std::string image;               ///< picture at rest
  std::string pressed;             ///< picture while pressed ("" = none)
  double width = 0, height = 0;    ///< 0 = the picture's size
  std::function<void()> onPress;   ///< the finger went down on it
  std::function<void()> onRelease; ///< the finger that went down on it lifted on it
};

/// A button: a group holding the two pictures (and any caption the caller adds).
class Button : public Group {
public:
  Button(Assets& assets, ButtonDef def);
  Image& image() { return *m_up; }
  bool pressed() const { return m_pressed; }
  const char* typeName() const override { return "button"; }
  void describe(nlohmann::json& out) const override;
  std::function<void()> onPress, onRelease;

private:
  void showPressed(bool on);
  Image* m_up;
  Image* m_down = nullptr;
  bool m_pressed = false;
  bool m_tracking = false;  // the present touch began on this button
};

struct ScrollViewDef {
  double width = 1136, height = 640;  ///< the view's box, anchored top-left
  double scrollWidth = 1136;          ///< width of the scrollable content
  std::function<void(TouchEvent&)> listener;  ///< phases of touches the view handles
};

/// Scrolls its content group horizontally, with momentum and soft edges.
class ScrollView : public Node {
public:
  explicit ScrollView(ScrollViewDef def);
  /// The group the caller fills; its x is the scroll position (<= 0).
  Group& content() { return *m_content; }
  /// Takes over a touch that began on a child: the view handles it from now.
  /// Its listener sees a Began here, then (when `ev` is a move) that move.
  void takeFocus(TouchEvent& ev);
  double scrollX() const;
  void setScrollX(double x);
  double scrollWidth() const { return m_def.scrollWidth; }
  /// The content's width changed (a grid moved along): the limits follow.
  void setScrollWidth(double w);
  /// Scrolls by dx content units within the limits (a mouse wheel); a drag
  /// under way is left alone. Returns whether the content moved.
  bool scrollBy(double dx);
  double width() const override { return m_def.width; }
  double height() const override { return m_def.height; }
  const char* typeName() const override { return "scrollView"; }
  void update(int64_t nowMs) override;
  /// Gliding on after a fling, or springing back inside its limits.
  bool animating() const override;

private:
  bool handle(TouchEvent& ev);
  double minX() const;
  ScrollViewDef m_def;
  Group* m_content;
  bool m_dragging = false;
  double m_grabX = 0, m_grabContentX = 0, m_velocity = 0, m_lastX = 0;
  int64_t m_lastMs = -1, m_now = 0;
};

}  // namespace eng
