// Every screen of every game on every screen shape from 4:3 to 21:9: the
// menu, the options overlay and the grown-up check, the settings screen, and
// each scene a game lists in its game.json, are laid out so that every
// control and every part of the play lies inside the visible area and every
// control answers within a box of at least 72 x 72 (tests/e2e/layout_check.h, read from the display
// tree). A new scene or game is held to it without a new test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/shared.h"
#include "e2e/layout_check.h"
#include "engine/app/app.h"
#include "engine/app/context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/metrics.h"
#include "engine/scene/scene_manager.h"
#include "engine/system/system.h"
#include "games/registry.h"
#include "shell/registry.h"
#include "shell/startup.h"

namespace {

struct Shape {
  int w, h;
};

std::string shapeName(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Faults still open, by screen shape: "scene object: what". Each entry must
// still occur (a mended one is taken off the list), and nothing else may.
// One that cannot be mended at once is listed here, with its reason, rather
// than left out of the check.
std::map<std::string, std::set<std::string>> knownFaults() { return {}; }
const std::map<std::string, std::set<std::string>> kKnownFaults = knownFaults();

class Screens {
public:
  explicit Screens(Shape s) : app(options(s)) {
    eng::setLogQuiet(true);
    shell::registerScenes(app.ctx().scenes(), shared);
    shell::startup(app.ctx(), shared);
    app.ctx().system().setTimeOfDay(10, 10);  // the clock's hands start from the same time on every run
    runMs(9000);  // the splash, then the menu once the title overlay has gone
  }
  ~Screens() { eng::setLogQuiet(false); }

  static eng::AppOptions options(Shape s) {
    eng::AppOptions o;
    o.headless = true;
    o.seed = 11;
    o.screenWidth = s.w;
    o.screenHeight = s.h;
    o.screenGiven = true;
    std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-shapes-XXXXXX").string();
    o.documents = mkdtemp(tmpl.data());
    o.assetDir = LUMENO_ASSET_DIR;
    return o;
  }

  void runMs(int64_t ms) {
    const int64_t until = app.ctx().clock().nowMs() + ms;
    while (app.ctx().clock().nowMs() < until) app.stepFrame();
  }

  void tap(double x, double y) {
    app.injectTouch(eng::TouchPhase::Began, x, y);
    app.stepFrame();
    app.injectTouch(eng::TouchPhase::Ended, x, y);
    app.stepFrame();
  }

  // Taps the centre of the named object's touch box, where it is visible.
  bool tapNamed(const std::string& name) {
    const layout::Visible v = visible();
    for (const auto& o : app.dumpTree()) {
      if (o.value("name", "") != name || !o.contains("touch")) continue;
      const auto& t = o["touch"];
      const double x1 = std::max(t[0].get<double>(), v.LEFT), x2 = std::min(t[2].get<double>(), v.RIGHT);
      const double y1 = std::max(t[1].get<double>(), v.TOP), y2 = std::min(t[3].get<double>(), v.BOTTOM);
      tap((x1 + x2) / 2, (y1 + y2) / 2);
      return true;
    }
    return false;
  }

  layout::Visible visible() {
    const eng::ScreenMetrics& m = app.ctx().metrics();
    return {m.LEFT, m.TOP, m.RIGHT, m.BOTTOM};
  }

  // The faults of the screen as it is now, each noted once.
  void check(const std::string& where) {
    for (const std::string& f : layout::faults(app.dumpTree(), visible())) found.insert(f + " (" + where + ")");
  }

  eng::App app;
  common::Shared shared;
  std::set<std::string> found;
};

// The fault's kind, "scene object: inside" or "scene object: touch box": the
// known list names the fault, not its measure or the moment it was seen.
std::string bare(const std::string& f) {
  const std::string who = f.substr(0, f.find(": "));
  // "covered by" and "tap shared with" name the other object, not a measure.
  if (f.find(": covered by ") != std::string::npos || f.find(": tap shared with ") != std::string::npos)
    return f.substr(0, f.rfind(" ("));
  return who + (f.find("touch box") != std::string::npos ? ": touch box" : ": inside");
}

class ScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, EveryControlAndEveryPartOfThePlayIsInView) {
  Screens s(GetParam());
  ASSERT_EQ(s.app.ctx().scenes().current(), "intro");
  s.check("menu");
  // The options overlay, then (by its rate button) the grown-up check.
  ASSERT_TRUE(s.tapNamed("options"));
  s.runMs(1500);
  ASSERT_EQ(s.app.ctx().scenes().overlay(), "mainmenu");
  s.check("options overlay");
  ASSERT_TRUE(s.tapNamed("rate"));
  s.runMs(2000);
  s.check("grown-up check");
  s.tap(s.visible().LEFT + 20, s.visible().TOP + 20);  // outside the panel: it closes
  s.runMs(500);
  // The grown-ups' settings screen.
  s.app.ctx().scenes().gotoScene("cornersettings", {eng::Effect::Fade, 300});
  s.runMs(1500);
  ASSERT_EQ(s.app.ctx().scenes().current(), "cornersettings");
  s.check("settings screen");
  s.app.ctx().scenes().gotoScene("intro", {eng::Effect::CrossFade, 400});
  s.runMs(1500);
  for (const common::GameInfo* g : games::all()) {
    for (std::string_view sceneName : g->facts.scenes) {
      const std::string name(sceneName);
      s.shared.MenuInicio = false;
      s.app.ctx().scenes().gotoScene(name, g->facts.launch);
      // Once it has come up, and once its opening has played out (pieces
      // dropped in, bars slid in, the first question asked).
      s.runMs(2500);
      EXPECT_EQ(s.app.ctx().scenes().current(), name);
      s.check(name + " at 2.5 s");
      s.runMs(5000);
      s.check(name + " at 7.5 s");
      // LUMENO_SHAPE_SHOTS=DIR keeps a picture and a dump of each scene, for a look.
      if (const char* dir = std::getenv("LUMENO_SHAPE_SHOTS")) {
        const std::string base = std::string(dir) + "/" + shapeName(GetParam()) + "-" + name;
        s.app.screenshot(base + ".png");
        s.app.dump(base + ".json");
      }
      // Each scene from the menu, as a child reaches it.
      s.app.ctx().scenes().gotoScene("intro", {eng::Effect::CrossFade, 400});
      s.runMs(1500);
    }
  }
  const auto known = kKnownFaults.count(shapeName(GetParam())) ? kKnownFaults.at(shapeName(GetParam()))
                                                                : std::set<std::string>{};
  std::set<std::string> seen;
  for (const std::string& f : s.found) {
    seen.insert(bare(f));
    EXPECT_TRUE(known.count(bare(f))) << GetParam().w << "x" << GetParam().h << " | " << f;
  }
  for (const std::string& k : known) EXPECT_TRUE(seen.count(k)) << "listed as known, no longer found: " << k;
}

std::string name(const testing::TestParamInfo<Shape>& info) { return "s" + shapeName(info.param); }

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape,
                         testing::Values(Shape{1024, 768}, Shape{1136, 640}, Shape{1280, 800}, Shape{1920, 1080},
                                         Shape{2340, 1080}, Shape{2560, 1080}),
                         name);

}  // namespace

