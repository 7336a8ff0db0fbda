// The system facilities: a non-blocking in-app alert, opening a web or store
// address, immersive full screen, quitting, and the device's time of day.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Context;
class Node;

struct AlertDef {
  std::string title, message;
  std::vector<std::string> buttons;           ///< shown left to right
  std::function<void(int button)> onClose;    ///< button number from 1
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
};

/// Owned by the app.
class System {
public:
  System(Context& ctx, Node& alertLayer, bool headless);
  ~System();

  /// Shows an alert over everything; touches and keys wait, time runs on.
  void showAlert(AlertDef def);
  bool alertOpen() const { return m_open; }
  /// Buttons of the open alert (0 when none is open).
  int alertButtonCount() const { return m_open ? int(m_alert.buttons.size()) : 0; }
  /// Presses button n (from 1) of the open alert; false if none or no such button.
  bool pressAlertButton(int n);
  /// Opens an address in the system's browser or store (logged as "url").
  void openUrl(const std::string& url);
  /// Puts the screen into immersive full-screen mode (no-op where there is none).
  void setImmersive();
  void hideStatusBar();
  void keepAwake();
  /// Asks the system to close the app (logged as "quit").
  void quit();
  bool quitRequested() const { return m_quit; }
  /// Decides what the window's close button does: the guard returns true
  /// when it has taken the close in hand (the app stays for now), false to
  /// let the window close the app at once. None: it closes at once.
  void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
  /// The window's close button was pressed: true when the guard kept the app.
  bool askClose() { return m_closeGuard && m_closeGuard(); }
  /// The device's time of day, advancing with the engine clock.
  TimeOfDay timeOfDay() const;
  /// Sets the time of day as it is now (the driver's `clock HH:MM`).
  void setTimeOfDay(int hour, int minute);

private:
  void close(int button);
  Context& m_ctx;
  Node& m_layer;
  bool m_headless;
  bool m_open = false, m_quit = false;
  AlertDef m_alert;
  std::function<bool()> m_closeGuard;
  int64_t m_todBaseMs = 0;   // time of day (ms after midnight) at engine time 0
};

}  // namespace eng
