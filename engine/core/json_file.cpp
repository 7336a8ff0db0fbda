#include "engine/core/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace eng {

int jsonNestingDepth(std::string_view text) {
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

JsonRead parseJson(std::string_view text) {
  JsonRead r;
  r.status = JsonRead::Damaged;
  if (text.size() > kMaxJsonBytes) {
    r.why = "longer than " + std::to_string(kMaxJsonBytes) + " bytes";
    return r;
  }
  // nlohmann's parser takes a NUL byte for the end of the text and would
  // load what stands before it; a raw NUL is never part of JSON text.
  if (text.find('\0') != std::string_view::npos) {
    r.why = "it holds a NUL byte";
    return r;
  }
  if (jsonNestingDepth(text) > kMaxJsonDepth) {
    r.why = "nested deeper than " + std::to_string(kMaxJsonDepth);
    return r;
  }
  r.value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (r.value.is_discarded()) {
    r.value = nullptr;
    r.why = "not JSON";
    return r;
  }
  r.status = JsonRead::Ok;
  return r;
}

JsonRead readJsonFile(const std::string& path) {
  JsonRead r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.status = errno == ENOENT ? JsonRead::Missing : JsonRead::Unreadable;
    r.why = std::strerror(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = JsonRead::Unreadable;
    r.why = "not a regular file";
    return r;
  }
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = JsonRead::Unreadable;
      r.why = std::strerror(errno);
      ::close(fd);
      return r;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxJsonBytes) break;  // damaged: no need to read on
  }
  ::close(fd);
  return parseJson(text);
}

void moveAsideDamaged(const std::string& path, const std::string& what) {
  constexpr int kKept = 4;
  const std::string bad = path + ".bad";
  auto numbered = [&bad](int i) { return bad + "." + std::to_string(i); };
  std::error_code ec;
  std::filesystem::remove(numbered(kKept), ec);
  for (int i = kKept - 1; i >= 1; --i)
    if (std::filesystem::exists(numbered(i), ec)) std::rename(numbered(i).c_str(), numbered(i + 1).c_str());
  if (std::filesystem::exists(bad, ec)) std::rename(bad.c_str(), numbered(1).c_str());
  if (std::rename(path.c_str(), bad.c_str()) == 0) {
    log("%s is damaged; moved to %s.bad, defaults used", path.c_str(), what.c_str());
  } else {
    log("%s is damaged (defaults used); cannot move it aside: %s", path.c_str(), std::strerror(errno));
  }
}

}  // namespace eng
