// The settings table "TablaSettings.json" as start-up holds it.
#pragma once
#include <optional>

#include "engine/store/table.h"

namespace shell {

/// Entries of `circonivel` (the circus game's medals) start-up makes sure of.
inline constexpr int kCirconivelLevels = 10;

/// `TablaSettings` from what the store's load gave: the default ({musicOn:
/// true, circonivel: ten zeros}) when nothing; then musicOn false and soundOn
/// true; `circonivel` padded with zeros to at least ten entries (longer lists
/// kept). Pure: saves nothing.
eng::Table settingsAtStartup(std::optional<eng::Table> loaded);

}  // namespace shell
