// Reaching any game from the menu by script, wherever its logo lies on the
// strip: where each logo rests is read from dumps of the display tree (the
// menu's "logo<n>" objects), never measured by hand, so a game added to the
// menu moves no test.
#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/harness.h"
#include "e2e/pipe.h"
#include "game_folders.h"

namespace e2e {

/// The games of the menu, by number, as their folders' game.json say.
inline const std::vector<test_games::Folder>& menuGames() {
  static const auto games = test_games::menuFolders(LUMENO_SOURCE_DIR);
  return games;
}

/// The number of games on the menu.
inline int gameCount() { return int(menuGames().size()); }

/// The visible part of the content, left to right (the `metrics` event's LEFT and RIGHT).
struct Visible {
  double left = 0, right = 1136;
};

inline Visible visibleOf(const std::vector<json>& events) {
  Visible v;
  for (const auto& e : events)
    if (e.value("ev", "") == "metrics") v = {e["LEFT"].get<double>(), e["RIGHT"].get<double>()};
  return v;
}

/// One slow drag of the menu strip across the visible part, to the left (the
/// later games come in) or to the right, that ends at rest.
inline std::string menuDrag(const Visible& v = {}, bool toTheLeft = true) {
  const int l = int(std::lround(v.left)), r = int(std::lround(v.right));
  const int from = toTheLeft ? r - 36 : l + 36, step = toTheLeft ? -100 : 100;
  std::string s = "down " + std::to_string(from) + " 320\n";
  int x = from + step;
  for (; toTheLeft ? x >= l + 100 : x <= r - 100; x += step) s += "move " + std::to_string(x) + " 320\n";
  const std::string last = std::to_string(x - step);
  for (int i = 0; i < 12; ++i) s += "move " + last + " 320\n";
  return s + "up " + last + " 320\nwait 100\n";
}

/// A session at the menu: runs one script line, and writes and reads a dump of
/// the display tree (a dump takes no engine time).
struct MenuSession {
  std::function<void(const std::string&)> send;
  std::function<json()> dump;
  Visible visible;
};

/// The centre of logo `number` in a dump of the menu, or nullopt.
inline std::optional<std::pair<double, double>> logoIn(const json& dump, int number) {
  for (const auto& o : dump)
    if (o.value("name", "") == "logo" + std::to_string(number) && o.value("scene", "") == "intro")
      return std::make_pair(o["x"].get<double>(), o["y"].get<double>());
  return std::nullopt;
}

/// From the menu at rest: slow drags of the strip towards logo `number` until
/// its centre lies 100 units or more inside the visible part, then `settle`
/// (after drags always "wait 300", for the strip to come to rest) and a tap on
/// the logo. Played through the session; returns the lines it played.
inline std::string tapLogo(MenuSession& s, int number, const std::string& settle) {
  std::string played;
  auto play = [&](const std::string& lines) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) s.send(line);
    played += lines;
  };
  const auto inReach = [&](double x) { return x >= s.visible.left + 100 && x <= s.visible.right - 100; };
  auto at = logoIn(s.dump(), number);
  for (int drags = 0; at && !inReach(at->first); ++drags) {
    const auto before = at->first;
    if (drags > 4 * gameCount()) break;
    play(menuDrag(s.visible, at->first > s.visible.right - 100));
    at = logoIn(s.dump(), number);
    if (at && std::fabs(at->first - before) < 1) break;  // the strip moves no more
  }
  if (!at || !inReach(at->first)) {
    ADD_FAILURE() << "logo " << number << " cannot be brought into reach on the menu";
    return played;
  }
  play(played.empty() ? settle : "wait 300\n");
  at = logoIn(s.dump(), number);
  if (!at || !inReach(at->first)) {
    ADD_FAILURE() << "logo " << number << " moved out of reach as the strip came to rest";
    return played;
  }
  const std::string tap = "tap " + std::to_string(int(std::lround(at->first))) + " " +
                          std::to_string(int(std::lround(at->second))) + "\n";
  play(tap);
  return played;
}

/// After `prefix` (a script from the start of the app that leaves the menu at
/// rest), the lines that tap logo `number` as tapLogo() does: found by playing
/// `prefix` in a run of the app on a screen of `screen`, once per test.
inline std::string tapLogoAfter(const std::string& prefix, int number, const std::string& screen,
                                const std::string& settle) {
  static std::map<std::tuple<std::string, int, std::string, std::string>, std::string> cache;
  const auto key = std::make_tuple(prefix, number, screen, settle);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const fs::path dir = makeTempDir();
  std::string lines;
  {
    fs::create_directories(dir / "docs");
    Piped app((dir / "docs").string(), "1", screen);
    std::vector<json> events;
    int dumps = 0;
    MenuSession s{[&](const std::string& line) {
                    for (auto& e : app.send(line)) events.push_back(e);
                  },
                  [&]() {
                    const std::string file = (dir / ("menu" + std::to_string(++dumps) + ".json")).string();
                    app.send("dump " + file);
                    std::ifstream in(file);
                    return json::parse(in, nullptr, false);
                  },
                  {}};
    std::istringstream in(prefix);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) s.send(line);
    s.visible = visibleOf(events);
    lines = tapLogo(s, number, settle);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return cache[key] = lines;
}

/// From the menu at rest (its strip not yet moved) into game `number`: the
/// drags and the tap on its logo where it then rests.
inline std::string menuToGame(int number, const std::string& screen = "1136x640") {
  return tapLogoAfter("wait 5100\n", number, screen, "wait 300\n");
}

/// From the start of the app into game `number`.
inline std::string startToGame(int number, const std::string& screen = "1136x640") {
  return "wait 5100\n" + menuToGame(number, screen);
}

}  // namespace e2e
