// Asset lookup by the paths the games name ("mp3/boton1.mp3", "logo/l1.png"),
// cached. A missing picture draws a visible placeholder and logs once.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class EventLog;
class Renderer;

/// A picture in video memory, with its CPU copy for pixel queries.
class Texture {
public:
  ~Texture();
  int width() const { return m_w; }
  int height() const { return m_h; }
  const std::string& path() const { return m_path; }
  bool found() const { return m_found; }
  /// Alpha 0..255 of a pixel (0 outside).
  int alphaAt(int px, int py) const;
  /// True when every pixel is fully opaque (looked up once, then kept).
  bool opaque() const;
  void* sdlTexture() const { return m_tex; }
  void* sdlSurface() const { return m_surface; }
  /// A number no other picture of the run has (an address may be reused).
  uint64_t serial() const { return m_serial; }

private:
  friend class Assets;
  friend class Renderer;  // canvases (pictures the renderer draws into)
  std::string m_path;
  int m_w = 0, m_h = 0;
  bool m_found = false;
  mutable int m_opaque = -1;  // -1 not looked at yet
  void* m_tex = nullptr;      // SDL_Texture*
  void* m_surface = nullptr;  // SDL_Surface* (ARGB8888)
  uint64_t m_serial = nextSerial();
  static uint64_t nextSerial();
};

using TextureRef = std::shared_ptr<const Texture>;

/// How a text is painted.
struct TextStyle {
  std::string font = "system";  ///< "GROBOLD", "JellyBelly", "DS-Digital", "Eraser", "system"
  double size = 20;             ///< content units
  std::string fillPicture;      ///< paint the glyphs with this picture (stretched)
  bool embossed = false;        ///< light and dark edges
  double wrapWidth = 0;         ///< 0: one line per '\n'
  int align = 0;                ///< -1 left, 0 centre, 1 right (multi-line)
  Color color{1, 1, 1, 1};      ///< glyph colour (not used with fillPicture)
};

/// Textures, fonts and rendered texts. Owned by the app.
class Assets {
public:
  Assets(Renderer* renderer, EventLog* log);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  /// Folder that asset paths are relative to.
  void setRoot(const std::string& dir);
  const std::string& root() const { return m_root; }
  /// Full path of an asset ("" when absent).
  std::string resolve(const std::string& path) const;
  bool exists(const std::string& path) const { return !resolve(path).empty(); }

  /// A picture by path; a placeholder (found() false) when missing.
  TextureRef texture(const std::string& path);
  /// Starts decoding pictures that texture() or masked() will soon ask for,
  /// each on a worker thread (the file only: the texture is made, and the load
  /// logged, on the main thread when asked, so nothing else changes). Pictures
  /// already held or under way are skipped; ones never asked for are dropped
  /// by the second purgeUnused() after (a scene that has come up may prepare
  /// the next one in the frame the one before is let go).
  void prefetch(const std::vector<std::string>& paths);
  /// Pictures prefetched and not asked for yet.
  std::vector<std::string> unclaimedPrefetches() const;
  /// A copy of a picture with colour saturation s (0 grey .. 1 as drawn).
  TextureRef saturated(const std::string& path, double s);
  /// A copy of a picture drawn at w x h (content units) seen through a mask
  /// picture: white shows, black hides, and so does everything outside the
  /// mask. The mask's centre sits at (maskX, maskY) from the picture's centre,
  /// one mask pixel per content unit.
  TextureRef masked(const std::string& path, double w, double h, const std::string& maskPath, double maskX,
                    double maskY);
  /// A text rendered at pixel scale `pxScale` (screen pixels per content unit).
  /// Returns the texture; its size divided by pxScale is the size in content units.
  TextureRef text(const std::string& str, const TextStyle& style, double pxScale);
  /// Width and height in content units of a text, without rendering it.
  Vec2 measureText(const std::string& str, const TextStyle& style);
  /// Drops cached pictures and texts that nothing uses any more.
  void purgeUnused();

private:
  void* font(const std::string& name, int px);
  TextureRef makeTexture(void* surface, const std::string& path, bool found);
  TextureRef placeholder(const std::string& path);
  /// The decoded file of a picture (SDL_Surface*, ARGB8888 or as stored when one
  /// byte a pixel), from a prefetch when one was started; nullptr when missing.
  void* decode(const std::string& path);

  Renderer* m_renderer;
  EventLog* m_log;
  std::string m_root;
  std::map<std::string, std::string> m_fontFiles;
  std::map<std::string, void*> m_fonts;
  std::map<std::string, TextureRef> m_textures;
  std::map<std::string, TextureRef> m_texts;
  struct Pending {
    std::future<void*> surface;  // SDL_Surface*, decoded on a worker thread
    long askedAfterPurges;       // m_purges when it was asked for
  };
  std::map<std::string, Pending> m_pending;  // pictures decoded ahead, by path
  long m_purges = 0;
};

}  // namespace eng
