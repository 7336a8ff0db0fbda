// The engine clock: whole frames of 1/60 s, read as whole milliseconds.
#pragma once
#include <cstdint>

namespace eng {

inline constexpr int kFramesPerSecond = 60;

/// Milliseconds since start at the given frame (floor of frame * 1000 / 60).
constexpr int64_t frameToMs(int64_t frame) { return frame * 1000 / kFramesPerSecond; }

/// The one clock of the app. Advanced only by the frame loop (or a test).
class Clock {
public:
  /// Current frame number, 0 at start.
  int64_t frame() const { return m_frame; }
  /// Engine time in whole milliseconds since start.
  int64_t nowMs() const { return frameToMs(m_frame); }
  /// Milliseconds the last step advanced (16 or 17).
  int64_t deltaMs() const { return m_frame == 0 ? 0 : nowMs() - frameToMs(m_frame - 1); }
  /// Advances by one frame.
  void step() { ++m_frame; }
  /// Advances to a later frame at once: a window that slept through frames
  /// in which nothing could change (the loop knows which) skips them.
  void skipTo(int64_t frame) {
    if (frame > m_frame) m_frame = frame;
  }

private:
  int64_t m_frame = 0;
};

}  // namespace eng
