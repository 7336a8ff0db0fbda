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
  SDL_Surface* target = nullptr;  // headless frame buffer
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Vertex> scratch;
};

Renderer::Renderer(const RendererDef& def) : m_impl(std::make_unique<Impl>()) {
  int w = def.width, h = def.height;
  if (def.headless) {
    m_impl->target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_impl->target) m_impl->renderer = SDL_CreateSoftwareRenderer(m_impl->target);
  } else {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (m_impl->window) {
      m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!m_impl->renderer)
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
      if (m_impl->renderer) SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    }
  }
  if (!m_impl->renderer) {
    log("cannot create a renderer: %s", SDL_GetError());
  } else {
    SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
  }
  m_metrics = computeMetrics(w, h);
  const double s = m_metrics.scale;
  m_contentToScreen = {s, 0, 0, s, -m_metrics.LEFT * s, -m_metrics.TOP * s};
}

Renderer::~Renderer() {
  if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
  if (m_impl->target) SDL_FreeSurface(m_impl->target);
  if (m_impl->window) SDL_DestroyWindow(m_impl->window);
}

bool Renderer::ok() const { return m_impl->renderer != nullptr; }
void* Renderer::sdlRenderer() const { return m_impl->renderer; }
void* Renderer::sdlWindow() const { return m_impl->window; }

void Renderer::beginFrame(Color c) {
  if (!ok()) return;
  m_clips.clear();
  SDL_RenderSetClipRect(m_impl->renderer, nullptr);
  SDL_SetRenderDrawColor(m_impl->renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
  SDL_RenderClear(m_impl->renderer);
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

static void applyClip(SDL_Renderer* r, const std::vector<Box>& clips) {
  if (clips.empty()) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  const Box& b = clips.back();
  SDL_Rect rect{int(b.x1), int(b.y1), int(b.x2 - b.x1 + 0.999), int(b.y2 - b.y1 + 0.999)};
  if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r, &rect);
}

void Renderer::pushClip(const Box& screenBox) {
  Box b = screenBox;
  if (!m_clips.empty()) {
    const Box& o = m_clips.back();
    b.x1 = std::fmax(b.x1, o.x1); b.y1 = std::fmax(b.y1, o.y1);
    b.x2 = std::fmin(b.x2, o.x2); b.y2 = std::fmin(b.y2, o.y2);
  }
  m_clips.push_back(b);
  if (ok()) applyClip(m_impl->renderer, m_clips);
}

void Renderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  if (ok()) applyClip(m_impl->renderer, m_clips);
}

void Renderer::present() {
  if (ok() && m_impl->window) SDL_RenderPresent(m_impl->renderer);
}

bool Renderer::screenshot(const std::string& path) {
  if (!ok()) return false;
  const int w = m_metrics.screenWidth, h = m_metrics.screenHeight;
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
