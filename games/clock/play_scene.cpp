#include "games/clock/play_scene.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/back_button.h"
#include "common/bursts.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "engine/system/system.h"
#include "games/clock/tuning.h"

namespace games::clock {

namespace {

const std::vector<std::string> kSounds = {"mp3/boton1.mp3",   "mp3/clockTick_1.mp3", "mp3/clockTick_2.mp3",
                                          "mp3/gearMoving.mp3", "mp3/estrellas.mp3", "mp3/bien.mp3"};

// Blink: open for thirteen frames, shut for two, in 2000 ms.
const std::vector<int> kBlinkFrames = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};

const std::vector<int> kBeakFrames = {1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 2};

}  // namespace

HorasScene::HorasScene(int& language) : m_language(language), m_player(*this, kSpeechChannel) {}

std::vector<std::string> HorasScene::pictures() const {
  // What create() loads but the face (picked at random as it builds); the
  // hands come with the first question.
  return {"relojes/dianoche.png", "relojes/fondo.jpg", "relojes/windowmask.png", "relojes/marco.png",
          "relojes/window.png",   "relojes/idio1.png", "relojes/idio2.png",      "relojes/marcodig.png",
          "relojes/boton.png",    "relojes/buho.png",  "relojes/buhojo.png",     "relojes/buhopico.png",
          "pageback.png",         "pagebackp.png"};
}

