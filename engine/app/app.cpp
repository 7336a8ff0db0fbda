#include "engine/app/app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/anim/scheduler.h"
#include "engine/app/bench.h"
#include "engine/app/desktop_settings.h"
#include "engine/app/settings.h"
#include "engine/app/single_instance.h"
#include "engine/app/detail/frame_loop.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/detail/web_loop.h"
#endif
#include "engine/core/files.h"
#include "engine/app/driver.h"
#include "engine/app/stage.h"
#include "engine/app/usage.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/input/touch.h"
#include "engine/input/widgets.h"
#include "engine/render/frame_record.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "engine/system/system.h"

namespace eng {

struct App::Services {
  Clock clock;
  Rng rng;
  EventLog events{clock};
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Assets> assets;
  Scheduler scheduler{clock};
  Stage stage;
  std::unique_ptr<TouchDispatcher> touch;
  Keys keys;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<TableStore> tables;
  std::unique_ptr<System> system;
  std::unique_ptr<Settings> settings;
  bool escapeToAlert = false;  // the Escape press now held went to an alert
  // What the frame presented last drew, and the one being looked at.
  FrameRecord shown, next;
  bool redraw = true;  // the window needs a whole frame (shown, exposed, resized)
};

static std::string findAssetDir(const AppOptions& o) {
  if (!o.assetDir.empty()) return o.assetDir;
  if (const char* env = std::getenv("LUMENO_ASSETS")) return env;
  // Installed: <prefix>/games/lumeno (or bin/lumeno) next to <prefix>/share/lumeno.
  if (char* base = SDL_GetBasePath()) {
    std::string b = base;
    SDL_free(base);
    for (const std::string& c : {b + "../share/lumeno", b + "data"}) {
      std::ifstream probe(c + "/fonts/fonts.json");
      if (probe) return c;
    }
  }
  return o.fallbackAssetDir.empty() ? std::string("data") : o.fallbackAssetDir;
}

bool App::canOpenWindow(std::string& why) {
#ifdef __EMSCRIPTEN__
  // The page's canvas; under node there is none.
  if (!detail::onPage()) why = "no page to draw on (under node the app runs headless)";
  return detail::onPage();
#endif
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  // Without a display server to name, SDL would only find drivers that show
  // nothing (and the Wayland client library complains on the console).
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // These drivers open windows nobody can see.
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no display (SDL video driver \"" + driver + "\" shows nothing)";
    return false;
  }
  // The connection to the display stays open for the window to come: closing
  // it and connecting again costs 15-40 ms of start-up (a display server with
  // no other client resets itself in between).
  return true;
}

App::App(const AppOptions& options) : m_options(options), m_s(std::make_unique<Services>()) {
  if (m_options.headless) {
    // Whatever the environment asks for: a headless run never opens a real
    // window or sound device.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // The device's settings of the last run, and what the system fixes for
  // every user. Headless runs read only the files they are given.
  std::string settingsFile = m_options.settingsFile;
  if (settingsFile.empty() && !m_options.headless) settingsFile = defaultSettingsFile();
  // The system's file: as given, else $LUMENO_SYSTEM_SETTINGS (also headless:
  // it is asked for by name), else /etc/lumeno/settings.json for a window.
  std::string systemFile = m_options.systemSettingsFile;
  if (systemFile.empty() && (!m_options.headless || std::getenv("LUMENO_SYSTEM_SETTINGS")))
    systemFile = defaultSystemSettingsFile();
  DesktopSettings user = loadDesktopSettings(settingsFile);
  if (m_options.fullscreen) user.fullscreen = true;
  m_s->settings = std::make_unique<Settings>(settingsFile, std::move(user), loadSystemSettings(systemFile), &m_s->events);
  if (m_options.school) m_s->settings->fixForRun("school", true);
  m_runtimeDir = SingleInstance::folderFor(m_options);
  Settings& settings = *m_s->settings;
  // School mode keeps the app full screen.
  const bool fullscreen = settings.flag("fullscreen") || settings.flag("school");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) log("SDL_Init: %s", SDL_GetError());
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifdef __GLIBC__
  // Pictures decoded ahead on worker threads (Assets::prefetch) would each get
  // a malloc arena of its own, which keeps their freed pixels resident (~20 MiB
  // after the clock's start). The workers make a few large allocations each:
  // one arena costs them nothing.
  mallopt(M_ARENA_MAX, 1);
#endif
  if (!m_options.logFile.empty() && !m_s->events.open(m_options.logFile))
    log("cannot open the log %s", m_options.logFile.c_str());

  const uint64_t seed = m_options.seed ? *m_options.seed
                                       : uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  m_s->rng.reseed(seed);

  int w = m_options.screenWidth, h = m_options.screenHeight;
  if (!m_options.headless && !m_options.screenGiven) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      // A window of the content's shape that fits the desktop comfortably.
      const double s = std::min(mode.w * 0.85 / 1136, mode.h * 0.85 / 640);
      w = int(1136 * s);
      h = int(640 * s);
    }
  }
  m_s->renderer = std::make_unique<Renderer>(
      RendererDef{.headless = m_options.headless, .width = w, .height = h, .fullscreen = fullscreen,
                  .vsync = !m_options.bench, .finishFrames = m_options.bench, .driver = m_options.renderer});
  if (m_options.bench) m_bench = std::make_unique<BenchRecord>();
  if (m_options.usage) m_usage = std::make_unique<UsageRecord>();
  if (m_options.plainDrawing) m_s->renderer->setShortcuts(false);
  m_s->assets = std::make_unique<Assets>(m_s->renderer.get(), &m_s->events);
  m_s->assets->setRoot(findAssetDir(m_options));
  m_s->touch = std::make_unique<TouchDispatcher>(m_s->stage.root());

  std::string docs = m_options.documents;
  if (docs.empty()) docs = defaultDocumentsDir("lumeno", "playground");
  m_documentsDir = docs;

  m_ctx.m_clock = &m_s->clock;
  m_ctx.m_rng = &m_s->rng;
  m_ctx.m_events = &m_s->events;
  m_ctx.m_assets = m_s->assets.get();
  m_ctx.m_renderer = m_s->renderer.get();
  m_ctx.m_scheduler = &m_s->scheduler;
  m_ctx.m_touch = m_s->touch.get();
  m_ctx.m_keys = &m_s->keys;
  m_ctx.m_stage = &m_s->stage;
  m_ctx.m_settings = m_s->settings.get();
  m_ctx.m_metrics = m_s->renderer->metrics();
  // A window opens the sound device once its first frame is shown.
  m_s->audio = std::make_unique<Audio>(m_s->clock, &m_s->events, *m_s->assets, m_options.headless,
                                       /*deferDevice=*/true);
  m_s->audio->setMuted(settings.flag("muted"));
  for (SoundKind k : {SoundKind::Effect, SoundKind::Music, SoundKind::Speech})
    m_s->audio->setKindOn(k, settings.flag(soundKindName(k)));
  m_ctx.m_audio = m_s->audio.get();
  m_s->tables = std::make_unique<TableStore>(docs, &m_s->events);
  m_ctx.m_tables = m_s->tables.get();
  m_s->system = std::make_unique<System>(m_ctx, m_s->stage.alert(), m_options.headless);
  m_ctx.m_system = m_s->system.get();
  m_s->scenes = std::make_unique<SceneManager>(m_ctx, m_s->stage.scenes(), m_s->stage.overlay());
  m_ctx.m_scenes = m_s->scenes.get();
  // A resized window keeps the metrics its scene was laid out for
  // (letterboxed) until the next scene is made for the new size.
  m_s->scenes->setBeforeChange([this] { refitMetricsIfResized(); });
  m_s->stage.makeScope(m_ctx);
  settings.addListener([this](const std::string& key) { applySetting(key); });
  if (settings.flag("school")) {
    m_instance = std::make_unique<SingleInstance>();
    m_instance->claim(m_runtimeDir);
  }

  if (!m_options.script.empty()) {
    if (m_options.script == "-") {
      m_driver = std::make_unique<Driver>(*this, &std::cin, false, true);
    } else {
      auto* f = new std::ifstream(m_options.script);
      if (!*f) log("cannot read the script %s", m_options.script.c_str());
      m_driver = std::make_unique<Driver>(*this, f, true);
    }
  }
}

