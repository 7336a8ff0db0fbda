// Find-it rules: the order in which a picture's objects are asked for, the five
// slots of the target bar, finds, misses and completion, the hit test over the
// objects' rectangles, and the bands within which the zoomed picture can be
// panned with the places it springs back to. Plain model without the engine:
// the scene passes taps and finger positions in and animates what comes back.
//
// Objects are numbered 1..N in drawing order (later ones lie on top); 0 stands
// for "no object" (the bare picture, or an empty bar slot).
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "common/rng.h"

namespace games::findit {

inline constexpr int kSlotCount = 5;
/// The picture is complete when all but this many objects have been found.
inline constexpr int kLeftOver = 5;

/// 1..N mixed in place: for each position i from 1 to N in turn, entry i is
/// swapped with the entry at a position drawn uniformly from the whole of 1..N.
std::vector<int> makeTargetOrder(int n, common::Rng& rng);

/// An object's image rectangle, in picture pixels: centre and size.
struct ObjectBox {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const {
    return px >= x - w / 2 && px <= x + w / 2 && py >= y - h / 2 && py <= y + h / 2;
  }
};

/// The topmost object (highest number) whose rectangle holds the point and
/// that still takes taps (`passThrough[i - 1]` false); 0 when there is none.
int hitObject(const std::vector<ObjectBox>& boxes, const std::vector<bool>& passThrough, double px, double py);

/// What a tap on the picture did.
struct TapOutcome {
  /// Ignored: input is off, or the tap met the bare picture or a found object.
  enum class Kind { Ignored, Match, Miss } kind = Kind::Ignored;
  int object = 0;         ///< the object tapped (0: the bare picture)
  int slot = 0;           ///< Match: the bar slot 1..5 that asked for it
  bool completes = false; ///< Match: this find completes the picture
};

/// One picture's hunt: the target order with its cursor, the bar, the finds.
class Hunt {
public:
  /// `order` is a permutation of 1..N (N > kLeftOver); fills the five slots.
  explicit Hunt(std::vector<int> order);

  int objectCount() const { return int(m_order.size()); }
  /// The objects the bar asks for, slot 1 first; 0 where a found target has
  /// left its slot and the next one has not come in yet.
  const std::array<int, kSlotCount>& slots() const { return m_slots; }
  /// How many objects of the target order have been drawn into the bar.
  int cursor() const { return m_cursor; }
  int foundCount() const { return m_found; }
  bool isFound(int object) const { return m_isFound[size_t(object - 1)]; }
  bool complete() const { return m_found > objectCount() - kLeftOver - 1; }

  /// Taps count only while input is on; completion turns it off for good.
  void setInput(bool on) { m_input = on && !complete(); }
  bool input() const { return m_input; }

  /// A tap on object `object` (0: the bare picture, which, like an object
  /// already found, is neither a find nor a miss).
  TapOutcome tap(int object);
  /// Puts the next object of the target order into an empty slot (1..5);
  /// returns it, or 0 when the order is used up or the slot is not empty.
  int refill(int slot);

private:
  std::vector<int> m_order;
  std::vector<bool> m_isFound;
  std::array<int, kSlotCount> m_slots{};
  int m_cursor = 0;
  int m_found = 0;
  bool m_input = false;
};

/// The geometry the pan rules need (content units; the picture in pixels).
struct PanGeometry {
  double LEFT = 0, ANCHOt = 1136, ANCHO = 1136, ALTO = 640;
  double TOP = 0, BOTTOM = 640;  ///< the visible area's top and bottom edges
  double zoom = 1.4;          ///< the layer's scale while panning
  double width = 0, height = 0;  ///< the picture in pixels
};

/// Whether x (the picture's left edge on the content area) lies inside the
/// band in which it follows the finger: LEFT + ANCHOt - zoom W - 140 < x < LEFT + 10.
bool xInBand(const PanGeometry& g, double x);
/// The same for y: BOTTOM - zoom H < y < TOP + 10.
bool yInBand(const PanGeometry& g, double y);
/// Where x springs to when the finger lifts (nothing: it stays).
std::optional<double> releaseX(const PanGeometry& g, double x);
std::optional<double> releaseY(const PanGeometry& g, double y);

/// One drag of the picture: each axis follows the finger while the layer's
/// position before the move is inside its band, and stops for the rest of
/// the drag once it is not.
class Pan {
public:
  Pan(const PanGeometry& g, double fingerX, double fingerY, double x, double y);
  /// The finger moved: the layer's new position.
  std::array<double, 2> move(double fingerX, double fingerY);
  double x() const { return m_x; }
  double y() const { return m_y; }

private:
  PanGeometry m_g;
  double m_dx, m_dy;  // layer minus finger
  double m_x, m_y;
  bool m_xStuck = false, m_yStuck = false;
};

}  // namespace games::findit