std::vector<std::string> HorasScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void HorasScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  m_live = true;
  m_frameTask = {};
  m_face = nullptr;
  m_minuteHand = m_hourHand = nullptr;
  m_cx = m.ANCHO / 2 + kClockOffsetX;
  m_cy = m.ALTO / 2;
  const eng::TimeOfDay now = c.system().timeOfDay();
  m_model.startAt(now.hour, now.minute);

  // The day-and-night disc behind the background, which shows it through the
  // window its mask cuts out.
  const double wx = m.RIGHT - kWindowFromRight;
  m_disc = &root().add<eng::Image>(a.texture("relojes/dianoche.png"));
  m_disc->name = "disc";
  m_disc->setPosition(wx, kDiscY);
  m_disc->setScale(kDiscScale);
  auto& bg = root().add<eng::Image>(a.texture("relojes/fondo.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);
  bg.setMask(a, "relojes/windowmask.png", wx - m.ANCHO / 2, kWindowY - m.ALTO / 2);

  auto& frame = root().add<eng::Image>(a.texture("relojes/marco.png"));
  frame.name = "frame";
  frame.setPosition(m_cx, m_cy);
  frame.alpha = kFrameAlpha;
  frame.setScale(1 - (m.ANCHO - 1.05 * m.ANCHOt) / m.ANCHO);

  auto& window = root().add<eng::Image>(a.texture("relojes/window.png"));
  window.name = "window";
  window.setPosition(wx, kWindowY);

  auto& language = root().add<eng::Group>();
  language.name = "language";
  language.setPosition(m.LEFT + kFlagInset, m.TOP + kFlagInset);
  language.minTouchSize = common::kMinTouch;
  for (int i = 0; i < 2; ++i) {
    auto& flag = language.add<eng::Image>(a.texture("relojes/idio" + std::to_string(i + 1) + ".png"));
    flag.name = "flag" + std::to_string(i + 1);
    m_flags[i] = &flag;
  }
  showFlags();
  language.onTouch = [this](eng::TouchEvent& ev) { return onLanguageTouch(ev); };
  m_languageButton = &language;

  m_particles = &root().add<eng::Group>();
  m_particles->name = "particles";

  m_readout = &root().add<eng::Group>();
  m_readout->name = "readout";
  m_readout->setPosition(m_cx, m_cy + kReadoutDy);
  m_readout->alpha = 0;
  auto& readoutFrame = m_readout->add<eng::Image>(a.texture("relojes/marcodig.png"));
  readoutFrame.xScale = kReadoutFrameXScale;
  m_readoutText = &m_readout->add<eng::Text>(
      a, "", eng::TextStyle{.font = "DS-Digital", .size = kReadoutTextSize, .embossed = true, .color = {0, 0, 0, 1}});
  m_readoutText->name = "readoutText";

  auto& cap = root().add<eng::Image>(a.texture("relojes/boton.png"));
  cap.name = "cap";
  cap.setPosition(m_cx, m_cy);
  cap.setScale(kCapScale);
  m_cap = &cap;

  buildOwlPanel();
  showClock();

  common::addBackButton(*this, root(), kBackScale,
                        [this] { ctx().scenes().gotoScene("intro", {eng::Effect::Fade, kSceneFadeMs}); });
}

void HorasScene::buildOwlPanel() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  m_panel = &root().add<eng::Group>();
  m_panel->name = "panel";
  m_backdrop = &m_panel->add<eng::Rect>(m.ANCHO, m.ALTO);
  m_backdrop->name = "backdrop";
  m_backdrop->setPosition(m.ANCHO / 2, m.ALTO / 2);
  m_backdrop->fill = {1, 1, 1, 1};
  auto& owl = m_panel->add<eng::Image>(a.texture("relojes/buho.png"));
  owl.name = "owl";
  owl.setPosition(m.ANCHO / 2, m.ALTO / 2);
  owl.alphaHitThreshold = 16;  // only the owl and its board, not the clear parts of the picture
  m_target = &m_panel->add<eng::Text>(
      a, "", eng::TextStyle{.font = "Eraser", .size = kTargetTextSize, .embossed = true, .color = {1, 1, 1, 1}});
  m_target->name = "target";
  m_target->setPosition(m.ANCHO / 2, m.ALTO / 2 + kTargetTextDy);
  for (int i = 0; i < 2; ++i) {
    auto& eye = m_panel->add<eng::Sprite>(
        a.texture("relojes/buhojo.png"), eng::SheetDef{.frameWidth = kEyeW, .frameHeight = kEyeH, .frameCount = 2},
        std::vector<eng::SequenceDef>{{.name = "ojo", .frames = kBlinkFrames, .timeMs = kBlinkCycleMs}});
    eye.name = i == 0 ? "eyeLeft" : "eyeRight";
    eye.setPosition(kEyeX[size_t(i)], kEyeY);
    eye.setSequence("ojo");
    eye.play();
  }
  auto& beak = m_panel->add<eng::Sprite>(
      a.texture("relojes/buhopico.png"), eng::SheetDef{.frameWidth = kBeakW, .frameHeight = kBeakH, .frameCount = 2},
      std::vector<eng::SequenceDef>{{.name = "pico", .frames = kBeakFrames, .timeMs = kBeakCycleMs}});
  beak.name = "beak";
  beak.setPosition(kBeakX, kBeakY);
  beak.setSequence("pico");
  m_player.setBeak(&beak);
  // The panel takes touches on what it shows; once its backdrop has faded,
  // touches around the owl reach the clock.
  // The flag's place stays the language button's also while the panel, at
  // home, is drawn over it: a touch going down there is handed to the button
  // (in every phase), whatever the question's state.
  m_panel->onTouch = [this](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began)
      m_languageTouch = m_languageButton && m_languageButton->contentBounds().contains({ev.x, ev.y});
    if (m_languageTouch) {
      if (ev.phase == eng::TouchPhase::Ended || ev.phase == eng::TouchPhase::Cancelled) m_languageTouch = false;
      return onLanguageTouch(ev);
    }
    if (ev.phase == eng::TouchPhase::Began && m_live && m_model.input()) repeatQuestion();
    return true;
  };
}

void HorasScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (const auto& s : kSounds) view().sounds().load(s);
  timers().after(kFirstPromptDelayMs, [this] { m_player.speakPrompt(m_language, [this] { pose(); }); });
}

void HorasScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

void HorasScene::destroy() {
  m_player.setBeak(nullptr);
  m_live = false;
}

void HorasScene::leave() {
  if (!m_live) return;
  m_live = false;
  m_model.setInput(false);
  stopFrameTask();
  timers().cancelAll();
  tweens().cancelAll();
  // Chains first, so that the stops below take no further step.
  m_player.cancel();
  ctx().audio().stopAll();
}

