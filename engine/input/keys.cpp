#include "engine/input/keys.h"

namespace eng {

uint64_t Keys::addHandler(std::function<bool(const KeyEvent&)> fn) {
  m_handlers.push_back({m_next, std::move(fn)});
  return m_next++;
}

void Keys::removeHandler(uint64_t id) {
  for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
    if (it->id == id) {
      m_handlers.erase(it);
      return;
    }
}

bool Keys::dispatch(const KeyEvent& ev) {
  if (!m_enabled) return false;
  const auto handlers = m_handlers;  // a handler may add or remove handlers
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if (it->fn && it->fn(ev)) return true;
  return false;
}

const char* keyName(Key k) {
  switch (k) {
    case Key::Back: return "back";
    case Key::Left: return "left";
    case Key::Right: return "right";
    case Key::Up: return "up";
    case Key::Down: return "down";
    case Key::Quit: return "quit";
    case Key::Other: return "other";
  }
  return "other";
}

}  // namespace eng
