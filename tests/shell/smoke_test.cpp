// Every registered scene, visited headless with a few seconds of touches,
// leaves nothing behind once another scene has replaced it.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/shared.h"
#include "engine/app/app.h"
#include "engine/app/stage.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/scene/scene_manager.h"
#include "games/registry.h"
#include "shell/registry.h"

namespace {

class Empty : public eng::Scene {};

eng::AppOptions options() {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 3;
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-smoke-XXXXXX").string();
  o.documents = mkdtemp(tmpl.data());
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

void runMs(eng::App& app, int64_t ms) {
  const int64_t until = app.ctx().clock().nowMs() + ms;
  while (app.ctx().clock().nowMs() < until) app.stepFrame();
}

}  // namespace

TEST(Smoke, EveryFirstSceneCleansUpAfterItself) {
  eng::setLogQuiet(true);
  std::vector<std::string> names = {"lumeno", "intro"};
  for (const common::GameInfo* g : games::all()) names.emplace_back(g->facts.firstScene);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    eng::App app(options());
    common::Shared shared;
    shell::registerScenes(app.ctx().scenes(), shared);
    app.ctx().scenes().add("empty", [] { return std::make_unique<Empty>(); });
    app.ctx().scenes().gotoScene("empty");
    runMs(app, 50);
    const size_t baseline = eng::liveNodeCount();
    app.ctx().scenes().gotoScene(name, {eng::Effect::Fade, 200});
    runMs(app, 500);
    eng::Rng taps(11);
    for (int i = 0; i < 12; ++i) {
      const double x = double(taps.range(0, 1136)), y = double(taps.range(0, 640));
      app.injectTouch(eng::TouchPhase::Began, x, y);
      app.stepFrame();
      app.injectTouch(eng::TouchPhase::Moved, x + 30, y);
      app.stepFrame();
      app.injectTouch(eng::TouchPhase::Ended, x + 30, y);
      runMs(app, 250);
    }
    // Whatever the touches started, going elsewhere discards it all.
    if (app.ctx().scenes().current() != "empty") app.ctx().scenes().gotoScene("empty");
    runMs(app, 1500);
    app.ctx().scenes().removeHidden();
    runMs(app, 50);
    EXPECT_EQ(app.ctx().scenes().current(), "empty");
    EXPECT_EQ(eng::liveNodeCount(), baseline) << "nodes left behind";
  }
  eng::setLogQuiet(false);
}
