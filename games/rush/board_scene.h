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

class BoardScene : public eng::Scene {
public:
  explicit BoardScene(std::shared_ptr<RushState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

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

  // This visit.
  std::unique_ptr<BoardWorld> m_world;
  eng::Group* m_boardFrame = nullptr;  // the pieces and the hedge, in the world's frame
  std::optional<Play> m_play;
  std::optional<Level> m_level;  ///< the level in play, as the pack was read
  std::array<eng::Node*, kPieceCount> m_pieces{};
  std::array<eng::TweenId, kPieceCount> m_glides{};
  eng::Sprite* m_perch = nullptr;
  eng::Sprite* m_big = nullptr;
  eng::Text* m_levelValue = nullptr;
  eng::Text* m_movesValue = nullptr;
  eng::Text* m_recordValue = nullptr;
  std::array<eng::Image*, 3> m_stars{};
  ButterflyFlock m_flock;
  std::unique_ptr<Ladybug> m_ladybug;
  eng::Group* m_particles = nullptr;
  eng::FrameTaskId m_frameTask;
  bool m_inputOn = false;
  bool m_soundsStarted = false;
};

}  // namespace games::rush
