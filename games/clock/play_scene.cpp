/*
 * Runs a clock game in rounds: an owl's panel gives a time, the child turns the hands to it, and a
 * match brings fireworks and the next round. Each round starts with a spoken prompt whose end
 * calls pose(); from there a frame task asks the model whether the time is right, and victory()
 * sets the timers that lead to the next prompt. The model's input flag gates the hands and the
 * owl, while the language button works in every phase. What the callbacks share sits in the visit,
 * whose `live` flag turns late ones away once the scene starts to leave.
 */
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

// Fifteen uneven steps over kBeakCycleMs, seven of them on frame 2. The beak's sheet has two
// frames, so entries must be 1 or 2.
const std::vector<int> kBeakFrames = {1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 2};

}  // namespace

// The language is held by reference: a touch on the flag writes the caller's variable, which must
// outlive the scene.
HorasScene::HorasScene(int& language) : m_language(language) {}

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
  HorasVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  // The player must exist before buildOwlPanel(), which hands it the beak.
  v.player.emplace(*this, kSpeechChannel);
  v.cx = m.ANCHO / 2 + kClockOffsetX;
  v.cy = m.ALTO / 2;
  const eng::TimeOfDay now = c.system().timeOfDay();
  v.model.startAt(now.hour, now.minute);

  // The day-and-night disc behind the background, which shows it through the
  // window its mask cuts out.
  const double wx = m.RIGHT - kWindowFromRight;
  v.disc = &root().add<eng::Image>(a.texture("relojes/dianoche.png"));
  v.disc->name = "disc";
  v.disc->setPosition(wx, kDiscY);
  v.disc->setScale(kDiscScale);
  auto& bg = root().add<eng::Image>(a.texture("relojes/fondo.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setPosition(m.ANCHO / 2, m.ALTO / 2);
  // The mask's place counts from the background's centre, so half the screen is taken off the
  // window's coordinates.
  bg.setMask(a, "relojes/windowmask.png", wx - m.ANCHO / 2, kWindowY - m.ALTO / 2);

  auto& frame = root().add<eng::Image>(a.texture("relojes/marco.png"));
  frame.name = "frame";
  frame.setPosition(v.cx, v.cy);
  frame.alpha = kFrameAlpha;
  // This works out as 1.05 * ANCHOt / ANCHO: with ANCHO 1000 and ANCHOt 800 it is 1 - 160 / 1000 =
  // 0.84.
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
    v.flags[i] = &flag;
  }
  showFlags();
  language.onTouch = [this](eng::TouchEvent& ev) { return onLanguageTouch(ev); };
  v.languageButton = &language;

  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";

  v.readout = &root().add<eng::Group>();
  v.readout->name = "readout";
  v.readout->setPosition(v.cx, v.cy + kReadoutDy);
  v.readout->alpha = 0;
  auto& readoutFrame = v.readout->add<eng::Image>(a.texture("relojes/marcodig.png"));
  readoutFrame.xScale = kReadoutFrameXScale;
  v.readoutText = &v.readout->add<eng::Text>(
      a, "", eng::TextStyle{.font = "DS-Digital", .size = kReadoutTextSize, .embossed = true, .color = {0, 0, 0, 1}});
  v.readoutText->name = "readoutText";

  auto& cap = root().add<eng::Image>(a.texture("relojes/boton.png"));
  cap.name = "cap";
  cap.setPosition(v.cx, v.cy);
  cap.setScale(kCapScale);
  v.cap = &cap;

  buildOwlPanel();
  // The hands are still null here, so this turns only the disc, to the time given to startAt().
  showClock();

  common::addBackButton(*this, root(), kBackScale,
                        [this] { ctx().scenes().gotoScene("intro", {eng::Effect::Fade, kSceneFadeMs}); });
}