App::~App() {
  // Scenes first (their scopes use every other service), then the rest.
  m_driver.reset();
  m_instance.reset();
  m_s->scenes.reset();
  m_s->stage.dropScope();
  m_s->stage.root().removeChildren();
  flushRemovedNodes();
  m_s->system.reset();
  m_s->audio.reset();
  m_s->assets.reset();
  m_s->renderer.reset();
  IMG_Quit();
  SDL_Quit();
}

namespace {

// The signal that asked the run to end (SIGINT, SIGTERM), 0 for none.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }

}  // namespace

bool App::running() const { return !m_stop && !m_s->system->quitRequested() && g_stopSignal == 0; }

void App::injectTouch(TouchPhase phase, double x, double y) {
  m_input = true;
  m_s->touch->handle(phase, x, y, 0);
}

void App::injectKey(Key key, bool down) {
  m_input = true;
  m_s->keys.dispatch(KeyEvent{key, down});
}

void App::injectDesktopKey(DesktopKey key, bool down) {
  System& sys = *m_s->system;
  switch (key) {
    case DesktopKey::Escape:
      // An open alert takes Escape as its first button (Cancel), press and
      // release both; otherwise Escape is the back key.
      if (down && sys.alertOpen()) {
        m_s->escapeToAlert = true;
        sys.pressAlertButton(1);
      } else if (!down && m_s->escapeToAlert) {
        m_s->escapeToAlert = false;
      } else {
        injectKey(Key::Back, down);
      }
      break;
    case DesktopKey::Enter:
      if (down && sys.alertOpen()) sys.pressAlertButton(sys.alertButtonCount());
      break;
    case DesktopKey::FullScreen:
      if (down) toggleFullscreen();
      break;
    case DesktopKey::Mute:
      if (down) toggleMute();
      break;
    case DesktopKey::Quit: injectKey(Key::Quit, down); break;
  }
}

