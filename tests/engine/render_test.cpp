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
