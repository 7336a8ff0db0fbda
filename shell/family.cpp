#include "shell/family.h"

#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "games/registry.h"
#include "shell/settings.h"

namespace shell {

void playAs(eng::Context& ctx, common::Shared& shared, Family& family, int n) {
  Children& children = family.children;
  const Child* c = children.child(n);
  if (!c || c->removed) return;
  children.setCurrent(n);
  ctx.tables().setDir(children.dirOf(n));
  shared.TablaSettings = settingsAtStartup(ctx.tables().load("TablaSettings.json"));
  // Each game keeps its tables (and a few run-long values) from its first
  // visit on: made anew, its scenes load this child's on their next visit.
  eng::SceneManager& scenes = ctx.scenes();
  for (const common::GameInfo* g : games::all()) {
    for (std::string_view s : g->facts.scenes) scenes.removeScene(std::string(s));
    g->registerScenes(scenes, shared);
  }
  ctx.events().emit("child", {{"child", n}, {"picture", c->picture}});
}

}  // namespace shell
