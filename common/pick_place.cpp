#include "common/pick_place.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/scheduler.h"
#include "engine/app/context.h"
#include "engine/app/settings.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/display/container.h"
#include "engine/display/shapes.h"
#include "engine/input/touch.h"
#include "engine/input/touch_event.h"
#include "engine/scene/scope.h"

namespace common {

namespace {

constexpr double kLift = 1.1;          // the picked thing's scale, times its own
constexpr int64_t kLiftMs = 120;
constexpr double kGlowMargin = 10;     // content units round the thing's box
// A warm gold rim with a faint wash inside: the thing reads as lit from below
// without hiding its picture.
const eng::Color kGlowRim{1.0f, 0.84f, 0.2f, 0.95f};
const eng::Color kGlowWash{1.0f, 0.95f, 0.55f, 0.22f};
constexpr double kGlowRimWidth = 7;

}  // namespace

bool easierTouch(const eng::Context& ctx) { return ctx.settings().flag("easierTouch"); }

void PickPlace::begin(eng::Context& ctx, eng::Scope& scope, std::string sound) {
  *this = PickPlace();
  if (!easierTouch(ctx)) return;
  m_ctx = &ctx;
  m_scope = &scope;
  m_sound = std::move(sound);
}

void PickPlace::pick(int id, eng::Node& node) {
  if (!active()) return;
  if (m_node.get()) putBack();
  m_id = id;
  m_node = &node;
  m_baseX = node.xScale;
  m_baseY = node.yScale;
  m_lift = m_scope->tweens().to(node, {.xScale = m_baseX * kLift, .yScale = m_baseY * kLift},
                       {.timeMs = kLiftMs, .ease = eng::Ease::OutQuad});
  // The glow rides on the thing itself, so it follows every move and turn.
  eng::Box b = node.localBounds();
  if (b.empty) b = node.contentBounds();  // a group: its children's box, near enough
  // In the thing's own units: as wide on screen on a shrunk thing.
  const double unit = 1 / std::max(0.2, std::abs(m_baseX));
  // A clipping window shows only what lies inside it: its glow lies within.
  const bool clips = dynamic_cast<eng::Container*>(&node) != nullptr;
  const double margin = clips ? -2 * kGlowRimWidth * unit : kGlowMargin;
  const double w = b.x2 - b.x1 + 2 * margin, h = b.y2 - b.y1 + 2 * margin;
  auto& glow = node.add<eng::Group>();
  glow.name = "pickGlow";
  glow.setPosition((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  // A wide faint halo, then a bright rim with a wash inside.
  for (int ring = 0; ring < 2; ++ring) {
    const double grow = ring == 0 ? kGlowRimWidth * unit : 0;
    auto& r = glow.add<eng::Rect>(w + 2 * grow, h + 2 * grow, std::min(w, h) * 0.25 + grow);
    r.fill = ring == 0 ? eng::Color{0, 0, 0, 0} : kGlowWash;
    r.strokeColor = kGlowRim;
    if (ring == 0) r.strokeColor.a = 0.4f;
    r.strokeWidth = (ring == 0 ? 2 : 1) * kGlowRimWidth * unit;
  }
  m_glow = &glow;
  m_scope->sounds().play(m_sound);
  m_ctx->events().emit("pick", {{"id", id}});
}

void PickPlace::undoLook() {
  if (m_lift) m_scope->tweens().cancel(m_lift);
  m_lift = {};
  if (eng::Node* n = m_node.get()) {
    n->xScale = m_baseX;
    n->yScale = m_baseY;
  }
  if (eng::Node* g = m_glow.get()) g->removeSelf();
  m_node = {};
  m_glow = {};
}

void PickPlace::putBack() {
  eng::Node* n = m_node.get();
  if (!n) return;
  const int id = m_id;
  // Cancel only the lift: the scene's own tweens of the thing go on.
  undoLook();
  m_id = 0;
  m_ctx->events().emit("putBack", {{"id", id}});
}

void PickPlace::settle() {
  undoLook();
  m_id = 0;
}

bool PickPlace::takesTap(double travel, const eng::TouchEvent& ev) const {
  return active() && ev.phase == eng::TouchPhase::Ended &&
         std::max(travel, std::hypot(ev.x - ev.xStart, ev.y - ev.yStart)) < eng::TouchDispatcher::kTapSlop;
}

eng::Rect* PickPlace::addCatcher(eng::Node& parent, eng::Box box, std::function<void(eng::Vec2)> onTap) {
  if (!active()) return nullptr;
  auto& r = parent.add<eng::Rect>(box.x2 - box.x1, box.y2 - box.y1);
  r.name = "tapCatcher";
  r.setPosition((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
  r.visible = false;
  r.hitTestable = true;
  r.toBack();
  r.onTap = [fn = std::move(onTap)](eng::TouchEvent& ev) {
    fn({ev.x, ev.y});
    return true;
  };
  return &r;
}

}  // namespace common
