#include "engine/input/touch.h"

#include <cmath>

namespace eng {

void TouchEvent::setFocus(Node* n) const {
  if (dispatcher) dispatcher->setFocus(n);
}

uint64_t TouchDispatcher::addScreenListener(std::function<bool(TouchEvent&)> fn) {
  m_screen.push_back({m_nextId, std::move(fn)});
  return m_nextId++;
}

void TouchDispatcher::removeScreenListener(uint64_t id) {
  for (auto it = m_screen.begin(); it != m_screen.end(); ++it)
    if (it->id == id) {
      m_screen.erase(it);
      return;
    }
}

// True if a is b or one of b's parents.
static bool withinOrAbove(const Node* a, const Node* b) {
  for (const Node* p = b; p; p = p->parent())
    if (p == a) return true;
  return false;
}

bool TouchDispatcher::tapMayReach(const Node& n) const {
  // A touch whose start an object took is that object's: its tap goes only to
  // that object, what it holds or what holds it (a scroll view's thumbnails),
  // never to something that lay beneath it (a closing dialog's buttons over a
  // picture), and nowhere once that object is gone.
  if (!m_startTaken) return true;
  const Node* owner = m_startOwner.get();
  return owner && (withinOrAbove(owner, &n) || withinOrAbove(&n, owner));
}

static bool reachable(const Node& n) {
  if (!n.inputEnabled || !n.alive()) return false;
  return (n.visible && n.alpha > 0) || n.hitTestable;
}

bool TouchDispatcher::deliverTopDown(Node& n, TouchEvent& ev, bool tap) {
  if (!reachable(n)) return false;
  const Vec2 p{ev.x, ev.y};
  if (n.childrenReachable(p)) {
    // Copy: a listener may add or remove siblings.
    std::vector<NodeRef> kids;
    kids.reserve(n.children().size());
    for (auto& c : n.children()) kids.emplace_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Node* c = it->get();
      if (c && deliverTopDown(*c, ev, tap)) return true;
    }
  }
  auto& fn = tap ? n.onTap : n.onTouch;
  if (!fn || !n.touchHit(p)) return false;
  if (tap && !tapMayReach(n)) return false;
  ev.target = &n;
  auto copy = fn;  // the listener may replace itself
  return copy(ev);
}

void TouchDispatcher::handle(TouchPhase phase, double x, double y, int64_t finger) {
  if (phase == TouchPhase::Began) {
    if (m_active) return;  // one finger at a time
    if (!m_enabled) return;
    m_active = true;
    m_finger = finger;
    m_x0 = x;
    m_y0 = y;
    m_maxMove = 0;
    m_focus = NodeRef();
    m_startTaken = false;
    m_startOwner = NodeRef();
  } else {
    if (!m_active || finger != m_finger) return;
  }
  m_maxMove = std::fmax(m_maxMove, std::hypot(x - m_x0, y - m_y0));
  TouchEvent ev{phase, x, y, m_x0, m_y0, finger, nullptr, this};
  const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (m_enabled) {
    if (Node* f = m_focus.get()) {
      if (f->onTouch) {
        ev.target = f;
        auto copy = f->onTouch;
        copy(ev);
      }
    } else if (!deliverTopDown(m_root, ev, false)) {
      ev.target = nullptr;
      const auto listeners = m_screen;
      for (auto& l : listeners)
        if (l.fn && l.fn(ev)) break;
    } else if (phase == TouchPhase::Began) {
      m_startTaken = true;
      m_startOwner = NodeRef(ev.target);
    }
    if (phase == TouchPhase::Began && m_focus.get()) {
      m_startTaken = true;
      m_startOwner = m_focus;
    }
    if (phase == TouchPhase::Ended && m_maxMove < kTapSlop) {
      TouchEvent tap{phase, x, y, m_x0, m_y0, finger, nullptr, this};
      deliverTopDown(m_root, tap, true);
    }
  }
  if (ending) {
    m_active = false;
    m_focus = NodeRef();
  }
}

void TouchDispatcher::cancelActive() {
  if (!m_active) return;
  handle(TouchPhase::Cancelled, m_x0, m_y0, m_finger);
}

}  // namespace eng
