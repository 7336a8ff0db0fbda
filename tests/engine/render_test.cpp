// Drawing through the headless renderer: what the tree says is what the
// screenshot shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/render/renderer.h"

namespace {

struct Pixels {
  SDL_Surface* s = nullptr;
  explicit Pixels(const std::string& png) {
    if (SDL_Surface* raw = IMG_Load(png.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Pixels() { SDL_FreeSurface(s); }
  Uint32 at(int x, int y) const { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF; }
};

// A w x h picture file: `left` left of column `split`, `right` from it on (ARGB).
void writeTwoColours(const std::filesystem::path& file, int w, int h, int split, Uint32 left, Uint32 right) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<Uint32*>(pic->pixels)[y * pic->pitch / 4 + x] = x < split ? left : right;
  SDL_SaveBMP(pic, file.c_str());
  SDL_FreeSurface(pic);
}

// Each of red, green and blue within `tolerance` of the other colour's (RGB).
testing::AssertionResult nearColour(Uint32 got, Uint32 want, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance)
      return testing::AssertionFailure() << std::hex << got << " is not within " << std::dec << tolerance << " of "
                                         << std::hex << want;
  return testing::AssertionSuccess();
}

std::filesystem::path tempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-render-XXXXXX").string();
  return mkdtemp(tmpl.data());
}

}  // namespace

TEST(Render, ShapesSpritesAndTintsReachTheScreen) {
  const auto dir = tempDir();
  // A 2-frame sheet: frame 1 white, frame 2 green.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] = x < 20 ? 0xFFFFFFFFu : 0xFF00FF00u;
  SDL_SaveBMP(sheet, (dir / "sheet.bmp").c_str());
  SDL_FreeSurface(sheet);

  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  ASSERT_TRUE(r.ok());
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  eng::Group root;
  auto& rect = root.add<eng::Rect>(100, 100);
  rect.fill = eng::Color::rgb255(255, 0, 0);
  rect.setPosition(100, 100);
  auto& sprite = root.add<eng::Sprite>(assets.texture("sheet.bmp"), eng::SheetDef{.frameWidth = 20, .frameHeight = 20},
                                       std::vector<eng::SequenceDef>{});
  sprite.setScale(4);
  sprite.setPosition(400, 100);
  sprite.tint = eng::Color::rgb255(0, 0, 255);  // white frame tinted blue
  auto& second = root.add<eng::Sprite>(assets.texture("sheet.bmp"), eng::SheetDef{.frameWidth = 20, .frameHeight = 20},
                                       std::vector<eng::SequenceDef>{});
  second.setScale(4);
  second.setPosition(600, 100);
  second.setFrame(2);
  auto& hidden = root.add<eng::Rect>(50, 50);
  hidden.setPosition(800, 100);
  hidden.visible = false;

  r.beginFrame({0, 0, 0, 1});
  root.draw(r, eng::Affine{}, 1);
  const std::string shot = (dir / "shot.png").string();
  ASSERT_TRUE(r.screenshot(shot));
  Pixels px(shot);
  ASSERT_NE(px.s, nullptr);
  EXPECT_EQ(px.at(100, 100), 0xFF0000u);
  EXPECT_EQ(px.at(400, 100), 0x0000FFu);
  EXPECT_EQ(px.at(600, 100), 0x00FF00u);
  EXPECT_EQ(px.at(800, 100), 0x000000u);
  EXPECT_EQ(px.at(1000, 500), 0x000000u);
  std::filesystem::remove_all(dir);
}

