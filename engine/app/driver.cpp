/*
 * Plays a script against the app, one turn per frame. Each call of beforeFrame first carries on
 * what the last line left unfinished (m_step: a wait, a release still due, a drag), then hands
 * further lines to startLine until one needs a frame. startLine either carries a command out at
 * once or begins it and sets m_step, leaving positions, frame counts and the key in members for
 * the calls that follow. There is one m_step, so no line is read before the previous one is
 * complete. A line that cannot be read or is out of range is logged and passed over.
 */
#include "engine/app/driver.h"

#include <cmath>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/settings.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/system/system.h"

namespace eng {

Driver::Driver(App& app, std::istream* in, bool owned, bool interactive)
    : m_app(app), m_in(in), m_owned(owned), m_interactive(interactive) {}

// Reports m_line, so it has to run before the next line is read into it.
void Driver::finished() {
  if (m_interactive) m_app.ctx().events().emit("done", {{"line", m_line}});
}

Driver::~Driver() {
  if (m_owned) delete m_in;
}

static bool keyFromName(const std::string& s, Key& k) {
  if (s == "back") k = Key::Back;
  else if (s == "left") k = Key::Left;
  else if (s == "right") k = Key::Right;
  else if (s == "up") k = Key::Up;
  else if (s == "down") k = Key::Down;
  else return false;
  return true;
}

// The desktop's keys, as a window delivers them (docs/driver.md).
static bool desktopKeyFromName(const std::string& s, DesktopKey& k) {
  if (s == "escape") k = DesktopKey::Escape;
  else if (s == "enter") k = DesktopKey::Enter;
  else if (s == "f11") k = DesktopKey::FullScreen;
  else if (s == "m") k = DesktopKey::Mute;
  else if (s == "ctrl+q") k = DesktopKey::Quit;
  else return false;
  return true;
}

bool Driver::beforeFrame() {
  const int64_t now = m_app.ctx().clock().nowMs();
  switch (m_step) {
    case Step::Wait:
      // A wait lets every frame before its end run without input. The frame that reaches the end
      // goes on to read lines itself: after "wait 500" begun at 1000 ms, the next line acts in the
      // first frame at or past 1500 ms.
      if (now < m_waitUntilMs) return true;
      m_step = Step::None;
      finished();
      break;
    case Step::TapUp:
      // The release comes one frame after the press, so a frame runs with the finger down.
      // Returning true leaves the next line for the following frame.
      m_app.injectTouch(TouchPhase::Ended, m_x1, m_y1);
      m_step = Step::None;
      finished();
      return true;
    case Step::KeyUp:
      if (m_desktopKey) m_app.injectDesktopKey(DesktopKey(m_key), false);
      else m_app.injectKey(Key(m_key), false);
      m_step = Step::None;
      finished();
      return true;
    case Step::Drag: {
      ++m_dragFrame;
      // Frame n of N lies n/N of the way, so the last move lands on the end point: with N = 4 from
      // x 0 to 100 the moves are at 25, 50, 75 and 100, and the fifth frame lifts the finger
      // there. With N = 0 the division is avoided and the first frame lifts at once.
      const double t = m_dragFrames == 0 ? 1.0 : std::min(1.0, double(m_dragFrame) / m_dragFrames);
      const double x = m_x1 + (m_x2 - m_x1) * t, y = m_y1 + (m_y2 - m_y1) * t;
      if (m_dragFrame <= m_dragFrames) {
        m_app.injectTouch(TouchPhase::Moved, x, y);
      } else {
        m_app.injectTouch(TouchPhase::Ended, m_x2, m_y2);
        m_step = Step::None;
        finished();
      }
      return true;
    }
    case Step::None: break;
  }
  // Instant commands run back to back; the first that needs frames ends this turn.
  while (!m_done) {
    std::string line;
    if (!m_in || !std::getline(*m_in, line)) {
      m_done = true;
      break;
    }
    m_line = line;
    // Blank lines, remarks and refused lines need no frame and count as complete at once, so an
    // interactive sender gets its done event for them too. After quit there is none, because
    // m_done is set.
    const bool needsFrames = startLine(line);
    // Lines that take one frame or none are complete once started.
    if (m_step == Step::None && !m_done) finished();
    if (needsFrames) return true;
  }
  return !m_done;
}

bool Driver::startLine(const std::string& raw) {
  std::istringstream in(raw);
  std::string cmd;
  if (!(in >> cmd) || cmd[0] == '#') return false;
  const int64_t now = m_app.ctx().clock().nowMs();
  // Gives false so that "return bad()" both reports the line and lets the script go on in the same
  // frame.
  auto bad = [&]() {
    log("script: cannot read \"%s\"", raw.c_str());
    return false;
  };
  // Bounds that keep engine time and positions meaningful (and free of overflow).
  constexpr int64_t kMaxWaitMs = 86'400'000;  // a day of engine time
  constexpr double kMaxCoord = 100000;        // far outside any screen, still finite
  auto outOfRange = [&](const char* what) {
    log("script: \"%s\": %s", raw.c_str(), what);
    return false;
  };
  auto coordOk = [&](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoord; };
  if (cmd == "wait") {
    int64_t ms = 0;
    if (!(in >> ms)) return bad();
    if (ms < 0 || ms > kMaxWaitMs) return outOfRange("wait takes 0..86400000 ms");
    if (ms == 0) return false;
    m_waitUntilMs = now + ms;
    m_step = Step::Wait;
    return true;  // this frame runs as part of the wait
  }
  if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
    double x, y;
    if (!(in >> x >> y)) return bad();
    if (!coordOk(x) || !coordOk(y)) return outOfRange("coordinates lie within -100000..100000");
    if (cmd == "tap") {
      m_app.injectTouch(TouchPhase::Began, x, y);
      m_x1 = x;
      m_y1 = y;
      m_step = Step::TapUp;
    } else {
      m_app.injectTouch(cmd == "down" ? TouchPhase::Began : cmd == "move" ? TouchPhase::Moved : TouchPhase::Ended, x, y);
    }
    return true;
  }
  if (cmd == "drag") {
    double ms, x1, y1, x2, y2;
    if (!(in >> x1 >> y1 >> x2 >> y2 >> ms)) return bad();
    if (!coordOk(x1) || !coordOk(y1) || !coordOk(x2) || !coordOk(y2))
      return outOfRange("coordinates lie within -100000..100000");
    if (!std::isfinite(ms) || ms < 0 || ms > kMaxWaitMs) return outOfRange("a drag takes 0..86400000 ms");
    m_x1 = x1, m_y1 = y1, m_x2 = x2, m_y2 = y2;
    // Rounded up to whole frames: at 60 a second, 50 ms is 3 frames and 55 ms (3.3) is 4. The
    // small subtraction keeps a rounding error just above a whole number from adding a frame. The
    // limit of a day keeps the count well within an int.
    m_dragFrames = int(std::ceil(ms * kFramesPerSecond / 1000.0 - 1e-9));
    m_dragFrame = 0;
    m_app.injectTouch(TouchPhase::Began, m_x1, m_y1);
    m_step = Step::Drag;
    return true;
  }
  if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
    std::string name;
    Key k;
    DesktopKey dk;
    if (!(in >> name)) return bad();
    if (keyFromName(name, k)) {
      m_app.injectKey(k, cmd != "keyup");
      m_key = int(k);
      m_desktopKey = false;
    } else if (desktopKeyFromName(name, dk)) {
      m_app.injectDesktopKey(dk, cmd != "keyup");
      m_key = int(dk);
      m_desktopKey = true;
    } else {
      return bad();
    }
    if (cmd == "key") m_step = Step::KeyUp;
    return true;
  }
  if (cmd == "wheel") {
    double x, y, notches;
    if (!(in >> x >> y >> notches)) return bad();
    if (!coordOk(x) || !coordOk(y)) return outOfRange("coordinates lie within -100000..100000");
    if (!std::isfinite(notches) || std::fabs(notches) > 1000) return outOfRange("a wheel turns -1000..1000 notches");
    m_app.injectWheel(x, y, notches);
    return true;
  }
  if (cmd == "resize") {
    int w, h;
    if (!(in >> w >> h)) return bad();
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return outOfRange("a screen is 16..16384 pixels each way");
    m_app.resizeOutput(w, h);
    return false;
  }
  if (cmd == "alert") {
    int n;
    if (!(in >> n)) return bad();
    if (!m_app.ctx().system().pressAlertButton(n)) log("script: no alert button %d to press", n);
    return false;
  }
  if (cmd == "clock") {
    std::string hm;
    int h, m;
    // sscanf leaves what it could not read unset, so the count of 2 is tested before h and m are
    // looked at. "7:05" gives 7 and 5.
    if (!(in >> hm) || std::sscanf(hm.c_str(), "%d:%d", &h, &m) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
      return bad();
    m_app.ctx().system().setTimeOfDay(h, m);
    return false;
  }
  if (cmd == "screenshot" || cmd == "dump") {
    std::string path;
    if (!(in >> path)) return bad();
    const bool ok = cmd == "dump" ? m_app.dump(path) : m_app.screenshot(path);
    if (!ok) log("script: cannot write %s", path.c_str());
    return false;
  }
  if (cmd == "drawstats") {
    const GeometryClipStats& st = m_app.drawStats();
    m_app.ctx().events().emit("drawstats", {{"calls", st.calls},
                                            {"far", st.far},
                                            {"farCalls", st.farCalls},
                                            {"farthest", std::round(st.farthest)},
                                            {"cut", st.cut},
                                            {"culled", st.culled},
                                            {"prepared", st.prepared}});
    return false;
  }
  if (cmd == "close") {
    m_app.requestClose();
    return true;
  }
  if (cmd == "setting") {
    // As the grown-ups' settings screen changes it: on, off, or a word.
    std::string key, word;
    if (!(in >> key >> word)) return bad();
    const nlohmann::json value = word == "on" ? nlohmann::json(true) : word == "off" ? nlohmann::json(false) : nlohmann::json(word);
    Settings& settings = m_app.ctx().settings();
    // The lock is asked about first: set returns false for a locked key as well, and the message
    // would then blame the value.
    if (settings.locked(key)) log("script: the setting %s is locked (%s)", key.c_str(), settingLockName(settings.lock(key)));
    else if (!settings.set(key, value)) log("script: no setting %s takes \"%s\"", key.c_str(), word.c_str());
    return false;
  }
  if (cmd == "goto") {
    std::string name;
    if (!(in >> name)) return bad();
    SceneManager& scenes = m_app.ctx().scenes();
    if (!scenes.has(name)) {
      log("script: no scene %s", name.c_str());
      return false;
    }
    // Takes one frame and does not wait out the 300 ms fade. The line counts as complete at once,
    // so a script that needs the fade to be over must add a wait.
    scenes.gotoScene(name, {Effect::Fade, 300});
    return true;
  }
  if (cmd == "quit") {
    // This ends the loop in beforeFrame, which then returns false; lines after this one are not
    // read.
    m_done = true;
    return false;
  }
  return bad();
}

}  // namespace eng
