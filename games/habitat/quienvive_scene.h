// Scene `quienvive`: a habitat picture at the top, four animals on a tray below;
// the child drags the animal that lives there up onto the picture, which then
// comes alive (its second version fades in). Built on the shared drag quiz
// (common/quiz/quiz_scene.h), which runs the deck, the dragging and the timings.
#pragma once
#include "common/quiz/quiz_scene.h"

namespace eng {
class Image;
}

namespace games::habitat {

/// This game's values for one visit: the habitat's second picture.
struct HabitatVisit : common::quiz::GameVisit {
  eng::Image* second = nullptr;  ///< none until the first question
};

class QuienviveScene : public common::quiz::QuizScene {
public:
  QuienviveScene();

private:
  std::unique_ptr<common::quiz::GameVisit> makeGameVisit() override;
  void buildStage(eng::Group& layer) override;
  void showSubject(eng::Group& layer, const std::string& subject) override;
  bool accepts(double x, double y) const override;
  /// The habitat picture's centre height: kHabitatY on a 16:9 screen.
  double habitatY() const;
  void celebrate() override;
  eng::Vec2 restingPlace() const override;
  eng::Vec2 targetPoint() const override;

  eng::Image& addPicture(eng::Node& parent, const std::string& asset, const char* name);
};

}  // namespace games::habitat
