#include "common/parental_gate.h"

#include "engine/app/context.h"
#include "engine/app/stage.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/scene/scope.h"
#include "engine/system/system.h"

namespace common {

GateQuestion makeGateQuestion(uint64_t r1, uint64_t r2, uint64_t r3) {
  GateQuestion q;
  q.a = 3 + int(r1 % 7);  // 3..9
  q.b = 4 + int(r2 % 6);  // 4..9: sums of 7..18, beyond counting on fingers
  const int right = q.answer();
  const int slot = int(r3 % 3);
  int wrong = right - 3;
  for (int i = 0; i < 3; ++i) {
    if (i == slot) {
      q.choices[i] = right;
    } else {
      q.choices[i] = wrong;
      wrong += (wrong + 1 == right) ? 5 : 4;
    }
  }
  return q;
}

void askGrownUp(eng::Context& ctx, const std::string& url) {
  askGrownUp(ctx, [&ctx, url] { ctx.system().openUrl(url); });
}

bool grownUpCheckOpen(eng::Context& ctx) {
  for (const auto& n : ctx.stage().top().children())
    if (n->name == "parentalGate" && n->alive()) return true;
  return false;
}

void askGrownUp(eng::Context& ctx, std::function<void()> onPassed) {
  eng::Rng& rng = ctx.rng();
  // One draw per statement, so a seeded run asks the same on every compiler.
  const uint64_t r1 = rng.next();
  const uint64_t r2 = rng.next();
  const uint64_t r3 = rng.next();
  const GateQuestion q = makeGateQuestion(r1, r2, r3);
  ctx.events().emit("gate", {{"shown", true}});
  eng::Group& g = ctx.stage().top().add<eng::Group>();
  g.name = "parentalGate";
  eng::Node* gate = &g;
  auto finish = [&ctx, gate, onPassed](bool passed) {
    if (!gate->alive()) return;
    ctx.events().emit("gate", {{"passed", passed}});
    gate->removeSelf();
    if (passed && onPassed) onPassed();
  };
  auto& dim = g.add<eng::Rect>(1136 * 1.5, 640 * 1.5);
  dim.fill = {0.1f, 0.1f, 0.2f, 0.75f};
  dim.setPosition(568, 320);
  dim.onTouch = [finish](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Ended) finish(false);
    return true;
  };
  auto& panel = g.add<eng::Rect>(560, 330, 26);
  panel.fill = eng::Color::rgb255(255, 251, 240);
  panel.strokeColor = eng::Color::rgb255(120, 100, 170);
  panel.strokeWidth = 4;
  panel.setPosition(568, 320);
  panel.onTouch = [](eng::TouchEvent&) { return true; };
  auto& assets = ctx.assets();
  auto& title = g.add<eng::Text>(assets, "For grown-ups",
                                 eng::TextStyle{.font = "systemBold", .size = 30, .color = eng::Color::rgb255(90, 70, 150)});
  title.setPosition(568, 200);
  auto& sum = g.add<eng::Text>(assets, std::to_string(q.a) + " + " + std::to_string(q.b) + " = ?",
                               eng::TextStyle{.font = "systemBold", .size = 48, .color = eng::Color::rgb255(60, 60, 80)});
  sum.name = "gateQuestion";
  sum.setPosition(568, 275);
  for (int i = 0; i < 3; ++i) {
    auto& b = g.add<eng::Rect>(130, 90, 20);
    b.fill = eng::Color::rgb255(255, 200, 90);
    b.setPosition(568 + (i - 1) * 160, 390);
    b.name = "gateAnswer" + std::to_string(i + 1);
    const bool right = q.choices[i] == q.answer();
    b.onTouch = [finish, right](eng::TouchEvent& ev) {
      if (ev.phase == eng::TouchPhase::Began) ev.setFocus(ev.target);
      if (ev.phase == eng::TouchPhase::Ended) finish(right && ev.target && ev.target->touchHit({ev.x, ev.y}));
      return true;
    };
    auto& t = g.add<eng::Text>(assets, std::to_string(q.choices[i]),
                               eng::TextStyle{.font = "systemBold", .size = 44, .color = eng::Color::rgb255(80, 50, 20)});
    t.setPosition(b.x, b.y);
  }
}

}  // namespace common
