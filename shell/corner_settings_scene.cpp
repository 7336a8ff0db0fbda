#include "shell/corner_settings_scene.h"

#include <algorithm>

#include "common/back_button.h"
#include "common/screen_fit.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/app/settings.h"
#include "engine/audio/audio.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_manager.h"

namespace shell {

namespace {

using eng::Color;

constexpr int kLeaveFadeMs = 400;
constexpr double kBackScale = 0.5;

// The look of the grown-ups' places: the options panel's cream and purple.
const Color kPanel = Color::rgb255(255, 251, 240);
const Color kRim = Color::rgb255(167, 112, 232);
const Color kTitle = Color::rgb255(110, 70, 180);
const Color kCard = Color::rgb255(255, 255, 255);
const Color kCardRim = Color::rgb255(228, 216, 246);
const Color kLabel = Color::rgb255(70, 55, 110);
const Color kNote = Color::rgb255(112, 102, 132);
const Color kLockedNote = Color::rgb255(196, 96, 40);
const Color kOn = Color::rgb255(72, 186, 104);
const Color kOff = Color::rgb255(188, 188, 204);
const Color kChosen = Color::rgb255(150, 100, 222);
const Color kWhite = Color::rgb255(255, 255, 255);

constexpr double kSwitchW = 140, kSwitchH = 62;
constexpr double kChoiceW = 150, kChoiceH = 58, kChoiceGap = 12;

struct RowText {
  const char* key;
  const char* label;
  const char* note;
};
const RowText kRows[] = {
    {"music", "Music", "The games' music and background sounds"},
    {"effects", "Sound effects", "Clicks, cheers and every other sound"},
    {"speech", "Speech", "The owl's voice in the clock game"},
    {"speechLanguage", "Clock language", "The language the owl speaks"},
    {"school", "School mode", "No way out and no links without a grown-up"},
    {"easierTouch", "Easier touch", "Tap a piece, then its place, instead of dragging"},
};
const char* const kLanguages[2] = {"en", "es"};
const char* const kLanguageNames[2] = {"English", "Espa\xc3\xb1ol"};

const char* lockNote(eng::SettingLock lock) {
  return lock == eng::SettingLock::System ? "Locked by the administrator" : "Locked for this run (--school)";
}

// A small padlock, drawn at (x, y): an arch over a body.
eng::Node& addPadlock(eng::Node& parent, double x, double y, const std::string& name) {
  auto& lock = parent.add<eng::Group>();
  lock.name = name;
  lock.setPosition(x, y);
  auto& arch = lock.add<eng::Rect>(22, 30, 8);
  arch.fill = {0, 0, 0, 0};
  arch.strokeColor = kLockedNote;
  arch.strokeWidth = 5;
  arch.setPosition(0, -10);
  auto& body = lock.add<eng::Rect>(34, 26, 6);
  body.fill = kLockedNote;
  body.setPosition(0, 5);
  auto& hole = lock.add<eng::Circle>(4);
  hole.fill = kPanel;
  hole.setPosition(0, 4);
  return lock;
}

}  // namespace

std::vector<std::string> CornerSettingsScene::pictures() const { return common::backButtonPictures(); }

void CornerSettingsScene::show(eng::Phase phase) {
  // Before the change the scene it comes from is still the current one.
  if (phase != eng::Phase::Will) return;
  const std::string& from = ctx().scenes().current();
  if (!from.empty() && from != name()) m_returnTo = from;
}

void CornerSettingsScene::destroy() { ctx().settings().removeListener(visit().listener); }

void CornerSettingsScene::leave() { leaveTo(m_returnTo, {eng::Effect::CrossFade, kLeaveFadeMs}); }

void CornerSettingsScene::create() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const eng::ScreenMetrics& m = c.metrics();

  // The panel fills the visible area beside the back button's corner.
  const double x1 = m.LEFT + 116, x2 = m.RIGHT - 20, y1 = m.TOP + 14, y2 = m.BOTTOM - 14;
  auto& panel = root().add<eng::Rect>(x2 - x1, y2 - y1, 36);
  panel.name = "panel";
  panel.fill = kPanel;
  panel.strokeColor = kRim;
  panel.strokeWidth = 12;
  panel.setPosition((x1 + x2) / 2, (y1 + y2) / 2);

  auto& title = root().add<eng::Text>(a, "Settings", eng::TextStyle{.font = "GROBOLD", .size = 44, .color = kTitle});
  title.name = "title";
  title.setPosition((x1 + x2) / 2, y1 + 48);

  // The rows share what is left below the title, each at most 96 high.
  const double top = y1 + 92, bottom = y2 - 14;
  const int rows = int(std::size(kRows));
  const double pitch = std::min(96.0, (bottom - top) / rows);
  const double first = top + (bottom - top - rows * pitch) / 2 + pitch / 2;
  for (int i = 0; i < rows; ++i) addRow(root(), kRows[i].key, x1 + 24, x2 - 24, first + i * pitch, pitch - 10);

  // A change made elsewhere (the driver, a later screen) shows at once.
  visit().listener = c.settings().addListener([this](const std::string& key) {
    if (visit().rows.count(key)) refresh(key);
  });

  common::addBackButton(*this, root(), kBackScale, [this] {
    ctx().audio().play(m_shared.soundBoton1);
    leave();
  });
  // The back key goes back too (on the menu it would offer to exit).
  view().onKey([this, pressed = false](const eng::KeyEvent& ev) mutable {
    if (ev.key != eng::Key::Back) return false;
    if (ev.down) pressed = true;
    else if (pressed) leave();
    return true;
  });
}

