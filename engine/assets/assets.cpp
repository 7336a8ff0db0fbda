#include "engine/assets/assets.h"

#include <atomic>

#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ahead.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace eng {

uint64_t Texture::nextSerial() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

Texture::~Texture() {
  if (m_tex) SDL_DestroyTexture(static_cast<SDL_Texture*>(m_tex));
  if (m_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(m_surface));
}

int Texture::alphaAt(int px, int py) const {
  auto* s = static_cast<SDL_Surface*>(m_surface);
  if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h) return 0;
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch);
  return int(row[px] >> 24);
}

bool Texture::opaque() const {
  if (m_opaque < 0) {
    auto* s = static_cast<SDL_Surface*>(m_surface);
    bool all = s != nullptr && s->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; all && y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if ((row[x] >> 24) != 255) {
          all = false;
          break;
        }
    }
    m_opaque = all ? 1 : 0;
  }
  return m_opaque == 1;
}

Assets::Assets(Renderer* renderer, EventLog* log) : m_renderer(renderer), m_log(log) {
  if (!TTF_WasInit()) TTF_Init();
}

Assets::~Assets() {
  for (auto& [path, p] : m_pending) {
    ahead::finish(p.surface);
    if (void* s = p.surface.get()) SDL_FreeSurface(static_cast<SDL_Surface*>(s));
  }
  m_pending.clear();
  m_textures.clear();
  m_texts.clear();
  for (auto& [k, f] : m_fonts)
    if (f) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void Assets::setRoot(const std::string& dir) {
  m_root = dir;
  m_fontFiles.clear();
  std::ifstream in(m_root + "/fonts/fonts.json");
  if (!in) return;
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto& [k, v] : j.items())
      if (v.is_string()) m_fontFiles[k] = m_root + "/fonts/" + v.get<std::string>();
  } catch (const std::exception& e) {
    log("fonts/fonts.json unreadable: %s", e.what());
  }
}

std::string Assets::resolve(const std::string& path) const {
  // Paths are relative to the tree and stay inside it: no absolute path, no
  // "..", and no symbolic link that leads out of it.
  if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return {};
  const std::string full = m_root + "/" + path;
  struct stat st{};
  if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  char* real = ::realpath(full.c_str(), nullptr);
  char* root = ::realpath(m_root.c_str(), nullptr);
  const bool inside = real && root && std::string(real).rfind(std::string(root) + "/", 0) == 0;
  std::free(real);
  std::free(root);
  return inside ? full : std::string();
}

TextureRef Assets::makeTexture(void* surfacePtr, const std::string& path, bool found) {
  auto* surface = static_cast<SDL_Surface*>(surfacePtr);
  auto tex = std::make_shared<Texture>();
  tex->m_path = path;
  tex->m_found = found;
  tex->m_w = surface->w;
  tex->m_h = surface->h;
  tex->m_surface = surface;
  if (m_renderer && m_renderer->ok()) {
    auto* r = static_cast<SDL_Renderer*>(m_renderer->sdlRenderer());
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    tex->m_tex = t;
  }
  return tex;
}

TextureRef Assets::placeholder(const std::string& path) {
  // Magenta and white checks: impossible to mistake for real art.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 64; ++x) row[x] = ((x / 16 + y / 16) % 2) ? 0xFFFF00FFu : 0xFFFFFFFFu;
  }
  return makeTexture(s, path, false);
}

namespace {

// Decodes a picture file: ARGB8888, or as stored when it is one byte a pixel
// (a grey mask is read as such). Touches no renderer: safe on a worker thread.
SDL_Surface* decodeFile(const std::string& full) {
  SDL_Surface* loaded = full.empty() ? nullptr : IMG_Load(full.c_str());
  if (!loaded || loaded->format->BitsPerPixel == 8 || loaded->format->format == SDL_PIXELFORMAT_ARGB8888)
    return loaded;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return conv;
}

}  // namespace

