// Draws triangles on SDL_Renderer: a window (hardware when present) or, when
// headless, an off-screen surface. Only the final present differs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/metrics.h"

namespace eng {

class Texture;

/// One vertex: position in screen pixels, colour, texture coordinate.
struct Vertex {
  float x, y;
  Color color;
  float u = 0, v = 0;
};

struct RendererDef {
  bool headless = false;
  int width = 1136, height = 640;
  std::string title = "Lumeno Playground";
  bool fullscreen = false;
};

/// The one renderer of the app. Owned by the app.
class Renderer {
public:
  explicit Renderer(const RendererDef& def);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const;
  /// Screen pixels <- content units (zoom-even, centred).
  const Affine& contentToScreen() const { return m_contentToScreen; }
  /// Screen pixels per content unit.
  double pixelScale() const { return m_metrics.scale; }
  const ScreenMetrics& metrics() const { return m_metrics; }

  void beginFrame(Color clear);
  /// Triangles (every three indices one triangle); texture may be null.
  void drawTriangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx);
  /// Clip to a screen-pixel box (intersected with the current clip).
  void pushClip(const Box& screenBox);
  void popClip();
  /// Shows the frame (window) or nothing (headless).
  void present();
  /// Writes the current frame to a PNG file, atomically. False on failure.
  bool screenshot(const std::string& path);

  /// Opaque SDL handles for the engine's own modules.
  void* sdlRenderer() const;
  void* sdlWindow() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  ScreenMetrics m_metrics;
  Affine m_contentToScreen;
  std::vector<Box> m_clips;
};

}  // namespace eng
