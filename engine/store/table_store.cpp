#include "engine/store/table_store.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/events.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Reads the whole file. Returns false on an error other than "no such file";
// `missing` tells the two apart.
bool readWhole(const std::string& path, std::string& out, bool& missing) {
  missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    if (!missing) log("store: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    log("store: %s is not a regular file", path.c_str());
    ::close(fd);
    return false;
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
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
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
  bool missing = false;
  if (!readWhole(path, text, missing)) return std::nullopt;

  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) return Table(std::move(parsed));

  // Damaged: keep its bytes beside it, so the defaults that replace it at
  // the next save do not destroy what was there.
  const std::string bad = path + ".bad";
  if (std::rename(path.c_str(), bad.c_str()) == 0) {
    log("store: %s is not a JSON object; moved to %s.bad, read as missing", path.c_str(), name.c_str());
  } else {
    log("store: %s is not a JSON object (read as missing); cannot move it aside: %s", path.c_str(),
        std::strerror(errno));
  }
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
  std::error_code ec;
  std::filesystem::create_directories(m_dir, ec);
  if (ec) {
    log("store: cannot make %s: %s", m_dir.c_str(), ec.message().c_str());
    return false;
  }

  const std::string path = pathOf(name);
  const std::string tmp = path + ".tmp";
  const std::string text = table.text();
  // O_TRUNC: a stale temp file from an interrupted save is simply overwritten.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("store: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
    return false;
  }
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