// A large picture turned and half off a desktop-sized screen: SDL's software
// rasteriser used to read outside the picture (and crash) on such triangles.
// What shows must be the picture's own colours where they belong.
TEST(Render, LargeTurnedPictureHalfOffADesktopScreen) {
  const auto dir = tempDir();
  // 720 square: left half red, right half blue.
  writeTwoColours(dir / "pic.bmp", 720, 720, 360, 0xFFFF0000u, 0xFF0000FFu);

  struct Case { int w, h; double x, y, rotation, scale; };
  const Case cases[] = {{1920, 1080, 1136, 560, 190, 1.0}, {2560, 1440, 1136, 600, 255, 1.1}, {1920, 1200, 300, 100, 30, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    eng::Renderer r(eng::RendererDef{.headless = true, .width = c.w, .height = c.h});
    ASSERT_TRUE(r.ok());
    eng::Assets assets(&r, nullptr);
    assets.setRoot(dir.string());
    eng::Group root;
    auto& img = root.add<eng::Image>(assets.texture("pic.bmp"));
    img.setPosition(c.x, c.y);
    img.rotation = c.rotation;
    img.setScale(c.scale);
    r.beginFrame({0, 0, 0, 1});
    eng::drawTree(r, root);
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(r.screenshot(shot));
    Pixels px(shot);
    ASSERT_NE(px.s, nullptr);
    // Points of the picture (its own coordinates from the centre) that are on screen.
    const eng::Affine m = r.contentToScreen() * img.worldTransform();
    int checked = 0;
    for (double lx = -300; lx <= 300; lx += 60)
      for (double ly = -300; ly <= 300; ly += 60) {
        if (std::fabs(lx) < 20) continue;  // keep away from the colour boundary
        const eng::Vec2 s = m.apply({lx, ly});
        if (s.x < 2 || s.y < 2 || s.x > c.w - 3 || s.y > c.h - 3) continue;
        ++checked;
        EXPECT_EQ(px.at(int(s.x), int(s.y)), lx < 0 ? 0xFF0000u : 0x0000FFu) << lx << "," << ly;
      }
    EXPECT_GT(checked, 20);
  }
  std::filesystem::remove_all(dir);
}

// A picture turned exactly a quarter round is an upright rectangle whose
// corners SDL's software renderer does not take for a rectangle copy: it
// rasterises the two halves as triangles. Larger than the texel limit (the
// train grid's glow, three times the screen, at 2340 x 1080), they read far
// outside the picture: wrong colours, or a crash. Cut to the screen or whole,
// what shows must be the picture's own colours where they belong.
TEST(Render, PictureTurnedAQuarterRoundOverALargeScreen) {
  const auto dir = tempDir();
  writeTwoColours(dir / "pic.bmp", 1136, 640, 568, 0xFFFF0000u, 0xFF0000FFu);
  struct Case { int w, h; double x, y, rotation, scale; };
  const Case cases[] = {
      {2340, 1080, 568, 320, -90, 3},   // over the whole screen
      {2340, 1080, 568, 840, 90, 3},    // over its lower part, off three edges
      {3840, 2160, 568, 320, 270, 0.5}, // inside the screen, not cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " turned " + std::to_string(c.rotation));
    eng::Renderer r(eng::RendererDef{.headless = true, .width = c.w, .height = c.h});
    ASSERT_TRUE(r.ok());
    eng::Assets assets(&r, nullptr);
    assets.setRoot(dir.string());
    eng::Group root;
    auto& img = root.add<eng::Image>(assets.texture("pic.bmp"));
    img.setPosition(c.x, c.y);
    img.rotation = c.rotation;
    img.setScale(c.scale);
    r.beginFrame({0, 0, 0, 1});
    eng::drawTree(r, root);
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(r.screenshot(shot));
    Pixels px(shot);
    ASSERT_NE(px.s, nullptr);
    const eng::Affine m = r.contentToScreen() * img.worldTransform();
    int checked = 0, wrong = 0;
    for (double lx = -540; lx <= 540; lx += 30)
      for (double ly = -300; ly <= 300; ly += 30) {
        if (std::fabs(lx) < 10) continue;  // keep away from the colour boundary
        const eng::Vec2 s = m.apply({lx, ly});
        if (s.x < 2 || s.y < 2 || s.x > c.w - 3 || s.y > c.h - 3) continue;
        ++checked;
        if (px.at(int(s.x), int(s.y)) != (lx < 0 ? 0xFF0000u : 0x0000FFu)) ++wrong;
      }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(wrong, 0) << "of " << checked << " points";
  }
  std::filesystem::remove_all(dir);
}

// The same rule for any upright rectangle whose corners come in an order SDL
// does not copy as a rectangle: the picture the right way round over a
// large screen, its corners given from the top right or the bottom left.
TEST(Render, UprightQuadSdlDrawsAsTrianglesKeepsItsColours) {
  const auto dir = tempDir();
  writeTwoColours(dir / "pic.bmp", 1136, 640, 568, 0xFFFF0000u, 0xFF0000FFu);
  const int w = 2340, h = 1080;
  eng::Renderer r(eng::RendererDef{.headless = true, .width = w, .height = h});
  ASSERT_TRUE(r.ok());
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  const eng::TextureRef tex = assets.texture("pic.bmp");
  const eng::Color white{1, 1, 1, 1};
  // The picture over the whole screen and 100 pixels past each edge.
  const float x1 = -100, y1 = -100, x2 = w + 100, y2 = h + 100;
  const eng::Vertex tl{x1, y1, white, 0, 0}, tr{x2, y1, white, 1, 0}, br{x2, y2, white, 1, 1}, bl{x1, y2, white, 0, 1};
  const std::vector<std::vector<eng::Vertex>> orders = {{tr, tl, bl, br}, {bl, br, tr, tl}};
  static const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
  for (size_t k = 0; k < orders.size(); ++k) {
    SCOPED_TRACE(k);
    r.beginFrame({0, 0, 0, 1});
    r.drawTriangles(tex.get(), orders[k], quad);
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(r.screenshot(shot));
    Pixels px(shot);
    ASSERT_NE(px.s, nullptr);
    int wrong = 0;
    for (int y = 5; y < h; y += 50)
      for (int x = 5; x < w; x += 50) {
        const double u = (x - x1) / (x2 - x1);
        if (std::fabs(u - 0.5) < 0.01) continue;  // the colour boundary
        if (px.at(x, y) != (u < 0.5 ? 0xFF0000u : 0x0000FFu)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
  std::filesystem::remove_all(dir);
}

// An opaque picture covering the screen hides what is under it; what is above
// it still shows, and nothing changes in the picture.
TEST(Render, WhatAFullScreenPictureHidesIsLeftOut) {
  const auto dir = tempDir();
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(pic, nullptr, 0xFF00FF00u);
  SDL_SaveBMP(pic, (dir / "green.bmp").c_str());
  SDL_FreeSurface(pic);
  for (bool shortcuts : {true, false}) {
    SCOPED_TRACE(shortcuts);
    eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
    r.setShortcuts(shortcuts);
    eng::Assets assets(&r, nullptr);
    assets.setRoot(dir.string());
    eng::Group root;
    auto& under = root.add<eng::Rect>(200, 200);
    under.fill = eng::Color::rgb255(255, 0, 0);
    under.setPosition(100, 100);
    auto& cover = root.add<eng::Image>(assets.texture("green.bmp"), 1136, 640);
    cover.setPosition(568, 320);
    auto& above = root.add<eng::Rect>(100, 100);
    above.fill = eng::Color::rgb255(0, 0, 255);
    above.setPosition(800, 300);
    r.beginFrame({0, 0, 0, 1});
    eng::drawTree(r, root);
    const std::string shot = (dir / "shot.png").string();
    ASSERT_TRUE(r.screenshot(shot));
    Pixels px(shot);
    EXPECT_EQ(px.at(100, 100), 0x00FF00u);
    EXPECT_EQ(px.at(800, 300), 0x0000FFu);
    EXPECT_EQ(px.at(5, 5), 0x00FF00u);
    // The picture half transparent: what is under it shows through.
    cover.alpha = 0.5;
    r.beginFrame({0, 0, 0, 1});
    eng::drawTree(r, root);
    ASSERT_TRUE(r.screenshot(shot));
    Pixels half(shot);
    EXPECT_NE(half.at(100, 100), half.at(500, 500));
  }
  std::filesystem::remove_all(dir);
}

namespace {

// Draws `root` once and returns the screenshot's path.
std::string drawShot(eng::Renderer& r, const eng::Node& root, const std::filesystem::path& file) {
  r.beginFrame({0, 0, 0, 1});
  eng::drawTree(r, root);
  EXPECT_TRUE(r.screenshot(file.string()));
  return file.string();
}

bool samePixels(const std::string& a, const std::string& b, int w, int h) {
  Pixels pa(a), pb(b);
  if (!pa.s || !pb.s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pa.at(x, y) != pb.at(x, y)) return false;
  return true;
}

}  // namespace

// The clear of a frame is left out under an opaque picture that replaces
// every pixel (a backdrop), and only there: whatever the frame before left
// in the target, the next frame's pixels are the same. Cases: a backdrop
// just covering the output, one a pixel short of its right edge, one faded,
// one tinted, and a letterboxed output (the bars are the clear's).
TEST(Render, TheFrameBeforeNeverShowsThrough) {
  const auto dir = tempDir();
  writeTwoColours(dir / "back.bmp", 16, 8, 8, 0xFF00FF00u, 0xFF0000FFu);
  struct Case {
    const char* what;
    double w, h;
    float alpha;
    eng::Color tint;
    int outW, outH;
  };
  const Case cases[] = {
      {"covering", 1136, 640, 1, {1, 1, 1, 1}, 1136, 640},
      {"a pixel short", 1135, 640, 1, {1, 1, 1, 1}, 1136, 640},
      {"faded", 1136, 640, 0.5f, {1, 1, 1, 1}, 1136, 640},
      {"tinted", 1136, 640, 1, {1, 0.5f, 1, 1}, 1136, 640},
      {"letterboxed", 1136, 640, 1, {1, 1, 1, 1}, 1024, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string shots[2];
    for (int before = 0; before < 2; ++before) {
      eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
      if (c.outW != 1136) r.outputResized(c.outW, c.outH);
      eng::Assets assets(&r, nullptr);
      assets.setRoot(dir.string());
      // What the frame before left: a different colour each time.
      eng::Group junk;
      auto& fill = junk.add<eng::Rect>(4000, 4000);
      fill.fill = before ? eng::Color::rgb255(255, 0, 0) : eng::Color::rgb255(255, 255, 0);
      r.beginFrame({0, 0, 0, 1});
      eng::drawTree(r, junk);
      r.present();
      eng::Group root;
      auto& back = root.add<eng::Image>(assets.texture("back.bmp"), c.w, c.h);
      back.setAnchor(eng::Anchor::topLeft());
      back.alpha = c.alpha;
      back.tint = c.tint;
      shots[before] = drawShot(r, root, dir / ("shot" + std::to_string(before) + ".png"));
    }
    EXPECT_TRUE(samePixels(shots[0], shots[1], c.outW, c.outH));
  }
  std::filesystem::remove_all(dir);
}

// A picture many times the screen's size, upright and reaching far past it
// (a shine at five times its size): cut to the view, its colours stay where
// they belong.
TEST(Render, HugeUprightPictureIsCutAndKeepsItsColours) {
  const auto dir = tempDir();
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      static_cast<Uint32*>(pic->pixels)[y * pic->pitch / 4 + x] = x < 32 ? 0xFFFF0000u : 0xFF0000FFu;
  SDL_SaveBMP(pic, (dir / "pic.bmp").c_str());
  SDL_FreeSurface(pic);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  eng::Group root;
  auto& img = root.add<eng::Image>(assets.texture("pic.bmp"));
  img.setScale(80);  // 5120 pixels square
  img.setPosition(600, 300);
  const long cutBefore = r.clipStats().cut;
  Pixels px(drawShot(r, root, dir / "shot.png"));
  EXPECT_GT(r.clipStats().cut, cutBefore);
  // The colour boundary is the picture's middle column: x = 600 on screen.
  for (int y : {5, 320, 634}) {
    EXPECT_EQ(px.at(5, y), 0xFF0000u);
    EXPECT_EQ(px.at(510, y), 0xFF0000u);  // one texel is 80 pixels: the blend spans 560..640
    EXPECT_EQ(px.at(690, y), 0x0000FFu);
    EXPECT_EQ(px.at(1130, y), 0x0000FFu);
  }
  std::filesystem::remove_all(dir);
}

// An opaque upright rectangle over the whole screen hides what is under it;
// rounded, translucent or turned it does not.
TEST(Render, OpaqueFullScreenRectangleHides) {
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  const eng::Box view = r.visibleBox();
  struct Case { double radius; float fillAlpha; double rotation; bool hides; };
  const Case cases[] = {{0, 1, 0, true}, {12, 1, 0, false}, {0, 0.5f, 0, false}, {0, 1, 10, false}};
  for (const Case& c : cases) {
    eng::Group root;
    auto& rect = root.add<eng::Rect>(1200, 700, c.radius);
    rect.setPosition(568, 320);
    rect.fill = {0.2f, 0.4f, 0.6f, c.fillAlpha};
    rect.rotation = c.rotation;
    EXPECT_EQ(rect.hides(r.contentToScreen() * rect.worldTransform(), view, 1.0f), c.hides)
        << c.radius << " " << c.fillAlpha << " " << c.rotation;
  }
}

// Shapes kept as pictures and shapes drawn in bands: the pixels are those of
// plain drawing, frame after frame; a translucent fill covers each pixel once
// (no seams where its triangles meet).
TEST(Render, CachedAndBandedShapesMatchPlainDrawing) {
  const auto dir = tempDir();
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  eng::Group root;
  auto& card = root.add<eng::Rect>(300, 200, 40);
  card.fill = eng::Color::rgb255(250, 200, 40);
  card.strokeColor = eng::Color::rgb255(20, 20, 120);
  card.strokeWidth = 6;
  card.setPosition(250.3, 180.6);
  auto& dot = root.add<eng::Circle>(70);
  dot.fill = eng::Color::rgb255(40, 180, 90);
  dot.setPosition(700.25, 200.5);
  auto& veil = root.add<eng::Rect>(500, 240, 60);
  veil.fill = {1, 1, 1, 0.5f};
  veil.setPosition(568, 470);

  r.setShortcuts(false);
  const std::string plain = drawShot(r, root, dir / "plain.png");
  r.setShortcuts(true);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(samePixels(plain, drawShot(r, root, dir / "fast.png"), 1136, 640));
  }
  // Moved by whole pixels: the kept picture is copied to the new place.
  card.setPosition(260.3, 190.6);
  r.setShortcuts(false);
  const std::string moved = drawShot(r, root, dir / "moved.png");
  r.setShortcuts(true);
  drawShot(r, root, dir / "fast.png");
  EXPECT_TRUE(samePixels(moved, drawShot(r, root, dir / "fast.png"), 1136, 640));
  // The veil over black: one colour inside, away from its rim.
  Pixels px(moved);
  const Uint32 inside = px.at(568, 470);
  EXPECT_NE(inside, 0u);
  for (int y = 380; y <= 560; y += 9)
    for (int x = 360; x <= 776; x += 13) EXPECT_EQ(px.at(x, y), inside) << x << "," << y;
  std::filesystem::remove_all(dir);
}

// A scene fading or zooming is drawn as one picture when it hides the whole
// view: faded as a whole (its parts do not show through each other), zoomed
// without the bars of the picture it was drawn into. Without a backdrop it is
// drawn part by part, as before. Plain drawing gives the same pixels.
TEST(Render, AFadedOrZoomedSceneIsDrawnAsOnePicture) {
  const auto dir = tempDir();
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  ASSERT_TRUE(r.ok());
  struct Probe { int x, y; Uint32 rgb; };
  struct Case {
    const char* what;
    bool backdrop, shortcuts;
    double alpha, scale;
    std::vector<Probe> probes;
  };
  // Stage blue; the scene's backdrop red, a green square on it at (300, 300).
  const Case cases[] = {
      {"faded as a whole", true, true, 0.5, 1, {{300, 300, 0x008080}, {100, 100, 0x800080}}},
      {"faded as a whole, plain drawing", true, false, 0.5, 1, {{300, 300, 0x008080}, {100, 100, 0x800080}}},
      {"zoomed", true, true, 1, 0.5, {{10, 10, 0x0000FF}, {568, 320, 0xFF0000}, {434, 310, 0x00FF00}}},
      {"zoomed and faded", true, true, 0.5, 0.5, {{10, 10, 0x0000FF}, {434, 310, 0x008080}}},
      {"no backdrop: part by part", false, true, 0.5, 1, {{300, 300, 0x408040}, {360, 360, 0x800080}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.setShortcuts(c.shortcuts);
    eng::Group root;
    auto& stage = root.add<eng::Rect>(1136, 640);
    stage.fill = eng::Color::rgb255(0, 0, 255);
    stage.setPosition(568, 320);
    auto& scene = root.add<eng::Group>();
    scene.drawnAsOne = true;
    scene.alpha = c.alpha;
    scene.setScale(c.scale);
    scene.setPosition(568 * (1 - c.scale), 320 * (1 - c.scale));
    auto& back = c.backdrop ? scene.add<eng::Rect>(1136, 640) : scene.add<eng::Rect>(200, 200);
    back.fill = eng::Color::rgb255(255, 0, 0);
    back.setPosition(c.backdrop ? 568 : 360, c.backdrop ? 320 : 360);
    auto& square = scene.add<eng::Rect>(100, 100);
    square.fill = eng::Color::rgb255(0, 255, 0);
    square.setPosition(300, 300);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the picture
      r.beginFrame({0, 0, 0, 1});
      eng::drawTree(r, root);
      const std::string shot = (dir / "shot.png").string();
      ASSERT_TRUE(r.screenshot(shot));
      Pixels px(shot);
      ASSERT_NE(px.s, nullptr);
      for (const Probe& p : c.probes) {
        const Uint32 got = px.at(p.x, p.y);
        EXPECT_TRUE(nearColour(got, p.rgb, 2)) << "at " << p.x << "," << p.y;
      }
    }
  }
  r.setShortcuts(true);
  std::filesystem::remove_all(dir);
}

// A soft picture turned is drawn at a lower resolution and stretched: the
// colours and the blending are those of drawing it directly (a translucent
// picture faded over another colour), only the detail is coarser; upright it
// is drawn as is.
TEST(Render, SoftPictureAtLowerResolutionKeepsItsColours) {
  const auto dir = tempDir();
  // Left half orange at alpha 128, right half opaque green.
  writeTwoColours(dir / "soft.bmp", 200, 200, 100, 0x80C86432u, 0xFF00C800u);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  ASSERT_TRUE(r.ok());
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  auto shoot = [&](double rotation, double resolution, const std::string& name) {
    eng::Group root;
    auto& back = root.add<eng::Rect>(1136, 640);
    back.fill = eng::Color::rgb255(0, 0, 255);
    back.setPosition(568, 320);
    auto& img = root.add<eng::Image>(assets.texture("soft.bmp"));
    img.setPosition(568, 320);
    img.setScale(8);  // reaches far past the screen, as a glow does
    img.rotation = rotation;
    img.alpha = 0.5;
    img.resolution = resolution;
    r.beginFrame({0, 0, 0, 1});
    eng::drawTree(r, root);
    const std::string shot = (dir / name).string();
    EXPECT_TRUE(r.screenshot(shot));
    return shot;
  };
  // Points well inside each half (screen x from the centre along the turned
  // picture's x axis), turned 10 degrees.
  const Pixels direct(shoot(10, 1, "direct.png")), soft(shoot(10, 0.5, "soft.png"));
  ASSERT_TRUE(direct.s && soft.s);
  const double rad = 10 * M_PI / 180;
  for (double d : {-300.0, -150.0, 150.0, 300.0})
    for (double e : {-200.0, 0.0, 200.0}) {
      const int x = int(568 + d * std::cos(rad) - e * std::sin(rad)), y = int(320 + d * std::sin(rad) + e * std::cos(rad));
      if (x < 0 || y < 0 || x >= 1136 || y >= 640) continue;
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const Uint32 a = direct.at(x, y), b = soft.at(x, y);
      EXPECT_TRUE(nearColour(b, a, 3));
      // The half-transparent orange faded to a quarter over blue; the green to a half.
      const Uint32 want = d < 0 ? 0x3219CBu : 0x006480u;
      EXPECT_TRUE(nearColour(b, want, 3));
    }
  // Upright: the same pixels.
  EXPECT_TRUE(samePixels(shoot(0, 1, "u1.png"), shoot(0, 0.5, "u2.png"), 1136, 640));
  std::filesystem::remove_all(dir);
}

// Upright pictures drawn stretched or faded the same way frame after frame
// are prepared once at that size and shade: the frames after look as the
// first (within SDL's rounding of blends), whether the picture is a sheet's
// frame, stretched, tinted or faded; a picture fading frame by frame is drawn
// at each step's shade.
TEST(Render, PreparedPicturesLookAsDrawnDirectly) {
  const auto dir = tempDir();
  // A 2-frame sheet: frame 1 a soft orange (alpha 160), frame 2 opaque teal.
  writeTwoColours(dir / "sheet.bmp", 64, 32, 32, 0xA0FF8020u, 0xFF208080u);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  ASSERT_TRUE(r.ok());
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  eng::Group root;
  auto& back = root.add<eng::Rect>(1136, 640);
  back.fill = eng::Color::rgb255(40, 40, 200);
  back.setPosition(568, 320);
  struct Case { int frame; double scale, alpha; eng::Color tint; double x; };
  const Case cases[] = {{1, 3, 0.7, {1, 1, 1, 1}, 150}, {2, 2.5, 1, {1, 1, 1, 1}, 350}, {2, 1, 0.5, {1, 1, 1, 1}, 550},
                        {1, 1, 1, {0.5f, 1, 1, 1}, 750}, {2, 4, 0.9, {1, 0.5f, 1, 1}, 950}};
  std::vector<eng::Sprite*> sprites;
  for (const Case& c : cases) {
    auto& s = root.add<eng::Sprite>(assets.texture("sheet.bmp"), eng::SheetDef{.frameWidth = 32, .frameHeight = 32},
                                    std::vector<eng::SequenceDef>{});
    s.setFrame(c.frame);
    s.setScale(c.scale);
    s.alpha = c.alpha;
    s.tint = c.tint;
    s.setPosition(c.x, 320);
    sprites.push_back(&s);
  }
  auto& fading = root.add<eng::Image>(assets.texture("sheet.bmp"));
  fading.setScale(2);
  fading.setPosition(568, 520);
  std::vector<std::string> shots;
  const long preparedBefore = r.clipStats().prepared;
  for (int f = 0; f < 4; ++f) {
    fading.alpha = 1 - 0.2 * f;  // a new shade each frame
    shots.push_back(drawShot(r, root, dir / ("f" + std::to_string(f) + ".png")));
  }
  // Each case from the second frame on; never the fading picture.
  EXPECT_EQ(r.clipStats().prepared - preparedBefore, long(std::size(cases)) * 3);
  const Pixels first(shots[0]), last(shots[3]);
  ASSERT_TRUE(first.s && last.s);
  int compared = 0;
  for (const Case& c : cases)
    for (int dy = -40; dy <= 40; dy += 8)
      for (int dx = -40; dx <= 40; dx += 8) {
        const int x = int(c.x) + dx, y = 320 + dy;
        const Uint32 a = first.at(x, y), b = last.at(x, y);
        ++compared;
        ASSERT_TRUE(nearColour(b, a, 2)) << x << "," << y;
      }
  EXPECT_GT(compared, 400);
  // The fading picture at its last shade: orange at 0.4 x 160/255 over the backdrop.
  const Uint32 p = last.at(568 - 30, 520);
  const double k = 0.4 * 160 / 255.0;
  EXPECT_NEAR(int((p >> 16) & 255), int(255 * k + 40 * (1 - k)), 3);
  EXPECT_NEAR(int(p & 255), int(32 * k + 200 * (1 - k)), 3);
  std::filesystem::remove_all(dir);
}

// Pictures mirrored, turned, tinted or faded, running off the edges by far:
// whatever the renderer hands SDL's geometry path lies on the screen (cut to
// it), and what shows is the part of the picture that belongs there.
TEST(Render, PicturesRunningOffTheEdgesReachSdlCutToTheScreen) {
  const auto dir = tempDir();
  writeTwoColours(dir / "pic.bmp", 64, 64, 32, 0xFFFF0000u, 0xFF0000FFu);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  struct Case {
    const char* what;
    double xScale, yScale, rotation, alpha;
    eng::Color tint;
    double x, y;
  };
  const Case cases[] = {
      {"mirrored, off the left and bottom", -30, 12, 0, 1, {1, 1, 1, 1}, 200, 600},
      {"mirrored both ways, off every edge", -40, -40, 0, 1, {1, 1, 1, 1}, 568, 320},
      {"upright, faded, off the right", 20, 3, 0, 0.5, {1, 1, 1, 1}, 1100, 320},
      {"tinted, off the top", 6, 20, 0, 1, {1, 0.5, 0.5, 1}, 500, 10},
      {"turned, off the left", 30, 30, 30, 1, {1, 1, 1, 1}, 0, 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Group root;
    auto& img = root.add<eng::Image>(assets.texture("pic.bmp"));
    img.xScale = c.xScale;
    img.yScale = c.yScale;
    img.rotation = c.rotation;
    img.alpha = c.alpha;
    img.tint = c.tint;
    img.setPosition(c.x, c.y);
    const eng::GeometryClipStats before = r.clipStats();
    Pixels px(drawShot(r, root, dir / "shot.png"));
    const eng::GeometryClipStats& after = r.clipStats();
    EXPECT_GT(after.cut, before.cut);
    EXPECT_EQ(after.far, before.far) << "farthest " << after.farthest << " px outside";
    // Mirrored or not, the picture's halves lie where its own columns fall.
    if (c.rotation == 0 && c.alpha == 1 && c.tint.g == 1) {
      const int leftOfCentre = std::max(2, int(c.x) - 100), rightOfCentre = std::min(1133, int(c.x) + 100);
      const int y = std::clamp(int(c.y), 2, 637);
      const Uint32 redSide = c.xScale < 0 ? px.at(rightOfCentre, y) : px.at(leftOfCentre, y);
      EXPECT_EQ(redSide, 0xFF0000u);
    }
  }
  std::filesystem::remove_all(dir);
}

// A mirrored ground picture in the train ride at 2340 x 1080, scaled about
// twice and running off the right and bottom edges, whole and as cut to the
// screen: SDL 2.26's software renderer, given either as a flipped copy, read
// past the end of the picture's pixels (found by the sanitizer build). Drawn
// from a mirrored copy, the ground's left end shows at the right.
TEST(Render, MirroredPicturesOffTheEdgesAreDrawnFromAMirroredCopy) {
  const auto dir = tempDir();
  writeTwoColours(dir / "ground.bmp", 2036, 400, 1018, 0xFFFF0000u, 0xFF0000FFu);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 2340, .height = 1080});
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  const eng::TextureRef tex = assets.texture("ground.bmp");
  const eng::Color white{1, 1, 1, 1};
  const std::vector<eng::Vertex> whole = {{5322.676f, 787.183f, white, 0, 0},
                                          {1128.803f, 787.183f, white, 1, 0},
                                          {1128.803f, 1611.127f, white, 1, 1},
                                          {5322.676f, 1611.127f, white, 0, 1}};
  const std::vector<eng::Vertex> cut = {{2340.0f, 787.183f, white, 0.711198f, 0},
                                        {1128.803f, 787.183f, white, 1, 0},
                                        {1128.803f, 1080.0f, white, 1, 0.355385f},
                                        {2340.0f, 1080.0f, white, 0.711198f, 0.355385f}};
  static const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
  for (const auto* v : {&whole, &cut}) {
    for (int frame = 0; frame < 3; ++frame) {
      r.beginFrame({0, 0, 0, 1});
      r.drawTriangles(tex.get(), *v, quad);
    }
    ASSERT_TRUE(r.screenshot((dir / "shot.png").string()));
    Pixels px((dir / "shot.png").string());
    // u runs from 1 at x 1129 towards 0: the right half of the picture (blue)
    // shows first, then, past x 3225, the left half (red) beyond the screen.
    EXPECT_EQ(px.at(1140, 900), 0x0000FFu);
    EXPECT_EQ(px.at(2330, 1070), 0x0000FFu);
    EXPECT_EQ(px.at(1100, 900), 0x000000u);
    EXPECT_EQ(r.clipStats().far, 0);
  }
  std::filesystem::remove_all(dir);
}

// A subtree kept as a picture (a menu's thumbnail: a board with soft edges,
// a turned, textured, translucent piece with its outline, an opaque dot)
// over a backdrop that changes every frame: the same pixels as drawing it
// directly, and copied from the picture once it rests; moved by a fraction
// of a pixel, it is drawn directly again and then kept anew.
TEST(Render, KeptSubtreeLooksAsDrawnDirectly) {
  const auto dir = tempDir();
  // The board: its left quarter soft (alpha 120), the rest opaque.
  writeTwoColours(dir / "board.bmp", 160, 100, 40, 0x78F0E0C0u, 0xFFC09060u);
  writeTwoColours(dir / "wood.bmp", 32, 32, 16, 0xFF806020u, 0xFF20A040u);
  eng::Renderer r(eng::RendererDef{.headless = true, .width = 1136, .height = 640});
  ASSERT_TRUE(r.ok());
  eng::Assets assets(&r, nullptr);
  assets.setRoot(dir.string());
  struct Scene {
    eng::Group root;
    eng::Rect* back = nullptr;
    eng::Group* thumb = nullptr;
  };
  auto build = [&](Scene& s, bool prepared) {
    s.back = &s.root.add<eng::Rect>(1136, 640);
    s.back->setPosition(568, 320);
    auto& thumb = s.root.add<eng::Group>();
    thumb.setPosition(400.5, 250.25);
    thumb.prepared = prepared;
    thumb.add<eng::Image>(assets.texture("board.bmp"));
    auto& piece = thumb.add<eng::Polygon>(std::vector<eng::Vec2>{{0, 0}, {40, 0}, {40, 30}, {10, 40}});
    piece.fillTexture = assets.texture("wood.bmp");
    piece.fill = {1, 1, 1, 0.8f};
    piece.strokeWidth = 1.5;
    piece.strokeColor = {0, 0, 0, 0.8f};
    piece.rotation = 33;
    piece.setPosition(30, 5);
    // An opaque shape, itself kept as a picture of its own once it rests.
    auto& dot = thumb.add<eng::Circle>(9);
    dot.fill = eng::Color::rgb255(200, 30, 60);
    dot.setPosition(-50, 20);
    s.thumb = &thumb;
  };
  Scene kept, plain;
  build(kept, true);
  build(plain, false);
  auto frame = [&](int f) {
    SCOPED_TRACE(f);
    const eng::Color c = eng::Color::rgb255(40 + 20 * f, 90, 200 - 15 * f);
    kept.back->fill = c;
    plain.back->fill = c;
    const std::string a = drawShot(r, kept.root, dir / "kept.png");
    const std::string b = drawShot(r, plain.root, dir / "plain.png");
    // SDL blends an untinted fill (the outline) into a picture with alpha
    // and into the frame's own picture within one unit of each other.
    const Pixels pa(a), pb(b);
    ASSERT_TRUE(pa.s && pb.s);
    int worst = 0, off = 0;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 1136; ++x) {
        const Uint32 p = pa.at(x, y), q = pb.at(x, y);
        for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
        off += p != q;
      }
    EXPECT_LE(worst, 1);
    EXPECT_LT(off, 400);  // the outline's pixels at most (about 210)
  };
  const long keptBefore = r.clipStats().kept;
  // The dot's own picture is made in its second frame (the record changes
  // once more then): the subtree is kept from its third frame on.
  for (int f = 0; f < 5; ++f) frame(f);
  EXPECT_EQ(r.clipStats().kept - keptBefore, 3);
  kept.thumb->x += 0.3;
  plain.thumb->x += 0.3;
  frame(5);
  EXPECT_EQ(r.clipStats().kept - keptBefore, 3);
  for (int f = 6; f < 9; ++f) frame(f);
  EXPECT_EQ(r.clipStats().kept - keptBefore, 5);
  std::filesystem::remove_all(dir);
}
