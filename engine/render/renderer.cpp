#include "engine/render/renderer.h"

#include "engine/core/files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/render/clip.h"
#include "engine/render/frame_record.h"
#include "engine/core/log.h"

namespace eng {

struct Renderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool headless = false;
  std::vector<SDL_Vertex> scratch;
  std::vector<int> scratchIdx;
  std::vector<Vertex> poly, pieces;
  GeometryClipStats stats;
  bool software = false;  // SDL's software renderer draws (its triangle limits apply)
  void (*glFinish)() = nullptr;  // set when frames are finished before present returns
  // Off-screen pictures for layers, kept while they are used frame after
  // frame; [depth - 1] is being drawn into.
  std::vector<std::shared_ptr<Texture>> layers;
  int depth = 0;
  std::shared_ptr<Texture> soft;  // a soft picture drawn at a lower resolution
  // Upright pictures drawn stretched or faded the same way frame after
  // frame, prepared once at their size and shade (software renderer).
  struct PreparedKey {
    const void* texture;  // the SDL texture drawn from
    int sx, sy, sw, sh;   // its part
    int w, h;             // on screen
    Uint32 shade;         // colour and alpha, ARGB
    auto tie() const { return std::tie(texture, sx, sy, sw, sh, w, h, shade); }
    bool operator<(const PreparedKey& o) const { return tie() < o.tie(); }
  };
  struct Prepared {
    std::shared_ptr<Texture> copy;
    std::string path;  // of the picture it was made from (an address may be reused)
    long lastFrame = 0;
  };
  std::map<PreparedKey, Prepared> prepared;
  // Mirrored copies of pictures drawn mirrored (software renderer), by the
  // SDL texture and the axes turned over; let go when not drawn for a frame.
  struct MirroredKey {
    const void* texture;
    bool flipX, flipY;
    auto tie() const { return std::tie(texture, flipX, flipY); }
    bool operator<(const MirroredKey& o) const { return tie() < o.tie(); }
  };
  std::map<MirroredKey, Prepared> mirrored;
  std::map<PreparedKey, std::string> seenLastFrame, seenThisFrame;
  size_t preparedBytes = 0;
  long frame = 0;
  bool layerUsed = false;  // a layer or a soft picture was drawn since the last frame began
  // The page's canvas is a frame buffer of another byte order (XBGR) than
  // SDL's software blitters are quick at: the frame is drawn into a picture
  // of the native window's (XRGB) and copied over once at present.
  SDL_Texture* drawn = nullptr;
  std::vector<Vertex> shiftedV;  // a draw moved into a kept picture
  // The frame's clear, not done yet (software: until the first draw onto it).
  SDL_Color clear{0, 0, 0, 255};
  bool clearPending = false;
  void clearNow(Renderer& self);
  SDL_Texture* target() const {
    return depth > 0 ? static_cast<SDL_Texture*>(layers[size_t(depth - 1)]->sdlTexture()) : drawn;
  }
  void makeFrame([[maybe_unused]] int w, [[maybe_unused]] int h) {
#ifdef __EMSCRIPTEN__
    if (headless || !renderer) return;
    if (drawn) SDL_DestroyTexture(drawn);
    drawn = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
#endif
  }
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
#ifdef __EMSCRIPTEN__
    // On a page, one canvas pixel per CSS pixel: the 2 or 3 device pixels of
    // a phone's would multiply the software renderer's work as many times.
    flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
#endif
    m_impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (m_impl->window) {
      // Small enough for a corner of the desktop, large enough to play in.
      SDL_SetWindowMinimumSize(m_impl->window, 320, 180);
      if (def.driver == "opengl") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      if (def.driver != "software")
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1,
                                              SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
      if (!m_impl->renderer) {
        if (def.driver == "opengl") log("no OpenGL renderer (%s); drawing in software", SDL_GetError());
        // SDL shows a software-drawn window through an OpenGL texture by
        // default (Mesa's llvmpipe without a GPU: ~90 MiB and ~100 ms to
        // start); the window system's own shared-memory images do it with
        // neither. Only this window's frame buffer is concerned.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
      }
    }
  }
  if (!m_impl->renderer) {
    log("cannot create a renderer: %s", SDL_GetError());
  } else {
    SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_impl->renderer, &info);
    m_impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (def.finishFrames && !def.headless && std::string(info.name ? info.name : "") == "opengl")
      m_impl->glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // A window says once which renderer draws it (headless runs stay quiet).
    if (!def.headless) log("renderer: %s", describe().c_str());
  }
  m_outW = std::max(1, w);
  m_outH = std::max(1, h);
  m_impl->makeFrame(m_outW, m_outH);
  m_metrics = computeMetrics(m_outW, m_outH);
  place();
}

Renderer::~Renderer() {
  // The pictures the renderer made go before it: their textures belong to it.
  m_impl->layers.clear();
  m_impl->soft.reset();
  m_impl->prepared.clear();
  m_impl->mirrored.clear();
  if (m_impl->drawn) SDL_DestroyTexture(m_impl->drawn);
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
  if (m_impl->drawn && (ow != m_outW || oh != m_outH)) m_impl->makeFrame(ow, oh);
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

// The OpenGL driver's own name ("llvmpipe ..." for Mesa's software rasteriser).
static const unsigned char* glRendererString() {
  using GetString = const unsigned char* (*)(unsigned);
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return fn ? fn(0x1F01 /* GL_RENDERER */) : nullptr;
}

std::string Renderer::describe() const {
  if (!ok()) return "none";
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_impl->renderer, &info);
  std::string out = info.name ? info.name : "?";
  out += (info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)";
  if (m_impl->headless) out += ", off-screen";
  if (!m_impl->headless && std::string(info.name ? info.name : "") == "opengl") {
    if (const char* gl = reinterpret_cast<const char*>(glRendererString())) out += std::string(", ") + gl;
  }
  return out;
}

bool Renderer::ok() const { return m_impl->renderer != nullptr; }
void* Renderer::sdlRenderer() const { return m_impl->renderer; }
void* Renderer::sdlWindow() const { return m_impl->headless ? nullptr : m_impl->window; }

