#include "shell/startup.h"

#include "shell/family.h"
#include "shell/pack_wait.h"
#include "shell/settings.h"

#include "common/parental_gate.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/app/packs.h"
#include "engine/app/settings.h"
#include "engine/app/stage.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "engine/system/system.h"

namespace shell {

using eng::Ease;

void showExitAlert(eng::Context& ctx) {
  ctx.system().showAlert({.title = "Exit Game",
                          .message = "Do you really want to exit the game?.",
                          .buttons = {"Cancel", "OK"},
                          .onClose = [&ctx](int button) {
                            ctx.system().setImmersive();
                            if (button == 2) ctx.system().quit();
                          }});
}

bool schoolMode(eng::Context& ctx) { return ctx.settings().flag("school"); }

int clockLanguageOf(const std::string& speechLanguage) { return speechLanguage == "es" ? 2 : 1; }

namespace {

// The quit key: the exit question, in school mode only once a grown-up has
// answered the check (one check at a time).
void quitKey(eng::Context& ctx) {
  if (!schoolMode(ctx)) {
    showExitAlert(ctx);
  } else if (!common::grownUpCheckOpen(ctx)) {
    common::askGrownUp(ctx, [&ctx] { showExitAlert(ctx); });
  }
}

// The window's close button: in school mode the app closes only once a
// grown-up has answered the check; otherwise at once, as ever.
bool guardClose(eng::Context& ctx) {
  if (!schoolMode(ctx)) return false;
  if (!common::grownUpCheckOpen(ctx)) common::askGrownUp(ctx, [&ctx] { ctx.system().quit(); });
  return true;
}

}  // namespace

void backAction(eng::Context& ctx, common::Shared& shared) {
  if (shared.MenuInicio) {
    // In school mode the menu offers no way out.
    if (!schoolMode(ctx)) showExitAlert(ctx);
  } else {
    ctx.scenes().gotoScene("intro", {eng::Effect::CrossFade, kBackToMenuMs});
  }
}

namespace {
// The title shown over the menu's first seconds: its backdrop, the title, a glint.
const std::vector<std::string> kOverlayPictures = {"fondosplash.jpg", "textointro.png", "brillo1.png"};
}  // namespace

void buildStartupOverlay(eng::Context& ctx) {
  eng::Stage& stage = ctx.stage();
  eng::Tweens& tweens = stage.scope().tweens();
  eng::Assets& assets = ctx.assets();
  const double cx = eng::kContentWidth / 2, cy = eng::kContentHeight / 2;
  // Owned by the stage on purpose: it outlives the menu visit it covers.
  auto& group = stage.top().add<eng::Group>();
  group.name = "startupOverlay";
  group.alpha = 0;
  auto& splash = group.add<eng::Image>(assets.texture(kOverlayPictures[0]), 1136, 640);
  splash.setPosition(cx, cy);
  auto& title = group.add<eng::Image>(assets.texture(kOverlayPictures[1]));
  title.setPosition(cx, cy);
  struct Glint { double dx, dy; int ms; double scale; };
  const Glint glints[] = {{-174, -136, 4000, 1.2}, {270, 39, 4400, 1}, {-220, 119, 4800, 1}};
  for (const auto& g : glints) {
    auto& img = group.add<eng::Image>(assets.texture(kOverlayPictures[2]));
    img.setPosition(cx + g.dx, cy + g.dy);
    img.alpha = 0.5;
    img.setScale(0.6);
    tweens.to(img, {.xScale = g.scale, .yScale = g.scale, .rotation = 200, .alpha = 1},
              {.timeMs = g.ms, .ease = Ease::OutQuad});
  }
  tweens.to(group, {.alpha = 1}, {.timeMs = 400});
  tweens.to(splash, {.yScale = 1.2}, {.timeMs = 4000});
  eng::Node* g = &group;
  tweens.to(group, {.alpha = 0}, {.timeMs = 300, .delayMs = 4000, .onComplete = [g] { g->removeSelf(); }});
}

namespace {

// Who is playing? In the browser the children's pictures may still be on
// their way: the splash stays until they are in (the page's waiting
// animation after 300 ms); one that cannot be loaded shows the page's sign
// and is asked for again once the sign has gone.
constexpr int kChildrenPackRetryMs = 5000;

void chooserAfterSplash(eng::Context& ctx) {
  eng::Timers& timers = ctx.stage().scope().timers();
  waitForPack(ctx, timers,
              {.pack = kChildrenPack,
               .event = "childrenpack",
               .scene = "whoplays",
               .ready = [&ctx] { ctx.scenes().gotoScene("whoplays", {eng::Effect::Fade, kMenuFadeMs}); },
               .failed = [&ctx, &timers] { timers.after(kChildrenPackRetryMs, [&ctx] { chooserAfterSplash(ctx); }); }});
}

}  // namespace

void startup(eng::Context& ctx, common::Shared& shared, Family& family) {
  eng::System& sys = ctx.system();
  sys.hideStatusBar();
  sys.keepAwake();
  // The screen metrics were fixed when the renderer was made: ctx.metrics().
  shared.MenuInicio = true;
  // The documents folder holds the list of children and the first child's
  // tables; the store reads the tables of the first child on the list.
  family.children.load(ctx.tables().dir());
  if (family.children.dirOf(family.children.current()) != ctx.tables().dir())
    ctx.tables().setDir(family.children.dirOf(family.children.current()));
  shared.TablaSettings = settingsAtStartup(ctx.tables().load("TablaSettings.json"));
  eng::Settings& settings = ctx.settings();
  shared.clockLanguage = clockLanguageOf(settings.text("speechLanguage"));
  settings.addListener([&shared, &settings](const std::string& key) {
    if (key == "speechLanguage") shared.clockLanguage = clockLanguageOf(settings.text(key));
  });
  sys.setCloseGuard([&ctx] { return guardClose(ctx); });
  shared.soundBoton1 = ctx.audio().load("mp3/boton1.mp3");
  // Games name channels 1..12 for music, speech and effects; sounds played on
  // "any free channel" never land there.
  ctx.audio().reserveChannels(12);

  auto& bg = ctx.stage().background().add<eng::Image>(ctx.assets().texture("fondointro.jpg"), 1136, 640);
  bg.setPosition(eng::kContentWidth / 2, eng::kContentHeight / 2);

  ctx.scenes().gotoScene("lumeno", {eng::Effect::Fade, kSplashFadeMs});
  // While the splash plays: the menu's and the title's pictures are decoded.
  // (In the browser the children's pictures only once they are in: one
  // asked for too soon would stay missing.)
  ctx.stage().scope().timers().after(kPrepareMenuAfterMs, [&ctx, &family] {
    if (family.children.playing().size() < 2) ctx.scenes().prepare("intro");
    else if (eng::packs::state(kChildrenPack) == eng::packs::State::Ready) ctx.scenes().prepare("whoplays");
    ctx.assets().prefetch(kOverlayPictures);
  });
  ctx.stage().scope().timers().after(kMenuAfterMs, [&ctx, &family] {
    if (family.children.playing().size() >= 2) {
      // Who is playing? The title waits for the menu.
      chooserAfterSplash(ctx);
      return;
    }
    family.menuReached = true;
    ctx.scenes().gotoScene("intro", {eng::Effect::Fade, kMenuFadeMs});
    buildStartupOverlay(ctx);
  });

  // The back key and the desktop's quit key: a press is noted, its release
  // acts. Other keys go on.
  auto pressed = std::make_shared<eng::Key>(eng::Key::Other);
  ctx.keys().addHandler([&ctx, &shared, pressed](const eng::KeyEvent& ev) {
    if (ev.key != eng::Key::Back && ev.key != eng::Key::Quit) return false;
    if (ev.down) {
      *pressed = ev.key;
    } else if (*pressed == ev.key) {
      *pressed = eng::Key::Other;
      if (ev.key == eng::Key::Back) backAction(ctx, shared);
      else quitKey(ctx);
    }
    return true;
  });
}

}  // namespace shell
