// A headless app for engine tests: real services, no window, no device,
// engine time stepped by hand.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/stage.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace testing_support {

inline eng::AppOptions headlessOptions() {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 1;
  static const std::string docs = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-engine-XXXXXX").string();
    return std::string(mkdtemp(tmpl.data()));
  }();
  o.documents = docs;
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

struct HeadlessApp {
  eng::App app{headlessOptions()};
  HeadlessApp() { eng::setLogQuiet(true); }
  ~HeadlessApp() { eng::setLogQuiet(false); }
  eng::Context& ctx() { return app.ctx(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.stepFrame();
  }
  void runMs(int64_t ms) {
    const int64_t until = ctx().clock().nowMs() + ms;
    while (ctx().clock().nowMs() < until) app.stepFrame();
  }
};

}  // namespace testing_support