// The clip rectangle applyClip() gives SDL; false when it clips nothing.
static bool clipRect(const Box& viewport, const std::vector<Box>& clips, int outW, int outH, SDL_Rect& rect) {
  // A viewport of the whole output clips nothing.
  if (clips.empty() && viewport.x1 <= 0 && viewport.y1 <= 0 && viewport.x2 >= outW && viewport.y2 >= outH) {
    rect = {0, 0, outW, outH};
    return false;
  }
  Box b = viewport;
  if (!clips.empty()) {
    const Box& o = clips.back();
    b.x1 = std::fmax(b.x1, o.x1); b.y1 = std::fmax(b.y1, o.y1);
    b.x2 = std::fmin(b.x2, o.x2); b.y2 = std::fmin(b.y2, o.y2);
  }
  rect = {int(b.x1), int(b.y1), int(b.x2 - b.x1 + 0.999), int(b.y2 - b.y1 + 0.999)};
  if (rect.w <= 0 || rect.h <= 0) rect = {-10, -10, 1, 1};
  return true;
}

// Nothing is drawn outside the viewport (the letterbox bars stay black).
static void applyClip(SDL_Renderer* r, const Box& viewport, const std::vector<Box>& clips, int outW, int outH) {
  SDL_Rect rect;
  if (clipRect(viewport, clips, outW, outH, rect)) SDL_RenderSetClipRect(r, &rect);
  else SDL_RenderSetClipRect(r, nullptr);
}

static SDL_Rect pixelRect(const Box& b) { return {int(b.x1), int(b.y1), int(b.x2 - b.x1), int(b.y2 - b.y1)}; }

bool Renderer::drawsParts() const { return ok() && m_impl->software && !m_impl->drawn; }

void Renderer::setParts(std::vector<Box> parts) { m_parts = drawsParts() ? std::move(parts) : std::vector<Box>{}; }

bool Renderer::partsActive() const { return !m_parts.empty() && m_impl->depth == 0 && m_intoPicture == 0 && !m_record; }

// The pixels a draw whose corners lie within `box` may touch.
static SDL_Rect touchedBy(const Box& box) {
  return {int(std::floor(box.x1)) - 1, int(std::floor(box.y1)) - 1, int(std::ceil(box.x2) - std::floor(box.x1)) + 2,
          int(std::ceil(box.y2) - std::floor(box.y1)) + 2};
}

bool Renderer::reachesParts(const Box& box) const {
  const SDL_Rect touched = touchedBy(box);
  for (const Box& part : m_parts) {
    const SDL_Rect p = pixelRect(part);
    if (SDL_HasIntersection(&p, &touched)) return true;
  }
  return false;
}

template <class Submit>
bool Renderer::toParts(const Box& box, Submit&& submit) {
  if (!partsActive()) {
    submit();
    return true;
  }
  // Within each part, the clip the frame drawn whole would have.
  SDL_Rect clip;
  clipRect(m_viewport, m_clips, m_outW, m_outH, clip);
  const SDL_Rect touched = touchedBy(box);
  bool any = false;
  for (const Box& part : m_parts) {
    const SDL_Rect p = pixelRect(part);
    SDL_Rect in;
    if (!SDL_IntersectRect(&p, &clip, &in) || !SDL_HasIntersection(&in, &touched)) continue;
    SDL_RenderSetClipRect(m_impl->renderer, &in);
    submit();
    any = true;
  }
  applyCurrentClip();
  return any;
}
const GeometryClipStats& Renderer::clipStats() const { return m_impl->stats; }

// Every triangle list goes to SDL through here, counted, with how far its
// vertices reach outside the w x h picture drawn into.
static void submitGeometry(SDL_Renderer* r, GeometryClipStats& stats, int w, int h, SDL_Texture* tex,
                           const SDL_Vertex* v, int n, const int* idx, int ni) {
  ++stats.calls;
  long far = 0;
  for (int i = 0; i < n; ++i) {
    const double x = v[i].position.x, y = v[i].position.y;
    const double out = std::fmax(std::fmax(-x, x - w), std::fmax(-y, y - h));
    if (!(out <= Renderer::kFarVertexMargin)) {  // NaN counts as far
      ++far;
      stats.farthest = std::fmax(stats.farthest, out);
    }
  }
  if (far) {
    ++stats.farCalls;
    stats.far += far;
  }
  SDL_RenderGeometry(r, tex, v, n, idx, ni);
}

void Renderer::beginFrame(Color c) {
  if (!ok()) return;
  // Layers not used in the last frame are let go (a transition ended).
  if (!m_impl->layerUsed) {
    m_impl->layers.clear();
    m_impl->soft.reset();
  }
  // Prepared pictures not drawn in the last frame are let go (a frame drawn
  // in parts leaves out what lies elsewhere: they stay until a whole one).
  Impl& im = *m_impl;
  const bool parts = !m_parts.empty();
  for (auto it = im.prepared.begin(); it != im.prepared.end() && !parts;) {
    if (it->second.lastFrame < im.frame) {
      im.preparedBytes -= size_t(it->second.copy->width()) * size_t(it->second.copy->height()) * 4;
      it = im.prepared.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = im.mirrored.begin(); it != im.mirrored.end() && !parts;)
    it = it->second.lastFrame < im.frame ? im.mirrored.erase(it) : std::next(it);
  im.seenLastFrame = std::move(im.seenThisFrame);
  im.seenThisFrame.clear();
  ++im.frame;
  m_impl->layerUsed = false;
  if (m_impl->depth > 0 || m_impl->drawn) {
    m_impl->depth = 0;
    SDL_SetRenderTarget(m_impl->renderer, m_impl->drawn);
  }
  m_clips.clear();
  m_coveredUntil = nullptr;
  SDL_RenderSetClipRect(m_impl->renderer, nullptr);
  im.clear = SDL_Color{Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255};
  im.clearPending = true;
  // In software the clear waits for the first draw: one that copies an opaque
  // picture over the whole output (a backdrop) leaves nothing of it to see.
  if (!im.software) im.clearNow(*this);
  else applyCurrentClip();
}

void Renderer::Impl::clearNow(Renderer& self) {
  clearPending = false;
  const std::vector<Box> noClips;
  const SDL_Color c = clear;
  SDL_RenderSetClipRect(renderer, nullptr);
  if (!self.m_parts.empty()) {
    // Only the parts, as the whole frame below clears them.
    SDL_Rect view;
    const bool bars = clipRect(self.m_viewport, noClips, self.m_outW, self.m_outH, view);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (const Box& part : self.m_parts) {
      const SDL_Rect p = pixelRect(part);
      SDL_Rect in;
      if (bars) {
        SDL_RenderSetClipRect(renderer, &p);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, nullptr);
      }
      if (!SDL_IntersectRect(&p, &view, &in)) continue;
      SDL_RenderSetClipRect(renderer, &in);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    self.applyCurrentClip();
    return;
  }
  SDL_Rect view;
  if (!clipRect(self.m_viewport, noClips, self.m_outW, self.m_outH, view)) {
    // No letterbox bars: one clear in the clear colour (on OpenGL a clear
    // costs far less than a fill of the screen; in software the same).
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
    self.applyCurrentClip();
    return;
  }
  // The letterbox bars are black; the content area gets the clear colour.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  applyClip(renderer, self.m_viewport, noClips, self.m_outW, self.m_outH);
  // Opaque: a plain fill (SDL's blended fill of a screenful costs 2-3 ms in
  // software for the same pixels).
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  self.applyCurrentClip();
}

static SDL_Color toSdl(const Color& c) {
  auto clamp = [](float f) { return Uint8(f <= 0 ? 0 : f >= 1 ? 255 : f * 255 + 0.5f); };
  return {clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
}

// Four corners in drawing order (two triangles 0-1-2, 0-2-3) of a rectangle
// whose sides run along the screen's axes.
static bool uprightRectangle(const std::vector<Vertex>& v, const std::vector<int>& idx) {
  static const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || idx != quad) return false;
  const bool rows = v[0].y == v[1].y && v[2].y == v[3].y && v[1].x == v[2].x && v[3].x == v[0].x;
  const bool cols = v[0].x == v[1].x && v[2].x == v[3].x && v[1].y == v[2].y && v[3].y == v[0].y;
  return rows || cols;
}

static double triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::fabs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)) / 2;
}

