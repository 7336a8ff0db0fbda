// The scene `2048`: the board, the score and record panels, swipes (and the
// desktop arrow keys), tile slides, merges and doublings, the win overlay, the
// help picture and the record in "Tabla2048.json".
#pragma once
#include <cstdint>
#include <map>

#include "common/progress.h"
#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/store/table.h"
#include "games/g2048/rules.h"

namespace eng {
class Image;
class Rect;
class Text;
struct KeyEvent;
}

namespace games::g2048 {

namespace kit {
class BoldText;
}

/// The pictures of one tile (owned by the board group).
struct TileView {
  eng::Group* node = nullptr;
  eng::Rect* body = nullptr;
  kit::BoldText* number = nullptr;
  eng::TweenId slide, grow, pulseUp, pulseDown;
};

/// What one visit of `2048` holds: the game on the board, its tiles' pictures
/// and the screen's, and the touch in progress.
struct PlayVisit {
  Board board;
  std::map<int, TileView> tiles;
  eng::Group* boardGroup = nullptr;
  eng::Group* win = nullptr;
  eng::Text* winScore = nullptr;
  kit::BoldText* scoreText = nullptr;
  kit::BoldText* recordText = nullptr;
  eng::Image* help = nullptr;
  uint64_t touchListener = 0;
  bool listening = false;
  /// The present touch: where it began and whether it has made its move.
  double startX = 0, startY = 0;
  bool touchDown = false, touchMoved = false;
};

class PlayScene : public eng::VisitScene<PlayVisit> {
public:
  void create() override;
  void hide(eng::Phase phase) override;

private:
  void loadTable();
  void buildScreen();
  void startGame();
  void drawSpawn(const Tile& t);
  void makeMove(Dir d);
  void drawSlide(const Slide& s);
  void drawMergedAway(int tileId);
  void drawDoubling(const Doubling& d);
  void onSlideEnded(int tileId);
  void showWin();
  void hideWin();
  void showHelp();
  void hideHelp();
  /// Shows a node and fades it in, or fades it out and then hides it, from
  /// wherever an earlier fade left it.
  void fadeIn(eng::Node& n, int64_t ms);
  void fadeOut(eng::Node& n, int64_t ms);
  void leave();
  void saveRecord();
  bool onScreenTouch(eng::TouchEvent& ev);
  bool onKey(const eng::KeyEvent& ev);

  // Kept for the run: the progress table and the record in memory.
  /// "Tabla2048.json": {"record": [best score]}, made on the first entry.
  common::Progress m_Tabla2048{"Tabla2048.json", [] {
    eng::Table t;
    t.setList("record", std::vector<double>{0});
    return t;
  }};
  /// Largest record read back; a larger stored number reads as 0.
  static constexpr int kMaxRecord = 1'000'000'000;
  int m_record = 0;
};

}  // namespace games::g2048
