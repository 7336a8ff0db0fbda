// Scene `quecomen`: an animal in a circle at the top, four foods on the table
// below; the child drags the animal's food onto it. Built on the shared drag
// quiz (common/quiz/quiz_scene.h), which runs the deck, the dragging and the
// timings; this scene gives the circle, the animal and its jump.
#pragma once
#include "common/quiz/quiz_scene.h"

namespace eng {
class Circle;
class Image;
}  // namespace eng

namespace games::eat {

/// This game's values for one visit: the circle and the question's animal.
struct EatVisit : common::quiz::GameVisit {
  eng::Circle* circle = nullptr;
  eng::Image* animal = nullptr;  ///< none until the first question
};

class QuecomenScene : public common::quiz::QuizScene {
public:
  QuecomenScene();

private:
  std::unique_ptr<common::quiz::GameVisit> makeGameVisit() override;
  void buildStage(eng::Group& layer) override;
  void showSubject(eng::Group& layer, const std::string& subject) override;
  bool accepts(double x, double y) const override;
  void celebrate() override;
  eng::Vec2 restingPlace() const override;
  eng::Vec2 targetPoint() const override;

  eng::Vec2 circleCentre() const;
};

}  // namespace games::eat
