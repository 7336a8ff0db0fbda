#include "common/quiz/quiz_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/back_button.h"
#include "common/bursts.h"
#include "common/screen_fit.h"
#include "common/quiz/quiz_table.h"
#include "common/quiz/quiz_tuning.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"

namespace common::quiz {

namespace {

const char* const kClick = "mp3/boton11.mp3";
const char* const kRightSound = "mp3/estrellas.mp3";
const char* const kNextSound = "mp3/level.mp3";
const char* const kLastSound = "mp3/victoria.mp3";
const char* const kMusic = "mp3/intro3.mp3";

std::string failSound(int n) { return "mp3/fallo" + std::to_string(n) + ".mp3"; }

eng::BurstDef rightDropSparkle() {
  return {.count = 15, .reach = 150, .turn = 360, .scaleStart = 0.4, .scaleEnd = 1, .alphaStart = 1,
          .alphaEnd = 0, .durationMs = 1200, .images = common::sparklePictures()};
}

}  // namespace

QuizScene::QuizScene(QuizDef def) : m_def(std::move(def)) {}

bool QuizScene::loadTable() {
  if (!m_tableRead) {
    m_tableRead = true;
    const std::string file = ctx().assets().resolve(m_def.tableAsset);
    std::string why;
    m_table = file.empty() ? std::nullopt : common::quiz::loadTable(file, &why);
    if (!m_table)
      eng::log("%s: cannot read %s: %s", m_def.game.c_str(), m_def.tableAsset.c_str(),
               file.empty() ? "not in the asset tree" : why.c_str());
  }
  return m_table.has_value();
}

void QuizScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  QuizVisit& v = visit();
  v.game = makeGameVisit();

  auto& bg = root().add<eng::Image>(c.assets().texture(m_def.background), m.ANCHOt, m.ALTO);
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.pick.begin(c, view());
  v.pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                    [this](eng::Vec2 at) { onStageTap(at); });

  auto& stage = root().add<eng::Group>();
  stage.name = "stage";
  buildStage(stage);
  v.subject = &root().add<eng::Group>();
  v.subject->name = "subject";
  v.itemLayer = &root().add<eng::Group>();
  v.itemLayer->name = "items";
  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
  v.back = &common::addBackButton(*this, root(), kBackScale,
                                  [this] { leaveTo("intro", {eng::Effect::Fade, kLeaveFadeMs}); });

  // Every visit starts a new deck from its first question.
  if (loadTable()) v.round.emplace(*m_table, c.rng());
}

void QuizScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  eng::Audio& audio = ctx().audio();
  for (int ch : kFullVolumeChannels) audio.setVolume(ch, 1);
  for (const char* s : {kClick, kRightSound, kNextSound, kLastSound}) view().sounds().load(s);
  for (int n = 1; n <= kFailSounds; ++n) view().sounds().load(failSound(n));
  view().sounds().play(kMusic, {.channel = kMusicChannel, .kind = eng::SoundKind::Music, .fadeInMs = kMusicFadeInMs});
  nextQuestion();
}

void QuizScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

void QuizScene::leave() {
  QuizVisit& v = visit();
  if (!v.live) return;
  v.live = false;
  v.input = false;
  // The scope's closing cancels the timers; the tweens would run on through
  // the fade.
  tweens().cancelAll();
  ctx().audio().stopAll();
}

void QuizScene::grow(eng::Node& n, double scale, int64_t delayMs, std::function<void()> then) {
  n.setScale(kGrowFrom * scale);
  tweens().to(n, {.xScale = scale, .yScale = scale},
              {.timeMs = kGrowMs, .delayMs = delayMs, .ease = eng::Ease::OutElastic, .onComplete = std::move(then)});
}

