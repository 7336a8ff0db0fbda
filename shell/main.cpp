// Lumeno Playground: twelve small games for young children.
#include <cstdio>

#include "common/shared.h"
#include "engine/app/app.h"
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
  options.fallbackAssetDir = LUMENO_ASSET_DIR;
  eng::App app(options);
  common::Shared shared;
  shell::registerScenes(app.ctx().scenes(), shared);
  return app.run([&shared](eng::Context& ctx) { shell::startup(ctx, shared); });
}
