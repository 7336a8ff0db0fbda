/*
 * Decides by a file lock whether another run is already up, and passes one word to it over a Unix
 * socket. The lock is the proof of a running app: the kernel drops it when its holder ends,
 * however that happens, while a socket file can be left behind. So claim() takes the lock before
 * it touches the socket, and release() undoes the two in reverse. After a claim, takeRaise() has
 * to be called again and again, as each call does only a little of the reading. Under Emscripten
 * the operations are stubs.
 */
#include "engine/app/single_instance.h"

#include <cstdlib>

#include "engine/app/options.h"
#include "engine/core/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace eng {

namespace {

constexpr const char* kLockName = "lumeno.lock";
constexpr const char* kSocketName = "lumeno.sock";
constexpr const char* kWord = "raise";
// A caller that has not said its word within this many polls (a few frames)
// is dropped.
constexpr int kCallerPolls = 30;

}  // namespace

std::string SingleInstance::folderFor(const AppOptions& options) {
  if (!options.runtimeDir.empty()) return options.runtimeDir;
  if (options.headless) return "";
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  // An empty or relative value counts as unset: a relative one would depend on the directory the
  // app was started from.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/lumeno";
  return "";
}

#ifdef __EMSCRIPTEN__

// A page is one app already: there is no second start to bring forward.
SingleInstance::~SingleInstance() = default;
bool SingleInstance::raiseRunning(const std::string&) { return false; }
bool SingleInstance::claim(const std::string&) { return false; }
void SingleInstance::release() {}
bool SingleInstance::takeRaise() { return false; }

#else

namespace {

// False when the path does not fit sun_path with its closing zero: where that holds 108 bytes, 107
// characters pass and 108 do not. The memset supplies the zero.
bool socketAddress(const std::string& dir, sockaddr_un& addr) {
  const std::string path = dir + "/" + kSocketName;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  return true;
}

}  // namespace

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::raiseRunning(const std::string& dir) {
  if (dir.empty()) return false;
  const std::string lockPath = dir + "/" + kLockName;
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // Only EWOULDBLOCK means that the lock is held elsewhere; another failure counts as not held.
  // flock ties a lock to the opened file, so a process that has claimed this folder would find its
  // own lock here.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // a lock this call took goes with it
  if (!held) return false;
  sockaddr_un addr;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool told = false;
  if (s >= 0 && socketAddress(dir, addr) && ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
    told = ::send(s, kWord, std::strlen(kWord), MSG_NOSIGNAL) == ssize_t(std::strlen(kWord));
  if (s >= 0) ::close(s);
  if (!told) log("one instance: the running app in %s could not be reached", dir.c_str());
  // Whether or not it heard: a second app is not opened beside it.
  return true;
}

bool SingleInstance::claim(const std::string& dir) {
  if (claimed()) return true;
  if (dir.empty()) {
    log("one instance: no runtime folder (--runtime-dir, or XDG_RUNTIME_DIR for a window); a second start opens a second app");
    return false;
  }
  // The folder is the user's alone.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    log("one instance: cannot make %s: %s", dir.c_str(), std::strerror(errno));
    return false;
  }
  // lstat does not follow a symbolic link, so a link fails the folder test even when its target
  // would pass.
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    log("one instance: %s is not a folder of this user's", dir.c_str());
    return false;
  }
  const std::string lockPath = dir + "/" + kLockName;
  // O_CLOEXEC matters for the lock itself: a child program that inherited this descriptor would
  // keep the lock held after the app had ended.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    log("one instance: cannot take %s", lockPath.c_str());
    if (fd >= 0) ::close(fd);
    return false;
  }
  sockaddr_un addr;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s < 0 || !socketAddress(dir, addr)) {
    log("one instance: no socket in %s", dir.c_str());
    if (s >= 0) ::close(s);
    ::close(fd);
    return false;
  }
  // Holding the lock, a socket left there is a dead run's.
  ::unlink(addr.sun_path);
  // bind() creates the socket file with the mode the umask leaves. The umask belongs to the whole
  // process, so it is put back at once.
  const mode_t old = ::umask(0077);
  const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::umask(old);
  if (!bound || ::listen(s, 4) != 0) {
    log("one instance: cannot listen on %s: %s", addr.sun_path, std::strerror(errno));
    ::close(s);
    ::close(fd);
    return false;
  }
  // Set only once everything has worked, so a failed claim leaves the object unclaimed.
  m_dir = dir;
  m_lockFd = fd;
  m_listenFd = s;
  return true;
}

void SingleInstance::release() {
  for (Caller& c : m_callers) ::close(c.fd);
  m_callers.clear();
  // The socket file goes while the lock is still held. The other way round, a new run could take
  // the lock and bind its own socket, which this unlink would then remove.
  if (m_listenFd >= 0) {
    sockaddr_un addr;
    if (socketAddress(m_dir, addr)) ::unlink(addr.sun_path);
    ::close(m_listenFd);
    m_listenFd = -1;
  }
  if (m_lockFd >= 0) {
    ::close(m_lockFd);
    m_lockFd = -1;
  }
}

bool SingleInstance::takeRaise() {
  if (m_listenFd < 0) return false;
  for (;;) {
    const int c = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) break;
    // Only this user's own programs are heard.
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid() ||
        m_callers.size() >= 8) {
      ::close(c);
      continue;
    }
    m_callers.push_back({c, 0, {}});
  }
  bool raise = false;
  const std::string word = kWord;
  // One read per caller and call: a word sent and closed at once is stored on one call and judged
  // on a later one, when the end of the stream is seen.
  for (size_t i = 0; i < m_callers.size();) {
    Caller& c = m_callers[i];
    char buf[16];
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    bool drop = false;
    if (n > 0) {
      c.got.append(buf, size_t(n));
      // More than the word, or something else: dropped unheard.
      const std::string line = word + "\n";
      // What has come so far must be a beginning of "raise\n": "rai" is kept, "rax" is dropped.
      if (c.got.size() > line.size() || line.compare(0, c.got.size(), c.got) != 0) drop = true;
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      // The caller is done: its word counts if it was exactly "raise".
      raise = raise || c.got == word || c.got == word + "\n";
      drop = true;
    } else if (++c.frames > kCallerPolls) {
      drop = true;
    }
    if (drop) {
      ::close(c.fd);
      m_callers.erase(m_callers.begin() + long(i));
    } else {
      ++i;
    }
  }
  return raise;
}

#endif

}  // namespace eng
