#include "engine/system/system.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"

namespace eng {

System::System(Context& ctx, Node& alertLayer, bool headless)
    : m_ctx(ctx), m_layer(alertLayer), m_headless(headless) {
  // The one read of the wall clock: the time of day at start-up.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  m_todBaseMs = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000ll;
}

System::~System() = default;

TimeOfDay System::timeOfDay() const {
  const int64_t day = 24ll * 3600 * 1000;
  int64_t ms = (m_todBaseMs + m_ctx.clock().nowMs()) % day;
  if (ms < 0) ms += day;
  const int64_t s = ms / 1000;
  return {int(s / 3600), int(s / 60 % 60), int(s % 60)};
}

void System::setTimeOfDay(int hour, int minute) {
  m_todBaseMs = (hour * 60 + minute) * 60 * 1000ll - m_ctx.clock().nowMs();
}

void System::showAlert(AlertDef def) {
  if (m_open) close(0);
  m_alert = std::move(def);
  m_open = true;
  m_ctx.events().emit("alert", {{"title", m_alert.title}, {"message", m_alert.message}, {"buttons", m_alert.buttons}});
  m_ctx.touch().cancelActive();
  m_ctx.touch().setEnabled(true);
  m_ctx.keys().setEnabled(false);

  Assets& assets = m_ctx.assets();
  const double cx = kContentWidth / 2, cy = kContentHeight / 2;
  auto& dim = m_layer.add<Rect>(kContentWidth * 1.5, kContentHeight * 1.5);
  dim.fill = {0, 0, 0, 0.45f};
  dim.setPosition(cx, cy);
  dim.onTouch = [](TouchEvent&) { return true; };  // modal: nothing beneath is touched
  const double w = 620, h = 260;
  auto& panel = m_layer.add<Rect>(w, h, 18);
  panel.fill = Color::rgb255(250, 248, 240);
  panel.strokeColor = Color::rgb255(90, 80, 120);
  panel.strokeWidth = 3;
  panel.setPosition(cx, cy);
  panel.onTouch = [](TouchEvent&) { return true; };
  auto& title = m_layer.add<Text>(assets, m_alert.title,
                                  TextStyle{.font = "systemBold", .size = 34, .color = Color::rgb255(60, 50, 90)});
  title.setPosition(cx, cy - 80);
  auto& msg = m_layer.add<Text>(assets, m_alert.message,
                                TextStyle{.font = "system", .size = 24, .color = Color::rgb255(60, 60, 70)});
  msg.setPosition(cx, cy - 20);
  const int n = int(m_alert.buttons.size());
  const double bw = 200, gap = 30;
  const double x0 = cx - (n * bw + (n - 1) * gap) / 2 + bw / 2;
  for (int i = 0; i < n; ++i) {
    auto& b = m_layer.add<Rect>(bw, 64, 14);
    b.fill = i == n - 1 ? Color::rgb255(90, 170, 90) : Color::rgb255(200, 200, 210);
    b.setPosition(x0 + i * (bw + gap), cy + 70);
    b.name = "alertButton" + std::to_string(i + 1);
    const int number = i + 1;
    b.onTouch = [this, number](TouchEvent& ev) {
      if (ev.phase == TouchPhase::Began) ev.setFocus(ev.target);
      if (ev.phase == TouchPhase::Ended && ev.target && ev.target->touchHit({ev.x, ev.y})) close(number);
      return true;
    };
    auto& t = m_layer.add<Text>(assets, m_alert.buttons[size_t(i)],
                                TextStyle{.font = "systemBold", .size = 26, .color = {1, 1, 1, 1}});
    t.setPosition(b.x, b.y);
    if (i != n - 1) t.setColor(Color::rgb255(50, 50, 60));
  }
}

bool System::pressAlertButton(int n) {
  if (!m_open || n < 1 || n > int(m_alert.buttons.size())) return false;
  close(n);
  return true;
}

void System::close(int button) {
  m_open = false;
  m_layer.removeChildren();
  m_ctx.keys().setEnabled(true);
  m_ctx.events().emit("alertclosed", {{"button", button}});
  auto done = std::move(m_alert.onClose);
  m_alert = {};
  if (done && button > 0) done(button);
}

void System::openUrl(const std::string& url) {
  m_ctx.events().emit("url", {{"url", url}});
  // Only our own http(s) addresses are opened, and never through a shell.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log("not opening %s: not a web address", url.c_str());
    return;
  }
  if (m_headless) return;
  if (SDL_OpenURL(url.c_str()) != 0) log("cannot open %s: %s", url.c_str(), SDL_GetError());
}

void System::setImmersive() {
  // Desktop windows have no system bars; the window stays as it is.
  m_ctx.events().emit("immersive");
}

void System::hideStatusBar() {}

void System::keepAwake() {
  if (!m_headless) SDL_DisableScreenSaver();
}

void System::quit() {
  m_ctx.events().emit("quit");
  m_quit = true;
}

}  // namespace eng
