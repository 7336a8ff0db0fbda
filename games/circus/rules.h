// Circus game rules: five tents show a figure each, then the figures come back
// one at a time and the child drags each onto its tent. This file holds the
// plain model: the step unit that sets a level's pace, the two shuffled orders,
// the reveal's timeline as data, the layout the drop is judged on, the drop
// judgement and the medal rule. No engine: the scene passes drops in and
// animates what comes back.
//
// Units: content units (x right, y down, 1136 x 640), milliseconds. Tents,
// doors and figures are placed by their bottom centre. Tents 1..5, figures
// 1..19, levels 1..10 and medals 1..3 are counted from 1.
#pragma once
#include <vector>

#include "common/rng.h"

namespace games::circus {

inline constexpr int kTents = 5;
inline constexpr int kFigures = 19;
inline constexpr int kLevels = 10;
/// Medal values: 0 none; 1 bronze, 2 silver, 3 gold ("circo/star{k}.png").
inline constexpr int kBestMedal = 3;
/// A drop is right when the squared distance to the target is below this (128 units).
inline constexpr double kRightDropSquared = 128.0 * 128.0;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

/// Step unit of a level, in ms: 100 + 100 / (levels done + 1), so 200 ms in
/// level 1 down to 110 ms in level 10.
double stepUnitMs(int levelsDone);

/// The numbers 1..n mixed by the app's swap rule: for each position i from 1
/// to n in turn, swap entry i with the entry at a position drawn from 1..n.
std::vector<int> shuffledOrder(int n, common::Rng& rng);

// --- layout -------------------------------------------------------------------

/// Where a tent stands: its bottom centre, scale and mirroring.
struct TentPlace {
  Point base;
  double scale = 1;
  bool mirrored = false;
};
/// Tent t (1..5): (568 + dx, k x 128 + 77) with dx 0, -300, -150, 150, 300 and
/// k 4.3, 3.3, 1.7, 1.7, 3.3; scales 1.75, 1.7, 1.65, 1.65, 1.7; 2 and 3 mirrored.
TentPlace tentPlace(int tent);
/// The door's bottom centre: 15 units above the tent's.
Point doorBase(int tent);
/// The tent figure's bottom centre: 30 units above the tent's. Drops aim here.
Point tentFigureBase(int tent);
/// The door's scale at the start of a reveal: the tent's scale - 1.2.
double doorRevealScale(int tent);
/// Where the asked figure comes up and springs back to: (568, 416).
Point askedBase();
/// Level L's medal slot on the circle of radius 320 about the content centre:
/// odd levels climb its left side, even levels its right.
Point medalPoint(int level);

// --- timing -------------------------------------------------------------------

/// One reveal of a tent as a timeline, in ms from the reveal's start, for a
/// step unit s.
struct RevealTimeline {
  double growMs;          ///< door to 1.5 and figure to 1, elastic: 5 s
  double shrinkAtMs;      ///< then door to 0.9 and figure to 0.6 ...: 10 s
  double shrinkMs;        ///< ... linearly over 2 s
  double nextTentMs;      ///< while showing, the next tent opens: 5 s + 10 s
  double fadeAtMs;        ///< after the fifth tent, all five fade out: 5 s + 15 s
  double fadeMs;          ///< over 2 s; the first question follows
  double nextQuestionMs;  ///< after a right drop, the next question: 5 s + 8 s
};
RevealTimeline revealTimeline(double s);

/// The whole showing of a level, in ms from the first tent's reveal: tent t
/// opens at (t - 1) x 15 s; the doors and figures start fading at 4 x 15 s +
/// 20 s and the first question comes when they have faded.
struct ShowingSchedule {
  std::vector<double> revealMs;  ///< entry t - 1 for tent t
  double fadeStartMs;
  double firstQuestionMs;
};
ShowingSchedule showingSchedule(double s);

// --- judgement ----------------------------------------------------------------

/// True when `dropped` lies less than 128 units from `target` (squared
/// distance below 16384).
bool isRightDrop(Point dropped, Point target);

/// Medal for a won level: no wrong drop 3, one or two 2, three or more 1.
int medalFor(int wrongDrops);
/// A stored slot value as a medal: 1..3, anything else (0, damaged) none.
int storedMedal(double value);
/// Whether a new medal is kept over what a slot holds (an empty slot, or a
/// lower medal).
bool keepsNewMedal(int stored, int medal);

// --- a run of levels ----------------------------------------------------------

enum class Phase { Waiting, Showing, Asking, Won, Board };

/// What a question asks: question q (1..5) wants tent `tent` for figure `figure`.
struct Question {
  int q = 0;
  int tent = 0;
  int figure = 0;
  bool won = false;  ///< the sixth "question": all five were answered
  bool operator==(const Question&) const = default;
};

struct DropResult {
  bool right = false;
  int wrongDrops = 0;  ///< in this level, after this drop
};

struct WinResult {
  int level = 0;    ///< the level just won, 1..10
  int medal = 0;    ///< the medal it earned
  bool store = false;  ///< it betters the slot: store it
  bool lastLevel = false;  ///< level 10: the run starts again at level 1
};

/// The levels of one run (kept while the app runs) and the level in play.
class CircusGame {
public:
  /// Levels won so far in this run, 0..9; the level in play is this + 1.
  int levelsDone() const { return m_levelsDone; }
  int level() const { return m_levelsDone + 1; }
  /// The step unit of the level in play.
  double stepUnit() const { return stepUnitMs(m_levelsDone); }

  /// New orders for a level: tent order (5) then figure order (19); wrong
  /// drops and question counter to 0. The phase is left as it is.
  void setUp(common::Rng& rng);
  /// The level waits for its start (the scene is shown, or the board is done).
  void waitForStart() { m_phase = Phase::Waiting; }
  /// Takes the start once: true only while waiting.
  bool start();
  /// The next question; the sixth one is the win (phase Won).
  Question nextQuestion();
  /// The question in play (q 0 while showing).
  Question question() const;
  /// A drop of the asked figure with its anchor at `at`.
  DropResult drop(Point at);
  /// Scores the won level against the slot's stored medal and counts it done.
  WinResult win(int stored);
  /// The medal board after a win is showing.
  void toBoard() { m_phase = Phase::Board; }

  Phase phase() const { return m_phase; }
  int wrongDrops() const { return m_wrongDrops; }
  /// Figure shown in tent t (1..5).
  int figureInTent(int tent) const;
  const std::vector<int>& figureOrder() const { return m_figureOrder; }
  const std::vector<int>& tentOrder() const { return m_tentOrder; }

private:
  int m_levelsDone = 0;
  Phase m_phase = Phase::Waiting;
  std::vector<int> m_figureOrder, m_tentOrder;
  int m_wrongDrops = 0;
  int m_question = 0;
};

}  // namespace games::circus