// Emits a triangle cut into 4^levels by the midpoints of its sides. Every
// triangle of a draw is cut as deeply, so neighbours share their new corners
// and no crack opens between them.
template <class Emit>
static void splitTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int levels, Emit& emit) {
  if (levels <= 0) {
    emit(a);
    emit(b);
    emit(c);
    return;
  }
  auto mid = [](const Vertex& p, const Vertex& q) {
    auto m = [](float x, float y) { return (x + y) / 2; };
    return Vertex{m(p.x, q.x), m(p.y, q.y),
                  {m(p.color.r, q.color.r), m(p.color.g, q.color.g), m(p.color.b, q.color.b), m(p.color.a, q.color.a)},
                  m(p.u, q.u), m(p.v, q.v)};
  };
  const Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  splitTriangle(a, ab, ca, levels - 1, emit);
  splitTriangle(ab, b, bc, levels - 1, emit);
  splitTriangle(ca, bc, c, levels - 1, emit);
  splitTriangle(ab, bc, ca, levels - 1, emit);
}

Box Renderer::visibleBox() const {
  // The content's viewport (the letterbox bars stay black) within the clip.
  Box b = m_viewport;
  b.empty = false;
  if (!m_clips.empty()) {
    const Box& c = m_clips.back();
    b.x1 = std::fmax(b.x1, c.x1); b.y1 = std::fmax(b.y1, c.y1);
    b.x2 = std::fmin(b.x2, c.x2); b.y2 = std::fmin(b.y2, c.y2);
    if (b.x2 < b.x1 || b.y2 < b.y1) b.empty = true;
  }
  return b;
}

