// The contract every game keeps, checked for each game of the registry: every
// scene it lists in its game.json can be entered, played at (taps and drags),
// left by its back button and by the back key, and once the app is back on the
// menu nothing of the game is left: no display node, timer, tween, per-frame
// task, physics body or sound scope beyond what the menu itself had, and no
// sound still playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "common/shared.h"
#include "engine/anim/scheduler.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/node.h"
#include "engine/input/keys.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_manager.h"
#include "game_folders.h"
#include "games/registry.h"
#include "shell/family.h"
#include "shell/registry.h"
#include "shell/startup.h"

namespace {

eng::AppOptions options() {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 7;
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-contract-XXXXXX").string();
  o.documents = mkdtemp(tmpl.data());
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

struct Census {
  size_t nodes = 0;
  eng::Scheduler::Census scheduled;
  size_t bodies = 0;
  int soundScopes = 0;
  int playing = 0;
};

std::ostream& operator<<(std::ostream& os, const Census& c) {
  return os << "{nodes " << c.nodes << ", scopes " << c.scheduled.scopes << ", timers " << c.scheduled.timers
            << ", tweens " << c.scheduled.tweens << ", frame tasks " << c.scheduled.frameTasks << ", bodies "
            << c.bodies << ", sound scopes " << c.soundScopes << ", playing " << c.playing << "}";
}

class Visit {
public:
  Visit() {
    eng::setLogQuiet(true);
    shell::registerScenes(app.ctx().scenes(), shared, family);
    shell::startup(app.ctx(), shared, family);
    runMs(9000);  // the splash, then the menu once the title overlay has gone
  }
  ~Visit() { eng::setLogQuiet(false); }

  void runMs(int64_t ms) {
    const int64_t until = app.ctx().clock().nowMs() + ms;
    while (app.ctx().clock().nowMs() < until) app.stepFrame();
  }

  Census census() {
    return {eng::liveNodeCount(), app.ctx().scheduled(), eng::liveBodyCount(),
            app.ctx().audio().liveScopes(), app.ctx().audio().playingCount()};
  }

  void touch(double x1, double y1, double x2, double y2, int frames) {
    app.injectTouch(eng::TouchPhase::Began, x1, y1);
    app.stepFrame();
    for (int i = 1; i <= frames; ++i) {
      app.injectTouch(eng::TouchPhase::Moved, x1 + (x2 - x1) * i / frames, y1 + (y2 - y1) * i / frames);
      app.stepFrame();
    }
    app.injectTouch(eng::TouchPhase::Ended, x2, y2);
    app.stepFrame();
  }

  // The visible node named "back" in the current scene's tree, if any.
  const eng::Node* backButton() {
    eng::Scene* s = app.ctx().scenes().find(app.ctx().scenes().current());
    if (!s || !s->hasView()) return nullptr;
    return findVisible(s->view().root(), "back");
  }

  static const eng::Node* findVisible(const eng::Node& n, const std::string& name) {
    if (!n.visible) return nullptr;
    if (n.name == name) return &n;
    for (const auto& c : n.children())
      if (const eng::Node* hit = findVisible(*c, name)) return hit;
    return nullptr;
  }

  void pressBackKey() {
    app.injectKey(eng::Key::Back, true);
    app.stepFrame();
    app.injectKey(eng::Key::Back, false);
    app.stepFrame();
  }

  eng::App app{options()};
  common::Shared shared;
  shell::Family family;
};

// The names in both lists (a scene may also have prepared the next scene's).
std::vector<std::string> inBoth(std::vector<std::string> a, std::vector<std::string> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<std::string> out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

class GameContract : public testing::TestWithParam<int> {};

TEST_P(GameContract, EverySceneLeavesNothingBehind) {
  const common::GameInfo* game = games::byNumber(GetParam());
  ASSERT_NE(game, nullptr);
  Visit v;
  ASSERT_EQ(v.app.ctx().scenes().current(), "intro");
  const Census baseline = v.census();
  eng::Rng rng{uint64_t(GetParam())};
  for (std::string_view sceneName : game->facts.scenes) {
    const std::string name(sceneName);
    // Two visits: one left by the scene's own back button (where it has one),
    // then the back key from wherever that led; one left by the back key alone.
    for (const bool byButton : {true, false}) {
      SCOPED_TRACE(name + (byButton ? ", left by its back button" : ", left by the back key"));
      v.shared.MenuInicio = false;  // as the menu does when it launches a game
      v.app.ctx().scenes().gotoScene(name, game->facts.launch);
      // The frame that builds the scene asks for every picture it named to
      // be decoded ahead (a name left over from older code costs a decode).
      v.app.stepFrame();
      const eng::Scene* built = v.app.ctx().scenes().find(name);
      ASSERT_NE(built, nullptr);
      EXPECT_EQ(inBoth(built->pictures(), v.app.ctx().assets().unclaimedPrefetches()), std::vector<std::string>{})
          << "named, not used";
      v.runMs(2500);
      // The sounds it named are loaded once it has come up.
      EXPECT_EQ(inBoth(built->sounds(), v.app.ctx().audio().unclaimedPrefetches()), std::vector<std::string>{})
          << "sounds named, not loaded";
      EXPECT_EQ(v.app.ctx().scenes().current(), name);
      for (int i = 0; i < 16; ++i) {
        const double x = double(rng.range(60, 1076)), y = double(rng.range(60, 580));
        const bool drag = i % 2 == 1;
        v.touch(x, y, drag ? x + double(rng.range(-200, 200)) : x, drag ? y + double(rng.range(-120, 120)) : y,
                drag ? 12 : 0);
        v.runMs(300);
      }
      if (byButton) {
        if (const eng::Node* back = v.backButton()) {
          const eng::Box b = back->contentBounds();
          v.touch((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, 0);
          v.runMs(2000);
        }
      }
      if (v.app.ctx().scenes().current() != "intro") v.pressBackKey();
      v.runMs(3000);
      EXPECT_EQ(v.app.ctx().scenes().current(), "intro");
      // Sounds a scene left playing end on their own (music included);
      // particles finish flying.
      v.runMs(60000);
      const Census after = v.census();
      EXPECT_EQ(after.nodes, baseline.nodes) << "after " << after << ", baseline " << baseline;
      EXPECT_EQ(after.scheduled, baseline.scheduled) << "after " << after << ", baseline " << baseline;
      EXPECT_EQ(after.bodies, baseline.bodies) << "physics bodies left behind";
      EXPECT_EQ(after.soundScopes, baseline.soundScopes) << "sound scopes left behind";
      EXPECT_LE(after.playing, baseline.playing) << "a sound that never ends left playing on the menu";
    }
  }
}

std::string gameName(const testing::TestParamInfo<int>& info) {
  return std::string(games::byNumber(info.param)->facts.id);
}

INSTANTIATE_TEST_SUITE_P(Registry, GameContract, testing::Range(1, int(games::all().size()) + 1), gameName);

// The registry and the menu agree: every game has a first scene among its
// scenes, every scene name is taken once, and every menu logo has a game.
TEST(Registry, EveryGameIsWholeAndEveryLogoHasAGame) {
  std::set<std::string> names;
  int n = 0;
  for (const common::GameInfo* g : games::all()) {
    ++n;
    EXPECT_EQ(g->facts.number, n) << g->facts.id;
    bool hasFirst = false;
    for (std::string_view s : g->facts.scenes) {
      hasFirst |= s == g->facts.firstScene;
      EXPECT_TRUE(names.insert(std::string(s)).second) << "scene " << s << " registered twice";
    }
    EXPECT_TRUE(hasFirst) << g->facts.id;
    EXPECT_TRUE(std::filesystem::exists(std::string(LUMENO_ASSET_DIR) + "/logojuegos/logo" + std::to_string(n) + ".png"))
        << "no logo for game " << n << ", " << g->facts.id;
  }
  // The registry holds the games of the folders, no more, no fewer (the
  // template's folder says "menu": false).
  std::set<std::string> listed, folders;
  for (const common::GameInfo* g : games::all()) listed.insert(std::string(g->facts.id));
  for (const auto& f : test_games::menuFolders(LUMENO_SOURCE_DIR)) folders.insert(f.id);
  for (const auto& id : folders) EXPECT_TRUE(listed.count(id)) << "games/" << id << " is not in the registry";
  for (const auto& id : listed) EXPECT_TRUE(folders.count(id)) << "the registry's " << id << " has no folder";
  EXPECT_FALSE(std::filesystem::exists(std::string(LUMENO_ASSET_DIR) + "/logojuegos/logo" + std::to_string(n + 1) + ".png"))
      << "a logo without a game";
  // Every scene each game lists is registered with the scene manager.
  eng::AppOptions o = options();
  eng::App app(o);
  common::Shared shared;
  shell::Family family;
  eng::setLogQuiet(true);
  shell::registerScenes(app.ctx().scenes(), shared, family);
  for (const std::string& s : names) EXPECT_TRUE(app.ctx().scenes().has(s)) << s;
  eng::setLogQuiet(false);
}

}  // namespace