// The check reads an object the dump marks round as the disc in its box: a
// control's box that meets only a round piece's corner is clear, one that
// reaches into the disc is not; the same for a round control.
TEST(LayoutRule, ARoundObjectMeetsWhatReachesIntoItsDiscNotItsCorners) {
  using nlohmann::json;
  const layout::Visible v;
  auto control = [](double x1, double y1, double x2, double y2, bool round) {
    json c = {{"scene", "s"}, {"name", "button"}, {"visible", true}, {"alpha", 1.0}, {"rotation", 0.0},
              {"bounds", {x1, y1, x2, y2}}, {"touch", {x1, y1, x2, y2}}};
    if (round) c["round"] = true;
    return c;
  };
  auto face = [](bool round) {
    json p = {{"scene", "s"}, {"name", "face"}, {"visible", true}, {"alpha", 1.0}, {"rotation", 0.0},
              {"bounds", {300, 200, 500, 400}}, {"playArea", true}};
    if (round) p["round"] = true;
    return p;
  };
  const std::vector<std::string> covered = {"s button: covered by s face"};
  struct Case {
    json button;
    bool faceRound;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {control(470, 370, 560, 460, false), false, covered},  // the corners' boxes meet
      {control(470, 370, 560, 460, false), true, {}},        // outside the disc
      {control(420, 370, 510, 460, false), true, covered},   // into the disc from below
      {control(490, 390, 580, 480, false), false, covered},  // 10 x 10
      {control(490, 390, 580, 480, true), false, {}},        // a round control, the box's corner
      {control(490, 390, 580, 480, true), true, {}},
      {control(440, 340, 530, 430, true), true, covered},    // two discs 70 deep
  };
  for (const Case& k : cases)
    EXPECT_EQ(layout::faults(json::array({k.button, face(k.faceRound)}), v), k.want) << k.button.dump();
}
