// The services a scene reaches: given to every scene, never a global.
#pragma once
#include "engine/anim/census.h"
#include "engine/core/metrics.h"

namespace eng {

class Assets;
class Audio;
class Clock;
class EventLog;
class Keys;
class Renderer;
class Rng;
class SceneManager;
class Scheduler;
class Settings;
class Stage;
class System;
class TableStore;
class TouchDispatcher;

/// References to the app's services. Owned by the app; lives for the run.
class Context {
public:
  Clock& clock() const { return *m_clock; }
  Rng& rng() const { return *m_rng; }
  EventLog& events() const { return *m_events; }
  Assets& assets() const { return *m_assets; }
  Audio& audio() const { return *m_audio; }
  TouchDispatcher& touch() const { return *m_touch; }
  SceneManager& scenes() const { return *m_scenes; }
  TableStore& tables() const { return *m_tables; }
  System& system() const { return *m_system; }
  Keys& keys() const { return *m_keys; }
  Stage& stage() const { return *m_stage; }
  /// The device's settings in force (music, effects, speech, the clock's
  /// language, school mode), and which of them are locked.
  Settings& settings() const { return *m_settings; }
  /// The screen metrics, fixed at start-up.
  const ScreenMetrics& metrics() const { return m_metrics; }

  /// What every live scope has pending now: scopes, timers, tweens, frame
  /// tasks (for leak checks).
  SchedulerCensus scheduled() const;

private:
  friend class App;
  friend class Scope;
  friend class TestContext;
  Renderer& renderer() const { return *m_renderer; }
  Scheduler& scheduler() const { return *m_scheduler; }
  Clock* m_clock = nullptr;
  Rng* m_rng = nullptr;
  EventLog* m_events = nullptr;
  Assets* m_assets = nullptr;
  Audio* m_audio = nullptr;
  Renderer* m_renderer = nullptr;
  Scheduler* m_scheduler = nullptr;
  TouchDispatcher* m_touch = nullptr;
  SceneManager* m_scenes = nullptr;
  TableStore* m_tables = nullptr;
  System* m_system = nullptr;
  Keys* m_keys = nullptr;
  Stage* m_stage = nullptr;
  Settings* m_settings = nullptr;
  ScreenMetrics m_metrics;
};

}  // namespace eng