void Renderer::drawTriangles(const Texture* tex, const std::vector<Vertex>& given, const std::vector<int>& idx) {
  if (m_record) return m_record->triangles(tex, given, idx, 1, visibleBox(), clipsExactly(tex, given, idx));
  if (!ok() || given.empty()) return;
  // Into a kept picture: moved onto it by whole pixels (exact in floats, so
  // the rasteriser sees the same fractions as on screen).
  const bool shifted = m_shiftX != 0 || m_shiftY != 0;
  if (shifted) {
    m_impl->shiftedV = given;
    for (Vertex& p : m_impl->shiftedV) {
      p.x -= m_shiftX;
      p.y -= m_shiftY;
    }
  }
  const std::vector<Vertex>& v = shifted ? m_impl->shiftedV : given;
  const bool copyFirst = m_copyFirst;
  m_copyFirst = false;
  if (copyFirst) m_copyOnly = true;
  struct Restore {
    Renderer& r;
    bool on;
    ~Restore() {
      if (on) r.m_copyOnly = false;
    }
  } restore{*this, copyFirst};
  if (copyFirst && !tex) SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_NONE);
  struct RestoreFill {
    SDL_Renderer* r;
    bool on;
    ~RestoreFill() {
      if (on) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
  } restoreFill{m_impl->renderer, copyFirst && !tex};
  auto& out = m_impl->scratch;
  auto& outIdx = m_impl->scratchIdx;
  out.clear();
  outIdx.clear();
  Box view = visibleBox();
  if (view.empty) return;
  if (shifted) {
    view.x1 -= m_shiftX; view.x2 -= m_shiftX;
    view.y1 -= m_shiftY; view.y2 -= m_shiftY;
  }
  // Geometry inside the target goes to SDL exactly as given (SDL copies an
  // upright rectangle as a rectangle). Two kinds are reshaped first, keeping
  // the picture (positions, colours and texture coordinates are interpolated
  // together):
  // - geometry reaching past the edges is cut to the target, which spares the
  //   rasteriser the walk over pixels nobody sees;
  // - on the software renderer, a textured triangle too large for its picture
  //   is split: SDL 2.26 computes the texel as (area x texel) in 32 bits, which
  //   overflows past about 2^31 / 8 and reads outside the picture (a turning
  //   picture half off a desktop-sized screen crashed it).
  Box all;
  for (const Vertex& s : v) all.add(Vec2{s.x, s.y});
  if (all.x2 < view.x1 || all.x1 > view.x2 || all.y2 < view.y1 || all.y1 > view.y2) {
    ++m_impl->stats.culled;
    return;  // nothing of it can be seen
  }
  if (partsActive() && !reachesParts(all)) return;  // outside the parts drawn
  if (m_impl->clearPending && m_impl->depth == 0 && m_intoPicture == 0 && !m_copyOnly) {
    // An opaque picture copied over the whole output replaces every pixel of
    // the frame (the tree walk's cover, a backdrop): the clear would not show.
    bool plain = tex && m_skipCovered && tex->opaque() && uprightRectangle(v, idx) && !shifted;
    for (size_t i = 0; plain && i < v.size(); ++i) {
      const Color& c = v[i].color;
      plain = c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1;
    }
    SDL_Rect whole;
    const bool covers = plain && !clipRect(m_viewport, m_clips, m_outW, m_outH, whole) && all.x1 <= 0 &&
                        all.y1 <= 0 && all.x2 >= m_outW && all.y2 >= m_outH;
    if (covers) m_impl->clearPending = false;
    else m_impl->clearNow(*this);
  }
  const size_t n = idx.empty() ? v.size() : idx.size();
  auto corner = [&](size_t t, size_t k) -> const Vertex& { return v[size_t(idx.empty() ? int(t + k) : idx[t + k])]; };
  const bool inside = all.x1 >= view.x1 && all.y1 >= view.y1 && all.x2 <= view.x2 && all.y2 <= view.y2;
  const bool upright = uprightRectangle(v, idx);
  if (upright && tex && drawMirrored(*tex, v)) return;
  if (upright && tex && drawPrepared(*tex, v, view)) return;
  bool oneShade = upright;
  for (size_t i = 1; oneShade && i < v.size(); ++i) {
    const SDL_Color a = toSdl(v[0].color), b = toSdl(v[i].color);
    oneShade = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  }
  // SDL 2.26 copies an upright rectangle of one shade as a rectangle only
  // when corners 0 and 2 are its top left and bottom right (either way
  // round). Any other quad, a picture turned a quarter round among them, it
  // rasterises as two triangles, and those are held to the texel limit.
  const bool rectCopy = upright && oneShade && (v[2].x - v[0].x) * (v[2].y - v[0].y) > 0;
  const double maxArea = tex && m_impl->software ? kTexelAreaLimit / std::max(1, std::max(tex->width(), tex->height()))
                                                 : 0;
  // How many times the triangles must be split in four to keep under it.
  auto splitLevels = [maxArea](double largest) {
    int levels = 0;
    while (maxArea > 0 && largest > maxArea && levels < 8) {
      largest /= 4;
      ++levels;
    }
    return levels;
  };
  bool tooLarge = false;
  if (maxArea > 0 && !rectCopy)
    for (size_t t = 0; t + 2 < n && !tooLarge; t += 3) tooLarge = triangleArea(corner(t, 0), corner(t, 1), corner(t, 2)) > maxArea;
  auto emit = [&](const Vertex& p) {
    SDL_Vertex o;
    o.position = {p.x, p.y};
    o.color = toSdl(p.color);
    o.tex_coord = {p.u, p.v};
    out.push_back(o);
    outIdx.push_back(int(out.size()) - 1);
  };
  // An upright rectangle reaching past the target is cut to it too, as one
  // upright rectangle (SDL copies it as one): its corners moved onto the
  // view, the texture coordinates with them. Handed to SDL whole, a mirrored
  // picture running off the left and bottom edges crashed SDL 2.26's software
  // renderer, and a scaled one crossing an edge is stretched into a
  // temporary surface of its full size first (a turning shine at five times
  // its size made 5120 x 5120 pixels, ~100 MiB, each frame). One shade at all
  // four corners keeps the cut exact; a shaded one is cut as triangles.
  // Drawn as triangles (not a rectangle copy), the cut rectangle's halves are
  // split when too large: a glow three times a screen's size, turned a
  // quarter round, made two screen-sized triangles whose texels SDL computed
  // outside the picture (the sanitizer soak at 2340 x 1080 crashed on it).
  if (upright && oneShade && !inside) {
    ++m_impl->stats.cut;
    const Vertex &o = v[0], &e1 = v[1], &e3 = v[3];
    const bool rows = o.y == e1.y;
    std::vector<Vertex>& rect = m_impl->poly;
    rect.resize(4);
    for (size_t i = 0; i < 4; ++i) {
      const float x = std::fmin(std::fmax(v[i].x, float(view.x1)), float(view.x2));
      const float y = std::fmin(std::fmax(v[i].y, float(view.y1)), float(view.y2));
      const double sx = rows ? (x - o.x) / double(e1.x - o.x) : (y - o.y) / double(e1.y - o.y);
      const double ty = rows ? (y - o.y) / double(e3.y - o.y) : (x - o.x) / double(e3.x - o.x);
      rect[i] = {x, y, v[i].color, float(o.u + sx * (e1.u - o.u) + ty * (e3.u - o.u)),
                 float(o.v + sx * (e1.v - o.v) + ty * (e3.v - o.v))};
    }
    const int levels = rectCopy ? 0 : splitLevels(triangleArea(rect[0], rect[1], rect[2]));
    if (levels == 0) {
      out.resize(4);
      for (size_t i = 0; i < 4; ++i) {
        out[i].position = {rect[i].x, rect[i].y};
        out[i].color = toSdl(rect[i].color);
        out[i].tex_coord = {rect[i].u, rect[i].v};
      }
      outIdx = idx;
    } else {
      splitTriangle(rect[0], rect[1], rect[2], levels, emit);
      splitTriangle(rect[0], rect[2], rect[3], levels, emit);
    }
    SDL_Texture* t = tex ? static_cast<SDL_Texture*>(tex->sdlTexture()) : nullptr;
    if (t) setBlending(*tex, v);
    toParts(all, [&] {
      submitGeometry(m_impl->renderer, m_impl->stats, m_outW, m_outH, t, out.data(), int(out.size()), outIdx.data(),
                     int(outIdx.size()));
    });
    return;
  }
  const bool needsCut = m_clipGeometry && (((!upright || !oneShade) && !inside) || tooLarge);
  if (!needsCut) {
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      out[i].position = {v[i].x, v[i].y};
      out[i].color = toSdl(v[i].color);
      out[i].tex_coord = {v[i].u, v[i].v};
    }
    outIdx = idx;
    if (outIdx.empty())
      for (int i = 0; i < int(v.size()); ++i) outIdx.push_back(i);
  } else {
    ++m_impl->stats.cut;
    // The cut pieces first, then how deep they must be split.
    std::vector<Vertex>& poly = m_impl->poly;
    std::vector<Vertex>& pieces = m_impl->pieces;
    pieces.clear();
    double largest = 0;
    for (size_t t = 0; t + 2 < n; t += 3) {
      const Vertex tri[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
      clipTriangle(tri, view, poly);
      for (size_t k = 1; k + 1 < poly.size(); ++k) {
        pieces.insert(pieces.end(), {poly[0], poly[k], poly[k + 1]});
        largest = std::max(largest, triangleArea(poly[0], poly[k], poly[k + 1]));
      }
    }
    const int levels = splitLevels(largest);
    for (size_t t = 0; t + 2 < pieces.size(); t += 3) splitTriangle(pieces[t], pieces[t + 1], pieces[t + 2], levels, emit);
    if (outIdx.empty()) return;
  }
  SDL_Texture* t = tex ? static_cast<SDL_Texture*>(tex->sdlTexture()) : nullptr;
  if (t) setBlending(*tex, v);
  toParts(all, [&] {
    submitGeometry(m_impl->renderer, m_impl->stats, m_outW, m_outH, t, out.data(), int(out.size()), outIdx.data(),
                   int(outIdx.size()));
  });
}

