#include "shell/splash_scene.h"

#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"

namespace shell {

namespace {

constexpr int T = 600;  // base step (ms)
constexpr int S = 170;  // stagger (ms)
constexpr double kCx = 568, kCy = 320;

struct Piece {
  const char* asset;
  double dx, dy;
};
// Index 0 is the backdrop; then the letters, the dot and the caption parts.
enum { kBackdrop, kL1, kL2, kL3, kL4, kDot, kL5, kL6, kCapLeft, kCapRight, kPieces };
constexpr Piece kPiece[kPieces] = {
    {"logo/respaldo.png", -3, -52}, {"logo/l1.png", -296, -56}, {"logo/l2.png", -164, -45},
    {"logo/l3.png", -44, -79},  {"logo/l4.png", 60, -21},   {"logo/punto.png", 69, -159},
    {"logo/l5.png", 167, -53},  {"logo/l6.png", 280, -44},  {"logo/lema1.png", -116, 150},
    {"logo/lema2.png", 213, 158},
};
// Drawing order, back to front (after the background, glow and publisher's logo).
constexpr int kLayer[] = {kBackdrop, kCapRight, kCapLeft, kL3, kL5, kL1, kL2, kL4, kDot, kL6};

struct FlyIn {
  int piece;
  bool alongX;     // comes from an x (else a y) and is stretched along it
  double from;
};
constexpr FlyIn kFlyIn[9] = {
    {kL3, true, -1000}, {kL5, true, 1400},  {kL4, true, 1250},       {kDot, false, -400},
    {kL2, false, 1000}, {kL6, false, -1000}, {kL1, true, -1450}, {kCapLeft, false, 1050},
    {kCapRight, false, 1050},
};

struct GlintDef {
  double x, y;
  int delayMs, timeMs;
  double rotation;
};
constexpr GlintDef kGlints[3] = {
    {928, 186, 2 * T, 6 * T, 300}, {886, 460, 5 * T / 2, 7 * T, 280}, {652, 445, 3 * T, 8 * T, 260}};

}  // namespace

std::vector<std::string> SplashScene::pictures() const {
  std::vector<std::string> out = {"logo/fondo.jpg", "logo/particula.png", "logo/editor.png", "logo/brillo.png"};
  for (const Piece& p : kPiece) out.push_back(p.asset);
  return out;
}

void SplashScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  eng::Rng& rng = c.rng();
  const auto& m = c.metrics();
  auto& bg = root().add<eng::Image>(a.texture("logo/fondo.jpg"), 1136, 640);
  bg.setPosition(kCx, kCy);

  auto& glow = root().add<eng::Group>();
  glow.name = "glow";
  for (int i = 0; i < 20; ++i) {
    auto& p = glow.add<eng::Image>(a.texture("logo/particula.png"));
    // One draw per statement: the order of a seeded run must not depend on
    // the compiler's order of evaluating arguments.
    const double x = double(rng.range(1, 1136));
    const double y = double(rng.range(200, 1280));
    p.setPosition(x, y);
    p.alpha = 0;
    tweens().to(p, {.alpha = 1}, {.timeMs = 4 * T + rng.range(1, 2 * T)});
    tweens().to(p, {.y = -double(rng.range(1000, 2000))}, {.timeMs = 50 * T});
  }

  auto& pub = root().add<eng::Image>(a.texture("logo/editor.png"));
  pub.name = "publisher";
  pub.setPosition(m.RIGHT - 90, m.BOTTOM - 30);
  pub.setScale(0.5);
  pub.alpha = 0.5;

  for (int idx : kLayer) {
    auto& img = root().add<eng::Image>(a.texture(kPiece[idx].asset));
    img.setPosition(kCx + kPiece[idx].dx, kCy + kPiece[idx].dy);
    img.alpha = 0;
    img.name = "piece" + std::to_string(idx);
    visit().pieces[idx] = &img;
  }

  for (const GlintDef& g : kGlints) {
    auto& img = root().add<eng::Image>(a.texture("logo/brillo.png"));
    img.name = "glint";
    img.setPosition(g.x, g.y);
    img.alpha = 0;
    img.setScale(0.6);
    tweens().to(img, {.xScale = 1.5, .yScale = 1.5, .rotation = g.rotation, .alpha = 0.9},
                {.timeMs = g.timeMs, .delayMs = g.delayMs, .ease = eng::Ease::OutQuad});
  }
}

void SplashScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  tweens().to(*visit().pieces[kBackdrop], {.alpha = 1}, {.timeMs = 5 * T / 2, .delayMs = T});
  for (int k = 1; k <= 9; ++k) {
    const FlyIn& f = kFlyIn[k - 1];
    eng::Node& n = *visit().pieces[f.piece];
    const int start = k * S;
    const eng::TweenDef move{.timeMs = T, .delayMs = start, .ease = eng::Ease::InOutElastic};
    const eng::TweenDef stretch{.timeMs = T, .delayMs = start + T / 4, .ease = eng::Ease::InOutElastic};
    if (f.alongX) {
      tweens().from(n, {.x = f.from}, move);
      tweens().from(n, {.xScale = 1.5}, stretch);
    } else {
      tweens().from(n, {.y = f.from}, move);
      tweens().from(n, {.yScale = 1.5}, stretch);
    }
    tweens().to(n, {.alpha = 1}, {.timeMs = T, .delayMs = start});
  }
  ctx().audio().play(ctx().audio().load("mp3/logolumeno.mp3"));
}

void SplashScene::hide(eng::Phase phase) {
  // Only this scene's own tweens; the start-up overlay's are the stage's.
  if (phase == eng::Phase::Will) tweens().cancelAll();
}

}  // namespace shell
