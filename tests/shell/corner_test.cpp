// The grown-ups' corner's settings button: there only when a scene named
// "cornersettings" is registered, and it opens that scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/shared.h"
#include "engine/app/app.h"
#include "engine/app/context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "shell/corner_scene.h"
#include "shell/family.h"
#include "shell/registry.h"
#include "shell/startup.h"

namespace {

eng::AppOptions options() {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 3;
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-corner-XXXXXX").string();
  o.documents = mkdtemp(tmpl.data());
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

struct Corner {
  explicit Corner(bool withSettings) : app(options()) {
    eng::setLogQuiet(true);
    shell::registerScenes(app.ctx().scenes(), shared, family);
    // The app registers its settings screen; a build without one is made by
    // taking it away again.
    if (!withSettings) app.ctx().scenes().unregister(shell::CornerScene::kSettingsScene);
    shell::startup(app.ctx(), shared, family);
    runMs(5000);
    app.ctx().scenes().gotoScene("grownups");
    runMs(1000);
  }
  ~Corner() {
    eng::setLogQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(app.ctx().tables().dir(), ec);
  }
  void runMs(int64_t ms) {
    const int64_t until = app.ctx().clock().nowMs() + ms;
    while (app.ctx().clock().nowMs() < until) app.stepFrame();
  }
  const nlohmann::json* settings() {
    tree = app.dumpTree();
    for (const auto& o : tree)
      if (o.value("name", "") == "settings" && o.value("visible", false)) return &o;
    return nullptr;
  }
  eng::App app;
  common::Shared shared;
  shell::Family family;
  nlohmann::json tree;
};

TEST(Corner, SettingsButtonOnlyWithASettingsScene) {
  Corner without(false);
  ASSERT_EQ(without.app.ctx().scenes().current(), "grownups");
  EXPECT_EQ(without.settings(), nullptr);

  Corner with(true);
  ASSERT_EQ(with.app.ctx().scenes().current(), "grownups");
  const nlohmann::json* b = with.settings();
  ASSERT_NE(b, nullptr);
  const auto& t = (*b)["touch"];
  const double x = (t[0].get<double>() + t[2].get<double>()) / 2, y = (t[1].get<double>() + t[3].get<double>()) / 2;
  with.app.injectTouch(eng::TouchPhase::Began, x, y);
  with.app.stepFrame();
  with.app.injectTouch(eng::TouchPhase::Ended, x, y);
  with.runMs(600);
  EXPECT_EQ(with.app.ctx().scenes().current(), shell::CornerScene::kSettingsScene);
}

}  // namespace
