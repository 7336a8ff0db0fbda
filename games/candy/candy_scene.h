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

/// What one visit of `candy` holds: the game under way, its gems and the
/// pictures of its screen. Made fresh for each visit, so a second visit's
/// gems are numbered, and start their twinkle, as the first's did.
struct CandyVisit {
  bool live = true;  ///< until the scene starts to go
  int score = 0;
  int kinds = kStartKinds;
  int nextId = 1;  ///< the next gem's id; also picks its first frame
  std::map<int, Gem> gems;
  std::vector<int> feet;
  int selected = 0;
  bool ready = false;
  bool onScoreScreen = false;
  int64_t lastGemMs = 0;
  eng::FrameTaskId watcher;
  eng::Image* background = nullptr;
  eng::Group* board = nullptr;
  eng::Image* frame = nullptr;
  eng::Text* scoreLabel = nullptr;
  eng::Text* scoreValue = nullptr;
  eng::Text* recordLabel = nullptr;
  eng::Text* recordValue = nullptr;
  std::vector<eng::Image*> praise;
  eng::Rect* overlay = nullptr;
  eng::Text* finalLabel = nullptr;
  eng::Text* finalValue = nullptr;
  eng::Group* particles = nullptr;
};

class CandyScene : public eng::VisitScene<CandyVisit> {
public:
  CandyScene();
  std::vector<std::string> sounds() const override;
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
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
};

}  // namespace games::candy
