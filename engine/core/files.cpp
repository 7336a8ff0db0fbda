#include "engine/core/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

bool replaceableFile(const std::string& path, std::string& why) {
  if (path.empty()) {
    why = "no file name";
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    why = std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  why = S_ISDIR(st.st_mode) ? "it is a folder" : S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a regular file";
  return false;
}

void savedWhole() {
#ifdef __EMSCRIPTEN__
  // The page (web/page.js) defines it; under node the files are real ones.
  EM_ASM({ if (typeof Module.lumenoFlush === 'function') Module.lumenoFlush(); });
#endif
}

}  // namespace eng
