// The browser's frame loop: the page calls back once per display refresh,
// and the app steps as many frames of 1/60 s as are due (one at 60 Hz).
#pragma once
#include <functional>

namespace eng::detail {

/// Hands the frames to the browser and returns to it for good (main's
/// stack stays as it is). `frame` steps one frame and returns false once
/// the run has ended; `finished` runs once then, before the page is told
/// (Module.onLumenoQuit). Only in the browser's build.
/// Whether this runs on a page (not under node).
bool onPage();
[[noreturn]] void runInBrowser(std::function<bool()> frame, std::function<void()> finished);

}  // namespace eng::detail