// Builds the panel in screen coordinates, so its home is the group at (0, 0) with scale 1. Moving
// and scaling the group carries the backdrop, owl, text, eyes and beak together, which is how it
// travels to the corner and back.
void HorasScene::buildOwlPanel() {
  HorasVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  v.panel = &root().add<eng::Group>();
  v.panel->name = "panel";
  v.backdrop = &v.panel->add<eng::Rect>(m.ANCHO, m.ALTO);
  v.backdrop->name = "backdrop";
  v.backdrop->setPosition(m.ANCHO / 2, m.ALTO / 2);
  v.backdrop->fill = {1, 1, 1, 1};
  auto& owl = v.panel->add<eng::Image>(a.texture("relojes/buho.png"));
  owl.name = "owl";
  owl.setPosition(m.ANCHO / 2, m.ALTO / 2);
  owl.alphaHitThreshold = 16;  // only the owl and its board, not the clear parts of the picture
  v.target = &v.panel->add<eng::Text>(
      a, "", eng::TextStyle{.font = "Eraser", .size = kTargetTextSize, .embossed = true, .color = {1, 1, 1, 1}});
  v.target->name = "target";
  v.target->setPosition(m.ANCHO / 2, m.ALTO / 2 + kTargetTextDy);
  for (int i = 0; i < 2; ++i) {
    auto& eye = v.panel->add<eng::Sprite>(
        a.texture("relojes/buhojo.png"), eng::SheetDef{.frameWidth = kEyeW, .frameHeight = kEyeH, .frameCount = 2},
        std::vector<eng::SequenceDef>{{.name = "ojo", .frames = kBlinkFrames, .timeMs = kBlinkCycleMs}});
    eye.name = i == 0 ? "eyeLeft" : "eyeRight";
    eye.setPosition(kEyeX[size_t(i)], kEyeY);
    eye.setSequence("ojo");
    eye.play();
  }
  auto& beak = v.panel->add<eng::Sprite>(
      a.texture("relojes/buhopico.png"), eng::SheetDef{.frameWidth = kBeakW, .frameHeight = kBeakH, .frameCount = 2},
      std::vector<eng::SequenceDef>{{.name = "pico", .frames = kBeakFrames, .timeMs = kBeakCycleMs}});
  beak.name = "beak";
  beak.setPosition(kBeakX, kBeakY);
  beak.setSequence("pico");
  v.player->setBeak(&beak);
  // The panel takes touches on what it shows; once its backdrop has faded,
  // touches around the owl reach the clock.
  // The flag's place stays the language button's also while the panel, at
  // home, is drawn over it: a touch going down there is handed to the button
  // (in every phase), whatever the question's state.
  v.panel->onTouch = [this](eng::TouchEvent& ev) {
    HorasVisit& v = visit();
    // Decided once, as the finger goes down, and kept for the whole touch: a finger that slides
    // off the flag still ends as a language touch, and one that slides onto it does not become
    // one.
    if (ev.phase == eng::TouchPhase::Began)
      v.languageTouch = v.languageButton && v.languageButton->contentBounds().contains({ev.x, ev.y});
    if (v.languageTouch) {
      if (ev.phase == eng::TouchPhase::Ended || ev.phase == eng::TouchPhase::Cancelled) v.languageTouch = false;
      return onLanguageTouch(ev);
    }
    // With input closed the touch is still taken but does nothing, so a repeat cannot be started
    // on top of another.
    if (ev.phase == eng::TouchPhase::Began && v.live && v.model.input()) repeatQuestion();
    return true;
  };
}

void HorasScene::show(eng::Phase phase) {
  HorasVisit& v = visit();
  if (phase != eng::Phase::Did) return;
  for (const auto& s : kSounds) view().sounds().load(s);
  // No question exists until the prompt has been spoken; pose() then makes the first one.
  timers().after(kFirstPromptDelayMs, [this] { visit().player->speakPrompt(m_language, [this] { pose(); }); });
}

void HorasScene::hide(eng::Phase phase) {
  if (phase == eng::Phase::Will) leave();
}

// Runs its body once a visit, as the `live` test turns a second call away. `live` falls before the
// sounds are stopped, so a completion callback that checks it, such as the one in victory(),
// starts nothing new.
void HorasScene::leave() {
  HorasVisit& v = visit();
  if (!v.live) return;
  v.live = false;
  v.model.setInput(false);
  // The scope's closing drops the frame task and the timers; the tweens
  // would run on through the fade.
  tweens().cancelAll();
  // Chains first, so that the stops below take no further step.
  v.player->cancel();
  ctx().audio().stopAll();
}

