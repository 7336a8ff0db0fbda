// libFuzzer target, structure-aware: the input chooses a nested JSON text
// (tablecheck::nestedJson), which goes through the real store as a table's file.
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "fuzz/table_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    eng::setLogQuiet(true);
    static std::filesystem::path made = tablecheck::scratchDir();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return made;
  }();
  const std::string failed = tablecheck::check(tablecheck::nestedJson(data, size), dir);
  if (!failed.empty()) {
    std::fprintf(stderr, "table check failed: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}
