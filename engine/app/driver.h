// The headless driver: reads script lines (a file, or standard input one line
// at a time, each only when the previous one is done) and turns them into
// touches, keys and time steps. Commands are listed in docs/driver.md.
#pragma once
#include <algorithm>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace eng {

class App;

class Driver {
public:
  /// `in` is read lazily; the driver owns it when `owned`. When
  /// `interactive`, each line logs `done {line}` once it is complete, so a
  /// program on the other end of a pipe knows when to send the next.
  Driver(App& app, std::istream* in, bool owned, bool interactive = false);
  ~Driver();
  /// Runs at the start of each frame: instant commands, then this frame's
  /// input. Returns false once the script is over (quit, or its end).
  bool beforeFrame();
  /// The engine time (ms) of the next frame in which the script does
  /// something: the end of a wait, else `nowMs` (every frame).
  int64_t nextActionMs(int64_t nowMs) const { return m_step == Step::Wait ? std::max(nowMs, m_waitUntilMs) : nowMs; }

private:
  bool startLine(const std::string& line);  // false: needs no frame, go on
  void finished();                          // the current line is complete
  App& m_app;
  std::istream* m_in;
  bool m_owned;
  bool m_interactive;
  std::string m_line;
  bool m_done = false;
  enum class Step { None, Wait, TapUp, Drag, KeyUp } m_step = Step::None;
  int64_t m_waitUntilMs = 0;
  double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
  int m_dragFrame = 0, m_dragFrames = 0;
  int m_key = 0;
  bool m_desktopKey = false;  // m_key is a DesktopKey, not a Key
};

}  // namespace eng