// Frontmost first: the last scroll view drawn that takes touches here.
static ScrollView* scrollViewAt(Node& n, Vec2 p) {
  if (!n.visible || !n.inputEnabled) return nullptr;
  for (size_t i = n.children().size(); i-- > 0;)
    if (ScrollView* s = scrollViewAt(*n.children()[i], p)) return s;
  auto* sv = dynamic_cast<ScrollView*>(&n);
  if (!sv || !sv->effectivelyVisible()) return nullptr;
  const Vec2 local = sv->contentToLocal(p);
  const bool inside = local.x >= 0 && local.y >= 0 && local.x <= sv->width() && local.y <= sv->height();
  return inside ? sv : nullptr;
}

void App::injectWheel(double x, double y, double notches) {
  m_input = true;
  // An alert is modal: nothing beneath it scrolls.
  if (m_s->system->alertOpen() || notches == 0) return;
  ScrollView* sv = scrollViewAt(m_s->stage.root(), {x, y});
  if (!sv) return;
  // One notch moves the content a fifth of the screen's width.
  constexpr double kNotchUnits = kContentWidth / 5;
  sv->scrollBy(-notches * kNotchUnits);
}

void App::resizeOutput(int width, int height) {
  m_s->renderer->outputResized(width, height);
  m_s->redraw = true;
}

void App::refitMetricsIfResized() {
  Renderer& r = *m_s->renderer;
  if (!r.metricsStale()) return;
  m_ctx.m_metrics = r.refitMetrics();
  emitMetrics();
}

void App::emitMetrics() {
  const ScreenMetrics& m = m_ctx.metrics();
  m_s->events.emit("metrics", {{"ANCHO", m.ANCHO}, {"ALTO", m.ALTO}, {"ANCHOt", m.ANCHOt}, {"ALTOt", m.ALTOt},
                               {"LEFT", m.LEFT}, {"RIGHT", m.RIGHT}, {"TOP", m.TOP}, {"BOTTOM", m.BOTTOM}});
}

void App::toggleFullscreen() {
  Settings& settings = *m_s->settings;
  // School mode keeps full screen; a value the system fixes stays.
  if (settings.flag("school") || settings.locked("fullscreen")) return;
  const bool on = !settings.flag("fullscreen");
  if (!m_options.headless && !m_s->renderer->setFullscreen(on)) return;
  settings.setQuietly("fullscreen", on);
  m_s->events.emit("fullscreen", {{"on", on}});
}

void App::toggleMute() {
  Settings& settings = *m_s->settings;
  if (settings.locked("muted")) return;
  const bool on = !settings.flag("muted");
  settings.setQuietly("muted", on);
  m_s->events.emit("mute", {{"on", on}});
}

