#include "engine/core/events.h"

#include "engine/core/clock.h"

namespace eng {

EventLog::~EventLog() {
  if (m_file && m_ownsFile) std::fclose(m_file);
}

bool EventLog::open(const std::string& path) {
  if (path == "-") {
    m_file = stdout;
    m_ownsFile = false;
    return true;
  }
  m_file = std::fopen(path.c_str(), "w");
  m_ownsFile = m_file != nullptr;
  return m_file != nullptr;
}

void EventLog::emit(const std::string& ev, nlohmann::json fields) {
  nlohmann::json line = nlohmann::json::object();
  line["t"] = m_clock.nowMs();
  line["ev"] = ev;
  if (fields.is_object()) {
    for (auto& [k, v] : fields.items()) line[k] = v;
  }
  if (m_file) {
    const std::string text = line.dump();
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
  }
  if (m_observer) m_observer(line);
}

}  // namespace eng