void HorasScene::pose() {
  if (!m_live) return;
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  ++m_q;
  m_question = makeQuestion(m_q, c.rng());
  c.events().emit("question", {{"n", m_q}, {"h", m_question.h}, {"m", m_question.m}});
  m_player.speakTime(m_language, m_question.h, m_question.m);
  m_target->setText(formatTime(m_question.h, m_question.m));

  // A new face and new hands, on top of what the scene was built with.
  for (eng::Image* old : {m_face, m_minuteHand, m_hourHand})
    if (old) old->removeSelf();
  const int face = int(c.rng().range(1, kFaceCount));
  m_face = &root().add<eng::Image>(a.texture("relojes/" + std::to_string(face) + ".png"));
  m_face->name = "face";
  m_face->setPosition(m_cx, m_cy);
  m_face->setScale(kFaceScale);
  m_face->playArea = true;
  m_face->round = true;
  m_minuteHand = &root().add<eng::Image>(a.texture("relojes/aguja1a.png"));
  m_minuteHand->name = "minuteHand";
  m_hourHand = &root().add<eng::Image>(a.texture("relojes/aguja1b.png"));
  m_hourHand->name = "hourHand";
  for (auto [hand, img, pivot] : {std::tuple{Hand::Minute, m_minuteHand, kMinutePivot},
                                  std::tuple{Hand::Hour, m_hourHand, kHourPivot}}) {
    img->anchorX = pivot;
    img->anchorY = 0.5;
    img->setPosition(m_cx, m_cy);
    img->playArea = true;  // held along the face, not tapped
    // A copy: clang before 16 cannot capture a structured binding.
    img->onTouch = [this, which = hand](eng::TouchEvent& ev) { return onHandTouch(which, ev); };
  }
  m_readout->toFront();
  tweens().to(*m_readout, {.alpha = 1}, {.timeMs = kReadoutFadeMs});

  const eng::TimeOfDay now = c.system().timeOfDay();
  m_model.pose(m_question.seconds(), now.hour, now.minute);
  showClock();
  m_readoutText->setText(m_model.readout());
  m_cap->toFront();
  stopFrameTask();
  m_frameTask = frames().add([this](int64_t) { onFrame(); });

  m_panel->toFront();
  tweens().to(*m_backdrop, {.alpha = 0}, {.timeMs = kBackdropFadeMs, .delayMs = kBackdropOutDelayMs});
  panelToCorner(kCornerDelayMs, nullptr);
}

void HorasScene::stopFrameTask() {
  if (m_frameTask) frames().remove(std::exchange(m_frameTask, {}));
}

void HorasScene::panelToCorner(int64_t delayMs, std::function<void()> then) {
  const auto& m = ctx().metrics();
  tweens().to(*m_panel,
              {.x = m.RIGHT - kCornerFromRight, .y = m.BOTTOM - kCornerFromBottom, .xScale = kCornerScale,
               .yScale = kCornerScale},
              {.timeMs = kCornerMoveMs, .delayMs = delayMs, .onComplete = std::move(then)});
}

void HorasScene::onFrame() {
  const bool right = m_model.frame();
  m_readoutText->setText(m_model.readout());
  if (right) victory();
}

void HorasScene::victory() {
  eng::Context& c = ctx();
  m_model.setInput(false);
  stopFrameTask();
  c.events().emit("victory", {{"n", m_q}, {"h", m_question.h}, {"m", m_question.m}});
  c.audio().stopAll();
  view().sounds().play("mp3/estrellas.mp3", {.channel = kGearChannel, .onComplete = [this](bool) {
                                                if (m_live) view().sounds().play("mp3/bien.mp3");
                                              }});
  for (int i = 1; i <= kFireworkCount; ++i)
    timers().after(int64_t(kFireworkEveryMs) * i, [this] { common::firework(*this, *m_particles); });
  timers().after(kHomeDelayMs, [this] {
    tweens().to(*m_panel, {.x = 0, .y = 0, .xScale = 1, .yScale = 1}, {.timeMs = kHomeMoveMs});
  });
  timers().after(kBackdropInDelayMs, [this] {
    tweens().to(*m_backdrop, {.alpha = 1}, {.timeMs = kBackdropFadeMs, .onComplete = [this] { m_target->setText(""); }});
  });
  timers().after(kNextPromptDelayMs, [this] { m_player.speakPrompt(m_language, [this] { pose(); }); });
}

