// The app: owns every service, runs the frame loop at a fixed 60 frames a
// second (as fast as it can when headless), and hands input to the tree.
#pragma once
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
class Driver;

class App {
public:
  explicit App(const AppOptions& options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Context& ctx() { return m_ctx; }
  /// Runs `startup` at engine time 0, then frames until the app quits or the
  /// script ends. Returns the process exit code.
  int run(const std::function<void(Context&)>& startup);

  // --- one frame, and the input the driver (or a test) injects ---
  void stepFrame();
  void injectTouch(TouchPhase phase, double x, double y);
  void injectKey(Key key, bool down);
  /// Draws the current state and writes it to a PNG (atomically).
  bool screenshot(const std::string& path);
  /// The display tree, back to front (see docs/driver.md).
  nlohmann::json dumpTree();
  bool dump(const std::string& path);
  bool running() const;
  void requestStop() { m_stop = true; }

private:
  void pollSystemEvents();
  void draw();

  AppOptions m_options;
  Context m_ctx;
  struct Services;
  std::unique_ptr<Services> m_s;
  std::unique_ptr<Driver> m_driver;
  std::unique_ptr<BenchRecord> m_bench;  ///< bench mode only
  bool m_stop = false;
};

}  // namespace eng
