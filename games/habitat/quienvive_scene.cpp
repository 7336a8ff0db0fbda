#include "games/habitat/quienvive_scene.h"

#include "common/quiz/quiz_tuning.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "games/habitat/rules.h"
#include "games/habitat/tuning.h"

namespace games::habitat {

QuienviveScene::QuienviveScene()
    : QuizScene({.game = "habitat",
                 .tableAsset = "habitat/table.json",
                 .background = "animales/0fondo.jpg",
                 .itemYFraction = kItemYFraction}) {}

std::unique_ptr<common::quiz::GameVisit> QuienviveScene::makeGameVisit() { return std::make_unique<HabitatVisit>(); }

void QuienviveScene::buildStage(eng::Group& layer) {
  const auto& m = ctx().metrics();
  auto& tray = layer.add<eng::Rect>(kTrayWidthFraction * m.ANCHOt, kTrayHeight, kTrayRadius);
  tray.name = "tray";
  tray.setPosition(m.ANCHO / 2, m.BOTTOM - kTrayFromBottom);
  tray.fill = {kTrayGrey, kTrayGrey, kTrayGrey, 1};
  tray.strokeColor = {1, 1, 1, 1};
  tray.strokeWidth = kTrayStrokeWidth;
  tray.alpha = kTrayAlpha;
}

eng::Image& QuienviveScene::addPicture(eng::Node& parent, const std::string& asset, const char* name) {
  auto& pic = parent.add<eng::Image>(ctx().assets().texture(asset));
  pic.name = name;
  pic.setScale(kHabitatScale);
  // The white frame, drawn with the picture (so it fades and grows with it).
  auto& frame = pic.add<eng::Rect>(pic.width(), pic.height());
  frame.name = "frame";
  frame.fill = {1, 1, 1, 0};
  frame.strokeColor = {1, 1, 1, 1};
  frame.strokeWidth = kFrameWidth / kHabitatScale;
  return pic;
}

void QuienviveScene::showSubject(eng::Group& layer, const std::string& subject) {
  HabitatVisit& v = gameVisit<HabitatVisit>();
  const auto& m = ctx().metrics();
  auto& target = layer.add<eng::Group>();
  target.name = "target";
  target.setPosition(m.ANCHO / 2, habitatY());
  target.playArea = true;
  addPicture(target, "animales/" + subject + ".jpg", "habitat");
  v.second = &addPicture(target, "animales/" + subject + "b.jpg", "habitatB");
  v.second->alpha = 0;
  grow(target, 1, common::quiz::kSubjectDelayMs);
}

bool QuienviveScene::accepts(double x, double y) const {
  (void)x;  // only the height counts
  return atHabitatHeight(y, habitatY());
}

void QuienviveScene::celebrate() {
  HabitatVisit& v = gameVisit<HabitatVisit>();
  if (v.second) tweens().to(*v.second, {.alpha = 1}, {.timeMs = kSecondVersionFadeMs});
}

eng::Vec2 QuienviveScene::restingPlace() const { return {ctx().metrics().ANCHO / 2, habitatY()}; }

eng::Vec2 QuienviveScene::targetPoint() const { return {ctx().metrics().ANCHO / 2, habitatY()}; }

double QuienviveScene::habitatY() const {
  // The same share of the visible height (on a 16:9 screen, of the content).
  const auto& m = ctx().metrics();
  return m.TOP + kHabitatY / m.ALTO * m.ALTOt;
}

}  // namespace games::habitat