void App::applySetting(const std::string& key) {
  Settings& settings = *m_s->settings;
  for (SoundKind k : {SoundKind::Effect, SoundKind::Music, SoundKind::Speech})
    if (key == soundKindName(k)) m_s->audio->setKindOn(k, settings.flag(key));
  if (key == "muted") m_s->audio->setMuted(settings.flag(key));
  if (key == "school") {
    const bool school = settings.flag("school");
    if (!m_options.headless) m_s->renderer->setFullscreen(school || settings.flag("fullscreen"));
    if (school && !m_instance) {
      m_instance = std::make_unique<SingleInstance>();
      m_instance->claim(m_runtimeDir);
    } else if (!school) {
      m_instance.reset();
    }
  }
}

void App::requestClose() {
  m_s->events.emit("close");
  if (!m_s->system->askClose()) m_stop = true;
}

void App::pollSingleInstance() {
  if (!m_instance || !m_instance->takeRaise()) return;
  m_s->events.emit("raise");
  if (auto* window = static_cast<SDL_Window*>(m_s->renderer->sdlWindow())) {
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
    m_s->redraw = true;
  }
}

static void updateTree(Node& n, int64_t now) {
  n.update(now);
  // Index loop: an update may add children.
  for (size_t i = 0; i < n.children().size(); ++i) updateTree(*n.children()[i], now);
}

SchedulerCensus Context::scheduled() const { return m_scheduler->census(); }

void App::stepFrame() {
  Services& s = *m_s;
  using wall = std::chrono::steady_clock;
  const auto t0 = wall::now();
  const int64_t now = s.clock.nowMs();
  // The sound device opens in the second frame, and the window gets its
  // icon (2-3 ms of decoding): the first frame is on screen by then (counted
  // in this frame's update time).
  if (s.clock.frame() == 1) {
    s.audio->openDevice();
    setWindowIcon();
  }
  if (m_driver && !m_driver->beforeFrame()) m_stop = true;
  if (!m_options.headless) pollSystemEvents();
  pollSingleInstance();
  // One fixed order: timers, tweens, per-frame callbacks, physics, sound
  // completions, animated objects, scene changes, then drawing.
  detail::FrameLoop::stepTimers(s.scheduler);
  detail::FrameLoop::stepTweens(s.scheduler);
  detail::FrameLoop::stepCallbacks(s.scheduler);
  detail::FrameLoop::stepPhysics(*s.scenes);
  s.audio->update();
  updateTree(s.stage.root(), now);
  detail::FrameLoop::updateScenes(*s.scenes, now);
  flushRemovedNodes();
  if (detail::FrameLoop::takeDiscardedFlag(*s.scenes)) s.assets->purgeUnused();
  const auto t1 = wall::now();
  // The bench draws every frame (it times drawing); a window only frames
  // that changed; headless runs none (screenshots draw their own).
  m_presentedThisFrame = false;
  if (m_bench) draw();
  else if (!m_options.headless) drawIfChanged();
  if (m_bench) {
    const auto t2 = wall::now();
    m_bench->firstFrameShown();
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    m_bench->frame(s.scenes->current(), ms(t1 - t0), ms(t2 - t1));
  }
  s.clock.step();
}

void App::setWindowIcon() {
  auto* window = static_cast<SDL_Window*>(m_s->renderer->sdlWindow());
  if (!window) return;
  const std::string icon = m_s->assets->resolve("icon.png");
  if (SDL_Surface* s = icon.empty() ? nullptr : IMG_Load(icon.c_str())) {
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
  }
}

void App::draw() {
  Renderer& r = *m_s->renderer;
  r.beginFrame({0, 0, 0, 1});
  drawTree(r, m_s->stage.root());
  r.present();
  ++m_presented;
  m_presentedThisFrame = true;
}

namespace {

// How far (content units, at the farthest visible point) a soft picture may
// move before a frame in which nothing else changed is drawn: the turning
// glows of the level menus (0.05 degrees a frame) are redrawn about six times
// a second, in steps of 0.6 degrees, instead of every frame. A full frame of
// those menus costs 6-8 ms in software: at 60 frames a second that is 40% of
// a core for a motion of 3 degrees a second. Their look at rest is unchanged.
constexpr double kSoftDrift = 8;

// How often (frames) ambient motion alone (Node::ambient,
// Sprite::ambientFrames: the sweets' twinkle, the butterflies over the rush
// board) is shown: 10 times a second instead of up to 60. A sweet's twinkle
// runs at 12 pictures a second of its own, so it shows 10 of them; a frame of
// those boards costs 2-4 ms in software with its present (5-15% of a core
// at 34-60 frames a second; 4-5% at 10).
constexpr int64_t kAmbientFrames = 6;

}  // namespace