bool Renderer::drawMirrored(const Texture& tex, const std::vector<Vertex>& v) {
  // SDL 2.26's software renderer draws an upright quad whose picture runs
  // the other way (mirrored) as a flipped copy, and that path reads past the
  // end of the picture's pixels for some crops and scales (a mirrored ground
  // picture in the train ride crashed it, whole or cut to the screen). Drawn
  // instead from a mirrored copy of the picture, the right way round.
  Impl& m = *m_impl;
  auto* src = static_cast<SDL_Surface*>(tex.sdlSurface());
  if (!m.software || m_copyOnly || !src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  // The corners by place on screen: top left, top right, bottom right, bottom left.
  size_t tl = 0;
  for (size_t i = 1; i < 4; ++i)
    if (v[i].x + v[i].y < v[tl].x + v[tl].y) tl = i;
  const Vertex* c[4] = {&v[tl], nullptr, nullptr, nullptr};
  for (size_t i = 0; i < 4; ++i) {
    if (i == tl) continue;
    const bool right = v[i].x > v[tl].x, below = v[i].y > v[tl].y;
    if (right && !below) c[1] = &v[i];
    else if (right && below) c[2] = &v[i];
    else if (!right && below) c[3] = &v[i];
  }
  if (!c[1] || !c[2] || !c[3]) return false;
  if (c[0]->u != c[3]->u || c[1]->u != c[2]->u || c[0]->v != c[1]->v || c[2]->v != c[3]->v) return false;  // turned
  const bool flipX = c[0]->u > c[1]->u, flipY = c[0]->v > c[3]->v;
  if (!flipX && !flipY) return false;
  const Impl::MirroredKey key{tex.sdlTexture(), flipX, flipY};
  auto it = m.mirrored.find(key);
  if (it != m.mirrored.end() && it->second.path != tex.path()) {
    m.mirrored.erase(it);
    it = m.mirrored.end();
  }
  if (it == m.mirrored.end()) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    for (int y = 0; y < src->h; ++y) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                         (flipY ? src->h - 1 - y : y) * src->pitch);
      auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < src->w; ++x) to[x] = from[flipX ? src->w - 1 - x : x];
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(m.renderer, out);
    if (!t) {
      SDL_FreeSurface(out);
      return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(static_cast<SDL_Texture*>(tex.sdlTexture()), &mode);
    SDL_SetTextureScaleMode(t, mode);
    std::shared_ptr<Texture> copy = wrap(t, "(mirrored)", src->w, src->h, tex.opaque());
    copy->m_surface = out;  // its pixels, for the prepared copies drawn from it
    copy->m_path = tex.path() + "#mirrored";
    it = m.mirrored.emplace(key, Impl::Prepared{std::move(copy), tex.path(), m.frame}).first;
  }
  it->second.lastFrame = m.frame;
  std::vector<Vertex> w(4);
  for (size_t i = 0; i < 4; ++i) {
    w[i] = *c[i];
    if (flipX) w[i].u = 1 - w[i].u;
    if (flipY) w[i].v = 1 - w[i].v;
  }
  static const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
  drawTriangles(it->second.copy.get(), w, quad);
  return true;
}

