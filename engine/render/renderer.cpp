#include "engine/render/renderer.h"

#include "engine/core/files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace eng {

struct Renderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool headless = false;
  std::vector<SDL_Vertex> scratch;
};

Renderer::Renderer(const RendererDef& def) : m_impl(std::make_unique<Impl>()) {
  int w = def.width, h = def.height;
  m_impl->headless = def.headless;
  if (def.headless) {
    // A hidden window on SDL's dummy video driver, drawn by the software
    // renderer into its frame buffer: nothing is shown, and a resize keeps
    // the renderer (and every texture made by it).
    m_impl->window = SDL_CreateWindow(def.title.c_str(), 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (m_impl->window) m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
  } else {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (m_impl->window) {
      // Small enough for a corner of the desktop, large enough to play in.
      SDL_SetWindowMinimumSize(m_impl->window, 320, 180);
      m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!m_impl->renderer)
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!m_impl->renderer) {
    log("cannot create a renderer: %s", SDL_GetError());
  } else {
    SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
  }
  m_outW = std::max(1, w);
  m_outH = std::max(1, h);
  m_metrics = computeMetrics(m_outW, m_outH);
  place();
}

Renderer::~Renderer() {
  if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
  if (m_impl->window) SDL_DestroyWindow(m_impl->window);
}

void Renderer::place() {
  const ScreenMetrics& m = m_metrics;
  // The visible area of the metrics, fitted whole into the output and
  // centred; when the metrics were made for this size it fills it exactly.
  double s = std::min(m_outW / m.ANCHOt, m_outH / m.ALTOt);
  if (!metricsStale()) s = m.scale;
  const double offX = (m_outW - m.ANCHOt * s) / 2, offY = (m_outH - m.ALTOt * s) / 2;
  m_contentToScreen = {s, 0, 0, s, offX - m.LEFT * s, offY - m.TOP * s};
  m_viewport = {offX, offY, offX + m.ANCHOt * s, offY + m.ALTOt * s, false};
}

bool Renderer::metricsStale() const { return m_metrics.screenWidth != m_outW || m_metrics.screenHeight != m_outH; }

void Renderer::outputResized(int w, int h) {
  if (!ok()) return;
  // Asked for a size (the driver): the window takes it; a window's own
  // resize reports come without one.
  if (w > 0 && h > 0) SDL_SetWindowSize(m_impl->window, w, h);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(m_impl->renderer, &ow, &oh);
  if (ow <= 0 || oh <= 0) return;  // minimised: nothing to draw into
  m_outW = ow;
  m_outH = oh;
  place();
}

const ScreenMetrics& Renderer::refitMetrics() {
  m_metrics = computeMetrics(m_outW, m_outH);
  place();
  return m_metrics;
}

bool Renderer::setFullscreen(bool on) {
  if (!m_impl->window || m_impl->headless) return false;
  if (SDL_SetWindowFullscreen(m_impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log("cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  return true;
}

bool Renderer::fullscreen() const {
  return m_impl->window && (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Renderer::ok() const { return m_impl->renderer != nullptr; }
void* Renderer::sdlRenderer() const { return m_impl->renderer; }
void* Renderer::sdlWindow() const { return m_impl->headless ? nullptr : m_impl->window; }

// Nothing is drawn outside the viewport (the letterbox bars stay black).
static void applyClip(SDL_Renderer* r, const Box& viewport, const std::vector<Box>& clips, int outW, int outH) {
  // A viewport of the whole output clips nothing.
  if (clips.empty() && viewport.x1 <= 0 && viewport.y1 <= 0 && viewport.x2 >= outW && viewport.y2 >= outH) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  Box b = viewport;
  if (!clips.empty()) {
    const Box& o = clips.back();
    b.x1 = std::fmax(b.x1, o.x1); b.y1 = std::fmax(b.y1, o.y1);
    b.x2 = std::fmin(b.x2, o.x2); b.y2 = std::fmin(b.y2, o.y2);
  }
  SDL_Rect rect{int(b.x1), int(b.y1), int(b.x2 - b.x1 + 0.999), int(b.y2 - b.y1 + 0.999)};
  if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r, &rect);
}

void Renderer::beginFrame(Color c) {
  if (!ok()) return;
  m_clips.clear();
  SDL_RenderSetClipRect(m_impl->renderer, nullptr);
  // The letterbox bars are black; the content area gets the clear colour.
  SDL_SetRenderDrawColor(m_impl->renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_impl->renderer);
  SDL_SetRenderDrawColor(m_impl->renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
  applyClip(m_impl->renderer, m_viewport, m_clips, m_outW, m_outH);
  SDL_RenderFillRect(m_impl->renderer, nullptr);
}

void Renderer::drawTriangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx) {
  if (!ok() || v.empty()) return;
  auto& out = m_impl->scratch;
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex& s = v[i];
    auto clamp = [](float f) { return Uint8(f <= 0 ? 0 : f >= 1 ? 255 : f * 255 + 0.5f); };
    out[i].position = {s.x, s.y};
    out[i].color = {clamp(s.color.r), clamp(s.color.g), clamp(s.color.b), clamp(s.color.a)};
    out[i].tex_coord = {s.u, s.v};
  }
  SDL_Texture* t = tex ? static_cast<SDL_Texture*>(tex->sdlTexture()) : nullptr;
  SDL_RenderGeometry(m_impl->renderer, t, out.data(), int(out.size()), idx.empty() ? nullptr : idx.data(),
                     int(idx.size()));
}

void Renderer::pushClip(const Box& screenBox) {
  Box b = screenBox;
  if (!m_clips.empty()) {
    const Box& o = m_clips.back();
    b.x1 = std::fmax(b.x1, o.x1); b.y1 = std::fmax(b.y1, o.y1);
    b.x2 = std::fmin(b.x2, o.x2); b.y2 = std::fmin(b.y2, o.y2);
  }
  m_clips.push_back(b);
  if (ok()) applyClip(m_impl->renderer, m_viewport, m_clips, m_outW, m_outH);
}

void Renderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  if (ok()) applyClip(m_impl->renderer, m_viewport, m_clips, m_outW, m_outH);
}

void Renderer::present() {
  if (ok() && m_impl->window) SDL_RenderPresent(m_impl->renderer);
}

bool Renderer::screenshot(const std::string& path) {
  if (!ok()) return false;
  const int w = m_outW, h = m_outH;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  // The frame is opaque: drop whatever alpha the renderer left.
  if (ok) {
    for (int yy = 0; yy < h; ++yy) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + yy * s->pitch);
      for (int xx = 0; xx < w; ++xx) row[xx] |= 0xFF000000u;
    }
  }
  std::string why;
  if (!replaceableFile(path, why) || !replaceableFile(path + ".tmp", why)) {
    log("screenshot: will not write %s: %s", path.c_str(), why.c_str());
    SDL_FreeSurface(s);
    return false;
  }
  const std::string tmp = path + ".tmp";
  ok = ok && IMG_SavePNG(s, tmp.c_str()) == 0 && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) log("screenshot %s failed: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