bool App::drawIfChanged() {
  Services& s = *m_s;
  Renderer& r = *s.renderer;
  // What the tree would draw, drawn nowhere: the same walk, cover and clips.
  r.beginRecord(s.next);
  drawTree(r, s.stage.root());
  r.endRecord();
  if (!s.redraw && s.next.fingerprint() == s.shown.fingerprint()) return false;
  // Only soft pictures (the slowly turning glows) moved, and not far yet
  // where they show: what is on screen stays, and is what the next frame is
  // compared with. Such a glow is redrawn once it has moved kSoftDrift.
  // Ambient motion (Node::ambient, Sprite::ambientFrames), alone or with
  // such glows, waits until kAmbientFrames frames have passed since the
  // frame on screen was drawn.
  if (!s.redraw && s.next.calm() == s.shown.calm() &&
      (s.next.shape() == s.shown.shape() || s.clock.frame() - m_shownFrame < kAmbientFrames) &&
      FrameRecord::softDrift(s.shown, s.next) <= kSoftDrift * r.pixelScale())
    return false;
  const Box changed = s.redraw ? Box{0, 0, double(r.outputWidth()), double(r.outputHeight()), false}
                               : FrameRecord::changed(s.shown, s.next);
  if (changed.empty) {
    // Only the order of draws that do not overlap changed: the same pixels.
    std::swap(s.shown, s.next);
    return false;
  }
  m_changedFraction =
      (changed.x2 - changed.x1) * (changed.y2 - changed.y1) / (double(r.outputWidth()) * double(r.outputHeight()));
  std::swap(s.shown, s.next);
  s.redraw = false;
  m_shownFrame = s.clock.frame();
  draw();
  return true;
}

namespace {

bool anyAnimating(const Node& n) {
  if (n.animating()) return true;
  for (auto& c : n.children())
    if (anyAnimating(*c)) return true;
  return false;
}

// The first frame whose engine time is at or past `ms`.
int64_t firstFrameAt(int64_t ms) {
  int64_t f = ms * kFramesPerSecond / 1000;
  while (frameToMs(f) < ms) ++f;
  return f;
}

}  // namespace

int64_t App::nextActiveFrame() const {
  const Services& s = *m_s;
  const int64_t frame = s.clock.frame(), now = s.clock.nowMs();
  // The sound device opens in the second frame.
  if (frame <= 1 || s.scenes->busy() || anyAnimating(s.stage.root())) return frame;
  int64_t next = INT64_MAX;
  auto take = [&](std::optional<int64_t> ms) {
    if (ms) next = std::min(next, std::max(frame, firstFrameAt(*ms)));
  };
  if (m_driver) take(m_driver->nextActionMs(now));
  take(s.scheduler.nextActivityMs());
  take(s.audio->nextActivityMs());
  return next;
}

const GeometryClipStats& App::drawStats() const { return m_s->renderer->clipStats(); }

bool App::screenshot(const std::string& path) {
  Renderer& r = *m_s->renderer;
  r.beginFrame({0, 0, 0, 1});
  drawTree(r, m_s->stage.root());
  return r.screenshot(path);
}