void HorasScene::repeatQuestion() {
  eng::Context& c = ctx();
  c.events().emit("repeat", {{"n", m_q}});
  c.audio().stop(kSpeechChannel);
  m_player.speakPrompt(m_language, nullptr);
  m_model.setInput(false);
  tweens().cancelAll(*m_panel);
  tweens().cancelAll(*m_backdrop);
  tweens().to(*m_panel, {.x = 0, .y = 0, .xScale = 1, .yScale = 1},
              {.timeMs = kRepeatHomeMs, .onComplete = [this] {
                 m_player.speakTime(m_language, m_question.h, m_question.m);
               }});
  tweens().to(*m_backdrop, {.alpha = 1}, {.timeMs = kBackdropFadeMs, .delayMs = kRepeatHomeMs});
  tweens().to(*m_backdrop, {.alpha = 0}, {.timeMs = kBackdropFadeMs, .delayMs = kBackdropOutDelayMs});
  panelToCorner(kCornerDelayMs, [this] { m_model.setInput(true); });
}

double HorasScene::fingerAngleOf(const eng::TouchEvent& ev) const {
  return fingerAngle(ev.x, ev.y, m_cx, m_cy);
}

bool HorasScene::onHandTouch(Hand hand, eng::TouchEvent& ev) {
  if (!m_live) return false;
  eng::Context& c = ctx();
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!m_model.input()) return false;
      view().sounds().play("mp3/clockTick_2.mp3");
      view().sounds().play("mp3/gearMoving.mp3", {.channel = kGearChannel});
      ev.setFocus(ev.target);
      m_model.grab(hand, fingerAngleOf(ev));
      c.events().emit("grab", {{"hand", hand == Hand::Minute ? "minute" : "hour"}});
      return true;
    case eng::TouchPhase::Moved:
      if (!m_model.input() || !m_model.dragging()) return false;
      c.audio().stop(kSpeechChannel);
      m_model.drag(fingerAngleOf(ev));
      showClock();
      return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: {
      if (!m_model.input() || !m_model.dragging()) return false;
      c.audio().stop(kGearChannel);
      view().sounds().play("mp3/clockTick_1.mp3");
      ev.setFocus(nullptr);
      m_model.release();
      showClock();
      const HourMinute hm = m_model.hourMinute();
      c.events().emit("answer", {{"h", hm.h}, {"m", hm.m}});
      m_player.speakTime(m_language, hm.h, hm.m);
      return true;
    }
  }
  return false;
}

bool HorasScene::onLanguageTouch(eng::TouchEvent& ev) {
  if (!m_live) return false;
  eng::Context& c = ctx();
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      view().sounds().play("mp3/boton1.mp3");
      m_language = otherLanguage(m_language);
      showFlags();
      ev.setFocus(ev.target);
      c.events().emit("language", {{"language", languageFolder(m_language)}});
      return true;
    case eng::TouchPhase::Ended: {
      ev.setFocus(nullptr);
      c.audio().stopAll();
      const HourMinute hm = m_model.hourMinute();
      m_player.speakTime(m_language, hm.h, hm.m);
      return true;
    }
    default: return true;
  }
}

void HorasScene::showClock() {
  const Angles an = m_model.angles();
  if (m_minuteHand) m_minuteHand->rotation = an.minuteHand;
  if (m_hourHand) m_hourHand->rotation = an.hourHand;
  m_disc->rotation = an.disc;
}

void HorasScene::showFlags() {
  for (int i = 0; i < 2; ++i) m_flags[i]->alpha = (i + 1 == m_language) ? 1 : 0;
}

}  // namespace games::clock
