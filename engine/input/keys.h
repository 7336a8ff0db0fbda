// Keys: the device's back key (Escape, the Android back key), the arrows, and
// the desktop's quit key (Ctrl+Q).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class Key { Back, Left, Right, Up, Down, Quit, Other };

struct KeyEvent {
  Key key = Key::Other;
  bool down = true;  ///< press (true) or release (false)
};

/// Hands key events to handlers, newest first, until one consumes. Owned by the app.
class Keys {
public:
  uint64_t addHandler(std::function<bool(const KeyEvent&)> fn);
  void removeHandler(uint64_t id);
  /// Returns true if a handler consumed the event.
  bool dispatch(const KeyEvent& ev);
  /// While false, keys reach no handler (an alert is open).
  void setEnabled(bool on) { m_enabled = on; }

private:
  struct Handler { uint64_t id; std::function<bool(const KeyEvent&)> fn; };
  std::vector<Handler> m_handlers;
  uint64_t m_next = 1;
  bool m_enabled = true;
};

/// "back", "left", ... as used by the driver and the log.
const char* keyName(Key k);

}  // namespace eng
