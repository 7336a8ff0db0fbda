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

#include "common/pick_place.h"
#include "engine/anim/scheduler.h"
#include "engine/display/node.h"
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

/// One visit of the puzzle screen: its display objects and the puzzle in play.
struct PlayVisit {
  struct Tile {
    eng::Container* window = nullptr;  ///< the w x h clip, centred on the tile's position (board units)
    eng::Sprite* clip = nullptr;       ///< its copy of the animation
    eng::TweenId glide;                 ///< the tween moving it, if any
  };

  eng::Rect* dim = nullptr;
  eng::Text* timeText = nullptr;
  eng::Text* movesText = nullptr;
  std::array<eng::Image*, 3> stars{};
  eng::Button* back = nullptr;
  double boardScale = 1.25;         ///< board units -> content units on this screen
  eng::Node* particles = nullptr;  ///< added once the scene is fully on screen
  eng::NodeRef whole;              ///< the whole picture (a sprite), gone after each solve
  eng::NodeRef boardLayer;         ///< the tiles' layer, from the break-up to the solve
  std::vector<Tile> tiles;         ///< in the board layer, cleared with it
  // The puzzle in play.
  PuzzleInfo info;
  std::optional<Board> board;
  int64_t startMs = 0;      ///< the start time, in engine ms (compared in whole seconds)
  int64_t clipStartMs = 0;  ///< frame 1 of every copy of the animation
  bool inputOn = false;     ///< the input flag
  bool settled = false;     ///< the mixed tiles have reached their cells
  bool leaving = false;
  int dragged = 0;          ///< tile under the finger, 0: none
  Point mark;               ///< where the dragged tile was picked up (board units)
  double travel = 0;        ///< the finger's farthest travel in this drag (content units)
  common::PickPlace pick;   ///< easier touch: the tile tapped, waiting for its partner
};

class PlayScene : public eng::VisitScene<PlayVisit> {
public:
  explicit PlayScene(std::shared_ptr<SlideState> state);
  std::vector<std::string> pictures() const override;
  std::vector<std::string> sounds() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  using Tile = PlayVisit::Tile;

  // Building the screen.
  void buildLayout();
  eng::Sprite& addClip(eng::Node& parent);
  /// The whole picture; null before a puzzle starts and once its solve has faded it out.
  eng::Sprite* whole() const;
  // One puzzle.
  void startPuzzle();
  void breakUp();
  void settleShuffle();
  void stepClips(int64_t nowMs);
  // Dragging.
  bool onTileTouch(int tile, eng::TouchEvent& ev);
  void release(int tile, Point p);
  // Easier touch: a tap picks a tile, a tap on another swaps them.
  void onTileTap(int tile);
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
};

}  // namespace games::slide
