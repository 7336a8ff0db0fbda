// Asset packs of the browser's page: a game's pictures and sounds come in a
// pack the page fetches when the game is first opened (web/page.js). In the
// native app, under node and in the headless driver every pack is there
// from the start, and none of this ever waits.
#pragma once
#include <string_view>

namespace eng::packs {

enum class State { Ready, Loading, Failed };

/// Asks for the pack of game `id` (its folder name): the page starts to
/// fetch it unless it is there or on its way; one that failed is fetched
/// again. Returns where it is now.
State request(std::string_view id);
/// Where the pack of game `id` is now (asks for nothing).
State state(std::string_view id);

/// What the page shows over the canvas while the menu waits for a pack: a
/// waiting animation, or the sign that it could not be loaded (it goes by
/// itself); `None` takes either away.
enum class Sign { None, Waiting, Failed };
void show(Sign sign);

}  // namespace eng::packs
