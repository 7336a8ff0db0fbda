// Draws triangles on SDL_Renderer: a window (hardware when present) or, when
// headless, an off-screen surface. Only the final present differs.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/metrics.h"

namespace eng {

class FrameRecord;
class Texture;

/// One vertex: position in screen pixels, colour, texture coordinate.
struct Vertex {
  float x, y;
  Color color;
  float u = 0, v = 0;
};

/// How many draws the renderer cut to the target, left out or took from a
/// prepared copy this run, and what reached SDL's geometry path.
struct GeometryClipStats {
  long cut = 0;       ///< draws reaching past the edges, cut to the target
  long culled = 0;    ///< draws wholly outside the target, skipped
  long prepared = 0;  ///< upright pictures copied from one prepared at their size and shade
  long calls = 0;     ///< geometry handed to SDL (SDL_RenderGeometry calls)
  long farCalls = 0;  ///< of those, calls with a vertex far outside the target
  long far = 0;       ///< vertices handed to SDL more than kFarVertexMargin outside the target
  double farthest = 0;  ///< the largest such distance, pixels
  long kept = 0;      ///< subtrees copied from a picture of them (Node::prepared)
};

struct RendererDef {
  bool headless = false;
  int width = 1136, height = 640;
  std::string title = "Lumeno Playground";
  bool fullscreen = false;
  bool vsync = true;             ///< window only: present waits for the display
  bool finishFrames = false;     ///< window only: present waits until the frame is drawn (timing)
  std::string driver = "auto";  ///< window only: "auto" (accelerated when present), "software", "opengl"
};

/// A subtree kept as a picture (Node::prepared): what it drew and where.
struct KeptPicture {
  std::shared_ptr<const Texture> picture;
  uint64_t key = 0;  ///< the subtree's draws, as last seen
  int x = 0, y = 0;  ///< the picture's top left corner (screen pixels)
};

/// The one renderer of the app. Owned by the app.
class Renderer {
public:
  explicit Renderer(const RendererDef& def);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const;
  /// Which renderer draws: SDL's name, accelerated or not, the GL driver.
  std::string describe() const;
  /// Screen pixels <- content units: zoom-even and centred when the metrics
  /// were made for the output's size, else those metrics' visible area
  /// letterboxed (fitted whole, centred, black bars) into the output.
  const Affine& contentToScreen() const { return m_contentToScreen; }
  /// Screen pixels per content unit.
  double pixelScale() const { return m_contentToScreen.a; }
  /// The metrics in use (made for the output's size at start-up or at the
  /// last refitMetrics()).
  const ScreenMetrics& metrics() const { return m_metrics; }
  /// The output's size in pixels now.
  int outputWidth() const { return m_outW; }
  int outputHeight() const { return m_outH; }
  /// The output changed size: re-reads it from the window (after resizing
  /// the window to w x h when they are given). The metrics stay; they are
  /// letterboxed into the new size until refitMetrics().
  void outputResized(int w = 0, int h = 0);
  /// True when the metrics were made for another output size.
  bool metricsStale() const;
  /// Makes the metrics anew for the output's size (zoom-even).
  const ScreenMetrics& refitMetrics();
  /// Full screen on the desktop, or back to a window; false when the
  /// system refused (or there is no window).
  bool setFullscreen(bool on);
  bool fullscreen() const;

