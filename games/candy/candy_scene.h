// The scene `candy`: nine columns of six animated gems standing on invisible
// feet, taps that select and swap neighbours, lines found by ray casts in the
// scene's gravity-free physics world, clearing chains with their praise and
// extra kinds, the idle limit, the score screen and the record in
// "TablaCandy.json".
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/core/geometry.h"
#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "common/progress.h"
#include "games/candy/board_rays.h"
#include "games/candy/rules.h"

namespace eng {
class Image;
class Rect;
class Sprite;
class Text;
}

namespace games::candy {

class CandyScene : public eng::Scene {
public:
  CandyScene();
  std::vector<std::string> sounds() const override;
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  /// One gem: a movable one or a column foot. Its picture and body belong to
  /// the board group and the scene's physics world.
  struct Gem {
    int id = 0;
    int kind = 0;
    bool foot = false;
    bool matched = false;
    bool swapped = false;
    eng::Sprite* sprite = nullptr;
    eng::BodyId body;
    eng::TweenId move;  ///< the picture's move under way, if any
  };

  // First entry in the run: the table, the record, the music.
  void firstEntry();
  void buildScreen();
  // A game: its board, its moves and its end.
  void newGame();
  Gem& makeGem(double x, double y, bool foot);
  void removeGem(int id);
  void clearBoard();
  void onGemReleased(int id);
  void select(Gem& g);
  void deselect();
  void swap(Gem& a, Gem& b);
  void matchCheck(int chain);
  void clearMatched(int chain);
  void collapse();
  void refill();
  void undoSwap();
  void chainBonus();
  void setReady();
  void gameOver();
  void scoreScreen();
  void startNextGame();
  void leave();
  // Moves a gem's picture in a straight line (its body follows).
  void moveGem(Gem& g, eng::Vec2 to, int64_t ms);
  bool anyMoving() const;
  void showScore();
  void emitBoard();

  BoardRays rays();
  Gem* gem(int id);
  eng::Vec2 where(const Gem& g) const;
  Cell cellOf(eng::Vec2 p) const;
  Board boardNow() const;

  // Kept for the run.
  bool m_entered = false;
  common::Progress m_TablaCandy;
  int m_record = 0;
  KindDraw m_draw;  ///< the last kind made, kept across games

  // This visit.
  bool m_live = false;
  int m_score = 0;
  int m_kinds = kStartKinds;
  int m_nextId = 1;
  std::map<int, Gem> m_gems;
  std::vector<int> m_feet;
  int m_selected = 0;
  bool m_ready = false;
  bool m_onScoreScreen = false;
  int64_t m_lastGemMs = 0;
  eng::FrameTaskId m_watcher;
  eng::Image* m_background = nullptr;
  eng::Group* m_board = nullptr;
  eng::Image* m_frame = nullptr;
  eng::Text* m_scoreLabel = nullptr;
  eng::Text* m_scoreValue = nullptr;
  eng::Text* m_recordLabel = nullptr;
  eng::Text* m_recordValue = nullptr;
  std::vector<eng::Image*> m_praise;
  eng::Rect* m_overlay = nullptr;
  eng::Text* m_finalLabel = nullptr;
  eng::Text* m_finalValue = nullptr;
  eng::Group* m_particles = nullptr;
};

}  // namespace games::candy
