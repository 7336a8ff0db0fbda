// Fitting the layout to the visible area on every screen shape: the smallest
// touch box, and the one rule by which a board or a grid taller than the
// visible height shrinks about its centre.
#pragma once

namespace eng {
class Node;
struct ScreenMetrics;
}

namespace common {

/// The smallest box (content units, each side) a child's tap on a button or
/// a single control answers in (about 9 mm on a 6-inch phone).
inline constexpr double kMinTouch = 72;

/// The factor (at most 1) by which a box spanning y1..y2 must shrink about
/// the content height cy to lie within the visible height (TOP..BOTTOM).
double fitVisibleHeight(const eng::ScreenMetrics& m, double y1, double y2, double cy);

/// Shrinks `node` by `factor` about the point (cx, cy) of its parent's frame.
void shrinkAbout(eng::Node& node, double cx, double cy, double factor);

/// Shrinks `node` about (cx, cy) so that its content y1..y2 (at its present
/// scale) fits the visible height; returns the factor used (1: it fitted).
double fitToVisibleHeight(eng::Node& node, const eng::ScreenMetrics& m, double y1, double y2, double cx, double cy);

/// The same for a board or a grid as it is laid out now: it shrinks about the
/// centre of its bounds, just enough to fit the visible height (nothing where
/// it fits). Its parent must not be turned. Returns the factor used.
double fitToVisibleHeight(eng::Node& node, const eng::ScreenMetrics& m);

}  // namespace common
