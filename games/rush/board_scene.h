// The scene `rush`: the sliding-block board. The child drags blocks along their
// own axis (physics bodies pulled by a touch joint, stopped by the others and the
// walls), each release snaps to the cells and may count a move, and the
// caterpillar's escape through the gap runs the 9-second win: the big butterfly,
// the stars against the level's record (stored in `TablaRush` at once), then the
// next level of the pack, or the pack's level menu after its last level.
#pragma once
#include <string>
#include <vector>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/pick_place.h"
#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"
#include "games/rush/board_physics.h"
#include "games/rush/decor.h"
#include "games/rush/rules.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace games::rush {

struct RushState;

/// One visit of the board: its display objects, the bodies and the level in
/// play.
struct BoardVisit {
  std::unique_ptr<BoardWorld> world;
  eng::Group* boardFrame = nullptr;  ///< the pieces and the hedge, in the world's frame
  std::optional<Play> play;          ///< the level's play, made afresh at each level start
  std::optional<Level> level;        ///< the level in play, as the pack was read
  std::array<eng::Node*, kPieceCount> pieces{};
  std::array<eng::TweenId, kPieceCount> glides{};
  eng::Sprite* perch = nullptr;
  eng::Sprite* big = nullptr;
  eng::Text* levelValue = nullptr;
  eng::Text* movesValue = nullptr;
  eng::Text* recordValue = nullptr;
  std::array<eng::Image*, 3> stars{};
  ButterflyFlock flock;
  std::unique_ptr<Ladybug> ladybug;
  eng::Group* particles = nullptr;
  bool inputOn = false;
  bool soundsStarted = false;  ///< the ambience and the music were started this visit
  common::PickPlace pick;      ///< easier touch: the block tapped, waiting for its cell
};

class BoardScene : public eng::VisitScene<BoardVisit> {
public:
  explicit BoardScene(std::shared_ptr<RushState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  // Screen (board_scene.cpp).
  void buildPieces();
  void buildPanel();
  void buildDecor();
  void buildButtons();
  // Play.
  void setUpLevel();
  void startSounds();
  bool onPieceTouch(int piece, eng::TouchEvent& ev);
  void release();
  void dropAt(int piece, eng::Vec2 at, int glideMs);
  // Easier touch: a tap picks a block, a tap on a cell along its axis slides it.
  void onPieceTap(int piece);
  void onBoardTap(eng::Vec2 at);
  bool checkEscape();
  void stepDecor();
  void showMoves();
  // The win (board_win.cpp).
  void startWin();
  void growBigButterfly();
  void popStar(int star);
  void fireworkBurst();
  void sparkleAt(double x, double y);
  void afterWin();

  std::shared_ptr<RushState> m_state;
  PathClock m_paths;  ///< kept for the run
};

}  // namespace games::rush
