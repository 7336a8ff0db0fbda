/*
 * Gathers frame times and memory use under the name of the scene showing, and turns them into a
 * table at the end. Raw samples are kept for the whole run, since percentiles are worked out only
 * when printing. Frames must be reported in the order they ran, because a change of name between
 * two calls is what marks a new visit. Memory and start time come from Linux's /proc.
 */
#include "engine/app/bench.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace eng {

namespace {

// Nearest-rank percentile: 4 samples at 0.5 give ceil(2) - 1, index 1, the second smallest. The
// vector is a copy, so sorting leaves the recorded order alone.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = size_t(std::ceil(p * double(v.size()))) - (p > 0 ? 1 : 0);
  return v[std::min(i, v.size() - 1)];
}

// The kernel gives these fields in kB, hence the division by 1024.
double statusField(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::char_traits<char>::length(key)) / 1024.0;
  return 0;
}

}  // namespace

double BenchRecord::sinceProcessStartMs() {
  // Field 22 of /proc/self/stat: start time in clock ticks since boot.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name in parentheses may itself hold spaces or a ')', so counting starts after the
  // last one; two characters on, the text begins at field 3.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  const double ticks = std::atof(field.c_str());
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (double(now.tv_sec) + now.tv_nsec / 1e9) * 1000.0 - ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double BenchRecord::peakMiB() { return statusField("VmHWM:"); }
double BenchRecord::residentMiB() { return statusField("VmRSS:"); }

void BenchRecord::frame(const std::string& scene, double updateMs, double drawMs) {
  if (scene != m_last) {
    m_last = scene;
    m_sinceChange = 0;
  }
  auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const Scene& s) { return s.name == scene; });
  if (it == m_scenes.end()) it = m_scenes.insert(m_scenes.end(), Scene{.name = scene});
  // Scenes A, A, B, A give A two visits in one row, and its start window opens again on the
  // return.
  if (m_sinceChange == 0) ++it->visits;
  it->update.push_back(updateMs);
  it->draw.push_back(drawMs);
  if (m_sinceChange < kStartFrames) it->startMaxMs = std::max(it->startMaxMs, updateMs + drawMs);
  // Reading /proc each frame costs about 20 us; every tenth frame is enough.
  if (m_sinceChange % 10 == 0) it->peakMiB = std::max(it->peakMiB, residentMiB());
  ++m_sinceChange;
}

void BenchRecord::print(std::FILE* out, const std::string& header) const {
  std::fprintf(out, "# %s\n", header.c_str());
  std::fprintf(out, "%-14s %6s %6s %9s %9s %9s %9s %9s %8s\n", "scene", "visits", "frames", "upd_p50", "upd_p99",
               "draw_p50", "draw_p99", "start_max", "rss_MiB");
  for (const Scene& s : m_scenes)
    std::fprintf(out, "%-14s %6d %6zu %9.2f %9.2f %9.2f %9.2f %9.2f %8.1f\n", s.name.empty() ? "(start)" : s.name.c_str(),
                 s.visits, s.draw.size(), percentile(s.update, 0.5), percentile(s.update, 0.99),
                 percentile(s.draw, 0.5), percentile(s.draw, 0.99), s.startMaxMs, s.peakMiB);
  if (m_firstFrameMs >= 0) std::fprintf(out, "first frame shown %.0f ms after the process started\n", m_firstFrameMs);
  std::fprintf(out, "peak memory %.1f MiB\n", peakMiB());
}

}  // namespace eng
