// The packs on the browser's page: the page's loader (web/page.js,
// Module.lumenoPacks) answers. Natively and under node: always ready.
#include "engine/app/packs.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/app/detail/web_loop.h"
#endif

namespace eng::packs {

namespace {

#ifdef __EMSCRIPTEN__
// 0 ready, 1 loading, 2 failed; a page without the loader has everything.
State ask(std::string_view id, int start) {
  if (!detail::onPage()) return State::Ready;
  const std::string name(id);
  const int s = EM_ASM_INT({
    const p = Module.lumenoPacks;
    return p ? p.state(UTF8ToString($0), $1 !== 0) : 0;
  }, name.c_str(), start);
  return s == 1 ? State::Loading : s == 2 ? State::Failed : State::Ready;
}
#else
State ask(std::string_view, int) { return State::Ready; }
#endif

}  // namespace

State request(std::string_view id) { return ask(id, 1); }
State state(std::string_view id) { return ask(id, 0); }

void show(Sign sign) {
#ifdef __EMSCRIPTEN__
  if (!detail::onPage()) return;
  EM_ASM({ if (Module.lumenoPacks) Module.lumenoPacks.show($0); }, int(sign));
#else
  (void)sign;
#endif
}

}  // namespace eng::packs
