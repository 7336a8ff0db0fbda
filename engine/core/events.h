// The event log: JSON lines, each with "t" (engine ms) and "ev". Tools and
// end-to-end tests read it; the events are listed in docs/driver.md.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Clock;

/// Writes events as JSON lines to a file (or nowhere). Owned by the app.
class EventLog {
public:
  explicit EventLog(const Clock& clock) : m_clock(clock) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  /// Opens the log file ("-" for stdout). Returns false if it cannot be opened.
  bool open(const std::string& path);
  /// Logs one event with extra fields (an object, may be empty).
  void emit(const std::string& ev, nlohmann::json fields = nlohmann::json::object());
  /// Extra observer for every line (tests); no reference to the line is kept.
  void setObserver(std::function<void(const nlohmann::json&)> observer) { m_observer = std::move(observer); }

private:
  const Clock& m_clock;
  std::FILE* m_file = nullptr;
  bool m_ownsFile = false;
  std::function<void(const nlohmann::json&)> m_observer;
};

}  // namespace eng
