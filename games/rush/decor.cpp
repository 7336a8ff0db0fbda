#include "games/rush/decor.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/metrics.h"
#include "engine/core/rng.h"
#include "engine/display/node.h"
#include "engine/display/sprite.h"
#include "games/rush/tuning.h"

namespace games::rush {

namespace {

std::string sheetOf(int n) { return "texturas/mariposa" + std::to_string(n) + ".png"; }
// The shadow is the butterfly's own animation in black: a silhouette copy of the
// sheet, drawn at 10 % opacity.
std::string shadowOf(int n) { return "texturas/mariposa" + std::to_string(n) + "s.png"; }
constexpr double kShadowAlpha = 0.1;

PairDef pair1() {
  return {.sheet = sheetOf(1), .shadowSheet = shadowOf(1), .frameW = 128, .frameH = 102, .frames = 16,
          .cycleMs = 1000, .butterfly = {-260, -260}, .shadow = {-210, -210}, .A = 10000, .B = 10300, .k = 1};
}
PairDef pair2() {
  return {.sheet = sheetOf(2), .shadowSheet = shadowOf(2), .frameW = 150, .frameH = 119, .frames = 6,
          .cycleMs = 400, .butterfly = {-460, -260}, .shadow = {-360, -160}, .A = 13000, .B = 20300, .k = 1.2};
}
PairDef pair3() {
  return {.sheet = sheetOf(3), .shadowSheet = shadowOf(3), .frameW = 108, .frameH = 87, .frames = 10,
          .cycleMs = 320, .butterfly = {-404, -260}, .shadow = {-304, -160}, .shadowScale = 1.4,
          .butterflyScale = 1.2, .A = 6000, .B = 30300, .k = 1.3};
}
PairDef pair4() {
  return {.sheet = sheetOf(4), .shadowSheet = shadowOf(4), .frameW = 80, .frameH = 80, .frames = 2,
          .cycleMs = 180, .butterfly = {-604, -260}, .shadow = {-544, -200}, .A = 19000, .B = 40300, .k = 1.4};
}

eng::Sprite& addLoop(eng::Node& parent, eng::Assets& assets, const std::string& sheet, const PairDef& d) {
  auto& s = parent.add<eng::Sprite>(assets.texture(sheet),
                                    eng::SheetDef{.frameWidth = d.frameW, .frameHeight = d.frameH, .frameCount = d.frames},
                                    std::vector<eng::SequenceDef>{
                                        {.name = "fly", .start = 1, .count = d.frames, .timeMs = d.cycleMs}});
  s.play();
  return s;
}

}  // namespace

std::vector<PairDef> menuPairs(int pack) {
  PairDef a = pair2(), b = pair3();
  // Packs 1 and 2 put the shadows 100 right of and 100 below their butterflies;
  // the pack select and pack 3 put them 100 left and 100 below.
  const bool shadowLeft = pack == 0 || pack == 3;
  a.shadow = shadowLeft ? eng::Vec2{-560, -160} : eng::Vec2{-360, -160};
  b.shadow = shadowLeft ? eng::Vec2{-504, -160} : eng::Vec2{-304, -160};
  return {a, b};
}

std::vector<PairDef> boardPairs() { return {pair1(), pair2(), pair3(), pair4()}; }

eng::Group& addButterflyPair(eng::Node& parent, eng::Assets& assets, const PairDef& def, const std::string& name) {
  auto& g = parent.add<eng::Group>();
  g.name = name;
  g.ambient = true;  // flies on its own, out of play
  auto& shadow = addLoop(g, assets, def.shadowSheet, def);
  shadow.name = name + "Shadow";
  shadow.setPosition(def.shadow.x, def.shadow.y);
  shadow.setScale(def.shadowScale);
  shadow.alpha = kShadowAlpha;
  auto& fly = addLoop(g, assets, def.sheet, def);
  fly.name = name + "Butterfly";
  fly.setPosition(def.butterfly.x, def.butterfly.y);
  fly.setScale(def.butterflyScale);
  return g;
}

eng::Vec2 pairPosition(const PairDef& def, double tMs, int r, const eng::ScreenMetrics& m) {
  return {m.ANCHO + 1024 * std::cos(tMs / def.A) * std::cos(tMs / def.B + def.k * r),
          m.ALTO + 512 * std::sin(tMs / def.A + def.k * r)};
}

void PathClock::open(const eng::Clock& clock, eng::Rng& rng) {
  if (m_opened) return;
  m_opened = true;
  m_firstMs = clock.nowMs();
  m_r = int(rng.range(1, 1000));
}

double PathClock::elapsedMs(const eng::Clock& clock) const { return double(clock.nowMs() - m_firstMs); }

void ButterflyFlock::build(eng::Node& parent, eng::Assets& assets, std::vector<PairDef> defs) {
  m_defs = std::move(defs);
  m_groups.clear();
  for (size_t i = 0; i < m_defs.size(); ++i)
    m_groups.push_back(&addButterflyPair(parent, assets, m_defs[i], "pair" + std::to_string(i + 1)));
}

void ButterflyFlock::place(double tMs, int r, const eng::ScreenMetrics& m) {
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const eng::Vec2 p = pairPosition(m_defs[i], tMs, r, m);
    m_groups[i]->setPosition(p.x, p.y);
  }
}

Ladybug::Ladybug(eng::Node& parent, eng::Assets& assets, eng::Rng& rng, const eng::ScreenMetrics& m)
    : m_alto(m.ALTO) {
  namespace tn = tuning;
  m_sprite = &parent.add<eng::Sprite>(
      assets.texture("texturas/ladybug.png"),
      eng::SheetDef{.frameWidth = tn::kLadybugFrame, .frameHeight = tn::kLadybugFrame, .frameCount = tn::kLadybugFrames},
      std::vector<eng::SequenceDef>{
          {.name = "walk", .start = 1, .count = tn::kLadybugFrames, .timeMs = tn::kLadybugCycleMs}});
  m_sprite->name = "ladybug";
  m_sprite->ambient = true;  // walks on its own, out of play
  m_sprite->setPosition(tn::kLadybugStartX, m.ALTO - tn::kLadybugStartAboveBottom);
  m_sprite->play();
  rescale(rng);
}

void Ladybug::rescale(eng::Rng& rng) { m_sprite->setScale(0.5 + double(rng.range(1, 10)) / 20); }

void Ladybug::step(double tMs, int r, eng::Rng& rng) {
  namespace tn = tuning;
  m_sprite->y -= tn::kLadybugClimbPerFrame;
  m_sprite->x = tn::kLadybugX + tn::kLadybugSway * std::sin(tMs / tn::kLadybugSwayPeriod + r / 100.0);
  if (m_sprite->y < tn::kLadybugRestartBelow) {
    m_sprite->y = m_alto + double(rng.range(1, 10000));
    rescale(rng);
  }
}

}  // namespace games::rush
