// What a frame would draw, without drawing it: every draw the tree walk asks
// the renderer for, reduced to a hash and the box on screen it can touch. Two
// frames with the same record put the same pixels on screen (the picture is
// a pure function of what is drawn), so a frame whose record equals the last
// one shown need not be drawn or presented; where they differ, the boxes of
// the draws that differ (old and new) are the part of the screen that changed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Texture;
struct Vertex;

class FrameRecord {
public:
  /// One draw onto the screen: its hash (what is drawn, how, from which
  /// picture, within which clip) and the box of screen pixels it can touch.
  struct Draw {
    uint64_t hash;
    Box box;
    /// A soft picture (a glow drawn at a lower resolution): `key` is its hash
    /// without the corners' positions, `corner` its first triangle's corners.
    bool soft = false;
    uint64_t key = 0;
    Vec2 corner[3];
  };

  /// Starts a record for an output of w x h pixels, its content in `viewport`.
  void begin(int outW, int outH, const Box& viewport);
  /// Triangles from a picture (null: untextured); `resolution` < 1 for a soft
  /// picture drawn at a fraction of the screen's. `clip` is where they may land.
  void triangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx, double resolution,
                 const Box& clip);
  /// What follows until layerEnd() is drawn into an off-screen picture, which
  /// is then shown as one draw (its contents hash into it).
  void layerBegin();
  void layerEnd(const Box& box, const Affine& screenFromLayer, float alpha, const Box& clip);
  /// A clip pushed or popped (it changes where later draws land).
  void clip(const Box& box, bool push);

  /// One number for the whole frame: equal records, equal pictures.
  uint64_t fingerprint() const;
  /// Like fingerprint(), but soft pictures count without where they lie: two
  /// frames with the same shape differ only in how far their glows moved.
  uint64_t shape() const;
  /// How far, in screen pixels, the soft pictures of two frames of the same
  /// shape() moved between them where they show (the farthest any point of
  /// their visible part went); 0 without soft pictures.
  static double softDrift(const FrameRecord& before, const FrameRecord& after);
  const std::vector<Draw>& draws() const { return m_draws; }
  int outputWidth() const { return m_outW; }
  int outputHeight() const { return m_outH; }

  /// The part of the screen that differs between two frames: the bounding box
  /// of every draw found in one record and not in the other (both records'
  /// boxes), cut to the output. Whole output when the size or viewport changed.
  static Box changed(const FrameRecord& before, const FrameRecord& after);

private:
  void mix(uint64_t& h, const void* data, size_t n) const;
  void emit(const Draw& d);
  int m_outW = 0, m_outH = 0;
  Box m_viewport;
  uint64_t m_frameHash = 0;  // the output and the clips' history
  std::vector<Draw> m_draws;
  std::vector<uint64_t> m_layers;  // hashes of the layers being drawn, innermost last
};

}  // namespace eng
