#include "engine/input/widgets.h"

#include <algorithm>
#include <cmath>

namespace eng {

Button::Button(Assets& assets, ButtonDef def) : onPress(std::move(def.onPress)), onRelease(std::move(def.onRelease)) {
  m_up = &add<Image>(assets.texture(def.image), def.width, def.height);
  if (!def.pressed.empty()) {
    m_down = &add<Image>(assets.texture(def.pressed), def.width, def.height);
    m_down->visible = false;
  }
  onTouch = [this](TouchEvent& ev) {
    switch (ev.phase) {
      case TouchPhase::Began:
        ev.setFocus(this);
        m_tracking = true;
        showPressed(true);
        if (onPress) onPress();
        break;
      case TouchPhase::Moved:
        // A touch begun elsewhere that slides over the button is not its own.
        if (m_tracking) showPressed(touchHit({ev.x, ev.y}));
        break;
      case TouchPhase::Ended: {
        const bool inside = m_tracking && touchHit({ev.x, ev.y});
        m_tracking = false;
        showPressed(false);
        ev.setFocus(nullptr);
        if (inside && onRelease) {
          auto fn = onRelease;  // the handler may remove this button
          fn();
        }
        break;
      }
      case TouchPhase::Cancelled:
        m_tracking = false;
        showPressed(false);
        break;
    }
    return true;
  };
}

void Button::showPressed(bool on) {
  m_pressed = on;
  if (!m_down) return;
  m_down->visible = on;
  m_up->visible = !on;
}

void Button::describe(nlohmann::json& out) const {
  out["asset"] = m_up->texture() ? m_up->texture()->path() : "";
  out["pressed"] = m_pressed;
}

ScrollView::ScrollView(ScrollViewDef def) : m_def(std::move(def)) {
  anchorX = anchorY = 0;
  m_content = &add<Group>();
  m_content->scrolls = true;
  onTouch = [this](TouchEvent& ev) { return handle(ev); };
}

double ScrollView::minX() const { return std::min(0.0, m_def.width - m_def.scrollWidth); }
double ScrollView::scrollX() const { return m_content->x; }
void ScrollView::setScrollWidth(double w) {
  m_def.scrollWidth = w;
  m_content->x = std::clamp(m_content->x, minX(), 0.0);
}
void ScrollView::setScrollX(double x) {
  m_content->x = std::clamp(x, minX(), 0.0);
  m_velocity = 0;
}

bool ScrollView::scrollBy(double dx) {
  if (m_dragging) return false;
  const double before = m_content->x;
  // From where the content is now, or from its edge if it is springing back.
  setScrollX(std::clamp(before, minX(), 0.0) + dx);
  return m_content->x != before;
}

void ScrollView::takeFocus(TouchEvent& ev) {
  ev.setFocus(this);
  TouchEvent began = ev;
  began.phase = TouchPhase::Began;
  began.target = this;
  handle(began);
  // The move that handed the touch over is the view's own first move (it
  // grabbed the content right here, so nothing jumps).
  if (ev.phase == TouchPhase::Moved) {
    TouchEvent moved = ev;
    moved.target = this;
    handle(moved);
  }
}

bool ScrollView::handle(TouchEvent& ev) {
  switch (ev.phase) {
    case TouchPhase::Began:
      ev.setFocus(this);
      m_dragging = true;
      m_grabX = ev.x;
      m_grabContentX = m_content->x;
      m_lastX = ev.x;
      m_velocity = 0;
      break;
    case TouchPhase::Moved: {
      if (!m_dragging) break;
      double nx = m_grabContentX + (ev.x - m_grabX);
      // Past an edge the content follows at half the finger's pace.
      if (nx > 0) nx = nx / 2;
      if (nx < minX()) nx = minX() + (nx - minX()) / 2;
      m_velocity = 0.6 * m_velocity + 0.4 * (ev.x - m_lastX);
      m_lastX = ev.x;
      m_content->x = nx;
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      m_dragging = false;
      ev.setFocus(nullptr);
      break;
  }
  if (m_def.listener) m_def.listener(ev);
  return true;
}

bool ScrollView::animating() const {
  if (m_dragging) return false;
  const double x = m_content->x;
  return std::fabs(m_velocity) > 0.05 || x > 0 || x < minX();
}

void ScrollView::update(int64_t nowMs) {
  m_now = nowMs;
  if (m_dragging) return;
  double x = m_content->x;
  if (std::fabs(m_velocity) > 0.05) {
    x += m_velocity;
    m_velocity *= 0.95;  // friction per frame
  } else {
    m_velocity = 0;
  }
  // Soft edges: spring back inside the limits.
  if (x > 0) { x *= 0.8; m_velocity = 0; if (x < 0.5) x = 0; }
  if (x < minX()) { x = minX() + (x - minX()) * 0.8; m_velocity = 0; if (x > minX() - 0.5) x = minX(); }
  m_content->x = x;
}

}  // namespace eng