void QuizScene::nextQuestion() {
  QuizVisit& v = visit();
  if (!v.live || !v.round || v.round->onLast()) return;
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  v.input = false;
  v.dragging = -1;
  v.question = v.round->next(c.rng());

  v.subject->removeChildren();
  v.itemLayer->removeChildren();
  showSubject(*v.subject, v.question.subject);

  // Where the visible sides are cut (4:3) the row of items moves right, just
  // clear of the back button, rather than lie over its touch box.
  const double half = kPictureSize * kItemScale / 2;
  const double rowY = m.TOP + m_def.itemYFraction * m.ALTOt;
  const double firstX = m.ANCHO / 2 + kItemDx + (1 - 2.5) * m.ANCHOt / kItemSpread;
  const eng::Box back = v.back->touchBox();
  double rowDx = 0;
  if (std::min(rowY + half, back.y2) - std::max(rowY - half, back.y1) > kControlGap)
    rowDx = std::max(0.0, back.x2 - (firstX - half) - kControlGap);

  nlohmann::json names = nlohmann::json::array();
  for (int i = 0; i < kChoices; ++i) {
    QuizItem& item = v.items[size_t(i)];
    const std::string& name = v.question.items[size_t(i)];
    names.push_back(name);
    item.image = &v.itemLayer->add<eng::Image>(c.assets().texture("animales/" + name + ".png"), kPictureSize,
                                               kPictureSize);
    item.image->name = "item" + std::to_string(i + 1);
    item.home = {rowDx + m.ANCHO / 2 + kItemDx + (i + 1 - 2.5) * m.ANCHOt / kItemSpread, rowY};
    item.image->setPosition(item.home.x, item.home.y);
    item.image->playArea = true;
    item.right = v.question.right[size_t(i)];
    item.live = true;
    item.image->onTouch = [this, i](eng::TouchEvent& ev) { return onItemTouch(i, ev); };
    if (v.pick.active())
      item.image->onTap = [this, i](eng::TouchEvent&) {
        onItemTap(i);
        return true;
      };
    // Input comes on once the last picture has grown in.
    grow(*item.image, kItemScale, int64_t(kItemEveryMs) * (i + 1),
         i + 1 == kChoices ? std::function<void()>([this] { visit().input = true; }) : nullptr);
  }
  c.events().emit("quizquestion", {{"game", m_def.game},
                                   {"k", v.round->k()},
                                   {"row", v.question.row},
                                   {"items", names},
                                   {"right", v.question.rightIndex}});
}

bool QuizScene::onItemTouch(int i, eng::TouchEvent& ev) {
  QuizVisit& v = visit();
  if (!v.live) return false;
  QuizItem& item = v.items[size_t(i)];
  eng::Image& img = *item.image;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!v.input || !item.live || v.dragging >= 0) return false;
      ev.setFocus(ev.target);
      v.dragging = i;
      img.toFront();
      // A picture still springing back stops where the finger takes it; the
      // others carry on home (stopping another picture's spring-back would
      // leave it stranded, maybe on the target).
      tweens().cancelAll(img);
      img.setScale(kPickedScale);
      v.grabOffset = {img.x - ev.x, img.y - ev.y};
      v.travel = 0;
      view().sounds().play(kClick);
      return true;
    case eng::TouchPhase::Moved:
      if (v.dragging != i) return false;
      v.travel = std::max(v.travel, std::hypot(ev.x - ev.xStart, ev.y - ev.yStart));
      img.setPosition(ev.x + v.grabOffset.x, ev.y + v.grabOffset.y);
      return true;
    case eng::TouchPhase::Ended:
      if (v.dragging != i) return false;
      ev.setFocus(nullptr);
      v.dragging = -1;
      img.setPosition(ev.x + v.grabOffset.x, ev.y + v.grabOffset.y);
      img.setScale(kItemScale);
      if (v.pick.takesTap(v.travel, ev)) {
        // Easier touch: a tap, not a drop; its tap picks the picture.
        img.setPosition(ev.xStart + v.grabOffset.x, ev.yStart + v.grabOffset.y);
        return true;
      }
      view().sounds().play(kClick);
      drop(i);
      return true;
    case eng::TouchPhase::Cancelled: {
      if (v.dragging != i) return false;
      ev.setFocus(nullptr);
      v.dragging = -1;
      img.setScale(kItemScale);
      view().sounds().play(kClick);
      const auto& m = ctx().metrics();
      tweens().to(img, {.x = m.ANCHO / 2, .y = m.ALTO / 2 + kCancelDy},
                  {.timeMs = kSpringBackMs, .ease = eng::Ease::OutElastic});
      return true;
    }
  }
  return false;
}

