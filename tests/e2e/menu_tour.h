// Reaching any game from the menu by script: slow drags of the strip that end
// at rest, then a tap on the game's logo.
#pragma once
#include <string>

namespace e2e {

/// One slow drag of the menu strip to the left that ends at rest.
inline std::string menuDrag() {
  std::string s = "down 1100 320\n";
  for (int x = 1000; x >= 100; x -= 100) s += "move " + std::to_string(x) + " 320\n";
  for (int i = 0; i < 12; ++i) s += "move 100 320\n";
  return s + "up 100 320\nwait 100\n";
}

/// From the menu at rest (its strip not yet moved) into game `number` (1..12):
/// the drags and where logo `number` then rests.
inline std::string menuToGame(int number) {
  struct Stop { int drags, x; };
  static constexpr Stop kStops[] = {{0, 500}, {0, 1000}, {1, 597}, {2, 194}, {2, 694}, {3, 291},
                                    {3, 791}, {4, 387}, {4, 887}, {5, 484}, {5, 984}, {6, 885}};
  const Stop& st = kStops[number - 1];
  std::string s;
  for (int k = 0; k < st.drags; ++k) s += menuDrag();
  return s + "wait 300\ntap " + std::to_string(st.x) + " 320\n";
}

/// From the start of the app into game `number`.
inline std::string startToGame(int number) { return "wait 5100\n" + menuToGame(number); }

}  // namespace e2e
