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
#include "engine/core/files.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {

namespace {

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

void TableStore::setDir(std::string dir) {
  m_dir = std::move(dir);
  m_heldBack.clear();
}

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
  JsonRead file = readJsonFile(path);
  switch (file.status) {
    case JsonRead::Missing: return std::nullopt;
    case JsonRead::Unreadable:
      // It exists but cannot be read now: it may well hold the child's
      // progress. The game runs on its defaults and this run never writes it.
      if (m_heldBack.insert(name).second)
        log("store: %s cannot be read (%s); playing on without it, and it is not written over in this run",
            name.c_str(), file.why.c_str());
      return std::nullopt;
    case JsonRead::Ok:
      if (file.value.is_object()) return Table(std::move(file.value));
      break;
    case JsonRead::Damaged: break;
  }
  // Damaged: keep its bytes beside it, so the defaults that replace it at
  // the next save do not destroy what was there.
  moveAsideDamaged(path, name);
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
  // Written back, a table the loader took may come out longer (1e9 is
  // written 1000000000.0): never write what the next start would refuse.
  if (text.size() > kMaxJsonBytes) {
    log("store: %s would be %zu bytes, more than a table may hold; not saved", name.c_str(), text.size());
    return false;
  }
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
  savedWhole();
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
