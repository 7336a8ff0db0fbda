// Tangram: the seven pieces, the release rule that snaps a dropped piece into
// the figure's silhouette, and the board's bookkeeping of which piece fills
// which shadow. Plain model without the engine: the board scene passes drops
// in and animates the outcome it gets back.
//
// Content coordinates run x right, y down; angles are degrees, clockwise on
// screen. A piece's reference point is the centre of its unturned bounding box;
// turning by a degrees takes a corner (px, py) to
// (px cos a - py sin a, px sin a + py cos a).
#pragma once
#include <array>
#include <optional>
#include <vector>

namespace games::tangram {

inline constexpr int kPieceCount = 7;
inline constexpr double kS = 186;               ///< base size: the square's diagonal
inline constexpr double kSnapDistance = 36;     ///< a shadow is tried only nearer than this
inline constexpr double kAngleStep = 22.5;      ///< released pieces turn to multiples of this
inline constexpr double kRescueMargin = kS / 3.5;

/// The piece types; pieces of one type fill each other's shadows.
enum class Tipo { triaG, triaP, cuad, triaM, rombo };

struct Vec {
  double x = 0, y = 0;
  bool operator==(const Vec&) const = default;
};

/// Type of piece 1..7: 1, 2 large triangles; 3, 5 small; 4 the square; 6 the
/// medium triangle; 7 the parallelogram.
Tipo tipoOf(int piece);
/// Corners of piece 1..7 relative to its reference point, unturned.
std::vector<Vec> corners(int piece);
/// Corners of piece 1..7 placed at (x, y) and turned by `angle`.
std::vector<Vec> polygon(int piece, double x, double y, double angle);

/// `a` brought into 0 <= a < 360.
double normAngle(double a);
/// Nearest whole number, an exact half going down (2.5 -> 2, -0.5 -> -1).
double snapRound(double v);
/// The angle a released piece turns to: 22.5 x R(a / 22.5), in 0 <= a' < 360.
double snapAngle(double a);

/// The visible area's edges, content units.
struct Edges {
  double left = 0, right = 1136, bottom = 640, top = 0;
};
/// A piece released beyond an edge by more than S / 3.5 comes back onto it
/// (x to `right` or `left`, y to `bottom` or `top`).
Vec rescue(Vec at, const Edges& e);

/// A figure's shadow: the place and angle of the piece that fills it.
struct Shadow {
  Tipo tipo = Tipo::triaG;
  Vec at;
  double angle = 0;  ///< in 0 <= s < 360
  bool ocupada = false;
};

/// The nearest shadow (1..7) to a point, if nearer than 36 units; on equal
/// distance the lower number.
std::optional<int> nearestShadow(const std::array<Shadow, kPieceCount>& shadows, Vec at);
/// How far apart two angles are round the circle, 0..180 (350 and 0 are 10 apart).
double angleGap(double a, double b);
/// Whether a piece of type `tipo` at snapped angle `a` matches a shadow's type
/// and angle: triangles less than 22.5 degrees off, the square at any angle,
/// the parallelogram less than 22.5 off s or s + 180. Measured round the
/// circle, so a shadow at 350 takes a piece at 0. Occupation is not looked at.
bool matches(Tipo tipo, double a, const Shadow& shadow);

/// What a release comes to.
struct Drop {
  Vec to;            ///< where the piece glides: rounded, or the shadow's point
  double angle = 0;  ///< the snapped angle, or the shadow's angle for the square
  int shadow = 0;    ///< the nearest shadow within 36 units, 0 for none
  bool fits = false;
};

/// One figure being built: where its shadows are and which piece fills which.
class Board {
public:
  /// Shadows at a figure's places (angles in any range) for pieces 1..7; no piece placed.
  Board(const std::array<Vec, kPieceCount>& at, const std::array<double, kPieceCount>& angle);

  /// A touch lifts piece 1..7: a placed piece frees its shadow.
  void lift(int piece);
  /// Piece 1..7 released at `at` turned by `angle` (any range), on a screen with
  /// edges `e`: the rescue, the rounding, the nearest shadow and the fit rule.
  /// A fit occupies the shadow and places the piece.
  Drop release(int piece, Vec at, double angle, const Edges& e);

  bool placed(int piece) const { return m_sombraocupada[size_t(piece - 1)] != 0; }
  /// The shadow a piece fills, 0 for none.
  int sombraocupada(int piece) const { return m_sombraocupada[size_t(piece - 1)]; }
  const Shadow& shadow(int n) const { return m_shadows[size_t(n - 1)]; }
  const std::array<Shadow, kPieceCount>& shadows() const { return m_shadows; }
  /// Every piece is placed.
  bool complete() const;

private:
  std::array<Shadow, kPieceCount> m_shadows;
  std::array<int, kPieceCount> m_sombraocupada{};
};

}  // namespace games::tangram