void QuizScene::drop(int i) {
  QuizVisit& v = visit();
  const QuizItem& item = v.items[size_t(i)];
  const bool accepted = item.right && accepts(item.image->x, item.image->y);
  ctx().events().emit("quizdrop", {{"item", i + 1},
                                   {"name", v.question.items[size_t(i)]},
                                   {"right", item.right},
                                   {"accepted", accepted}});
  if (accepted)
    rightDrop(i);
  else
    wrongDrop(i);
}

void QuizScene::onItemTap(int i) {
  QuizVisit& v = visit();
  const QuizItem& item = v.items[size_t(i)];
  if (!v.live || !v.input || !item.live || v.dragging >= 0) return;
  if (v.pick.picked() == i + 1) {
    v.pick.putBack();
    return;
  }
  item.image->toFront();
  v.pick.pick(i + 1, *item.image);
}

void QuizScene::onStageTap(eng::Vec2 at) {
  QuizVisit& v = visit();
  const int picked = v.pick.picked();
  if (picked == 0) return;
  const eng::Box target = v.subject->contentBounds();
  const QuizItem& item = v.items[size_t(picked - 1)];
  if (!v.live || !v.input || !item.live || v.dragging >= 0 || target.empty || at.x < target.x1 ||
      at.x > target.x2 || at.y < target.y1 || at.y > target.y2) {
    v.pick.putBack();
    return;
  }
  // Let go on the target, as a careful drag would: the drag's own drop.
  v.pick.settle();
  eng::Image& img = *item.image;
  tweens().cancelAll(img);
  img.toFront();
  img.setScale(kItemScale);
  const eng::Vec2 p = targetPoint();
  img.setPosition(p.x, p.y);
  view().sounds().play(kClick);
  drop(picked - 1);
}

void QuizScene::rightDrop(int i) {
  QuizVisit& v = visit();
  v.input = false;
  QuizItem& item = v.items[size_t(i)];
  item.live = false;
  eng::Image& img = *item.image;
  common::sparkle(*this, *v.particles, img.x, img.y + kSparkleDy, rightDropSparkle());
  view().sounds().play(kRightSound);
  for (int j = 0; j < kChoices; ++j)
    if (j != i) tweens().to(*v.items[size_t(j)].image, {.alpha = 0}, {.timeMs = kOthersFadeMs});
  celebrate();
  const eng::Vec2 rest = restingPlace();
  tweens().to(img, {.x = rest.x, .y = rest.y},
              {.timeMs = kSlideMs, .delayMs = kSlideDelayMs, .ease = eng::Ease::OutQuad, .onComplete = [this] {
                 solved();
               }});
}

void QuizScene::wrongDrop(int i) {
  QuizVisit& v = visit();
  eng::Context& c = ctx();
  view().sounds().play(failSound(int(c.rng().range(1, kFailSounds))));
  const QuizItem& item = v.items[size_t(i)];
  tweens().to(*item.image, {.x = item.home.x, .y = item.home.y}, {.timeMs = kSpringBackMs, .ease = eng::Ease::OutElastic});
}

void QuizScene::solved() {
  QuizVisit& v = visit();
  if (!v.live) return;
  eng::Context& c = ctx();
  c.events().emit("quizsolved", {{"k", v.round->k()}});
  for (int n = 1; n <= kFireworkCount; ++n)
    timers().after(int64_t(kFireworkEveryMs) * n, [this] { common::firework(*this, *visit().particles); });
  if (v.round->onLast()) {
    view().sounds().play(kLastSound);
    timers().after(kPauseMs, [this] {
      ctx().events().emit("quizend");
      leaveTo("intro", {eng::Effect::Fade, kLeaveFadeMs});
    });
  } else {
    view().sounds().play(kNextSound);
    timers().after(kPauseMs, [this] { nextQuestion(); });
  }
}

}  // namespace common::quiz