void CornerSettingsScene::addRow(eng::Node& parent, const std::string& key, double x1, double x2, double y,
                                 double h) {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const RowText& text = *std::find_if(std::begin(kRows), std::end(kRows), [&](const RowText& r) { return key == r.key; });
  SettingRow& row = visit().rows[key];

  auto& card = parent.add<eng::Rect>(x2 - x1, h, 20);
  card.name = key + "Row";
  card.fill = kCard;
  card.strokeColor = kCardRim;
  card.strokeWidth = 3;
  card.setPosition((x1 + x2) / 2, y);

  // Two lines at the left: what it is, and what it does (or who locked it).
  const double small = std::clamp(h / 4.2, 16.0, 20.0);
  auto& label = parent.add<eng::Text>(a, text.label, eng::TextStyle{.font = "GROBOLD", .size = std::min(30.0, h * 0.4), .color = kLabel});
  label.name = key + "Label";
  label.setAnchor({0, 0.5});
  label.setPosition(x1 + 24, y - h * 0.17);
  auto& note = parent.add<eng::Text>(a, text.note, eng::TextStyle{.font = "system", .size = small, .color = kNote});
  note.name = key + "Note";
  note.setAnchor({0, 0.5});
  note.setPosition(x1 + 24, y + h * 0.25);
  row.note = &note;

  const double scale = std::min(1.0, (h - 6) / kSwitchH);
  const double right = x2 - 20;
  if (key == "speechLanguage") {
    auto& group = parent.add<eng::Group>();
    group.name = key;
    const double w = kChoiceW * scale, gap = kChoiceGap * scale;
    group.setPosition(right - w - gap / 2, y);
    for (int i = 0; i < 2; ++i) {
      // A radius short of half the height: an outline round a full half-circle end
      // draws spikes.
      auto& b = group.add<eng::Rect>(kChoiceW, kChoiceH, kChoiceH / 2 - 3);
      b.name = std::string("language_") + kLanguages[i];
      b.setScale(scale);
      b.setPosition((i == 0 ? -1 : 1) * (w + gap) / 2, 0);
      b.strokeWidth = 4;
      b.strokeColor = kChosen;
      b.minTouchSize = common::kMinTouch;
      const std::string value = kLanguages[i];
      b.onTap = [this, key, value](eng::TouchEvent&) {
        change(key, value);
        return true;
      };
      auto& t = b.add<eng::Text>(a, kLanguageNames[i], eng::TextStyle{.font = "GROBOLD", .size = 26, .color = kWhite});
      row.choice[i] = &b;
      row.choiceText[i] = &t;
    }
    row.control = &group;
  } else {
    auto& track = parent.add<eng::Rect>(kSwitchW, kSwitchH, kSwitchH / 2);
    track.name = key;
    track.setScale(scale);
    track.setPosition(right - kSwitchW * scale / 2, y);
    track.minTouchSize = common::kMinTouch;
    track.onTap = [this, key](eng::TouchEvent&) {
      change(key, ctx().settings().flag(key) ? "off" : "on");
      return true;
    };
    auto& state = track.add<eng::Text>(a, "On", eng::TextStyle{.font = "GROBOLD", .size = 24, .color = kWhite});
    state.name = key + "State";
    auto& knob = track.add<eng::Circle>(kSwitchH / 2 - 6);
    knob.fill = kWhite;
    knob.strokeColor = Color::rgb255(0, 0, 0);
    knob.strokeColor.a = 0.12f;
    knob.strokeWidth = 2;
    row.control = &track;
    row.track = &track;
    row.knob = &knob;
    row.state = &state;
  }
  if (c.settings().locked(key)) {
    // The padlock leads the line that says who locked it.
    // It is 34 wide and 43 high, its middle 3.5 above its origin: about the
    // height of the line's capitals.
    const double lockScale = small / 20 * 0.55;
    addPadlock(parent, x1 + 24 + 17 * lockScale, note.y + 3.5 * lockScale - 1, key + "Lock").setScale(lockScale);
    note.setText(lockNote(c.settings().lock(key)));
    note.setColor(kLockedNote);
    note.x += 34 * lockScale + 8;
  }
  refresh(key);
}

void CornerSettingsScene::change(const std::string& key, const std::string& value) {
  eng::Settings& settings = ctx().settings();
  // A locked setting does not move.
  if (settings.locked(key)) return;
  ctx().audio().play(m_shared.soundBoton1);
  const nlohmann::json v = value == "on" ? nlohmann::json(true) : value == "off" ? nlohmann::json(false) : nlohmann::json(value);
  settings.set(key, v);  // the listener shows it
}

void CornerSettingsScene::refresh(const std::string& key) {
  SettingRow& row = visit().rows[key];
  const eng::Settings& settings = ctx().settings();
  const bool locked = settings.locked(key);
  // Locked: shown as it is, faded, and not answering.
  row.control->alpha = locked ? 0.5 : 1;
  row.control->inputEnabled = !locked;
  if (row.track) {
    const bool on = settings.flag(key);
    row.track->fill = on ? kOn : kOff;
    const double knobX = (kSwitchW / 2 - kSwitchH / 2) * (on ? 1 : -1);
    row.knob->setPosition(knobX, 0);
    row.state->setText(on ? "On" : "Off");
    row.state->setPosition(-knobX * 0.78, 0);
  } else {
    const std::string chosen = settings.text(key);
    for (int i = 0; i < 2; ++i) {
      const bool is = chosen == kLanguages[i];
      row.choice[i]->fill = is ? kChosen : kWhite;
      row.choiceText[i]->setColor(is ? kWhite : kChosen);
    }
  }
}

}  // namespace shell