void Assets::prefetch(const std::vector<std::string>& paths) {
  for (const auto& path : paths) {
    if (m_textures.count(path) || m_pending.count(path)) continue;
    auto surface = ahead::start([full = resolve(path)]() -> void* {
      void* decoded = decodeFile(full);
      // SDL keeps per-thread state (its error text) that only its own threads
      // free on exit: this one is not SDL's.
      if constexpr (ahead::kThreads) SDL_TLSCleanup();
      return decoded;
    });
    m_pending.emplace(path, Pending{std::move(surface), m_purges});
  }
}

std::vector<std::string> Assets::unclaimedPrefetches() const {
  std::vector<std::string> out;
  for (const auto& [path, p] : m_pending) out.push_back(path);
  return out;
}

void* Assets::decode(const std::string& path) {
  auto it = m_pending.find(path);
  if (it == m_pending.end()) return decodeFile(resolve(path));
  ahead::finish(it->second.surface);
  void* s = it->second.surface.get();
  m_pending.erase(it);
  return s;
}

TextureRef Assets::texture(const std::string& path) {
  auto it = m_textures.find(path);
  if (it != m_textures.end()) return it->second;
  auto* loaded = static_cast<SDL_Surface*>(decode(path));
  TextureRef tex;
  if (loaded) {
    SDL_Surface* conv = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_ARGB8888) {
      conv = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    tex = makeTexture(conv, path, true);
  } else {
    log("missing picture: %s", path.c_str());
    tex = placeholder(path);
  }
  if (m_log) m_log->emit("load", {{"file", path}, {"found", tex->found()}});
  m_textures[path] = tex;
  return tex;
}

