#include "shell/pack_wait.h"

#include <memory>

#include "engine/app/context.h"
#include "engine/app/packs.h"
#include "engine/core/events.h"

namespace shell {

eng::TimerId waitForPack(eng::Context& ctx, eng::Timers& timers, PackWaitDef def) {
  if (eng::packs::request(def.pack) == eng::packs::State::Ready) {
    if (def.ready) def.ready();
    return {};
  }
  struct Wait {
    PackWaitDef def;
    eng::TimerId poll;
    int frames = 0;
  };
  auto w = std::make_shared<Wait>(Wait{std::move(def), {}, 0});
  auto log = [&ctx, w](const char* state) {
    ctx.events().emit(w->def.event, {{"state", state}, {"scene", w->def.scene}});
  };
  log("loading");
  // Every frame; the timer holds the wait, which goes with it.
  w->poll = timers.after(1, [&timers, w, log] {
    const eng::packs::State s = eng::packs::state(w->def.pack);
    if (s == eng::packs::State::Loading) {
      if (++w->frames == kPackSignFrames) {
        eng::packs::show(eng::packs::Sign::Waiting);
        log("waiting");
      }
      return;
    }
    timers.cancel(w->poll);
    if (s == eng::packs::State::Ready) {
      eng::packs::show(eng::packs::Sign::None);
      log("ready");
      if (w->def.ready) w->def.ready();
    } else {
      eng::packs::show(eng::packs::Sign::Failed);
      log("failed");
      if (w->def.failed) w->def.failed();
    }
  }, 0);
  return w->poll;
}

}  // namespace shell
