// The drag quiz, as a scene both quiz games build on: a subject at the top (an
// animal, a habitat), four pictures below it, and the child drags the right
// one onto the subject. Wrong drops spring back; the right one slides into
// place, fireworks follow, and 6 s later the next question of the shuffled
// deck comes, or after the last one the menu.
//
// A game supplies the look of its stage and subject, where the right picture
// must be dropped, what the subject does when it gets it, and where the
// picture comes to rest. Everything else (deck, choice, timings, dragging,
// sounds, events) lives here, once.
//
// Events: `quizquestion` {game, k, row, items, right}; `quizdrop` {item, name,
// right, accepted}; `quizsolved` {k}; `quizend` (the last question's pause is
// over and the scene leaves for the menu). With easier touch, `pick` and
// `putBack` {id: the item, from 1}.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/pick_place.h"
#include "common/quiz/quiz_rules.h"
#include "engine/core/geometry.h"
#include "engine/input/touch_event.h"
#include "engine/scene/scene.h"

namespace eng {
class Button;
class Image;
}

namespace common::quiz {

/// What a game tells the core about itself.
struct QuizDef {
  std::string game;        ///< short id, in the events ("eat", "habitat")
  std::string tableAsset;  ///< the table file in the asset tree
  std::string background;  ///< picture, squeezed to the visible width
  double itemYFraction;    ///< items' y as a fraction of ALTO
};

/// One of the four pictures of a question (owned by the items layer).
struct QuizItem {
  eng::Image* image = nullptr;
  eng::Vec2 home;
  bool right = false;
  bool live = false;  ///< reacts to touches
};

/// What a game keeps of one visit beside the quiz's own values (the pictures
/// of its stage and subject): made by QuizScene::makeGameVisit(), destroyed
/// with the visit.
struct GameVisit {
  virtual ~GameVisit() = default;
};

/// What one visit of a quiz scene holds.
struct QuizVisit {
  bool live = true;  ///< until the scene starts to leave
  bool input = false;
  std::optional<Round> round;
  Question question;
  std::array<QuizItem, kChoices> items{};
  int dragging = -1;        ///< item index held by the finger
  eng::Vec2 grabOffset;     ///< item centre minus finger at pick-up
  double travel = 0;        ///< the finger's farthest travel in this drag (content units)
  common::PickPlace pick;   ///< easier touch: the picture tapped (its index + 1), waiting for the target
  eng::Group* subject = nullptr;
  eng::Group* itemLayer = nullptr;
  eng::Button* back = nullptr;
  eng::Group* particles = nullptr;
  std::unique_ptr<GameVisit> game;
};

class QuizScene : public eng::VisitScene<QuizVisit> {
public:
  explicit QuizScene(QuizDef def);
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

protected:
  /// The game's own values for a visit, made before buildStage(); none by default.
  virtual std::unique_ptr<GameVisit> makeGameVisit() { return nullptr; }
  /// This visit's game values, of the type makeGameVisit() makes.
  template <class G>
  G& gameVisit() const {
    return static_cast<G&>(*visit().game);
  }
  /// Adds what stays for the whole visit (target circle, tray) to `layer`.
  virtual void buildStage(eng::Group& layer) = 0;
  /// Shows a question's subject in `layer` (emptied before each question),
  /// growing it in with grow() after kSubjectDelayMs.
  virtual void showSubject(eng::Group& layer, const std::string& subject) = 0;
  /// Whether the right picture, let go with its centre at (x, y), is on target.
  virtual bool accepts(double x, double y) const = 0;
  /// The subject's answer to a right drop.
  virtual void celebrate() = 0;
  /// Where the right picture comes to rest.
  virtual eng::Vec2 restingPlace() const = 0;
  /// Where a careful drag lets a picture go on the target (easier touch drops
  /// a picked picture there when the subject is tapped).
  virtual eng::Vec2 targetPoint() const = 0;

  /// Grows a node in from 1 % to `scale` (elastic, 800 ms) after `delayMs`.
  void grow(eng::Node& n, double scale, int64_t delayMs, std::function<void()> then = nullptr);

private:
  void nextQuestion();
  bool onItemTouch(int i, eng::TouchEvent& ev);
  void drop(int i);
  // Easier touch: a tap picks a picture, a tap on the subject drops it there.
  void onItemTap(int i);
  void onStageTap(eng::Vec2 at);
  void rightDrop(int i);
  void wrongDrop(int i);
  void solved();
  void leave();
  bool loadTable();

  QuizDef m_def;
  std::optional<Table> m_table;  // read once per run
  bool m_tableRead = false;
};

}  // namespace common::quiz
