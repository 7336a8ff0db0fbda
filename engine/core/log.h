// Diagnostic lines to the console. They carry no contract; tools read the
// event log (events.h) instead.
#pragma once
#include <string_view>

namespace eng {

/// Writes one diagnostic line to stderr (printf-style).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Silences diagnostics (tests that expect failures).
void setLogQuiet(bool quiet);

}  // namespace eng

#define ENG_ASSERT(cond)                                                        \
  do {                                                                          \
    if (!(cond)) ::eng::assertFailed(#cond, __FILE__, __LINE__);                \
  } while (0)

namespace eng {
[[noreturn]] void assertFailed(const char* what, const char* file, int line);
}
