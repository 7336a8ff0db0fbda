// Fitting the layout to the visible area on every screen shape: the smallest
// touch box, and the one rule by which a board or a grid taller than the
// visible height shrinks about its centre.
#pragma once
#include <vector>


#include "engine/core/geometry.h"

namespace eng {
class Node;
class ScrollView;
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

/// A piece of play and a control's touch box that meet by no more than this
/// (content units, either way) only touch: a tap there is not in doubt.
inline constexpr double kControlGap = 4;

/// The factor (at most 1) by which the box `b` must shrink about (cx, cy) to
/// clear the control's touch box `control`, beside it or above or below it,
/// whichever needs the smaller cut (1: they only touch, or not at all).
double clearOfControl(const eng::Box& b, const eng::Box& control, double cx, double cy);

/// Shrinks a board or a grid as it is laid out now about the centre of its
/// bounds, just enough to clear each control's touch box (a piece of play
/// never lies over a control or under it). Its parent must not be turned.
/// Returns the factor used (1: nothing was in the way).
double fitClearOf(eng::Node& node, const std::vector<const eng::Node*>& controls);

/// Moves a scroll view's grid (its content's children, laid out and fitted,
/// the view at rest) right just enough that its first child starts at the
/// right edge of the control's touch box, so that the first column neither
/// lies under the control nor shares its taps; the scroll width grows by as
/// much. Returns the shift in content units (0: it was clear).
double startRightOf(eng::ScrollView& view, const eng::Box& control);

}  // namespace common