void Renderer::setBlending(const Texture& tex, const std::vector<Vertex>& v) {
  // An opaque picture drawn untinted replaces what is under it: copied, not
  // blended (the same pixels; SDL's software blitters copy much faster).
  if (m_copyOnly) {
    SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(tex.sdlTexture()), SDL_BLENDMODE_NONE);
    return;
  }
  bool plain = m_skipCovered && tex.opaque();
  for (size_t i = 0; plain && i < v.size(); ++i) {
    const Color& c = v[i].color;
    plain = c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1;
  }
  SDL_SetTextureBlendMode(static_cast<SDL_Texture*>(tex.sdlTexture()), plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A new picture to draw into, transparent, made the render target; null
// (nothing made) when the renderer cannot draw into pictures.
static SDL_Texture* newClearedTarget(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  if (SDL_SetRenderTarget(r, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  return t;
}

std::shared_ptr<const Texture> Renderer::makeCanvas(int w, int h, const std::vector<CanvasDraw>& paint) {
  if (!ok() || w <= 0 || h <= 0) return nullptr;
  SDL_Renderer* r = m_impl->renderer;
  // Back to what was being drawn into after (a kept picture being made).
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_Texture* t = newClearedTarget(r, w, h);
  if (!t) return nullptr;
  for (const CanvasDraw& d : paint) {
    auto& out = m_impl->scratch;
    out.resize(d.vertices->size());
    for (size_t i = 0; i < out.size(); ++i) {
      const Vertex& p = (*d.vertices)[i];
      out[i].position = {p.x, p.y};
      out[i].color = toSdl(p.color);
      out[i].tex_coord = {0, 0};
    }
    submitGeometry(r, m_impl->stats, w, h, nullptr, out.data(), int(out.size()), d.indices->data(),
                   int(d.indices->size()));
  }
  SDL_SetRenderTarget(r, before);
  applyCurrentClip();
  return wrap(t, "(canvas)", w, h, false);
}

void Renderer::drawSoftTriangles(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx,
                                 double resolution) {
  if (m_record) return m_record->triangles(tex, v, idx, resolution, visibleBox(), clipsExactly(tex, v, idx));
  if (!ok() || v.empty()) return;
  Box all;
  for (const Vertex& p : v) all.add(Vec2{p.x, p.y});
  const Box view = visibleBox();
  const bool upright = uprightRectangle(v, idx);
  if (!tex || !m_impl->software || resolution >= 1 || resolution <= 0 || upright || view.empty || m_copyOnly)
    return drawTriangles(tex, v, idx);
  Box b = view;
  b.x1 = std::fmax(b.x1, all.x1); b.y1 = std::fmax(b.y1, all.y1);
  b.x2 = std::fmin(b.x2, all.x2); b.y2 = std::fmin(b.y2, all.y2);
  if (b.x2 <= b.x1 || b.y2 <= b.y1) {
    ++m_impl->stats.culled;
    return;
  }
  Impl& m = *m_impl;
  SDL_Renderer* r = m.renderer;
  const double sw = (b.x2 - b.x1) * resolution, sh = (b.y2 - b.y1) * resolution;
  const int w = std::max(1, int(std::ceil(sw))), h = std::max(1, int(std::ceil(sh)));
  if (!m.soft || m.soft->width() != w || m.soft->height() != h) {
    m.soft.reset();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return drawTriangles(tex, v, idx);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    m.soft = wrap(t, "(soft)", w, h, false);
  }
  if (SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(m.soft->sdlTexture())) != 0) return drawTriangles(tex, v, idx);
  m.layerUsed = true;
  // The picture's pixels, alpha included, replace the cleared ones: stretched
  // and blended once onto the screen they look as if drawn there directly.
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  const Box savedViewport = m_viewport;
  const int savedW = m_outW, savedH = m_outH;
  std::vector<Box> savedClips;
  savedClips.swap(m_clips);
  m_viewport = {0, 0, double(w), double(h), false};
  m_outW = w;
  m_outH = h;
  m_copyOnly = true;
  ++m_intoPicture;
  std::vector<Vertex> small = v;
  for (Vertex& p : small) {
    p.x = float((p.x - b.x1) * resolution);
    p.y = float((p.y - b.y1) * resolution);
  }
  drawTriangles(tex, small, idx);
  --m_intoPicture;
  m_copyOnly = false;
  m_viewport = savedViewport;
  m_outW = savedW;
  m_outH = savedH;
  m_clips.swap(savedClips);
  SDL_SetRenderTarget(r, m.target());
  applyClip(r, m_viewport, m_clips, m_outW, m_outH);
  const float u2 = float(sw / w), v2 = float(sh / h);
  const Color white{1, 1, 1, 1};
  const std::vector<Vertex> quad = {
      {float(b.x1), float(b.y1), white, 0, 0},
      {float(b.x2), float(b.y1), white, u2, 0},
      {float(b.x2), float(b.y2), white, u2, v2},
      {float(b.x1), float(b.y2), white, 0, v2},
  };
  static const std::vector<int> quadIdx = {0, 1, 2, 0, 2, 3};
  drawTriangles(m.soft.get(), quad, quadIdx);
}

std::shared_ptr<Texture> Renderer::wrap(void* sdlTexture, const char* what, int w, int h, bool opaque) {
  auto tex = std::make_shared<Texture>();
  tex->m_path = what;
  tex->m_found = true;
  tex->m_w = w;
  tex->m_h = h;
  tex->m_opaque = opaque ? 1 : 0;
  tex->m_tex = sdlTexture;
  return tex;
}

namespace {

// An upright picture that can be drawn from a copy prepared at its size and
// shade: its part of the picture, its size on screen and its shade.
struct PreparedShape {
  int sx, sy, sw, sh, w, h;
  SDL_Color col;
  bool faded, scaled;
};

bool preparedShape(const Texture& tex, const std::vector<Vertex>& v, const Box& view, PreparedShape& out) {
  auto* src = static_cast<SDL_Surface*>(tex.sdlSurface());
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || v.size() != 4) return false;
  // Corners left to right, top to bottom, the picture the same way up.
  const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[3];
  if (!(a.y == b.y && c.y == d.y && b.x == c.x && a.x == d.x && a.x < b.x && a.y < d.y)) return false;
  if (!(a.u == d.u && b.u == c.u && a.v == b.v && c.v == d.v && a.u < b.u && a.v < d.v)) return false;
  const SDL_Color col = toSdl(a.color);
  for (const Vertex& p : v) {
    const SDL_Color o = toSdl(p.color);
    if (o.r != col.r || o.g != col.g || o.b != col.b || o.a != col.a) return false;
  }
  // SDL's own rectangles: whole pixels, cut off.
  const int sx = int(a.u * src->w), sy = int(a.v * src->h);
  const int sw = int(b.u * src->w) - sx, sh = int(d.v * src->h) - sy;
  const int w = int(b.x - a.x), h = int(d.y - a.y);
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || sx < 0 || sy < 0 || sx + sw > src->w || sy + sh > src->h) return false;
  const bool faded = col.r < 255 || col.g < 255 || col.b < 255 || col.a < 255;
  const bool scaled = w != sw || h != sh;
  if (!faded && !scaled) return false;  // a plain copy already
  // Up to a screenful (the slide puzzle's tinted, stretched backdrop: 7 ms a
  // frame through SDL's shaded stretch, under 1 ms prepared); larger ones
  // would hold more memory than they save.
  if (double(w) * h > (view.x2 - view.x1) * (view.y2 - view.y1)) return false;
  out = {sx, sy, sw, sh, w, h, col, faded, scaled};
  return true;
}

}  // namespace

bool Renderer::clipsExactly(const Texture* tex, const std::vector<Vertex>& v, const std::vector<int>& idx) const {
  // Fills and triangles are drawn pixel by pixel from where the pixel lies;
  // SDL's software renderer copies an upright picture as a rectangle, and a
  // stretched one cut by a clip is resampled from the cut.
  if (!tex || !m_impl->software || v.size() < 3) return true;
  const Impl& m = *m_impl;
  PreparedShape ps;
  if (uprightRectangle(v, idx) && !m_copyOnly && preparedShape(*tex, v, visibleBox(), ps)) {
    // Drawn from its prepared copy one pixel for one.
    const Impl::PreparedKey key{tex->sdlTexture(), ps.sx, ps.sy, ps.sw, ps.sh, ps.w, ps.h,
                                Uint32(ps.col.a) << 24 | Uint32(ps.col.r) << 16 | Uint32(ps.col.g) << 8 | ps.col.b};
    auto it = m.prepared.find(key);
    if (it != m.prepared.end() && it->second.path == tex->path()) return true;
  }
  // Each triangle: texels per pixel along x and y; one that runs along the
  // axes at another scale (or mirrored) may be copied as a stretched rectangle.
  const double tw = std::max(1, tex->width()), th = std::max(1, tex->height());
  const size_t n = idx.empty() ? v.size() : idx.size();
  for (size_t t = 0; t + 2 < n; t += 3) {
    const Vertex& p0 = v[size_t(idx.empty() ? int(t) : idx[t])];
    const Vertex& p1 = v[size_t(idx.empty() ? int(t + 1) : idx[t + 1])];
    const Vertex& p2 = v[size_t(idx.empty() ? int(t + 2) : idx[t + 2])];
    const double x1 = p1.x - p0.x, y1 = p1.y - p0.y, x2 = p2.x - p0.x, y2 = p2.y - p0.y;
    const double det = x1 * y2 - x2 * y1;
    if (std::fabs(det) < 1e-9) continue;
    const double u1 = (p1.u - p0.u) * tw, v1 = (p1.v - p0.v) * th, u2 = (p2.u - p0.u) * tw, v2 = (p2.v - p0.v) * th;
    // texel = M pixel: M = [u1 u2; v1 v2] * inverse([x1 x2; y1 y2]).
    const double ux = (u1 * y2 - u2 * y1) / det, uy = (u2 * x1 - u1 * x2) / det;
    const double vx = (v1 * y2 - v2 * y1) / det, vy = (v2 * x1 - v1 * x2) / det;
    const double eps = 1e-4;
    const bool alongAxes = std::fabs(uy) < eps && std::fabs(vx) < eps;
    if (alongAxes && (std::fabs(ux - 1) > eps || std::fabs(vy - 1) > eps)) return false;
  }
  return true;
}

