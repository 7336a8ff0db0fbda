// Asset packs of the browser's page: a game's pictures and sounds come in a
// pack the page fetches when the game is first opened, and a few packs of
// their own (the shell's "children") come right after the first frame
// (web/page.js, assets/tool/packs.py). In the native app, under node and in
// the headless driver every pack is there from the start, and none of this
// ever waits.
#pragma once
#include <string_view>

namespace eng::packs {

enum class State { Ready, Loading, Failed };

/// Asks for the packs of game `id` (its folder name), or for the pack named
/// `id` ("children"): the page starts to fetch them unless they are there
/// or on their way; one that failed is fetched again. Returns where they are
/// now (Ready once all are in, Failed if one cannot be loaded).
State request(std::string_view id);
/// Where those packs are now (asks for nothing).
State state(std::string_view id);

/// What the page shows over the canvas while the app waits for a pack: a
/// waiting animation, or the sign that it could not be loaded (it goes by
/// itself); `None` takes either away.
enum class Sign { None, Waiting, Failed };
void show(Sign sign);

}  // namespace eng::packs