static void dumpNode(const Node& n, SceneManager& scenes, nlohmann::json& out, bool scrolled = false) {
  nlohmann::json o = nlohmann::json::object();
  o["type"] = n.typeName();
  n.describe(o);
  if (!n.name.empty()) o["name"] = n.name;
  const std::string scene = scenes.sceneOf(n);
  o["scene"] = scene.empty() ? "stage" : scene;
  const Vec2 p = n.localToContent({0, 0});
  o["x"] = std::round(p.x * 100) / 100;
  o["y"] = std::round(p.y * 100) / 100;
  const Box b = n.contentBounds();
  auto r2 = [](double v) { return std::round(v * 100) / 100; };
  if (!b.empty) o["bounds"] = {r2(b.x1), r2(b.y1), r2(b.x2), r2(b.y2)};
  else o["bounds"] = {r2(p.x), r2(p.y), r2(p.x), r2(p.y)};
  o["alpha"] = std::round(n.effectiveAlpha() * 1000) / 1000;
  o["visible"] = n.effectivelyVisible();
  o["rotation"] = std::round(n.effectiveRotation() * 100) / 100;
  if (n.onTouch || n.onTap) {
    const Box t = n.touchBox();
    if (!t.empty) o["touch"] = {r2(t.x1), r2(t.y1), r2(t.x2), r2(t.y2)};
    else o["touch"] = {r2(p.x), r2(p.y), r2(p.x), r2(p.y)};
  }
  if (n.playArea) o["playArea"] = true;
  if (n.round) o["round"] = true;
  if (scrolled) o["scrolled"] = true;
  out.push_back(std::move(o));
  const bool inScroll = scrolled || n.scrolls;
  for (auto& c : n.children()) dumpNode(*c, scenes, out, inScroll);
}

nlohmann::json App::dumpTree() {
  nlohmann::json out = nlohmann::json::array();
  // The stage's layers and the scenes' root groups are structure, not content.
  for (auto& layer : m_s->stage.root().children())
    for (auto& top : layer->children()) {
      const bool sceneRoot = layer.get() == &m_s->stage.scenes() || layer.get() == &m_s->stage.overlay();
      if (sceneRoot) {
        for (auto& c : top->children()) dumpNode(*c, *m_s->scenes, out);
      } else {
        dumpNode(*top, *m_s->scenes, out);
      }
    }
  return out;
}

bool App::dump(const std::string& path) {
  std::string why;
  if (!replaceableFile(path, why) || !replaceableFile(path + ".tmp", why)) {
    log("dump: will not write %s: %s", path.c_str(), why.c_str());
    return false;
  }
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp);
    if (!f) return false;
    f << dumpTree().dump(1) << '\n';
    if (!f) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

void App::pollSystemEvents() {
  SDL_Event e;
  auto* window = static_cast<SDL_Window*>(m_s->renderer->sdlWindow());
  // Window points (where the mouse is) to content units; high-DPI windows
  // have more renderer pixels than points.
  auto toContent = [&](double px, double py) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const Renderer& r = *m_s->renderer;
    return r.contentToScreen().inverse().apply(
        {px * r.outputWidth() / std::max(1, ww), py * r.outputHeight() / std::max(1, wh)});
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: requestClose(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m_s->renderer->outputResized();
        // The window's pixels are the system's to lose: drawn whole again.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          m_s->redraw = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK)) break;
        if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) break;
        const int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        const Vec2 c = toContent(px, py);
        const TouchPhase ph = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                              : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
        m_input = true;
        m_s->touch->handle(ph, c.x, c.y, 0);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Down (towards the user) and right both scroll on; a touchpad gives
        // fractions of a notch.
        const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        const Vec2 c = toContent(e.wheel.mouseX, e.wheel.mouseY);
        injectWheel(c.x, c.y, flip * (double(e.wheel.preciseX) - double(e.wheel.preciseY)));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const Renderer& r = *m_s->renderer;
        const Vec2 c = r.contentToScreen().inverse().apply(
            {e.tfinger.x * r.outputWidth(), e.tfinger.y * r.outputHeight()});
        const TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                              : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                       : TouchPhase::Moved;
        m_input = true;
        m_s->touch->handle(ph, c.x, c.y, int64_t(e.tfinger.fingerId) + 1);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        m_input = true;
        const bool down = e.type == SDL_KEYDOWN;
        const Uint16 mod = e.key.keysym.mod;
        const bool ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT, shift = mod & KMOD_SHIFT;
        const bool gui = mod & KMOD_GUI;
        Key k = Key::Other;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE: injectDesktopKey(DesktopKey::Escape, down); break;
          case SDLK_AC_BACK: k = Key::Back; break;
          case SDLK_LEFT: k = Key::Left; break;
          case SDLK_RIGHT: k = Key::Right; break;
          case SDLK_UP: k = Key::Up; break;
          case SDLK_DOWN: k = Key::Down; break;
          case SDLK_F11: injectDesktopKey(DesktopKey::FullScreen, down); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            injectDesktopKey(alt ? DesktopKey::FullScreen : DesktopKey::Enter, down);
            break;
          case SDLK_q:
            // The release counts whichever modifier went up first.
            if (!down || (ctrl && !alt && !gui)) injectDesktopKey(DesktopKey::Quit, down);
            break;
          case SDLK_m:
            if (!ctrl && !alt && !gui && !shift) injectDesktopKey(DesktopKey::Mute, down);
            break;
          default: break;
        }
        if (k != Key::Other) m_s->keys.dispatch(KeyEvent{k, down});
        break;
      }
      default: break;
    }
  }
}