TextureRef Assets::saturated(const std::string& path, double s) {
  const int q = int(std::lround(std::clamp(s, 0.0, 1.0) * 20));
  if (q == 20) return texture(path);
  const std::string key = path + "#sat" + std::to_string(q);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second;
  TextureRef base = texture(path);
  auto* src = static_cast<SDL_Surface*>(base->sdlSurface());
  SDL_Surface* dst = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  const double k = q / 20.0;
  for (int y = 0; y < dst->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
    for (int x = 0; x < dst->w; ++x) {
      const Uint32 p = row[x];
      const double r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      const double l = 0.299 * r + 0.587 * g + 0.114 * b;
      auto mix = [&](double c) { return Uint32(std::clamp(l + (c - l) * k, 0.0, 255.0)); };
      row[x] = (p & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
  }
  auto tex = makeTexture(dst, key, base->found());
  m_textures[key] = tex;
  return tex;
}

TextureRef Assets::masked(const std::string& path, double w, double h, const std::string& maskPath, double maskX,
                          double maskY) {
  char key[512];
  std::snprintf(key, sizeof key, "%s#mask:%s@%.2f,%.2f,%.2fx%.2f", path.c_str(), maskPath.c_str(), maskX, maskY, w, h);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second;
  TextureRef base = texture(path);
  // The mask's pixels are needed once, here: decoded as stored (a grey mask as
  // one byte a pixel), with no texture and not kept. A missing one is the
  // placeholder, as a picture would be.
  auto* maskRaw = static_cast<SDL_Surface*>(decode(maskPath));
  TextureRef missing;
  if (maskRaw) {
    if (m_log) m_log->emit("load", {{"file", maskPath}, {"found", true}});
  } else {
    missing = texture(maskPath);
  }
  const bool maskFound = maskRaw != nullptr;
  auto* ms = maskRaw ? maskRaw : static_cast<SDL_Surface*>(missing->sdlSurface());
  // A mask pixel's weight: its brightness times its opacity, from its colour
  // in ARGB (as the picture would hold it).
  auto weight = [](Uint32 p) {
    const double lum = (0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255)) / 255.0;
    return lum * ((p >> 24) / 255.0);
  };
  // One byte a pixel with a palette: the weight of each of its colours, once.
  const SDL_Palette* pal =
      ms->format->BitsPerPixel == 8 && !SDL_HasColorKey(ms) ? ms->format->palette : nullptr;
  std::vector<double> palWeight;
  if (pal) {
    palWeight.assign(256, 0.0);
    for (int i = 0; i < pal->ncolors && i < 256; ++i) {
      const SDL_Color& c = pal->colors[i];
      palWeight[size_t(i)] = weight((Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
    }
  } else if (ms->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(ms, SDL_PIXELFORMAT_ARGB8888, 0);
    if (maskRaw) SDL_FreeSurface(maskRaw);
    maskRaw = conv;
    ms = conv;
  }
  auto* src = static_cast<SDL_Surface*>(base->sdlSurface());
  SDL_Surface* dst = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  const double unitsPerPx = w / std::max(1, dst->w), unitsPerPy = h / std::max(1, dst->h);
  // The mask pixel under each column and each row of the picture (-1 outside
  // the mask), worked out once per column and per row.
  std::vector<int> maskCol(size_t(dst->w)), maskRow(size_t(dst->h));
  for (int x = 0; x < dst->w; ++x) {
    const double cx = (x + 0.5) * unitsPerPx - w / 2;
    const int mx = int(std::floor(cx - maskX + ms->w / 2.0));
    maskCol[size_t(x)] = mx >= 0 && mx < ms->w ? mx : -1;
  }
  for (int y = 0; y < dst->h; ++y) {
    const double cy = (y + 0.5) * unitsPerPy - h / 2;
    const int my = int(std::floor(cy - maskY + ms->h / 2.0));
    maskRow[size_t(y)] = my >= 0 && my < ms->h ? my : -1;
  }
  // Worked out only for the mask pixels the picture lands on (the mask may be
  // far larger).
  for (int y = 0; y < dst->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
    const int my = maskRow[size_t(y)];
    const Uint8* mrow = my < 0 ? nullptr : static_cast<const Uint8*>(ms->pixels) + my * ms->pitch;
    for (int x = 0; x < dst->w; ++x) {
      const int mx = maskCol[size_t(x)];
      double k = 0;
      if (mrow && mx >= 0) k = pal ? palWeight[mrow[mx]] : weight(reinterpret_cast<const Uint32*>(mrow)[mx]);
      const Uint32 a = Uint32(std::lround((row[x] >> 24) * k));
      row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
    }
  }
  if (maskRaw) SDL_FreeSurface(maskRaw);
  auto tex = makeTexture(dst, key, base->found() && maskFound);
  m_textures[key] = tex;
  return tex;
}

void* Assets::font(const std::string& nameIn, int px) {
  const std::string name = nameIn.empty() ? "system" : nameIn;
  const std::string key = name + "@" + std::to_string(px);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  auto file = m_fontFiles.find(name);
  if (file == m_fontFiles.end()) file = m_fontFiles.find("system");
  if (file != m_fontFiles.end()) f = TTF_OpenFont(file->second.c_str(), px);
  if (!f) log("font %s (%dpx) unavailable: %s", name.c_str(), px, TTF_GetError());
  m_fonts[key] = f;
  return f;
}

static std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line)) out.push_back(line);
  if (out.empty()) out.push_back("");
  return out;
}

Vec2 Assets::measureText(const std::string& str, const TextStyle& style) {
  // Measure at 4x and scale down: glyph metrics are whole pixels.
  const int px = std::max(1, int(std::lround(style.size * 4)));
  auto* f = static_cast<TTF_Font*>(font(style.font, px));
  if (!f) return {style.size * 0.6 * str.size(), style.size * 1.2};
  int wmax = 0;
  const auto lines = splitLines(str);
  for (auto& l : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, l.empty() ? " " : l.c_str(), &w, &h);
    if (l.empty()) w = 0;
    wmax = std::max(wmax, w);
  }
  const int h = TTF_FontLineSkip(f) * int(lines.size());
  return {wmax / 4.0, h / 4.0};
}