  void beginFrame(Color clear);
  /// The part of the target that can be drawn now (screen pixels): the target
  /// within the current clip.
  Box visibleBox() const;
  const GeometryClipStats& clipStats() const;
  /// Drawing shortcuts: cutting far-reaching geometry to the target and
  /// leaving out what an opaque full-screen picture covers (on by default).
  /// Off only to compare against plain drawing. Upright pictures are cut to
  /// the target, and mirrored ones drawn from a mirrored copy, either way:
  /// SDL's software renderer crashed on them otherwise.
  void setShortcuts(bool on) { m_clipGeometry = on; m_skipCovered = on; }
  bool shortcuts() const { return m_skipCovered; }
  /// The tree walk marks the first object drawn in full: what comes before it
  /// is hidden under it. covered() is true for objects drawn before it.
  void setCoveredUntil(const void* node) { m_coveredUntil = m_skipCovered ? node : nullptr; }
  bool covered(const void* node) {
    if (!m_coveredUntil) return false;
    if (node != m_coveredUntil) return true;
    m_coveredUntil = nullptr;
    return false;
  }
  /// Triangles (every three indices one triangle); texture may be null.
  void drawTriangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx);
  /// Triangles of a soft picture (a glow): on the software renderer a turned
  /// one is drawn at `resolution` (0..1) of the screen's into an off-screen
  /// picture, then stretched onto the screen; SDL's software path for turned
  /// pictures costs many times a plain copy per pixel. Elsewhere, and at
  /// resolution 1, as drawTriangles().
  void drawSoftTriangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                         double resolution);
  /// A transparent w x h picture (pixels) that `paint` draws into once; an
  /// object then copies it each frame instead of drawing itself anew. null
  /// when the renderer cannot draw into pictures. Each draw is triangles in
  /// the canvas's own pixels, untextured, blended as on screen.
  struct CanvasDraw {
    const std::vector<Vertex>* vertices;
    const std::vector<int>* indices;
  };
  std::shared_ptr<const Texture> makeCanvas(int w, int h, const std::vector<CanvasDraw>& paint);
  /// Drawing (either renderer): `paint` (a subtree's walk through this
  /// renderer) is first recorded; drawn the same way at the same place as in
  /// the frame before, it is drawn once into a picture of its own, which is
  /// then copied for as long as it stays the same. Only for a subtree wholly
  /// inside the view, without soft pictures. False: nothing was drawn (draw
  /// it as usual). The first draw goes into the picture unblended, the rest
  /// blended as on screen: where they lie over it, the pixels are the ones
  /// drawing directly gives.
  bool drawKept(KeptPicture& kept, const std::function<void()>& paint);
  /// Draws what follows into an off-screen picture the size of the output,
  /// until endLayer(): a scene fading or zooming is drawn once at full
  /// opacity and size (its backdrop copied, what it hides left out), then
  /// shown as one picture. Only for content that hides the whole view: the
  /// picture is opaque. False when the renderer cannot draw into pictures
  /// (nothing changed then); layers nest.
  bool beginLayer();
  /// Shows the part `box` (output pixels) of the picture drawn since
  /// beginLayer(), its corners moved by `screenFromLayer`, at `alpha`,
  /// within the clip.
  void endLayer(const Box& box, const Affine& screenFromLayer, float alpha);
  /// The object the tree walk's cover was set to (null once drawn or when none).
  const void* coveredUntil() const { return m_coveredUntil; }
  /// Clip to a screen-pixel box (intersected with the current clip).
  void pushClip(const Box& screenBox);
  void popClip();
  /// Until endRecord(), the draws asked for are written into `record`
  /// instead of being drawn (nothing reaches the target; the clip and the
  /// cover work as when drawing). Not between beginFrame() and present().
  void beginRecord(FrameRecord& record);
  void endRecord();
  /// While recording: the draws until ambient(false) are ambient motion
  /// (Node::ambient). Nests; does nothing when drawing.
  void ambient(bool on);
  /// While recording: the draws until ambientFrames(false) show a frame of an
  /// ambient sprite (Sprite::ambientFrames). Nests; does nothing when drawing.
  void ambientFrames(bool on);
  /// Whether the next frame may be drawn in parts (setParts): the pixels of
  /// the frame shown stay in the target for the next to draw over (SDL's
  /// software renderer draws into the window's own frame buffer).
  bool drawsParts() const;
  /// The next frame (beginFrame() to present()) is drawn only within these
  /// boxes of whole output pixels, which must not overlap (FrameRecord::
  /// changedParts); the rest of the target keeps the frame drawn before.
  /// Empty: the whole frame, as always. Cleared by present().
  void setParts(std::vector<Box> parts);
  /// Shows the frame (window) or nothing (headless).
  void present();
  /// Writes the current frame to a PNG file, atomically. False on failure.
  bool screenshot(const std::string& path);

  /// Opaque SDL handles for the engine's own modules.
  void* sdlRenderer() const;
  void* sdlWindow() const;

  /// Software renderer: a textured triangle's area (square pixels) times its
  /// picture's larger side stays under this (SDL's 32-bit texel arithmetic
  /// holds 2^31 over 8; a factor of two kept for safety).
  static constexpr double kTexelAreaLimit = double(1u << 27);
  /// A vertex handed to SDL further than this (pixels) outside the picture
  /// being drawn into counts as far in the stats (cut geometry lies on the
  /// target's edge or inside it).
  static constexpr double kFarVertexMargin = 4.0;
  /// Software renderer: memory for upright pictures prepared at the size and
  /// shade they are drawn at (kept while drawn frame after frame).
  static constexpr size_t kPreparedBudget = size_t(24) << 20;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  void place();
  void applyCurrentClip();
  void setBlending(const Texture& tex, const std::vector<Vertex>& v);
  bool drawPrepared(const Texture& tex, const std::vector<Vertex>& v, const Box& view);
  /// Recording: whether a draw puts the same pixels within a smaller clip
  /// that holds all of its visible part as drawn whole (FrameRecord::Draw::exact).
  bool clipsExactly(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx) const;
  /// Hands a draw touching `box` (output pixels) to SDL once for each part of
  /// the frame it reaches, clipped to it; once as it is when the frame is
  /// drawn whole or the draw goes into another picture. False: it reaches no part.
  template <class Submit>
  bool toParts(const Box& box, Submit&& submit);
  bool partsActive() const;
  bool reachesParts(const Box& box) const;
  bool drawMirrored(const Texture& tex, const std::vector<Vertex>& v);
  /// A picture the renderer made (it owns the SDL texture from then on).
  static std::shared_ptr<Texture> wrap(void* sdlTexture, const char* what, int w, int h, bool opaque);
  ScreenMetrics m_metrics;
  Affine m_contentToScreen;
  Box m_viewport;  // where the content is drawn, in output pixels
  int m_outW = 0, m_outH = 0;
  std::vector<Box> m_clips;
  bool m_clipGeometry = true;
  bool m_skipCovered = true;
  bool m_copyOnly = false;  // pictures replace what is under them (drawing a soft picture's pixels)
  bool m_copyFirst = false;  // the next draw replaces what is under it (the first of a kept picture)
  float m_shiftX = 0, m_shiftY = 0;  // drawing into a kept picture: its corner on screen
  const void* m_coveredUntil = nullptr;
  FrameRecord* m_record = nullptr;  // recording, not drawing
  std::vector<Box> m_parts;  // the frame is drawn only within these (empty: whole)
  int m_intoPicture = 0;     // drawing into a picture of the renderer's, not the frame
};

}  // namespace eng