void App::waitForNextFrame(std::chrono::steady_clock::time_point t0) {
  using clock = std::chrono::steady_clock;
  // Engine time keeps with real time: frame n runs at t0 + n / 60 s.
  auto due = [&](int64_t frame) { return t0 + std::chrono::microseconds(frame * 1000000 / kFramesPerSecond); };
  Clock& c = m_s->clock;
  const int64_t next = nextActiveFrame();
  if (next <= c.frame()) {
    const auto wait = due(c.frame()) - clock::now();
    if (wait > clock::duration::zero())
      SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
    return;
  }
  // Nothing can change before frame `next` but input: sleep until its time
  // or the first event (input, a window's redraw, a sound's end), in slices
  // so that a stop signal is seen. The frames slept through are skipped
  // whole: the frame that runs is the one due when the sleep ended, so
  // timers fire on the frames they would have fired on anyway.
  bool woken = false;
  while (running()) {
    const auto nowT = clock::now();
    const auto until = next == INT64_MAX ? nowT + std::chrono::milliseconds(250) : due(next);
    if (nowT >= until) break;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - nowT).count() + 1;
    if (SDL_WaitEventTimeout(nullptr, int(std::min<int64_t>(ms, 250))) == 1) {
      woken = true;
      break;
    }
  }
  if (!woken && next == INT64_MAX) return;  // stopping: nothing was due
  int64_t frame = next;
  if (woken) {
    // The event is taken by the first frame due at or after its arrival.
    const auto since = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - t0).count();
    frame = std::min(next, (since * kFramesPerSecond + 999999) / 1000000);
  }
  if (frame > c.frame()) c.skipTo(frame);
  const auto wait = due(c.frame()) - clock::now();
  if (wait > clock::duration::zero())
    SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
}

int App::run(const std::function<void(Context&)>& startup) {
  // Ctrl+C and a plain kill end the run between frames, like a quit: the
  // frame in progress finishes, files being written are whole.
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  m_s->events.emit("start", {{"assets", m_s->assets->root()}, {"documents", m_documentsDir},
                             {"settings", m_s->settings->file()}});
  // Only a run with a setting changed or locked says so: a plain run's log
  // is as it always was.
  if (m_s->settings->anythingSet()) m_s->events.emit("settings", m_s->settings->describe());
  emitMetrics();
  if (startup) startup(m_ctx);
#ifdef __EMSCRIPTEN__
  // In a browser the page calls for the frames; the run ends in finishRun().
  if (!m_options.headless)
    detail::runInBrowser([this] { return running() && (stepFrame(), true); }, [this] { finishRun(); });
#endif
  const auto t0 = std::chrono::steady_clock::now();
  while (running()) {
    stepFrame();
    if (m_usage)
      m_usage->turn(m_s->scenes->current(), !m_s->scenes->transitioning() && !std::exchange(m_input, false),
                    m_presentedThisFrame, m_changedFraction);
    // The bench runs frames back to back: it measures them, not the display.
    if (!m_options.headless && !m_bench) waitForNextFrame(t0);
  }
  return finishRun();
}

int App::finishRun() {
  if (m_usage) {
    const auto& m = m_s->renderer->metrics();
    m_usage->print(stdout, std::to_string(m.screenWidth) + "x" + std::to_string(m.screenHeight) + ", " +
                               m_s->renderer->describe());
  }
  if (m_bench) {
    const auto& m = m_s->renderer->metrics();
    m_bench->print(stdout, "bench " + std::to_string(m.screenWidth) + "x" + std::to_string(m.screenHeight) + ", " +
                               m_s->renderer->describe());
  }
  if (g_stopSignal != 0) {
    log("stopped by signal %d", int(g_stopSignal));
    return 128 + int(g_stopSignal);
  }
  return 0;
}

}  // namespace eng