TextureRef Assets::text(const std::string& str, const TextStyle& style, double pxScale) {
  const int px = std::max(1, int(std::lround(style.size * pxScale)));
  const auto& c = style.color;
  char colorKey[64];
  std::snprintf(colorKey, sizeof colorKey, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
  const std::string key = style.font + "|" + std::to_string(px) + "|" + colorKey + "|" + style.fillPicture +
                          (style.embossed ? "|e" : "|") + std::to_string(style.align) + "|" + str;
  auto it = m_texts.find(key);
  if (it != m_texts.end()) return it->second;

  auto* f = static_cast<TTF_Font*>(font(style.font, px));
  const auto lines = splitLines(str);
  const int skip = f ? TTF_FontLineSkip(f) : px;
  int wmax = 1;
  std::vector<SDL_Surface*> rendered;
  for (auto& l : lines) {
    SDL_Surface* s = nullptr;
    if (f && !l.empty()) {
      SDL_Surface* raw = TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
      if (raw) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
      }
    }
    if (s) wmax = std::max(wmax, s->w);
    rendered.push_back(s);
  }
  const int pad = style.embossed ? std::max(1, int(std::lround(pxScale))) : 0;
  const int W = wmax + 2 * pad, H = std::max(1, skip * int(lines.size())) + 2 * pad;
  // Coverage mask of the glyphs (alpha only), lines aligned.
  std::vector<Uint8> mask(size_t(W) * H, 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    const int ox = pad + (style.align < 0 ? 0 : style.align > 0 ? wmax - s->w : (wmax - s->w) / 2);
    const int oy = pad + int(i) * skip;
    for (int y = 0; y < s->h && oy + y < H; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w && ox + x < W; ++x)
        mask[size_t(oy + y) * W + ox + x] = Uint8(row[x] >> 24);
    }
    SDL_FreeSurface(s);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  // The glyphs are painted with the picture's pixels now; the text keeps no
  // reference to it.
  TextureRef picture = style.fillPicture.empty() ? nullptr : texture(style.fillPicture);
  SDL_Surface* pic = picture ? static_cast<SDL_Surface*>(picture->sdlSurface()) : nullptr;
  auto at = [&](int x, int y) -> int {
    if (x < 0 || y < 0 || x >= W || y >= H) return 0;
    return mask[size_t(y) * W + x];
  };
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < W; ++x) {
      double r, g, b, a = at(x, y) / 255.0;
      if (pic) {
        const int sx = std::min(pic->w - 1, x * pic->w / W), sy = std::min(pic->h - 1, y * pic->h / H);
        const Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) + sy * pic->pitch)[sx];
        r = ((p >> 16) & 255) / 255.0; g = ((p >> 8) & 255) / 255.0; b = (p & 255) / 255.0;
      } else {
        r = c.r; g = c.g; b = c.b;
      }
      a *= c.a;
      if (style.embossed) {
        // Light edge up-left, dark edge down-right, under the glyph itself.
        const double hi = at(x + pad, y + pad) / 255.0, lo = at(x - pad, y - pad) / 255.0;
        const double under = std::max(hi, lo);
        const double shade = hi > lo ? 1.0 : 0.0;
        const double ua = under * (1 - a);
        const double na = a + ua;
        if (na > 0) {
          r = (r * a + shade * ua) / na; g = (g * a + shade * ua) / na; b = (b * a + shade * ua) / na;
        }
        a = na;
      }
      row[x] = (Uint32(a * 255 + 0.5) << 24) | (Uint32(r * 255 + 0.5) << 16) | (Uint32(g * 255 + 0.5) << 8) |
               Uint32(b * 255 + 0.5);
    }
  }
  auto tex = makeTexture(out, key, f != nullptr);
  m_texts[key] = tex;
  return tex;
}

void Assets::purgeUnused() {
  // Pictures decoded ahead and never asked for go, but those asked for since
  // the last purge (a scene that has just come up preparing the next).
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->second.askedAfterPurges == m_purges) {
      ++it;
      continue;
    }
    ahead::finish(it->second.surface);
    if (void* s = it->second.surface.get()) SDL_FreeSurface(static_cast<SDL_Surface*>(s));
    it = m_pending.erase(it);
  }
  ++m_purges;
  for (auto* cache : {&m_texts, &m_textures}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (it->second.use_count() == 1) it = cache->erase(it);
      else ++it;
    }
  }
}

}  // namespace eng
