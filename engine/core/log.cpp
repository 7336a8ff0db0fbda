#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace eng {

static bool g_quiet = false;

void setLogQuiet(bool quiet) { g_quiet = quiet; }

void log(const char* fmt, ...) {
  if (g_quiet) return;
  va_list args;
  va_start(args, fmt);
  std::fputs("lumeno: ", stderr);
  std::vfprintf(stderr, fmt, args);
  std::fputc('\n', stderr);
  va_end(args);
}

void assertFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "lumeno: assertion failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace eng
