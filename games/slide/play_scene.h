// Scene `slideanim`: a picture puzzle made from a short looping animation.
// The whole picture plays until it is touched; then it breaks into a grid of
// tiles, each playing its own part of the picture in step with the others,
// and the tiles are mixed. Dragging a tile onto another cell swaps the two.
// When every tile is home the picture returns, the time, moves and stars are
// shown and saved, and the next picture follows; after the twelfth the game
// goes back to the menu.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/scene/scene.h"
#include "games/slide/round_data.h"
#include "games/slide/rules.h"

namespace eng {
class Button;
class Container;
class Image;
class Rect;
class Sprite;
class Text;
}

namespace games::slide {

struct SlideState;

class PlayScene : public eng::Scene {
public:
  explicit PlayScene(std::shared_ptr<SlideState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  struct Tile {
    eng::Container* window = nullptr;  ///< the w x h clip, centred on the tile's position (board units)
    eng::Sprite* clip = nullptr;       ///< its copy of the animation
    eng::TweenId glide;                 ///< the tween moving it, if any
  };

  // Building the screen.
  void buildLayout();
  eng::Sprite& addClip(eng::Node& parent);
  // One puzzle.
  void startPuzzle();
  void breakUp();
  void settleShuffle();
  void stepClips(int64_t nowMs);
  // Dragging.
  bool onTileTouch(int tile, eng::TouchEvent& ev);
  void release(int tile, Point p);
  void moveTile(int tile, Point to, std::function<void()> done = {});
  void afterSwap();
  // The celebration.
  void victory();
  void popStar(int k);
  void showResults();
  void firework();
  void endPuzzle();
  void leave();

  std::shared_ptr<SlideState> m_state;
  // This visit's display objects.
  eng::Rect* m_dim = nullptr;
  eng::Text* m_timeText = nullptr;
  eng::Text* m_movesText = nullptr;
  std::array<eng::Image*, 3> m_stars{};
  eng::Button* m_back = nullptr;
  double m_boardScale = 1.25;  ///< board units -> content units on this screen
  eng::Node* m_particles = nullptr;  ///< added once the scene is fully on screen
  eng::Sprite* m_whole = nullptr;
  eng::Node* m_boardLayer = nullptr;
  std::vector<Tile> m_tiles;
  // The puzzle in play.
  PuzzleInfo m_info;
  std::optional<Board> m_board;
  int64_t m_startMs = 0;      ///< the start time, in engine ms (compared in whole seconds)
  int64_t m_clipStartMs = 0;  ///< frame 1 of every copy of the animation
  bool m_inputOn = false;     ///< the input flag
  bool m_settled = false;     ///< the mixed tiles have reached their cells
  bool m_leaving = false;
  int m_dragged = 0;          ///< tile under the finger, 0: none
  Point m_mark;               ///< where the dragged tile was picked up (board units)
  eng::FrameTaskId m_clipTask;
};

}  // namespace games::slide
