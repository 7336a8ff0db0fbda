/*
 * Drives the scene manager through a headless app and checks what scenes report, how many nodes
 * are alive, how opaque each root is and which assets are waiting. A request such as gotoScene is
 * followed by frames or runMs, because the scene is built while frames run, not inside the call.
 * Probe scenes write their phases to one shared log, which a test clears just before the stretch
 * it compares. The recurring distinction is between a scene object, which keeps its values between
 * visits, and its view, which is discarded on leaving and built anew on return.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"

namespace {

// Shared by all Probe instances across the tests, as "name:phase" entries in the order they
// happened. A test that compares it has to clear it first, or entries from an earlier test would
// be counted.
std::vector<std::string> g_log;

// Records its phases and owns a timer, a tween and a per-frame callback.
class Probe : public eng::Scene {
public:
  // The counter is borrowed, not owned, so it must stay valid for as long as frames run with this
  // scene's view up. Null means frames are not counted.
  explicit Probe(int* counter = nullptr) : m_counter(counter) {}
  void create() override {
    g_log.push_back(name() + ":create");
    auto& r = root().add<eng::Rect>(10, 10);
    // 100000 ms outlasts every run in these tests, so the tween and the timer are still pending
    // whenever the view is discarded.
    tweens().to(r, {.x = 100}, {.timeMs = 100000});
    timers().after(100000, [this] { g_log.push_back(name() + ":timer"); });
    frames().add([this](int64_t) {
      if (m_counter) ++*m_counter;
    });
  }
  void show(eng::Phase p) override { g_log.push_back(name() + (p == eng::Phase::Will ? ":show.will" : ":show.did")); }
  void hide(eng::Phase p) override { g_log.push_back(name() + (p == eng::Phase::Will ? ":hide.will" : ":hide.did")); }
  void destroy() override { g_log.push_back(name() + ":destroy"); }
  int kept = 0;  // a value that outlives the view

private:
  int* m_counter;
};

}  // namespace

TEST(SceneManager, PhaseOrderAndTheLeavingSceneIsDiscarded) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  int aFrames = 0;
  scenes.add("a", [&] { return std::make_unique<Probe>(&aFrames); });
  scenes.add("b", [] { return std::make_unique<Probe>(); });
  g_log.clear();
  // The single frame that follows builds the scene and announces it; show.did waits until the 400
  // ms are over.
  scenes.gotoScene("a", {eng::Effect::Fade, 400});
  h.frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:create", "a:show.will"}));
  h.runMs(400);
  EXPECT_EQ(g_log.back(), "a:show.did");
  // Set on the scene object rather than in its view, so the value can be looked for after the view
  // has gone.
  static_cast<Probe*>(scenes.find("a"))->kept = 7;
  g_log.clear();
  // With a cross-fade the entering scene is created and told it will show before the leaving one
  // hears that it will hide. 250 ms then outlasts the 200 ms transition, and the old view is
  // destroyed before the new scene gets show.did.
  scenes.gotoScene("b", {eng::Effect::CrossFade, 200});
  h.frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b:create", "b:show.will", "a:hide.will"}));
  h.runMs(250);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b:create", "b:show.will", "a:hide.will", "a:hide.did", "a:destroy",
                                             "b:show.did"}));
  // The view is gone, its callbacks with it; the scene's values stay.
  const int framesSoFar = aFrames;
  // The count was taken after the view was destroyed, so a callback that survived it would raise
  // aFrames during these 200 ms.
  h.runMs(200);
  EXPECT_EQ(aFrames, framesSoFar);
  // An ASSERT, since the following lines dereference the result.
  ASSERT_NE(scenes.find("a"), nullptr);
  EXPECT_FALSE(scenes.find("a")->hasView());
  EXPECT_EQ(static_cast<Probe*>(scenes.find("a"))->kept, 7);
  // Coming back builds the view anew.
  g_log.clear();
  scenes.gotoScene("a", {});
  h.frames(1);
  EXPECT_EQ(g_log.front(), "a:create");
}

TEST(SceneManager, DiscardingFreesEveryNodeTimerAndTween) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  // A plain scene adds no nodes of its own, which makes the number left after the change exactly
  // predictable.
  scenes.add("b", [] { return std::make_unique<eng::Scene>(); });
  h.frames(2);
  // The baseline is taken after two frames with no scene entered, so nodes that exist without a
  // scene are not blamed on one.
  const size_t before = eng::liveNodeCount();
  scenes.gotoScene("a", {});
  h.frames(2);
  EXPECT_GT(eng::liveNodeCount(), before);
  scenes.gotoScene("b", {});
  h.frames(2);
  // Both the root and the rectangle of a must be gone for the count to be just one above the
  // baseline.
  EXPECT_EQ(eng::liveNodeCount(), before + 1);  // b's empty root group
  g_log.clear();
  h.runMs(1000);
  EXPECT_TRUE(g_log.empty());
}

// Removing a scene drops the object but keeps its registration: the second gotoScene works without
// another add, and the factory makes a new Probe whose kept is 0 instead of 3.
TEST(SceneManager, RemoveSceneDropsItsValuesToo) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  scenes.add("b", [] { return std::make_unique<Probe>(); });
  scenes.gotoScene("a", {});
  h.frames(1);
  static_cast<Probe*>(scenes.find("a"))->kept = 3;
  scenes.gotoScene("b", {});
  h.frames(1);
  scenes.removeScene("a");
  EXPECT_EQ(scenes.find("a"), nullptr);
  scenes.gotoScene("a", {});
  h.frames(1);
  EXPECT_EQ(static_cast<Probe*>(scenes.find("a"))->kept, 0);
}

// A fade uses the first half of its time for the leaving scene and the second for the entering
// one. Of 400 ms, at about 100 a is half gone and b still at 0; at about 300 b is half in. A
// cross-fade runs both over the full time, so both are at 0.5 after 200 ms. On a linear ramp the
// 0.06 tolerance is 12 ms of a 200 ms half.
TEST(SceneManager, FadeHalvesCrossFadeOverlaps) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  scenes.add("b", [] { return std::make_unique<Probe>(); });
  scenes.gotoScene("a", {});
  h.frames(1);
  scenes.gotoScene("b", {eng::Effect::Fade, 400});
  h.frames(1);
  h.runMs(100);
  auto alphaOf = [&](const char* n) { return scenes.find(n)->root().alpha; };
  EXPECT_NEAR(alphaOf("a"), 0.5, 0.06);
  EXPECT_DOUBLE_EQ(alphaOf("b"), 0);
  h.runMs(200);
  EXPECT_NEAR(alphaOf("b"), 0.5, 0.06);
  // Brings the total to 500 ms, past the 400 ms fade, so the next change starts from a settled
  // scene.
  h.runMs(200);
  scenes.gotoScene("a", {eng::Effect::CrossFade, 400});
  h.frames(1);
  h.runMs(200);
  EXPECT_NEAR(alphaOf("a"), 0.5, 0.06);
  EXPECT_NEAR(alphaOf("b"), 0.5, 0.06);
}

TEST(SceneManager, ModalOverlayBlocksTheSceneBeneath) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  scenes.add("o", [] { return std::make_unique<Probe>(); });
  scenes.gotoScene("a", {});
  h.frames(1);
  g_log.clear();
  // The last argument makes the overlay modal: input goes off on the root of the scene beneath and
  // stays on for the overlay's own.
  scenes.showOverlay("o", {eng::Effect::Fade, 400}, true);
  h.runMs(420);
  EXPECT_EQ(scenes.overlay(), "o");
  EXPECT_FALSE(scenes.find("a")->root().inputEnabled);
  EXPECT_TRUE(scenes.find("o")->root().inputEnabled);
  scenes.hideOverlay({eng::Effect::CrossFade, 250});
  h.runMs(300);
  // An empty name means no overlay is up.
  EXPECT_EQ(scenes.overlay(), "");
  EXPECT_TRUE(scenes.find("a")->root().inputEnabled);
  EXPECT_FALSE(scenes.find("o")->hasView());
  // No entry from a appears, because the scene beneath stays up and gets neither hide nor show
  // phases from an overlay.
  EXPECT_EQ(g_log, (std::vector<std::string>{"o:create", "o:show.will", "o:show.did", "o:hide.will", "o:hide.did",
                                             "o:destroy"}));
}

// Here the order differs from a change between two scenes: the old view is hidden and destroyed
// before the new one is created, all in one frame, since both belong to the same scene object.
TEST(SceneManager, GoingToTheCurrentSceneBuildsItAnew) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  scenes.gotoScene("a", {});
  h.frames(1);
  static_cast<Probe*>(scenes.find("a"))->kept = 5;
  g_log.clear();
  scenes.gotoScene("a", {eng::Effect::CrossFade, 400});
  h.frames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a:hide.will", "a:hide.did", "a:destroy", "a:create", "a:show.will"}));
  // There is no old view left to blend with, so the new one simply fades in from near 0.
  EXPECT_LT(scenes.find("a")->root().alpha, 0.1);
  h.runMs(450);
  EXPECT_EQ(g_log.back(), "a:show.did");
  EXPECT_DOUBLE_EQ(scenes.find("a")->root().alpha, 1);
  EXPECT_EQ(static_cast<Probe*>(scenes.find("a"))->kept, 5);  // values stay
}

TEST(SceneManager, AskingAgainForTheSceneBeingEnteredDoesNotRebuildIt) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("a", [] { return std::make_unique<Probe>(); });
  scenes.add("b", [] { return std::make_unique<Probe>(); });
  scenes.gotoScene("a", {});
  h.frames(1);
  scenes.gotoScene("b", {eng::Effect::CrossFade, 400});
  // Three frames leave the 400 ms cross-fade unfinished, so the second request arrives while b is
  // still coming in.
  h.frames(3);
  g_log.clear();
  scenes.gotoScene("b", {eng::Effect::CrossFade, 400});
  h.frames(1);
  // The running change is completed at once; b is not built a second time.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "b:create"), 0);
  EXPECT_EQ(scenes.current(), "b");
}

namespace {

// Names two pictures and a sound, and loads them as it builds.
class Naming : public eng::Scene {
public:
  std::vector<std::string> pictures() const override { return {"fondointro.jpg", "pageback.png"}; }
  std::vector<std::string> sounds() const override { return {"mp3/boton1.mp3"}; }
  void create() override {
    // Taking each texture by the name given in pictures() claims its prefetch; a name listed but
    // never taken would stay in the unclaimed list.
    for (const auto& p : pictures()) root().add<eng::Image>(ctx().assets().texture(p));
    for (const auto& s : sounds()) view().sounds().load(s);
  }
};

}  // namespace

// What a scene names starts decoding when it is asked for (prepare, or the
// change to it), and is taken when it builds; a scene built already names
// nothing again.
TEST(SceneManager, WhatASceneNamesDecodesFromTheRequestOn) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("n", [] { return std::make_unique<Naming>(); });
  scenes.add("other", [] { return std::make_unique<Probe>(); });
  scenes.prepare("n");
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), (std::vector<std::string>{"fondointro.jpg", "pageback.png"}));
  EXPECT_EQ(h.ctx().audio().unclaimedPrefetches(), std::vector<std::string>{"mp3/boton1.mp3"});
  h.frames(1);  // a frame without the change: still under way
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches().size(), 2u);
  scenes.gotoScene("n");
  h.frames(1);
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), std::vector<std::string>{});
  EXPECT_EQ(h.ctx().audio().unclaimedPrefetches(), std::vector<std::string>{});
  // The view of n is up, so preparing it again must start no decoding.
  scenes.prepare("n");
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), std::vector<std::string>{});
  // Asked for by a change, before any frame has built it.
  scenes.gotoScene("other");
  h.runMs(100);
  // Dropping n gives the next request a new scene object that has not been built yet.
  scenes.removeScene("n");
  h.frames(1);
  scenes.gotoScene("n");
  // Read before a frame runs, so the two pictures and one sound are still unclaimed: 2 + 1 = 3.
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches().size() + h.ctx().audio().unclaimedPrefetches().size(), 3u);
  h.frames(1);
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), std::vector<std::string>{});
}

namespace {

// A menu leading to the scene that names pictures and a sound.
class LeadsOn : public Probe {
public:
  std::vector<std::string> leadsTo() const override { return {"n"}; }
};

}  // namespace

// The scenes a scene leads to are prepared once it has come up (its
// transition over), not before.
TEST(SceneManager, TheScenesASceneLeadsToArePreparedAsItComesUp) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("n", [] { return std::make_unique<Naming>(); });
  scenes.add("menu", [] { return std::make_unique<LeadsOn>(); });
  scenes.gotoScene("menu", {eng::Effect::Fade, 400});
  // Two frames are well inside the 400 ms fade, so the menu is built but has not come up yet.
  h.frames(2);
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), std::vector<std::string>{});
  h.runMs(450);
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), (std::vector<std::string>{"fondointro.jpg", "pageback.png"}));
  EXPECT_EQ(h.ctx().audio().unclaimedPrefetches(), std::vector<std::string>{"mp3/boton1.mp3"});
  scenes.gotoScene("n");
  h.frames(1);
  EXPECT_EQ(h.ctx().assets().unclaimedPrefetches(), std::vector<std::string>{});
}

namespace {

// Counts its live instances so a test can see when one is made and destroyed. Only the default
// constructor adds to the count, so it balances as long as values are not copied.
struct CountedVisit {
  static inline int alive = 0;
  CountedVisit() { ++alive; }
  ~CountedVisit() { --alive; }
  int taps = 0;
  // Borrowed: the node belongs to the view's root.
  eng::Rect* box = nullptr;
};

// Keeps its per-visit values in a CountedVisit and records what it saw.
class VisitProbe : public eng::VisitScene<CountedVisit> {
public:
  void create() override {
    // Recorded before the increment below, so a value carried over from an earlier visit would
    // show as 1 instead of 0.
    seenAtCreate.push_back(visit().taps);
    visit().box = &root().add<eng::Rect>(10, 10);
    ++visit().taps;
  }
  // Records -1 if the visit's values were already reset when destroy() runs; otherwise the 1 tap
  // made in create().
  void destroy() override { seenAtDestroy.push_back(visit().box != nullptr ? visit().taps : -1); }
  // Kept on the scene object, not in the visit, so they gather results across all the visits.
  std::vector<int> seenAtCreate, seenAtDestroy;
};

}  // namespace

TEST(SceneManager, AVisitSceneGetsFreshValuesEachVisitAndTheyGoWithTheView) {
  testing_support::HeadlessApp h;
  auto& scenes = h.ctx().scenes();
  scenes.add("v", [] { return std::make_unique<VisitProbe>(); });
  scenes.add("other", [] { return std::make_unique<eng::Scene>(); });
  // Registering a scene makes no visit value; the first appears when the scene is entered.
  ASSERT_EQ(CountedVisit::alive, 0);
  for (int visitNo = 0; visitNo < 3; ++visitNo) {
    scenes.gotoScene("v", {});
    h.frames(2);
    EXPECT_EQ(CountedVisit::alive, 1);
    scenes.gotoScene("other", {});
    h.frames(2);
    // Destroyed with the view, after destroy() saw it whole.
    EXPECT_EQ(CountedVisit::alive, 0);
  }
  auto* probe = static_cast<VisitProbe*>(scenes.find("v"));
  // Every visit began from a default-made value, never from the last one's.
  EXPECT_EQ(probe->seenAtCreate, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(probe->seenAtDestroy, (std::vector<int>{1, 1, 1}));
}
