// Lumeno Playground: twelve small games for young children.
#include <cstdio>

#include "common/shared.h"
#include "engine/app/app.h"
#include "engine/app/single_instance.h"
#include "lumeno_version.h"
#include "engine/scene/scene_manager.h"
#include "shell/registry.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  std::string error;
  if (!eng::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "lumeno: %s\n%s", error.c_str(), eng::usageText());
    return 2;
  }
  if (options.help) {
    std::fputs(eng::usageText(), stdout);
    return 0;
  }
  if (options.version) {
    const std::string describe = LUMENO_GIT_DESCRIBE;
    std::printf("lumeno %s%s\n", LUMENO_VERSION, describe.empty() ? "" : (" (git " + describe + ")").c_str());
    return 0;
  }
  // A school-mode app of this user's runs already: it comes to the front
  // instead of a second one opening.
  if (eng::SingleInstance::raiseRunning(eng::SingleInstance::folderFor(options))) {
    std::printf("lumeno: already running in school mode; brought it to the front\n");
    return 0;
  }
  std::string why;
  if (!options.headless && !eng::App::canOpenWindow(why)) {
    std::fprintf(stderr, "lumeno: cannot open a window: %s; use --headless to run without one\n", why.c_str());
    return 1;
  }
  options.fallbackAssetDir = LUMENO_ASSET_DIR;
  eng::App app(options);
  common::Shared shared;
  shell::registerScenes(app.ctx().scenes(), shared);
  return app.run([&shared](eng::Context& ctx) { shell::startup(ctx, shared); });
}