bool Renderer::drawPrepared(const Texture& tex, const std::vector<Vertex>& v, const Box& view) {
  Impl& m = *m_impl;
  auto* src = static_cast<SDL_Surface*>(tex.sdlSurface());
  PreparedShape ps;
  if (!m.software || m_copyOnly || !preparedShape(tex, v, view, ps)) return false;
  const Vertex& a = v[0];
  const int sx = ps.sx, sy = ps.sy, sw = ps.sw, sh = ps.sh, w = ps.w, h = ps.h;
  const SDL_Color col = ps.col;
  const bool faded = ps.faded, scaled = ps.scaled;
  const Impl::PreparedKey key{tex.sdlTexture(), sx, sy, sw, sh, w, h,
                              Uint32(col.a) << 24 | Uint32(col.r) << 16 | Uint32(col.g) << 8 | col.b};
  auto it = m.prepared.find(key);
  if (it != m.prepared.end() && it->second.path != tex.path()) {
    m.preparedBytes -= size_t(it->second.copy->width()) * size_t(it->second.copy->height()) * 4;
    m.prepared.erase(it);
    it = m.prepared.end();
  }
  if (it == m.prepared.end()) {
    // Made only for what was drawn the same way in the last frame too (not
    // for each step of an animation), within a budget.
    m.seenThisFrame[key] = tex.path();
    auto seen = m.seenLastFrame.find(key);
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (seen == m.seenLastFrame.end() || seen->second != tex.path() || m.preparedBytes + bytes > kPreparedBudget)
      return false;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    SDL_Rect part{sx, sy, sw, sh};
    bool made = true;
    if (scaled) {
      made = SDL_SoftStretchLinear(src, &part, out, nullptr) == 0;
    } else {
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      made = SDL_BlitSurface(src, &part, out, nullptr) == 0;
    }
    if (made && faded) {
      // As SDL tints and fades a picture it draws: each channel times the
      // shade's, over 255, cut off.
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
          const Uint32 p = row[x];
          const Uint32 pa = (p >> 24) * col.a / 255, pr = ((p >> 16) & 255) * col.r / 255;
          const Uint32 pg = ((p >> 8) & 255) * col.g / 255, pb = (p & 255) * col.b / 255;
          row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
      }
    }
    SDL_Texture* t = made ? SDL_CreateTextureFromSurface(m.renderer, out) : nullptr;
    SDL_FreeSurface(out);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it = m.prepared.emplace(key, Impl::Prepared{wrap(t, "(prepared)", w, h, false), tex.path(), m.frame}).first;
    m.preparedBytes += bytes;
  }
  it->second.lastFrame = m.frame;
  ++m.stats.prepared;
  // Drawn as it is: one pixel for one, blended without a shade.
  SDL_Texture* t = static_cast<SDL_Texture*>(it->second.copy->sdlTexture());
  const bool opaque = tex.opaque() && col.a == 255;
  SDL_SetTextureBlendMode(t, opaque && m_skipCovered ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect dst{a.x, a.y, float(w), float(h)};
  toParts(Box{a.x, a.y, a.x + double(w), a.y + double(h), false}, [&] { SDL_RenderCopyF(m.renderer, t, nullptr, &dst); });
  return true;
}

bool Renderer::drawKept(KeptPicture& kept, const std::function<void()>& paint) {
  Impl& m = *m_impl;
  if (!ok() || m_record || m_copyOnly || !m_skipCovered || m_coveredUntil || m_shiftX != 0 ||
      m_shiftY != 0)
    return false;
  // What it draws, without drawing it.
  FrameRecord rec;
  std::vector<Box> clips = m_clips;
  m_record = &rec;
  rec.begin(m_outW, m_outH, m_viewport);
  paint();
  m_record = nullptr;
  m_clips = clips;
  m_coveredUntil = nullptr;
  Box b;
  for (const FrameRecord::Draw& d : rec.draws()) {
    if (d.soft) return false;
    if (!d.box.empty) {
      b.add(Vec2{d.box.x1, d.box.y1});
      b.add(Vec2{d.box.x2, d.box.y2});
    }
  }
  const Box view = visibleBox();
  if (b.empty || view.empty || b.x1 < std::fmax(0.0, view.x1) + 1 || b.y1 < std::fmax(0.0, view.y1) + 1 ||
      b.x2 > view.x2 - 1 || b.y2 > view.y2 - 1) {
    kept = {};
    return false;
  }
  const int ox = int(std::floor(b.x1)) - 1, oy = int(std::floor(b.y1)) - 1;
  const int w = int(std::ceil(b.x2)) + 1 - ox, h = int(std::ceil(b.y2)) + 1 - oy;
  const uint64_t key = rec.fingerprint() ^ (uint64_t(uint32_t(ox)) << 32 | uint32_t(oy));
  if (key != kept.key || ox != kept.x || oy != kept.y) {
    kept = {nullptr, key, ox, oy};
    return false;  // changed: drawn directly this time
  }
  if (!kept.picture || kept.picture->width() != w || kept.picture->height() != h) {
    SDL_Renderer* r = m.renderer;
    SDL_Texture* t = newClearedTarget(r, w, h);
    if (!t) return false;
    const Box savedViewport = m_viewport;
    const int savedW = m_outW, savedH = m_outH;
    std::vector<Box> savedClips;
    savedClips.swap(m_clips);
    // The picture's pixels in screen pixels, its corner at (ox, oy).
    m_viewport = {double(ox), double(oy), double(ox + w), double(oy + h), false};
    m_outW = ox + w;
    m_outH = oy + h;
    m_shiftX = float(ox);
    m_shiftY = float(oy);
    m_copyFirst = true;
    ++m_intoPicture;
    paint();
    --m_intoPicture;
    m_copyFirst = false;
    m_shiftX = m_shiftY = 0;
    m_viewport = savedViewport;
    m_outW = savedW;
    m_outH = savedH;
    m_clips.swap(savedClips);
    m_coveredUntil = nullptr;
    SDL_SetRenderTarget(r, m.target());
    applyClip(r, m_viewport, m_clips, m_outW, m_outH);
    kept.picture = wrap(t, "(kept)", w, h, false);
  }
  const Color white{1, 1, 1, 1};
  const float x1 = float(ox), y1 = float(oy), x2 = float(ox + w), y2 = float(oy + h);
  const std::vector<Vertex> quad = {{x1, y1, white, 0, 0}, {x2, y1, white, 1, 0}, {x2, y2, white, 1, 1}, {x1, y2, white, 0, 1}};
  static const std::vector<int> quadIdx = {0, 1, 2, 0, 2, 3};
  drawTriangles(kept.picture.get(), quad, quadIdx);
  ++m.stats.kept;
  return true;
}

