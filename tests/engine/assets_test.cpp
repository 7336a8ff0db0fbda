#include "engine/assets/assets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
