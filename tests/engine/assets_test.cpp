#include "engine/assets/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"

namespace {

// Writes a w x h BMP filled by fn(x, y) -> ARGB.
template <class F>
void writeBmp(const std::string& path, int w, int h, F fn) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = fn(x, y);
  }
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

struct TempTree {
  std::filesystem::path dir;
  TempTree() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-assets-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
  }
  ~TempTree() { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST(Assets, MissingPictureIsAVisiblePlaceholder) {
  eng::setLogQuiet(true);
  eng::Assets a(nullptr, nullptr);
  a.setRoot("/nonexistent");
  auto t = a.texture("nothing.png");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->found());
  EXPECT_EQ(t->width(), 64);
  EXPECT_EQ(a.texture("nothing.png").get(), t.get());  // cached
  EXPECT_EQ(a.resolve("../etc/passwd"), "");
  eng::setLogQuiet(false);
}

TEST(Assets, MaskShowsWhiteHidesBlackAndEverythingOutside) {
  TempTree tree;
  writeBmp((tree.dir / "pic.bmp").string(), 100, 50, [](int, int) { return 0xFF336699u; });
  // A 20 x 20 mask: left half white, right half black.
  writeBmp((tree.dir / "mask.bmp").string(), 20, 20, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0xFF000000u; });
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.dir.string());
  // Mask centre 30 units right of the picture's centre: the picture is drawn at 200 x 100, two pixels a unit... here
  // drawn at its own size 100 x 50, so one pixel per unit.
  auto t = a.masked("pic.bmp", 100, 50, "mask.bmp", 30, 0);
  ASSERT_TRUE(t->found());
  // Picture pixel (x, y) is at (x + 0.5 - 50, y + 0.5 - 25) from its centre; the mask spans x 70..90, y 15..35.
  EXPECT_EQ(t->alphaAt(75, 25), 255);  // white half
  EXPECT_EQ(t->alphaAt(85, 25), 0);    // black half
  EXPECT_EQ(t->alphaAt(10, 25), 0);    // outside the mask
  EXPECT_EQ(t->alphaAt(75, 5), 0);
}

TEST(Assets, AGreyMaskWeighsLikeTheSameMaskInColour) {
  // A mask of greys stored one byte a pixel (with its palette) and the same
  // greys as ARGB give the same picture, pixel for pixel.
  TempTree tree;
  writeBmp((tree.dir / "pic.bmp").string(), 40, 20, [](int x, int y) { return Uint32(((x * 6 + y) & 255) << 24) | 0x336699u; });
  auto grey = [](int x, int y) { return (x * 37 + y * 11) % 256; };
  writeBmp((tree.dir / "argb.bmp").string(), 16, 12, [&](int x, int y) {
    const Uint32 g = Uint32(grey(x, y));
    return 0xFF000000u | (g << 16) | (g << 8) | g;
  });
  SDL_Surface* idx = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = {Uint8(i), Uint8(i), Uint8(i), 255};
  SDL_SetPaletteColors(idx->format->palette, pal, 0, 256);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) static_cast<Uint8*>(idx->pixels)[y * idx->pitch + x] = Uint8(grey(x, y));
  SDL_SaveBMP(idx, (tree.dir / "grey.bmp").string().c_str());
  SDL_FreeSurface(idx);
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.dir.string());
  auto fromGrey = a.masked("pic.bmp", 40, 20, "grey.bmp", 3, -2);
  auto fromArgb = a.masked("pic.bmp", 40, 20, "argb.bmp", 3, -2);
  ASSERT_TRUE(fromGrey->found());
  int shown = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(fromGrey->alphaAt(x, y), fromArgb->alphaAt(x, y)) << x << "," << y;
      shown += fromGrey->alphaAt(x, y) > 0;
    }
  EXPECT_GT(shown, 100);  // the mask lets part of the picture through
}

TEST(Assets, APrefetchedPictureLoadsAsItWouldAndIsLoggedWhenAskedFor) {
  // Decoded ahead or not, the same pixels; the load is logged when the picture
  // is asked for, in that order, and one never asked for is never logged.
  TempTree tree;
  writeBmp((tree.dir / "a.bmp").string(), 30, 10, [](int x, int y) { return Uint32((x * 8) << 24) | Uint32(y * 20); });
  writeBmp((tree.dir / "b.bmp").string(), 5, 5, [](int, int) { return 0xFF00FF00u; });
  writeBmp((tree.dir / "unused.bmp").string(), 5, 5, [](int, int) { return 0xFFFF0000u; });
  eng::Clock clock;
  eng::EventLog events{clock};
  std::vector<std::string> loads;
  events.setObserver([&](const nlohmann::json& l) { loads.push_back(l["file"].get<std::string>() + (l["found"] ? "" : "?")); });
  eng::Assets ahead(nullptr, &events), plain(nullptr, nullptr);
  ahead.setRoot(tree.dir.string());
  plain.setRoot(tree.dir.string());
  ahead.prefetch({"b.bmp", "a.bmp", "unused.bmp", "absent.bmp"});
  EXPECT_TRUE(loads.empty());
  eng::setLogQuiet(true);
  const auto a = ahead.texture("a.bmp"), b = ahead.texture("b.bmp"), absent = ahead.texture("absent.bmp");
  eng::setLogQuiet(false);
  ahead.purgeUnused();
  EXPECT_EQ(loads, (std::vector<std::string>{"a.bmp", "b.bmp", "absent.bmp?"}));
  EXPECT_FALSE(absent->found());
  const auto ref = plain.texture("a.bmp");
  ASSERT_EQ(a->width(), ref->width());
  ASSERT_EQ(a->height(), ref->height());
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x) ASSERT_EQ(a->alphaAt(x, y), ref->alphaAt(x, y)) << x << "," << y;
  EXPECT_EQ(b->width(), 5);
}

