// The garden's moving decorations: wandering butterfly pairs (a butterfly and
// its shadow drifting on a slow closed path) and the climbing ladybug.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {
class Assets;
class Clock;
class Group;
class Node;
class Rng;
class Sprite;
struct ScreenMetrics;
}  // namespace eng

namespace games::rush {

/// One butterfly pair: its sheet, where its two sprites sit in the group, and the
/// constants of its path.
struct PairDef {
  std::string sheet;         ///< the butterfly's sheet
  std::string shadowSheet;   ///< the same frames as a black silhouette
  int frameW = 0, frameH = 0, frames = 1, cycleMs = 1000;
  eng::Vec2 butterfly;       ///< the butterfly's place in the group
  eng::Vec2 shadow;          ///< the shadow's place in the group
  double shadowScale = 1, butterflyScale = 1;
  double A = 1, B = 1, k = 1;
};

/// The two pairs of the pack select and of level menu `pack` (0: the pack select).
std::vector<PairDef> menuPairs(int pack);
/// The four pairs of the board.
std::vector<PairDef> boardPairs();

/// Builds one pair as a group in `parent` (the group is owned by the parent).
eng::Group& addButterflyPair(eng::Node& parent, eng::Assets& assets, const PairDef& def, const std::string& name);
/// Where a pair's group is at t ms after its screen was first opened, for the
/// run's random r in 1..1000.
eng::Vec2 pairPosition(const PairDef& def, double tMs, int r, const eng::ScreenMetrics& m);

/// When a screen was first opened in the run, and the random r in 1..1000 of
/// its paths: stamped on the first visit, kept for the run.
class PathClock {
public:
  /// The first call of the run stamps the time and draws r; later calls do nothing.
  void open(const eng::Clock& clock, eng::Rng& rng);
  /// Milliseconds since the first opening.
  double elapsedMs(const eng::Clock& clock) const;
  int r() const { return m_r; }

private:
  bool m_opened = false;
  int64_t m_firstMs = 0;
  int m_r = 1;
};

/// The pairs of one screen: builds them and moves them along their paths.
/// Holds pointers into the screen's tree: rebuild on every visit.
class ButterflyFlock {
public:
  /// Adds one group per pair to `parent`, named "pair1", "pair2" ...
  void build(eng::Node& parent, eng::Assets& assets, std::vector<PairDef> defs);
  /// Moves every pair to its place at t ms for the run's random r.
  void place(double tMs, int r, const eng::ScreenMetrics& m);
  size_t size() const { return m_groups.size(); }
  eng::Group& pair(size_t i) { return *m_groups[i]; }

private:
  std::vector<PairDef> m_defs;
  std::vector<eng::Group*> m_groups;
};

/// The ladybug climbing the strip left of the board.
class Ladybug {
public:
  /// Adds its sprite to `parent` at its start, with a random scale.
  Ladybug(eng::Node& parent, eng::Assets& assets, eng::Rng& rng, const eng::ScreenMetrics& m);
  /// One frame: climbs, sways with t and r; far above the top it restarts
  /// below the bottom with a new scale.
  void step(double tMs, int r, eng::Rng& rng);
  eng::Sprite& sprite() { return *m_sprite; }

private:
  void rescale(eng::Rng& rng);
  eng::Sprite* m_sprite;
  double m_alto;
};

}  // namespace games::rush
