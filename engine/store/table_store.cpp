#include "engine/store/table_store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/events.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Bigger than any table the app writes by far: a file this long is damaged.
constexpr size_t kMaxTableBytes = 4u << 20;
// Deeper than any table the app writes (an object of lists): nesting past it
// is damage, refused before the recursive parser and copier see it.
constexpr int kMaxTableDepth = 64;

enum class ReadResult { Ok, Missing, Unreadable, TooBig };

// Reads the whole file. Opened without blocking, so a FIFO or device named
// like a table cannot hang the app; anything but a regular file is unreadable.
ReadResult readWhole(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    log("store: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return ReadResult::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("store: %s is not a regular file", path.c_str());
    ::close(fd);
    return ReadResult::Unreadable;
  }
  out.clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      log("store: cannot read %s: %s", path.c_str(), std::strerror(errno));
      ::close(fd);
      return ReadResult::Unreadable;
    }
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > kMaxTableBytes) {
      ::close(fd);
      return ReadResult::TooBig;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

// The deepest nesting of arrays and objects in JSON text (strings skipped).
int nestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return deepest;
}

// Moves a damaged table aside as NAME.bad, the older ones kept as NAME.bad.1
// .. NAME.bad.4 (newest first), so no earlier damage is lost to a later one.
void moveAside(const std::string& path, const std::string& name) {
  constexpr int kKept = 4;
  const std::string bad = path + ".bad";
  auto numbered = [&bad](int i) { return bad + "." + std::to_string(i); };
  std::error_code ec;
  std::filesystem::remove(numbered(kKept), ec);
  for (int i = kKept - 1; i >= 1; --i)
    if (std::filesystem::exists(numbered(i), ec)) std::rename(numbered(i).c_str(), numbered(i + 1).c_str());
  if (std::filesystem::exists(bad, ec)) std::rename(bad.c_str(), numbered(1).c_str());
  if (std::rename(path.c_str(), bad.c_str()) == 0) {
    log("store: %s is damaged; moved to %s.bad, read as missing", path.c_str(), name.c_str());
  } else {
    log("store: %s is damaged (read as missing); cannot move it aside: %s", path.c_str(), std::strerror(errno));
  }
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable. Best effort: the file itself is already
// whole on disk, so a failure here is not a failed save.
void syncDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Opens the temp file for a save, never following or blocking on what sits
// at its name: a FIFO, a symbolic link or a device there is removed first (a
// link's own target is left alone); a folder refuses the save (it may hold
// something). O_TRUNC: a stale temp file from an interrupted save is simply
// overwritten. -1 when refused, with a log line.
int openTemp(const std::string& tmp) {
  struct stat st {};
  if (::lstat(tmp.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      log("store: %s is a folder; not saved", tmp.c_str());
      return -1;
    }
    if (::unlink(tmp.c_str()) != 0) {
      log("store: %s is not a regular file and cannot be removed (%s); not saved", tmp.c_str(), std::strerror(errno));
      return -1;
    }
    log("store: %s was not a regular file; removed", tmp.c_str());
  }
  // O_NOFOLLOW and O_NONBLOCK: whatever takes the name meanwhile is neither
  // followed nor waited on, and is checked below.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    log("store: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("store: %s is not a regular file; not saved", tmp.c_str());
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TableStore::TableStore(std::string dir, EventLog* events) : m_dir(std::move(dir)), m_events(events) {}

bool TableStore::isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string TableStore::pathOf(const std::string& name) const {
  if (m_dir.empty() || m_dir.back() == '/') return m_dir + name;
  return m_dir + "/" + name;
}

void TableStore::emitLoad(const std::string& name, bool found) {
  if (m_events) m_events->emit("load", {{"file", name}, {"found", found}});
}

std::optional<Table> TableStore::load(const std::string& name) {
  std::optional<Table> table = read(name);
  emitLoad(name, table.has_value());
  return table;
}

std::optional<Table> TableStore::read(const std::string& name) {
  if (!isPlainName(name)) {
    log("store: refused to load \"%s\": not a plain file name", name.c_str());
    return std::nullopt;
  }
  if (m_dir.empty()) return std::nullopt;
  const std::string path = pathOf(name);
  std::string text;
  switch (readWhole(path, text)) {
    case ReadResult::Missing: return std::nullopt;
    case ReadResult::Unreadable:
      // It exists but cannot be read now: it may well hold the child's
      // progress. The game runs on its defaults and this run never writes it.
      if (m_heldBack.insert(name).second)
        log("store: %s cannot be read; playing on without it, and it is not written over in this run",
            name.c_str());
      return std::nullopt;
    case ReadResult::TooBig:
      moveAside(path, name);
      return std::nullopt;
    case ReadResult::Ok: break;
  }
  // nlohmann's parser takes a NUL byte for the end of the text and would
  // load what stands before it; a raw NUL is never part of JSON text, so a
  // file holding one is damaged, whatever follows it.
  if (text.find('\0') == std::string::npos && nestingDepth(text) <= kMaxTableDepth) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) return Table(std::move(parsed));
  }
  // Damaged: keep its bytes beside it, so the defaults that replace it at
  // the next save do not destroy what was there.
  moveAside(path, name);
  return std::nullopt;
}

bool TableStore::save(const Table& table, const std::string& name) {
  const bool ok = write(table, name);
  if (m_events) m_events->emit("save", {{"file", name}});
  return ok;
}

bool TableStore::write(const Table& table, const std::string& name) {
  if (!isPlainName(name)) {
    log("store: refused to save \"%s\": not a plain file name", name.c_str());
    return false;
  }
  if (m_dir.empty()) {
    log("store: no documents directory; %s not saved", name.c_str());
    return false;
  }
  if (m_heldBack.count(name)) return false;  // unreadable when loaded: left as it is
  std::error_code ec;
  std::filesystem::create_directories(m_dir, ec);
  if (ec) {
    log("store: cannot make %s: %s", m_dir.c_str(), ec.message().c_str());
    return false;
  }

  const std::string path = pathOf(name);
  const std::string tmp = path + ".tmp";
  const std::string text = table.text();
  const int fd = openTemp(tmp);
  if (fd < 0) return false;
  // The data must be on disk before the rename makes it the table's file.
  int err = 0;
  if (!writeAll(fd, text) || ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    log("store: cannot write %s: %s", tmp.c_str(), std::strerror(err));
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    log("store: cannot replace %s: %s", path.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  syncDir(m_dir);
  return true;
}

std::string defaultDocumentsDir(const char* org, const char* app) {
  char* pref = SDL_GetPrefPath(org, app);
  if (!pref) {
    log("store: no preference folder (%s); progress is not kept", SDL_GetError());
    return "";
  }
  std::string dir = pref;
  SDL_free(pref);
  return dir;
}

}  // namespace eng
