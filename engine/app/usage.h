// What a window's run costs while it waits (`--usage`): per scene at rest
// (from a settling time after it came up, after the last input and after the
// last change of scene),
// the CPU the process used per second of wall time (every thread: the
// renderer's own workers too), the frames run and presented per second, and
// the part of the screen drawn in each presented frame (its changed parts in
// a software window, else the whole screen).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class UsageRecord {
public:
  /// A scene counts as at rest this long after it came up, after the last
  /// input and after the last change of scene (its entrance and what a touch
  /// set off are over by then).
  static constexpr double kSettleSeconds = 3.5;

  /// One turn of the loop ended now: `scene` showing, `quiet` when no change
  /// of scene runs and no input came, whether a frame was presented, and the
  /// fraction (0..1) of the screen drawn in it. Wall time and CPU
  /// since the last call are counted for the scene once it is at rest.
  void turn(const std::string& scene, bool quiet, bool presented, double changedFraction);
  void print(std::FILE* out, const std::string& header) const;
  /// CPU seconds (user + system, all threads) the process used so far.
  static double cpuSeconds();
  static double wallSeconds();

private:
  struct Scene {
    std::string name;
    double wall = 0, cpu = 0, changed = 0;
    long frames = 0, presented = 0;
  };
  std::vector<Scene> m_scenes;
  std::string m_current;
  double m_since = -1;  // wall time the current scene came up
  double m_lastWall = -1, m_lastCpu = 0;
};

}  // namespace eng
