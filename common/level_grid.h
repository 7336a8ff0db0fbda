// The level menus' grid: a horizontally scrolling view of level cells over a
// full-screen background and a slowly turning glow. Each cell is a node a tap
// opens (a drag scrolls the view and opens nothing) and carries its marks (the
// stars of its latest result, a lock), set anew each time the menu comes up.
// Laid out, the grid shrinks to the visible height and starts right of the
// back button. What a cell shows, and what opening it does, is the game's.
//
// A LevelGrid holds pointers into one visit's tree: keep it in the visit.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/task_ids.h"
#include "engine/core/geometry.h"

namespace eng {
class Assets;
class FrameCallbacks;
class Group;
class Image;
class Node;
class ScrollView;
class Tweens;
struct ScreenMetrics;
}  // namespace eng

namespace common {

/// Where cell n (from 1) stands in a grid filled column by column, `rows`
/// cells high: its column from 1 and its row from 0.
struct GridPlace {
  int column = 1;
  int row = 0;
};
GridPlace gridPlace(int n, int rows);

/// The heights of a three-row grid on a screen `height` high: a quarter, a
/// half and three quarters of it, the outer two rows `spread` further out.
std::array<double, 3> threeRows(double height, double spread);

/// The three-row grid of thumbnails: columns `pitch` apart, column k's centre
/// at (k - shift) x pitch in the view, the rows at threeRows(height, spread).
struct ThreeRowLayout {
  double pitch = 0, shift = 0, spread = 0;
  /// The centre of thumbnail n (from 1) in the view's content.
  eng::Vec2 cellAt(int n, double height) const;
  /// The content's width for `count` thumbnails in a view at `left`: a column
  /// to spare, and the room left of the view.
  double scrollWidth(int count, double left) const { return left + (double(count) / 3 + 1) * pitch; }
};

/// How far a grid whose first cell's left edge is at `firstLeft` must move
/// right to clear the control's touch box (0: it is clear).
double insetRightOf(const eng::Box& control, double firstLeft);

/// `picture` stretched over the whole screen, named "background".
eng::Image& addBackground(eng::Node& parent, eng::Assets& assets, const eng::ScreenMetrics& m,
                          const std::string& picture);

/// The glow behind a grid: a picture turned a little every frame (the menu's
/// own per-frame task turns it).
struct GlowDef {
  std::string picture;
  std::string name;
  double resolution = 1;  ///< the picture's drawn detail (see eng::Image::resolution)
  double x = 0, y = 0, scale = 1, alpha = 1;
};
eng::Image& addGlow(eng::Node& parent, eng::Assets& assets, const GlowDef& def);
/// Turns `glow` by `degrees` every frame, as one of `frames`' tasks.
eng::FrameTaskId turnEachFrame(eng::FrameCallbacks& frames, eng::Node& glow, double degrees);

/// A cell's spring as it opens: from `scale` times its size back to its own,
/// over `ms` (anything it was doing is dropped).
void popFrom(eng::Tweens& tweens, eng::Node& cell, double scale, int ms);

/// A cell's stars: `count` pictures at (xs[k], y), hidden until shown, named
/// `name` followed by their number from 1 (`name` alone for a single star).
struct StarsDef {
  std::string picture;
  std::string name;
  std::vector<double> xs;
  double y = 0, scale = 1;
};

struct LevelGridDef {
  std::string name;         ///< the view's
  std::string contentName;  ///< its content's ("": left unnamed)
  double x = 0;             ///< the view's left edge in its parent
  double width = 0, height = 0;
  double scrollWidth = 0;   ///< the content's width in content x
};

class LevelGrid {
public:
  /// Adds the view to `parent`; cells go into content().
  eng::ScrollView& build(eng::Node& parent, const LevelGridDef& def);
  eng::ScrollView& view() const { return *m_view; }
  eng::Group& content() const;

  /// A cell: a group named `name` at (x, y) of the content, which a tap opens.
  eng::Group& addCell(const std::string& name, double x, double y, std::function<void(eng::Node&)> open);
  /// Makes a tap on `cell` (a node of the content) call open(cell).
  static void openOnTap(eng::Node& cell, std::function<void(eng::Node&)> open);

  /// Files the marks of the next cell, cell 1 first.
  void addMarks(std::vector<eng::Node*> marks);
  /// Adds the stars of `def` to `cell` and files them as its marks.
  void addStars(eng::Node& cell, eng::Assets& assets, const StarsDef& def);
  /// How many cells have filed their marks.
  int markedCells() const { return int(m_marks.size()); }
  /// Shows of cell n's marks the first shown(n) and hides the others, for
  /// every cell that filed marks.
  void showMarks(const std::function<int(int n)>& shown);

  /// The grid as laid out now shrinks to the visible height, then moves right
  /// until its first column clears the control's touch box.
  void fit(const eng::ScreenMetrics& m, const eng::Box& control);

private:
  eng::ScrollView* m_view = nullptr;
  std::vector<std::vector<eng::Node*>> m_marks;  ///< per cell, in order
};

}  // namespace common
