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
    /// Drawn within an ambient subtree (Node::ambient).
    bool ambient = false;
    /// A picture of a sprite whose frames are ambient (Sprite::ambientFrames):
    /// `frameKey` is its hash without which picture or cell it shows.
    bool ambientFrame = false;
    uint64_t frameKey = 0;
    uint64_t key = 0;
    Vec2 corner[3];
    /// Drawn within a smaller clip that holds all of its visible part, it puts
    /// the same pixels there as drawn whole (false for what SDL's software
    /// renderer stretches as a picture: its cut is resampled).
    bool exact = true;
  };

  /// Starts a record for an output of w x h pixels, its content in `viewport`.
  void begin(int outW, int outH, const Box& viewport);
  /// Triangles from a picture (null: untextured); `resolution` < 1 for a soft
  /// picture drawn at a fraction of the screen's. `clip` is where they may land.
  void triangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx, double resolution,
                 const Box& clip, bool exact = true);
  /// What follows until layerEnd() is drawn into an off-screen picture, which
  /// is then shown as one draw (its contents hash into it).
  void layerBegin();
  void layerEnd(const Box& box, const Affine& screenFromLayer, float alpha, const Box& clip);
  /// A clip pushed or popped (it changes where later draws land).
  void clip(const Box& box, bool push);
  /// The draws until ambient(false) are ambient motion. Nests.
  void ambient(bool on) { m_ambient += on ? 1 : -1; }
  /// The draws until ambientFrames(false) show a frame of an ambient sprite.
  void ambientFrames(bool on) { m_ambientFrames += on ? 1 : -1; }

  /// One number for the whole frame: equal records, equal pictures.
  uint64_t fingerprint() const;
  /// Like fingerprint(), but soft pictures count without where they lie: two
  /// frames with the same shape differ only in how far their glows moved.
  uint64_t shape() const;
  /// How far, in screen pixels, the soft pictures of two frames of the same
  /// shape() moved between them where they show (the farthest any point of
  /// their visible part went); 0 without soft pictures.
  /// Like shape(), but ambient draws count by their number alone, and an
  /// ambient sprite's picture without which frame it shows: two frames of the
  /// same calm() differ only in their ambient motion and glows.
  uint64_t calm() const;
  static double softDrift(const FrameRecord& before, const FrameRecord& after);
  const std::vector<Draw>& draws() const { return m_draws; }
  int outputWidth() const { return m_outW; }
  int outputHeight() const { return m_outH; }

  /// The part of the screen that differs between two frames: the bounding box
  /// of every draw found in one record and not in the other (both records'
  /// boxes), cut to the output. Whole output when the size or viewport changed.
  static Box changed(const FrameRecord& before, const FrameRecord& after);
  /// The same part as at most `most` boxes of whole pixels that do not
  /// overlap: the changed draws' boxes, those near each other joined, each
  /// grown over every draw that is not exact (Draw::exact) and reaches into
  /// it. Drawing `after` within each box, over `before` on screen, gives the
  /// pixels of `after` drawn whole. Empty when nothing changed; the whole
  /// output when its size or viewport changed.
  static std::vector<Box> changedParts(const FrameRecord& before, const FrameRecord& after, size_t most = 8);

private:
  void mix(uint64_t& h, const void* data, size_t n) const;
  /// The boxes of the draws found in one record and not in the other; false
  /// when the whole output changed.
  static bool changedBoxes(const FrameRecord& before, const FrameRecord& after, std::vector<Box>& out);
  void emit(const Draw& d);
  int m_outW = 0, m_outH = 0;
  Box m_viewport;
  uint64_t m_frameHash = 0;  // the output and the clips' history
  std::vector<Draw> m_draws;
  int m_ambient = 0;  // depth of ambient subtrees being recorded
  int m_ambientFrames = 0;  // depth of ambient sprites' frames being recorded
  std::vector<uint64_t> m_layers;  // hashes of the layers being drawn, innermost last
};

}  // namespace eng