bool Renderer::beginLayer() {
  if (!ok()) return false;
  if (m_record) {
    m_record->layerBegin();
    return true;
  }
  Impl& m = *m_impl;
  SDL_Renderer* r = m.renderer;
  const size_t i = size_t(m.depth);
  if (i < m.layers.size() && (m.layers[i]->width() != m_outW || m.layers[i]->height() != m_outH))
    m.layers.resize(i);  // the output changed size
  if (i == m.layers.size()) {
    // No alpha channel: the content hides the whole view, and SDL's software
    // blitters fade an opaque picture several times faster than one with alpha.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, m_outW, m_outH);
    if (!t) return false;
    // Opaque: the content it is made for hides the whole view.
    m.layers.push_back(wrap(t, "(layer)", m_outW, m_outH, true));
  }
  if (SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(m.layers[i]->sdlTexture())) != 0) return false;
  ++m.depth;
  m.layerUsed = true;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  applyClip(r, m_viewport, m_clips, m_outW, m_outH);
  return true;
}

void Renderer::endLayer(const Box& box, const Affine& screenFromLayer, float alpha) {
  if (m_record) return m_record->layerEnd(box, screenFromLayer, alpha, visibleBox());
  Impl& m = *m_impl;
  if (m.depth <= 0) return;
  const Texture* layer = m.layers[size_t(m.depth - 1)].get();
  --m.depth;
  SDL_SetRenderTarget(m.renderer, m.target());
  applyClip(m.renderer, m_viewport, m_clips, m_outW, m_outH);
  // Only what was drawn: the letterbox bars and what lay outside the clip
  // stay out of a zoomed picture.
  const double x1 = std::fmax(box.x1, 0), y1 = std::fmax(box.y1, 0);
  const double x2 = std::fmin(box.x2, m_outW), y2 = std::fmin(box.y2, m_outH);
  if (box.empty || x2 <= x1 || y2 <= y1) return;
  const Vec2 p[4] = {screenFromLayer.apply({x1, y1}), screenFromLayer.apply({x2, y1}), screenFromLayer.apply({x2, y2}),
                     screenFromLayer.apply({x1, y2})};
  const float u1 = float(x1 / m_outW), v1 = float(y1 / m_outH), u2 = float(x2 / m_outW), v2 = float(y2 / m_outH);
  const Color c{1, 1, 1, alpha};
  const std::vector<Vertex> v = {
      {float(p[0].x), float(p[0].y), c, u1, v1},
      {float(p[1].x), float(p[1].y), c, u2, v1},
      {float(p[2].x), float(p[2].y), c, u2, v2},
      {float(p[3].x), float(p[3].y), c, u1, v2},
  };
  static const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
  drawTriangles(layer, v, idx);
}

void Renderer::pushClip(const Box& screenBox) {
  Box b = screenBox;
  if (!m_clips.empty()) {
    const Box& o = m_clips.back();
    b.x1 = std::fmax(b.x1, o.x1); b.y1 = std::fmax(b.y1, o.y1);
    b.x2 = std::fmin(b.x2, o.x2); b.y2 = std::fmin(b.y2, o.y2);
  }
  m_clips.push_back(b);
  if (m_record) return m_record->clip(b, true);
  if (ok()) applyCurrentClip();
}

void Renderer::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
  if (m_record) return m_record->clip({}, false);
  if (ok()) applyCurrentClip();
}

void Renderer::applyCurrentClip() {
  if (m_shiftX == 0 && m_shiftY == 0) return applyClip(m_impl->renderer, m_viewport, m_clips, m_outW, m_outH);
  // Into a kept picture: the clips in its own pixels.
  auto moved = [&](Box b) {
    b.x1 -= m_shiftX; b.x2 -= m_shiftX;
    b.y1 -= m_shiftY; b.y2 -= m_shiftY;
    return b;
  };
  std::vector<Box> clips;
  for (const Box& c : m_clips) clips.push_back(moved(c));
  applyClip(m_impl->renderer, moved(m_viewport), clips, m_outW - int(m_shiftX), m_outH - int(m_shiftY));
}

void Renderer::beginRecord(FrameRecord& record) {
  m_record = &record;
  m_clips.clear();
  m_coveredUntil = nullptr;
  record.begin(m_outW, m_outH, m_viewport);
}

void Renderer::ambient(bool on) {
  if (m_record) m_record->ambient(on);
}

void Renderer::ambientFrames(bool on) {
  if (m_record) m_record->ambientFrames(on);
}

void Renderer::endRecord() {
  m_record = nullptr;
  m_clips.clear();
  m_coveredUntil = nullptr;
}

void Renderer::present() {
  if (!ok() || !m_impl->window) return;
  if (m_impl->clearPending) m_impl->clearNow(*this);
  if (m_impl->drawn) {
    SDL_SetRenderTarget(m_impl->renderer, nullptr);
    SDL_RenderSetClipRect(m_impl->renderer, nullptr);
    SDL_SetTextureBlendMode(m_impl->drawn, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_impl->renderer, m_impl->drawn, nullptr, nullptr);
  }
  SDL_RenderPresent(m_impl->renderer);
  m_parts.clear();
  // OpenGL drivers queue work; for timing, wait until the frame is really drawn.
  if (m_impl->glFinish) m_impl->glFinish();
}

bool Renderer::screenshot(const std::string& path) {
  if (!ok()) return false;
  if (m_impl->clearPending) m_impl->clearNow(*this);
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
