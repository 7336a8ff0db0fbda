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
// over and the scene leaves for the menu).
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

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

class QuizScene : public eng::Scene {
public:
  explicit QuizScene(QuizDef def);
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
  void destroy() override;

protected:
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

  /// Grows a node in from 1 % to `scale` (elastic, 800 ms) after `delayMs`.
  void grow(eng::Node& n, double scale, int64_t delayMs, std::function<void()> then = nullptr);

private:
  struct Item {
    eng::Image* image = nullptr;
    eng::Vec2 home;
    bool right = false;
    bool live = false;  ///< reacts to touches
  };

  void nextQuestion();
  bool onItemTouch(int i, eng::TouchEvent& ev);
  void drop(int i);
  void rightDrop(int i);
  void wrongDrop(int i);
  void solved();
  void leave();
  bool loadTable();

  QuizDef m_def;
  std::optional<Table> m_table;  // read once per run
  bool m_tableRead = false;

  // This visit.
  bool m_live = false;
  bool m_input = false;
  std::optional<Round> m_round;
  Question m_question;
  std::array<Item, kChoices> m_items{};
  int m_dragging = -1;               // item index held by the finger
  eng::Vec2 m_grabOffset;            // item centre minus finger at pick-up
  eng::Group* m_subject = nullptr;
  eng::Group* m_itemLayer = nullptr;
  eng::Button* m_back = nullptr;
  eng::Group* m_particles = nullptr;
};

}  // namespace common::quiz
