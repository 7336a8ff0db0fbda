#include "engine/app/detail/web_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

#include "engine/core/ahead.h"

namespace eng::detail {

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
  double start = 0;    // ms on the page's clock when frame 0 was due
  long long done = 0;  // frames stepped
  bool shown = false;  // the first frame has been handed to the page
};

constexpr double kFrameMs = 1000.0 / 60;
// Frames stepped in one refresh at most; past that the loop lets time go
// (a hidden tab, a long stall) instead of racing to catch up.
constexpr int kMostPerRefresh = 3;

void onRefresh(void* arg) {
  auto& loop = *static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  long long due = (long long)((now - loop.start) / kFrameMs) + 1;
  if (due - loop.done > kMostPerRefresh) {
    loop.start = now - (kMostPerRefresh - 1) * kFrameMs - kFrameMs / 2;
    loop.done = 0;
    due = kMostPerRefresh;
  }
  while (loop.done < due) {
    if (!loop.frame()) {
      emscripten_cancel_main_loop();
      loop.finished();
      EM_ASM({ if (Module.onLumenoQuit) Module.onLumenoQuit(); });
      return;
    }
    ++loop.done;
  }
  // The page learns when its first frame is on the canvas (it measures it,
  // and starts keeping the packs for offline play).
  if (!loop.shown) {
    loop.shown = true;
    EM_ASM({ if (Module.onLumenoFirstFrame) Module.onLumenoFirstFrame(); });
  }
  // What the frame left of its 1/60 s goes to decoding ahead (pictures and
  // sounds the next scene will ask for), one file at least.
  const double spent = emscripten_get_now() - now;
  ahead::runSlice(kFrameMs * 0.75 - spent);
}

}  // namespace

bool onPage() { return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0; }

void runInBrowser(std::function<bool()> frame, std::function<void()> finished) {
  static Loop loop;
  loop.frame = std::move(frame);
  loop.finished = std::move(finished);
  loop.start = emscripten_get_now();
  emscripten_set_main_loop_arg(onRefresh, &loop, 0, 1);
  __builtin_unreachable();
}

}  // namespace eng::detail
#endif
