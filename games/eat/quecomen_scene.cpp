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

std::unique_ptr<common::quiz::GameVisit> QuecomenScene::makeGameVisit() { return std::make_unique<EatVisit>(); }

eng::Vec2 QuecomenScene::circleCentre() const {
  const auto& m = ctx().metrics();
  // The same share of the visible height (on a 16:9 screen, of the content).
  return {m.ANCHO / 2, m.TOP + kCircleYFraction * m.ALTOt};
}

void QuecomenScene::buildStage(eng::Group& layer) {
  EatVisit& v = gameVisit<EatVisit>();
  const eng::Vec2 c = circleCentre();
  v.circle = &layer.add<eng::Circle>(kCircleRadius);
  v.circle->name = "target";
  v.circle->setPosition(c.x, c.y);
  v.circle->playArea = true;
  v.circle->fill = {1, 1, 1, kCircleFillAlpha};
  v.circle->strokeColor = {1, 1, 1, kCircleStrokeAlpha};
  v.circle->strokeWidth = kCircleStrokeWidth;
  v.circle->setScale(common::quiz::kGrowFrom);
}

void QuecomenScene::showSubject(eng::Group& layer, const std::string& subject) {
  EatVisit& v = gameVisit<EatVisit>();
  const eng::Vec2 c = circleCentre();
  v.animal = &layer.add<eng::Image>(ctx().assets().texture("animales/" + subject + ".png"),
                                    common::quiz::kPictureSize, common::quiz::kPictureSize);
  v.animal->name = "animal";
  v.animal->setPosition(c.x, c.y);
  tweens().cancelAll(*v.circle);
  grow(*v.circle, 1, common::quiz::kSubjectDelayMs);
  grow(*v.animal, kAnimalScale, common::quiz::kSubjectDelayMs);
}

bool QuecomenScene::accepts(double x, double y) const {
  const eng::Vec2 c = circleCentre();
  return onAnimal(x, y, c.x, c.y);
}

void QuecomenScene::celebrate() {
  EatVisit& v = gameVisit<EatVisit>();
  if (!v.animal) return;
  tweens().cancelAll(*v.animal);
  v.animal->setScale(kJumpScale);
  tweens().to(*v.animal, {.xScale = kAnimalScale, .yScale = kAnimalScale},
              {.timeMs = kJumpBackMs, .ease = eng::Ease::OutElastic});
}

eng::Vec2 QuecomenScene::targetPoint() const { return circleCentre(); }

eng::Vec2 QuecomenScene::restingPlace() const {
  const eng::Vec2 c = circleCentre();
  return {c.x + kRestDx, c.y};
}

}  // namespace games::eat
