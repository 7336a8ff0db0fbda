// The app: owns every service, runs the frame loop at a fixed 60 frames a
// second (as fast as it can when headless), and hands input to the tree.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/context.h"
#include "engine/app/options.h"
#include "engine/input/keys.h"
#include "engine/input/touch_event.h"

namespace eng {

class BenchRecord;
struct GeometryClipStats;
class Driver;
class UsageRecord;
class SingleInstance;

/// The desktop's own keys, as the window (or the driver) reports them.
enum class DesktopKey {
  Escape,      ///< closes an open alert with its first button, else the back key
  Enter,       ///< answers an open alert with its last button
  FullScreen,  ///< F11, Alt+Enter: full screen on or off (remembered)
  Mute,        ///< M: all sound off or on (remembered)
  Quit,        ///< Ctrl+Q: the quit key (the app asks before it closes)
};

class App {
public:
  explicit App(const AppOptions& options);
  /// Whether a window can be opened here; false with the reason (no display,
  /// or only SDL's invisible drivers) otherwise. Call before making the App:
  /// on success SDL's video stays initialised for the App's window.
  static bool canOpenWindow(std::string& why);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Context& ctx() { return m_ctx; }
  /// Runs `startup` at engine time 0, then frames until the app quits or the
  /// script ends. Returns the process exit code.
  int run(const std::function<void(Context&)>& startup);

  // --- one frame, and the input the driver (or a test) injects ---
  /// One frame: input, timers, tweens, callbacks, physics, sound, animated
  /// objects, scene changes; then, in a window, the frame is drawn and
  /// presented if it changed (drawIfChanged); last the clock steps. Callable
  /// on its own by an outside loop: waiting between frames is run()'s.
  void stepFrame();
  /// Draws and presents the frame when what it would draw differs from the
  /// frame presented last (or the window asked for a redraw: shown, exposed,
  /// resized); true when it did. stepFrame() calls it in a window.
  bool drawIfChanged();
  /// The first frame, from the one about to run (clock().frame()), in which
  /// something may change without input: that frame itself while anything
  /// animates (a tween, a per-frame callback, a sprite playing, a scroll
  /// view gliding, physics, a change of scene, a fade of sound, the script),
  /// else the next timer, tween start or end of a sound; INT64_MAX when only
  /// input can change anything. The frames before it can be skipped.
  int64_t nextActiveFrame() const;
  /// Frames presented so far (a window draws only frames that changed).
  long framesPresented() const { return m_presented; }
  void injectTouch(TouchPhase phase, double x, double y);
  void injectKey(Key key, bool down);
  void injectDesktopKey(DesktopKey key, bool down);
  /// A mouse wheel (or touchpad) scroll at a content point: `notches` > 0
  /// scrolls on towards the end of the frontmost scroll view under it.
  void injectWheel(double x, double y, double notches);
  /// The window's close button (headless: the driver's `close`): logs
  /// `close`, then the run ends unless the close guard keeps it (System).
  void requestClose();
  /// The window's (or, headless, the screen's) new size in pixels.
  void resizeOutput(int width, int height);
  /// Draws the current state and writes it to a PNG (atomically).
  bool screenshot(const std::string& path);
  /// The display tree, back to front (see docs/driver.md).
  nlohmann::json dumpTree();
  bool dump(const std::string& path);
  bool running() const;
  void requestStop() { m_stop = true; }
  /// What the renderer has cut, left out and handed to SDL this run.
  const GeometryClipStats& drawStats() const;

private:
  /// What ends a run: the bench's table, the exit code.
  int finishRun();
  void pollSystemEvents();
  void draw();
  void setWindowIcon();
  void waitForNextFrame(std::chrono::steady_clock::time_point t0);
  void toggleFullscreen();
  void toggleMute();
  void refitMetricsIfResized();
  void emitMetrics();
  void applySetting(const std::string& key);
  void pollSingleInstance();

  AppOptions m_options;
  Context m_ctx;
  struct Services;
  std::unique_ptr<Services> m_s;
  std::unique_ptr<Driver> m_driver;
  std::unique_ptr<BenchRecord> m_bench;  ///< bench mode only
  std::unique_ptr<UsageRecord> m_usage;  ///< with --usage only
  std::unique_ptr<SingleInstance> m_instance;  ///< in school mode only
  long m_presented = 0;
  int64_t m_shownFrame = 0;  // the frame drawIfChanged() last drew
  bool m_presentedThisFrame = false;
  bool m_input = false;  // input came since the loop last looked (--usage)
  double m_changedFraction = 0;  // of the screen, in the frame presented last
  bool m_stop = false;
  std::string m_runtimeDir;  // "" = no single instance (headless, or no runtime folder)
  std::string m_documentsDir;
};

}  // namespace eng