// Starts a round. The face and hands are replaced behind the opaque backdrop, which fades only
// after kBackdropOutDelayMs, so the change is not seen. On the first round the old pictures are
// null and nothing is removed. `m_q` belongs to the scene rather than the visit and goes up by one
// with each question.
void HorasScene::pose() {
  HorasVisit& v = visit();
  if (!v.live) return;
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  ++m_q;
  v.question = makeQuestion(m_q, c.rng());
  c.events().emit("question", {{"n", m_q}, {"h", v.question.h}, {"m", v.question.m}});
  v.player->speakTime(m_language, v.question.h, v.question.m);
  v.target->setText(formatTime(v.question.h, v.question.m));

  // A new face and new hands, on top of what the scene was built with.
  for (eng::Image* old : {v.face, v.minuteHand, v.hourHand})
    if (old) old->removeSelf();
  // Drawn afresh for each question, and nothing keeps the last face from coming again.
  const int face = int(c.rng().range(1, kFaceCount));
  v.face = &root().add<eng::Image>(a.texture("relojes/" + std::to_string(face) + ".png"));
  v.face->name = "face";
  v.face->setPosition(v.cx, v.cy);
  v.face->setScale(kFaceScale);
  v.face->playArea = true;
  v.face->round = true;
  v.minuteHand = &root().add<eng::Image>(a.texture("relojes/aguja1a.png"));
  v.minuteHand->name = "minuteHand";
  v.hourHand = &root().add<eng::Image>(a.texture("relojes/aguja1b.png"));
  v.hourHand->name = "hourHand";
  for (auto [hand, img, pivot] : {std::tuple{Hand::Minute, v.minuteHand, kMinutePivot},
                                  std::tuple{Hand::Hour, v.hourHand, kHourPivot}}) {
    // The anchor moves to the hand's pivot, so placing it at the clock's centre makes `rotation`
    // turn it about that centre.
    img->anchorX = pivot;
    img->anchorY = 0.5;
    img->setPosition(v.cx, v.cy);
    img->playArea = true;  // held along the face, not tapped
    // A copy: clang before 16 cannot capture a structured binding.
    img->onTouch = [this, which = hand](eng::TouchEvent& ev) { return onHandTouch(which, ev); };
  }
  // The face and hands were just added on top of everything, so the readout, then the cap, then
  // the panel are raised again in that order; the panel must come last to cover the clock.
  v.readout->toFront();
  tweens().to(*v.readout, {.alpha = 1}, {.timeMs = kReadoutFadeMs});

  const eng::TimeOfDay now = c.system().timeOfDay();
  // The model takes its target and start time before showClock() and readout() read from it, so
  // the new hands do not appear at a stale angle.
  v.model.pose(v.question.seconds(), now.hour, now.minute);
  showClock();
  v.readoutText->setText(v.model.readout());
  v.cap->toFront();
  // Removes a task left from an earlier round, so that one frame task at most steps the model.
  stopFrameTask();
  v.frameTask = frames().add([this](int64_t) { onFrame(); });

  v.panel->toFront();
  tweens().to(*v.backdrop, {.alpha = 0}, {.timeMs = kBackdropFadeMs, .delayMs = kBackdropOutDelayMs});
  panelToCorner(kCornerDelayMs, nullptr);
}

void HorasScene::stopFrameTask() {
  HorasVisit& v = visit();
  // The id is emptied as it is handed over, so a second call finds nothing to remove.
  if (v.frameTask) frames().remove(std::exchange(v.frameTask, {}));
}

// `then` runs when the panel has arrived. pose() passes none; repeatQuestion() uses it to open the
// input again.
void HorasScene::panelToCorner(int64_t delayMs, std::function<void()> then) {
  HorasVisit& v = visit();
  const auto& m = ctx().metrics();
  tweens().to(*v.panel,
              {.x = m.RIGHT - kCornerFromRight, .y = m.BOTTOM - kCornerFromBottom, .xScale = kCornerScale,
               .yScale = kCornerScale},
              {.timeMs = kCornerMoveMs, .delayMs = delayMs, .onComplete = std::move(then)});
}

// The only place where a right answer is found; letting go of a hand merely speaks and reports the
// time. The readout is refreshed first, so it already shows the matching time when the victory
// starts.
void HorasScene::onFrame() {
  HorasVisit& v = visit();
  const bool right = v.model.frame();
  v.readoutText->setText(v.model.readout());
  if (right) victory();
}

void HorasScene::victory() {
  HorasVisit& v = visit();
  eng::Context& c = ctx();
  // Besides holding the hands still, this makes a late release return early in onHandTouch(),
  // before it stops kGearChannel, which the stars' sound uses next.
  v.model.setInput(false);
  stopFrameTask();
  c.events().emit("victory", {{"n", m_q}, {"h", v.question.h}, {"m", v.question.m}});
  c.audio().stopAll();
  view().sounds().play("mp3/estrellas.mp3", {.channel = kGearChannel, .onComplete = [this](bool) {
                                                if (visit().live) view().sounds().play("mp3/bien.mp3");
                                              }});
  for (int i = 1; i <= kFireworkCount; ++i)
    timers().after(int64_t(kFireworkEveryMs) * i, [this] { common::firework(*this, *visit().particles); });
  timers().after(kHomeDelayMs, [this] {
    tweens().to(*visit().panel, {.x = 0, .y = 0, .xScale = 1, .yScale = 1}, {.timeMs = kHomeMoveMs});
  });
  // The old time is wiped only once the backdrop is opaque again; pose() writes the new one.
  timers().after(kBackdropInDelayMs, [this] {
    tweens().to(*visit().backdrop, {.alpha = 1}, {.timeMs = kBackdropFadeMs, .onComplete = [this] { visit().target->setText(""); }});
  });
  // All these delays count from the victory, not from one another, so this one must leave time for
  // the panel to come home and the backdrop to close before pose() swaps the clock.
  timers().after(kNextPromptDelayMs, [this] { visit().player->speakPrompt(m_language, [this] { pose(); }); });
}

