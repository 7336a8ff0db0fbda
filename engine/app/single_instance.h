// One school-mode app per user: the first takes a lock in the user's runtime
// folder and listens on a local socket beside it ("lumeno.lock",
// "lumeno.sock"); a later start finds the lock taken, asks the running app to
// come to the front, and ends. The socket takes one word, "raise", from the
// same user only; anything else is read and dropped, so it cannot be used to
// make the app do anything else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AppOptions;

class SingleInstance {
public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  /// The folder a run uses: --runtime-dir, else $XDG_RUNTIME_DIR/lumeno for a
  /// window; "" (none) for a headless run or without a runtime folder.
  static std::string folderFor(const AppOptions& options);
  /// Whether a school-mode app holds the lock in `dir`; if so it has been
  /// asked to come to the front. Creates nothing.
  static bool raiseRunning(const std::string& dir);

  /// Takes the lock and opens the socket; false (logged once) when it cannot.
  bool claim(const std::string& dir);
  /// Lets the lock go and removes the socket.
  void release();
  bool claimed() const { return m_lockFd >= 0; }
  /// Never blocks: true when a "raise" came since the last call.
  bool takeRaise();

private:
  struct Caller {
    int fd;
    int frames;    // polls it has waited for its word
    std::string got;
  };
  std::string m_dir;
  int m_lockFd = -1;
  int m_listenFd = -1;
  std::vector<Caller> m_callers;
};

}  // namespace eng
