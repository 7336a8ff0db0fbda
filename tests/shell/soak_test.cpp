// A random session over every scene of every game, in one run of the app:
// taps, drags, held fingers, arrow and back keys and pauses, wherever they
// lead (a scene may open another). The app must never stop, never ask for a
// picture or sound the tree lacks, never end up in a scene nobody registered,
// and once back on the menu hold nothing more than the menu did.
//
// Engine time per scene: LUMENO_SOAK_SECONDS (default 20), the actions' seed
// LUMENO_SOAK_SEED (default 2027); the sanitizer check (make check-sanitize)
// plays longer. LUMENO_SOAK_SCREEN=WxH plays on a screen of that size and
// draws every frame (as --bench does; a headless run otherwise draws only for
// screenshots), and then no vertex may reach SDL far outside the screen. It
// ends by printing the engine time it played.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/shared.h"
#include "engine/anim/scheduler.h"
#include "engine/app/app.h"
#include "engine/app/context.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/node.h"
#include "engine/input/keys.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/system/system.h"
#include "games/registry.h"
#include "shell/family.h"
#include "shell/registry.h"
#include "shell/startup.h"

namespace {

eng::AppOptions options() {
  eng::AppOptions o;
  o.headless = true;
  if (const char* screen = std::getenv("LUMENO_SOAK_SCREEN");
      screen && std::sscanf(screen, "%dx%d", &o.screenWidth, &o.screenHeight) == 2) {
    o.screenGiven = true;
    o.bench = true;
  }
  o.seed = 11;
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-soak-XXXXXX").string();
  o.documents = mkdtemp(tmpl.data());
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

long fromEnv(const char* name, long fallback) {
  const char* s = std::getenv(name);
  const long v = s && *s ? std::strtol(s, nullptr, 10) : fallback;
  return v > 0 ? v : fallback;
}

class Session {
public:
  Session() {
    eng::setLogQuiet(true);
    app.ctx().events().setObserver([this](const nlohmann::json& e) {
      const std::string ev = e.value("ev", "");
      if (ev == "load" && !e.value("found", true)) {
        const std::string file = e.value("file", "");
        // A progress table missing on the first run is normal.
        if (!(file.rfind("Tabla", 0) == 0 && file.size() > 5 && file.substr(file.size() - 5) == ".json"))
          missing.insert(file);
      } else if (ev == "scene") {
        entered.insert(e.value("name", ""));
      }
    });
    shell::registerScenes(app.ctx().scenes(), shared, family);
    shell::startup(app.ctx(), shared, family);
    runMs(9000);
  }
  ~Session() {
    app.ctx().events().setObserver(nullptr);
    eng::setLogQuiet(false);
  }

  void runMs(int64_t ms) {
    const int64_t until = app.ctx().clock().nowMs() + ms;
    while (app.ctx().clock().nowMs() < until) app.stepFrame();
  }
  int64_t nowMs() { return app.ctx().clock().nowMs(); }

  void key(eng::Key k) {
    app.injectKey(k, true);
    app.stepFrame();
    app.injectKey(k, false);
    app.stepFrame();
  }

  // A tap at the middle of the touch box of scene `scene`'s object called
  // `name` (from the display tree, content units); false when there is none.
  bool tapNamed(const std::string& scene, const std::string& name) {
    for (const nlohmann::json& n : app.dumpTree()) {
      if (n.value("scene", "") != scene || n.value("name", "") != name || !n.contains("touch")) continue;
      const nlohmann::json& b = n["touch"];
      const double x = (b[0].get<double>() + b[2].get<double>()) / 2, y = (b[1].get<double>() + b[3].get<double>()) / 2;
      app.injectTouch(eng::TouchPhase::Began, x, y);
      app.stepFrame();
      app.injectTouch(eng::TouchPhase::Ended, x, y);
      app.stepFrame();
      return true;
    }
    return false;
  }

  // One random action: what a child's hands do.
  void act(eng::Rng& rng) {
    // The exit alert (the back key on the menu) holds touches and keys until
    // it is answered: "Cancel", as a parent would.
    if (app.ctx().system().alertOpen() && rng.range(0, 3) == 0) {
      app.ctx().system().pressAlertButton(1);
      app.stepFrame();
    }
    const int k = rng.range(0, 99);
    const double x = double(rng.range(0, 1136)), y = double(rng.range(0, 640));
    if (k < 35) {
      app.injectTouch(eng::TouchPhase::Began, x, y);
      app.stepFrame();
      app.injectTouch(eng::TouchPhase::Ended, x, y);
      app.stepFrame();
    } else if (k < 70) {
      const double x2 = double(rng.range(0, 1136)), y2 = double(rng.range(0, 640));
      const int frames = rng.range(1, 40);
      app.injectTouch(eng::TouchPhase::Began, x, y);
      app.stepFrame();
      for (int i = 1; i <= frames; ++i) {
        app.injectTouch(eng::TouchPhase::Moved, x + (x2 - x) * i / frames, y + (y2 - y) * i / frames);
        app.stepFrame();
      }
      app.injectTouch(eng::TouchPhase::Ended, x2, y2);
      app.stepFrame();
    } else if (k < 75) {  // a finger held still, then lifted
      app.injectTouch(eng::TouchPhase::Began, x, y);
      runMs(rng.range(100, 1500));
      app.injectTouch(eng::TouchPhase::Ended, x, y);
      app.stepFrame();
    } else if (k < 82) {
      static const eng::Key kArrows[] = {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down};
      key(kArrows[rng.range(0, 3)]);
    } else if (k < 84) {
      key(eng::Key::Back);
    } else {
      runMs(rng.range(16, 2500));
    }
    runMs(rng.range(0, 200));
  }

  struct Census {
    size_t nodes;
    eng::Scheduler::Census scheduled;
    size_t bodies;
    int soundScopes;
    bool operator==(const Census&) const = default;
  };
  Census census() {
    return {eng::liveNodeCount(), app.ctx().scheduled(), eng::liveBodyCount(), app.ctx().audio().liveScopes()};
  }

  eng::App app{options()};
  common::Shared shared;
  shell::Family family;
  std::set<std::string> missing;
  std::set<std::string> entered;
};

TEST(Soak, RandomSessionOverEverySceneKeepsTheAppWhole) {
  Session s;
  ASSERT_EQ(s.app.ctx().scenes().current(), "intro");
  const Session::Census baseline = s.census();
  const int64_t perScene = int64_t(fromEnv("LUMENO_SOAK_SECONDS", 20)) * 1000;
  const int64_t start = s.nowMs();
  eng::Rng rng{uint64_t(fromEnv("LUMENO_SOAK_SEED", 2027))};
  int scenes = 0;
  for (const common::GameInfo* game : games::all()) {
    for (std::string_view sceneName : game->facts.scenes) {
      const std::string name(sceneName);
      SCOPED_TRACE(name);
      ++scenes;
      s.shared.MenuInicio = false;  // as the menu does when it launches a game
      s.app.ctx().scenes().gotoScene(name, game->facts.launch);
      s.runMs(1500);
      EXPECT_EQ(s.app.ctx().scenes().current(), name);
      const int64_t until = s.nowMs() + perScene;
      while (s.nowMs() < until) {
        s.act(rng);
        // Wherever play led, it is a scene the app knows.
        ASSERT_TRUE(s.app.ctx().scenes().has(s.app.ctx().scenes().current())) << s.app.ctx().scenes().current();
      }
      // Back to the menu, as a parent would: the back key until it is there
      // ("Cancel" is the answer when the menu asks to leave the app), and the
      // options overlay that play opened over it closed with its close
      // button (the back key leaves it open). The menu is reached once it
      // stays: a tap on a logo just before may still launch its game.
      eng::SceneManager& scenes = s.app.ctx().scenes();
      for (int i = 0; i < 8; ++i) {
        if (s.app.ctx().system().alertOpen()) s.app.ctx().system().pressAlertButton(1);
        if (scenes.current() != "intro") {
          s.key(eng::Key::Back);
          s.runMs(2500);
        } else if (!scenes.overlay().empty()) {
          EXPECT_TRUE(s.tapNamed(scenes.overlay(), "close")) << scenes.overlay();
          s.runMs(1500);
        } else {
          s.runMs(1500);  // the menu finishes coming in before the next visit
          if (scenes.current() == "intro" && scenes.overlay().empty() && !s.app.ctx().system().alertOpen()) break;
        }
      }
      EXPECT_EQ(scenes.current(), "intro");
      EXPECT_EQ(scenes.overlay(), "");
      // A long soak shows how far it has come.
      if (perScene >= 60000) {
        std::printf("soak: %s done, %.1f minutes of engine time\n", name.c_str(), double(s.nowMs() - start) / 60000.0);
        std::fflush(stdout);
      }
    }
  }
  // Music and particles run out by themselves; then only the menu is left.
  s.runMs(60000);
  EXPECT_EQ(s.census().nodes, baseline.nodes);
  EXPECT_EQ(s.census().scheduled, baseline.scheduled);
  EXPECT_EQ(s.census().bodies, baseline.bodies);
  EXPECT_EQ(s.census().soundScopes, baseline.soundScopes);
  EXPECT_TRUE(s.missing.empty()) << "asked for but not in the tree: " << *s.missing.begin();
  EXPECT_GE(s.entered.size(), size_t(scenes)) << "scenes entered";
  const eng::GeometryClipStats& drawn = s.app.drawStats();
  EXPECT_EQ(drawn.far, 0) << drawn.farCalls << " geometry calls reached up to " << drawn.farthest
                          << " px outside the screen";
  const double minutes = double(s.nowMs() - start) / 60000.0;
  std::printf("soak: %d scenes, %.1f minutes of engine time, %ld geometry calls (%ld with a far vertex)\n", scenes,
              minutes, drawn.calls, drawn.farCalls);
  RecordProperty("engine_minutes", std::to_string(minutes));
}

}  // namespace