TEST(Assets, SaturationZeroIsGrey) {
  TempTree tree;
  writeBmp((tree.dir / "red.bmp").string(), 4, 4, [](int, int) { return 0xFFFF0000u; });
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.dir.string());
  auto grey = a.saturated("red.bmp", 0);
  auto* s = static_cast<SDL_Surface*>(grey->sdlSurface());
  const Uint32 p = static_cast<Uint32*>(s->pixels)[0];
  EXPECT_EQ((p >> 16) & 255, (p >> 8) & 255);
  EXPECT_EQ((p >> 8) & 255, p & 255);
  EXPECT_EQ(a.saturated("red.bmp", 1).get(), a.texture("red.bmp").get());
}

// Asset paths name files inside the tree only: nothing absolute, nothing that
// climbs out, no link that leads outside, and no folder.
TEST(Assets, PathsResolveInsideTheTreeOnly) {
  namespace fs = std::filesystem;
  TempTree outside, tree;
  std::ofstream(outside.dir / "secret.txt") << "not an asset";
  fs::create_directories(tree.dir / "images");
  std::ofstream(tree.dir / "images" / "a.png") << "png";
  fs::create_symlink(tree.dir / "images" / "a.png", tree.dir / "images" / "alias.png");
  fs::create_symlink(outside.dir / "secret.txt", tree.dir / "images" / "out.png");
  fs::create_directory_symlink(outside.dir, tree.dir / "away");
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.dir.string());
  struct Case { std::string path; bool found; };
  const Case cases[] = {{"images/a.png", true},
                        {"images/alias.png", true},
                        {"images/out.png", false},
                        {"away/secret.txt", false},
                        {(outside.dir / "secret.txt").string(), false},
                        {"/etc/passwd", false},
                        {"../" + outside.dir.filename().string() + "/secret.txt", false},
                        {"images/../images/a.png", false},
                        {"images", false},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string r = a.resolve(c.path);
    if (c.found) {
      EXPECT_EQ(r, tree.dir.string() + "/" + c.path);
    } else {
      EXPECT_EQ(r, "");
    }
  }
}

// Pictures wider or taller than the limit show the placeholder, read from the
// header before anything is decoded: a real picture one pixel too wide or too
// tall, and a tiny file that claims 65535 x 65535 (17 GB of pixels, had it
// been decoded). At the limit a picture loads.
TEST(Assets, PicturesLargerThanTheLimitAreRefusedFromTheirHeader) {
  namespace fs = std::filesystem;
  TempTree tree;
  const int limit = eng::Assets::kMaxPictureSide;
  auto save = [&](const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    const std::string path = (tree.dir / name).string();
    if (name.ends_with(".png")) IMG_SavePNG(s, path.c_str());
    else if (name.ends_with(".jpg")) IMG_SaveJPG(s, path.c_str(), 90);
    else SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
  };
  save("wide.png", limit + 1, 1);
  save("tall.bmp", 1, limit + 1);
  save("wide.jpg", limit + 8, 8);
  save("edge.png", limit, 2);
  save("edge.jpg", 8, limit);
  {
    // Signature, then an IHDR chunk of 65535 x 65535 RGBA, then nothing.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream(tree.dir / "claims.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
  eng::setLogQuiet(true);
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.dir.string());
  const struct {
    const char* path;
    bool found;
    int w;
  } cases[] = {{"wide.png", false, 64}, {"tall.bmp", false, 64}, {"wide.jpg", false, 64}, {"claims.png", false, 64},
               {"edge.png", true, limit}, {"edge.jpg", true, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const eng::TextureRef t = a.texture(c.path);
    EXPECT_EQ(t->found(), c.found);
    EXPECT_EQ(t->width(), c.w);
  }
  eng::setLogQuiet(false);
}

// Font files are found as pictures and sounds are: inside the tree only,
// but for links into the system's font folder beside it (an installed tree,
// <prefix>/share/lumeno, links to the distribution's <prefix>/share/fonts).
TEST(Assets, FontFilesResolveInsideTheTreeOnly) {
  namespace fs = std::filesystem;
  TempTree outside, base;
  const fs::path tree = base.dir / "share" / "lumeno", system = base.dir / "share" / "fonts";
  fs::create_directories(tree / "fonts");
  fs::create_directories(system / "truetype");
  std::ofstream(outside.dir / "x.ttf") << "font";
  std::ofstream(system / "truetype" / "s.ttf") << "font";
  std::ofstream(tree / "fonts" / "a.ttf") << "font";
  fs::create_symlink(outside.dir / "x.ttf", tree / "fonts" / "link.ttf");
  fs::create_symlink("../../fonts/truetype/s.ttf", tree / "fonts" / "system.ttf");
  std::ofstream(tree / "fonts" / "fonts.json") << nlohmann::json{
      {"inside", "a.ttf"},
      {"installed", "system.ttf"},
      {"up", "../../../../" + outside.dir.filename().string() + "/x.ttf"},
      {"upToSystem", "../../fonts/truetype/s.ttf"},
      {"absolute", (outside.dir / "x.ttf").string()},
      {"link", "link.ttf"},
      {"none", "none.ttf"}};
  eng::setLogQuiet(true);
  eng::Assets a(nullptr, nullptr);
  a.setRoot(tree.string());
  eng::setLogQuiet(false);
  EXPECT_EQ(a.fontFile("inside"), (tree / "fonts" / "a.ttf").string());
  EXPECT_EQ(a.fontFile("installed"), (tree / "fonts" / "system.ttf").string());
  for (const char* name : {"up", "upToSystem", "absolute", "link", "none"}) EXPECT_EQ(a.fontFile(name), "") << name;
}
