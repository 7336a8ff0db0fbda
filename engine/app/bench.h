// The bench mode's record: per frame, how long updating and drawing took and
// which scene was showing; at the end a table per scene (see docs/performance.md).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

/// Collects frame times of a run, by scene. Owned by the app in bench mode.
class BenchRecord {
public:
  /// Frames this many after a scene change count as the scene's start.
  static constexpr int kStartFrames = 30;

  /// One frame: the scene showing, update and draw times in milliseconds.
  void frame(const std::string& scene, double updateMs, double drawMs);
  /// Writes the table (one row per scene in order of first appearance).
  void print(std::FILE* out, const std::string& header) const;
  /// The first frame was shown (drawn and presented) now.
  void firstFrameShown() { if (m_firstFrameMs < 0) m_firstFrameMs = sinceProcessStartMs(); }
  /// Milliseconds since the process started (the kernel's start time, to 10 ms).
  static double sinceProcessStartMs();
  /// Peak resident memory of the process so far, MiB (0 when unknown).
  static double peakMiB();
  /// Resident memory now, MiB (0 when unknown).
  static double residentMiB();

private:
  struct Scene {
    std::string name;
    std::vector<double> update, draw;
    double startMaxMs = 0;  ///< longest frame (update + draw) of a start
    double peakMiB = 0;     ///< highest resident memory while it showed
    int visits = 0;
  };
  std::vector<Scene> m_scenes;
  std::string m_last;
  int m_sinceChange = 0;
  double m_firstFrameMs = -1;
};

}  // namespace eng
