// The scene `tangram`: the board. The figure's silhouette is laid out as seven
// shadows; the child drags the seven pieces (physics bodies pulled at the
// touched point, so an off-centre pull turns them) and drops each onto a
// shadow of its type at about the right angle, where it glides into place.
// With all seven placed the figure is marked solved in `TablaGoals` and, 9 s
// later, the next figure is laid out (after the last, the figure menu).
#pragma once
#include <string>
#include <vector>
#include <array>
#include <memory>
#include <optional>

#include "common/pick_place.h"
#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"
#include "games/tangram/board_physics.h"
#include "games/tangram/rules.h"

namespace eng {
class Polygon;
}

namespace games::tangram {

struct TangramState;

/// One visit of the board: its pieces and shadows, their bodies and the
/// figure in play.
struct BoardVisit {
  std::unique_ptr<BoardWorld> world;
  std::optional<Board> board;  ///< the figure in play, made afresh at each figure
  std::array<eng::Polygon*, kPieceCount> pieces{};
  std::array<eng::Polygon*, kPieceCount> shadows{};
  std::array<eng::TweenId, kPieceCount> glides{};
  eng::Group* particles = nullptr;
  bool inputOn = false;
  bool won = false;
  common::PickPlace pick;  ///< easier touch: the piece tapped, waiting for a shadow
  eng::TweenId turn;       ///< a tapped piece's turn under way
  double turnTo = 0;       ///< the angle it turns to
};

class BoardScene : public eng::VisitScene<BoardVisit> {
public:
  explicit BoardScene(std::shared_ptr<TangramState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  void buildButtons();
  void setUpFigure();
  bool onPieceTouch(int piece, eng::TouchEvent& ev);
  void release(int piece);
  void dropAt(int piece, const PiecePose& at, int glideMs);
  // Easier touch: a tap picks a piece, a tap on it turns it, a tap on a shadow
  // it fits glides it there.
  void onPieceTap(int piece);
  void onBoardTap(eng::Vec2 at);
  void showHint();
  // The win (board_win.cpp).
  void startWin();
  void afterWin();
  void sparkleAt(double x, double y);
  void fireworkBurst();

  std::shared_ptr<TangramState> m_state;
};

}  // namespace games::tangram
