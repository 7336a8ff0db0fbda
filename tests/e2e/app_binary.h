// The app the end-to-end tests drive: the build's own, or the one named by
// $LUMENO_TEST_APP (the sanitizer check drives its instrumented build with
// the plain build's tests).
#pragma once
#include <cstdlib>

namespace e2e {

inline const char* appBinary() {
  const char* app = std::getenv("LUMENO_TEST_APP");
  return app && *app ? app : LUMENO_BIN;
}

}  // namespace e2e
