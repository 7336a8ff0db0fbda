#include "shell/settings.h"

#include <vector>

namespace shell {

using eng::Table;

Table settingsAtStartup(std::optional<Table> loaded) {
  Table t;
  if (loaded) {
    t = std::move(*loaded);
  } else {
    t.set("musicOn", true);
    t.setList("circonivel", std::vector<double>(kCirconivelLevels, 0.0));
  }
  t.set("musicOn", false);
  t.set("soundOn", true);
  // The circus game reads ten medals; a file without them (never written by
  // this app) gets zeros for the missing ones, its own entries kept.
  const auto it = t.json().find("circonivel");
  if (it == t.json().end() || !it->is_array()) {
    t.setList("circonivel", std::vector<double>(kCirconivelLevels, 0.0));
  } else {
    for (int i = t.listSize("circonivel") + 1; i <= kCirconivelLevels; ++i) t.setAt("circonivel", i, 0);
  }
  return t;
}

}  // namespace shell
