/*
 * Adds up wall time, CPU time and frames per scene, from the difference between one turn() and the
 * next, and prints them as rates. Only turns at rest are added, but the clocks are stored on every
 * turn, so busy time is never charged to a later one.
 */
#include "engine/app/usage.h"

#include <algorithm>
#include <chrono>

#include <sys/resource.h>

namespace eng {

double UsageRecord::cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

double UsageRecord::wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void UsageRecord::turn(const std::string& scene, bool quiet, bool presented, double changedFraction) {
  const double wall = wallSeconds(), cpu = cpuSeconds();
  if (scene != m_current || !quiet) {
    m_current = scene;
    m_since = wall;
  }
  // The first call has no earlier reading to subtract, so it only stores one. A scene last
  // disturbed at 10.0 s is counted from the first turn at 13.5 s or later.
  const bool counted = m_lastWall >= 0 && wall - m_since >= kSettleSeconds;
  if (counted) {
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const Scene& s) { return s.name == scene; });
    if (it == m_scenes.end()) it = m_scenes.insert(m_scenes.end(), Scene{.name = scene});
    it->wall += wall - m_lastWall;
    it->cpu += cpu - m_lastCpu;
    ++it->frames;
    if (presented) {
      ++it->presented;
      it->changed += changedFraction;
    }
  }
  m_lastWall = wall;
  m_lastCpu = cpu;
}

void UsageRecord::print(std::FILE* out, const std::string& header) const {
  std::fprintf(out, "# usage at rest, %s\n", header.c_str());
  std::fprintf(out, "%-14s %7s %7s %8s %8s %9s\n", "scene", "wall_s", "cpu_%", "frames/s", "shown/s", "changed_%");
  for (const Scene& s : m_scenes) {
    // Guards the divisions below.
    if (s.wall <= 0) continue;
    std::fprintf(out, "%-14s %7.1f %7.2f %8.1f %8.1f %9.1f\n", s.name.empty() ? "(start)" : s.name.c_str(), s.wall,
                 100 * s.cpu / s.wall, double(s.frames) / s.wall, double(s.presented) / s.wall,
                 s.presented ? 100 * s.changed / double(s.presented) : 0.0);
  }
}

}  // namespace eng
