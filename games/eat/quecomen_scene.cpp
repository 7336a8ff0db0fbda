#include "games/eat/quecomen_scene.h"

#include "common/quiz/quiz_tuning.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "games/eat/rules.h"
#include "games/eat/tuning.h"

namespace games::eat {

QuecomenScene::QuecomenScene()
    : QuizScene({.game = "eat",
                 .tableAsset = "eat/table.json",
                 .background = "animales/0mesa.jpg",
                 .itemYFraction = kItemYFraction}) {}

eng::Vec2 QuecomenScene::circleCentre() const {
  const auto& m = ctx().metrics();
  // The same share of the visible height (on a 16:9 screen, of the content).
  return {m.ANCHO / 2, m.TOP + kCircleYFraction * m.ALTOt};
}

void QuecomenScene::buildStage(eng::Group& layer) {
  const eng::Vec2 c = circleCentre();
  m_circle = &layer.add<eng::Circle>(kCircleRadius);
  m_circle->name = "target";
  m_circle->setPosition(c.x, c.y);
  m_circle->playArea = true;
  m_circle->fill = {1, 1, 1, kCircleFillAlpha};
  m_circle->strokeColor = {1, 1, 1, kCircleStrokeAlpha};
  m_circle->strokeWidth = kCircleStrokeWidth;
  m_circle->setScale(common::quiz::kGrowFrom);
  m_animal = nullptr;
}

void QuecomenScene::showSubject(eng::Group& layer, const std::string& subject) {
  const eng::Vec2 c = circleCentre();
  m_animal = &layer.add<eng::Image>(ctx().assets().texture("animales/" + subject + ".png"),
                                    common::quiz::kPictureSize, common::quiz::kPictureSize);
  m_animal->name = "animal";
  m_animal->setPosition(c.x, c.y);
  tweens().cancelAll(*m_circle);
  grow(*m_circle, 1, common::quiz::kSubjectDelayMs);
  grow(*m_animal, kAnimalScale, common::quiz::kSubjectDelayMs);
}

bool QuecomenScene::accepts(double x, double y) const {
  const eng::Vec2 c = circleCentre();
  return onAnimal(x, y, c.x, c.y);
}

void QuecomenScene::celebrate() {
  if (!m_animal) return;
  tweens().cancelAll(*m_animal);
  m_animal->setScale(kJumpScale);
  tweens().to(*m_animal, {.xScale = kAnimalScale, .yScale = kAnimalScale},
              {.timeMs = kJumpBackMs, .ease = eng::Ease::OutElastic});
}

eng::Vec2 QuecomenScene::restingPlace() const {
  const eng::Vec2 c = circleCentre();
  return {c.x + kRestDx, c.y};
}

}  // namespace games::eat