// Brings the panel home, says the same question again and sends it back to the corner. The
// question and the hands are left alone.
void HorasScene::repeatQuestion() {
  HorasVisit& v = visit();
  eng::Context& c = ctx();
  c.events().emit("repeat", {{"n", m_q}});
  c.audio().stop(kSpeechChannel);
  v.player->speakPrompt(m_language, nullptr);
  // Closed for the whole trip: the hands and a second repeat wait until the panel is back in the
  // corner.
  v.model.setInput(false);
  // The tweens in play go first, or an earlier trip to the corner or fade would pull against the
  // new ones.
  tweens().cancelAll(*v.panel);
  tweens().cancelAll(*v.backdrop);
  tweens().to(*v.panel, {.x = 0, .y = 0, .xScale = 1, .yScale = 1},
              {.timeMs = kRepeatHomeMs, .onComplete = [this] {
                 visit().player->speakTime(m_language, visit().question.h, visit().question.m);
               }});
  tweens().to(*v.backdrop, {.alpha = 1}, {.timeMs = kBackdropFadeMs, .delayMs = kRepeatHomeMs});
  // Both fades are set now and kept apart only by their delays, so kBackdropOutDelayMs must be at
  // least kRepeatHomeMs + kBackdropFadeMs for the first to finish.
  tweens().to(*v.backdrop, {.alpha = 0}, {.timeMs = kBackdropFadeMs, .delayMs = kBackdropOutDelayMs});
  panelToCorner(kCornerDelayMs, [this] { visit().model.setInput(true); });
}

double HorasScene::fingerAngleOf(const eng::TouchEvent& ev) const {
  HorasVisit& v = visit();
  return fingerAngle(ev.x, ev.y, v.cx, v.cy);
}

// Takes one hand through grab, drag and release. A touch refused at its start never reaches
// grab(), and the later phases need both open input and a drag in play, so closing the input also
// cuts off a drag already begun.
bool HorasScene::onHandTouch(Hand hand, eng::TouchEvent& ev) {
  HorasVisit& v = visit();
  if (!v.live) return false;
  eng::Context& c = ctx();
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (!v.model.input()) return false;
      view().sounds().play("mp3/clockTick_2.mp3");
      view().sounds().play("mp3/gearMoving.mp3", {.channel = kGearChannel});
      // The focus keeps the touch with this hand when the finger slides off its thin picture.
      ev.setFocus(ev.target);
      v.model.grab(hand, fingerAngleOf(ev));
      c.events().emit("grab", {{"hand", hand == Hand::Minute ? "minute" : "hour"}});
      return true;
    case eng::TouchPhase::Moved:
      if (!v.model.input() || !v.model.dragging()) return false;
      // Moving a hand cuts off whatever time is being spoken, since it no longer matters or no
      // longer fits the clock.
      c.audio().stop(kSpeechChannel);
      v.model.drag(fingerAngleOf(ev));
      showClock();
      return true;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: {
      // A cancelled touch ends like a lifted finger: the hand is released and the time it shows is
      // spoken.
      if (!v.model.input() || !v.model.dragging()) return false;
      c.audio().stop(kGearChannel);
      view().sounds().play("mp3/clockTick_1.mp3");
      ev.setFocus(nullptr);
      v.model.release();
      showClock();
      const HourMinute hm = v.model.hourMinute();
      c.events().emit("answer", {{"h", hm.h}, {"m", hm.m}});
      v.player->speakTime(m_language, hm.h, hm.m);
      return true;
    }
  }
  return false;
}

// The language changes as the finger goes down; the time is spoken in it as the finger lifts,
// after everything else has been silenced. Other phases are taken without effect.
bool HorasScene::onLanguageTouch(eng::TouchEvent& ev) {
  HorasVisit& v = visit();
  if (!v.live) return false;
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
      // This is the time the clock shows now, not the one the question asks for.
      const HourMinute hm = v.model.hourMinute();
      v.player->speakTime(m_language, hm.h, hm.m);
      return true;
    }
    default: return true;
  }
}

// Copies the model's angles to the pictures, the one way they are turned here. The hands may be
// null before the first question, but the disc must exist.
void HorasScene::showClock() {
  HorasVisit& v = visit();
  const Angles an = v.model.angles();
  if (v.minuteHand) v.minuteHand->rotation = an.minuteHand;
  if (v.hourHand) v.hourHand->rotation = an.hourHand;
  v.disc->rotation = an.disc;
}

// Languages count from 1 and flags from 0: language 2 leaves flags[1] visible and hides flags[0].
// Both entries must be set before this is called.
void HorasScene::showFlags() {
  HorasVisit& v = visit();
  for (int i = 0; i < 2; ++i) v.flags[i]->alpha = (i + 1 == m_language) ? 1 : 0;
}

}  // namespace games::clock
