// The game's scenes on a headless app: leaving in the middle of play, or while
// the picture's celebration runs, leaves no node, timer or tween behind, and
// nothing of the visit changes the scene later.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/shared.h"
#include "engine/app/app.h"
#include "engine/app/stage.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/scene/scene_manager.h"
#include "games/findit/game.h"

namespace {

class Empty : public eng::Scene {};

eng::AppOptions options() {
  eng::AppOptions o;
  o.headless = true;
  o.seed = 5;
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-findit-XXXXXX").string();
  o.documents = mkdtemp(tmpl.data());
  o.assetDir = LUMENO_ASSET_DIR;
  return o;
}

eng::Node* findNamed(eng::Node& n, const std::string& name) {
  if (n.name == name && n.alive()) return &n;
  for (auto& c : n.children())
    if (eng::Node* f = findNamed(*c, name)) return f;
  return nullptr;
}

class FindItScenes : public ::testing::Test {
protected:
  void SetUp() override {
    eng::setLogQuiet(true);
    app = std::make_unique<eng::App>(options());
    auto& scenes = app->ctx().scenes();
    games::findit::kGame.registerScenes(scenes, shared);
    scenes.add("empty", [] { return std::make_unique<Empty>(); });
    scenes.gotoScene("empty");
    run(50);
    baseline = eng::liveNodeCount();
  }
  void TearDown() override { eng::setLogQuiet(false); }

  void run(int64_t ms) {
    const int64_t until = app->ctx().clock().nowMs() + ms;
    while (app->ctx().clock().nowMs() < until) app->stepFrame();
  }
  eng::Node* named(const std::string& name) { return findNamed(app->ctx().stage().root(), name); }
  void tapAt(double x, double y) {
    app->injectTouch(eng::TouchPhase::Began, x, y);
    app->stepFrame();
    app->injectTouch(eng::TouchPhase::Ended, x, y);
    app->stepFrame();
  }
  void tapNode(eng::Node& n) {
    const eng::Box b = n.contentBounds();
    tapAt((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
  }
  // Opens picture k from the picker and waits until play starts.
  void open(int k) {
    app->ctx().scenes().gotoScene("introfindit");
    run(300);
    eng::Node* slot = named("slot" + std::to_string(k));
    ASSERT_NE(slot, nullptr);
    tapNode(*slot);
    run(6000);
    ASSERT_EQ(app->ctx().scenes().current(), "findit");
  }
  // Finds the object that bar slot p asks for; false when the slot is empty.
  bool findSlot(int p) {
    // A found target keeps its name while it fades: its slot is left alone until refilled.
    if (app->ctx().clock().nowMs() < busyUntil[p]) return false;
    auto* target = dynamic_cast<eng::Image*>(named("slot" + std::to_string(p)));
    if (!target || target->alpha < 1) return false;
    const std::string& path = target->texture()->path();  // "fondoL/objeto (i).png"
    const auto open = path.find('('), close = path.find(')');
    const std::string object = "object" + path.substr(open + 1, close - open - 1);
    eng::Node* o = named(object);
    eng::Node* picture = named("picture");
    if (!o || !picture) return false;
    // Bring the object to the middle of the free area (the pan itself is tested end to end).
    const eng::Box b = o->contentBounds();
    const double cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
    picture->x += 450 - cx;
    picture->y += 320 - cy;
    tapAt(450, 320);
    busyUntil[p] = app->ctx().clock().nowMs() + 1600;
    return true;
  }
  int playUntil(int finds) {
    int done = 0;
    for (int guard = 0; guard < 400 && done < finds; ++guard) {
      bool any = false;
      for (int p = 1; p <= 5 && done < finds; ++p)
        if (findSlot(p)) {
          ++done;
          any = true;
          run(50);
        }
      if (!any) run(500);
    }
    return done;
  }
  // The banner's number, once it has grown in (empty before).
  std::string bannerNumber() {
    eng::Node* banner = named("levelBanner");
    if (!banner) return "";
    for (auto& c : banner->children())
      if (auto* t = dynamic_cast<eng::Text*>(c.get()); t && t->alpha > 0.5 && t->text() != "LEVEL" &&
                                                      t->text() != "COMPLETED")
        return t->text();
    return "";
  }
  void expectNothingLeft(const std::string& when) {
    app->ctx().scenes().gotoScene("empty");
    run(20000);
    EXPECT_EQ(app->ctx().scenes().current(), "empty") << when << ": a later scene change";
    app->ctx().scenes().removeHidden();
    run(50);
    EXPECT_EQ(eng::liveNodeCount(), baseline) << when << ": nodes left behind";
  }

  common::Shared shared;
  std::unique_ptr<eng::App> app;
  size_t baseline = 0;
  int64_t busyUntil[6] = {0, 0, 0, 0, 0, 0};
};

TEST_F(FindItScenes, LeavingInTheIntroLeavesNothing) {
  app->ctx().scenes().gotoScene("introfindit");
  run(300);
  ASSERT_NE(named("slot4"), nullptr);
  tapNode(*named("slot4"));
  run(2500);
  ASSERT_EQ(app->ctx().scenes().current(), "findit");
  expectNothingLeft("intro");
}

TEST_F(FindItScenes, LeavingMidPlayLeavesNothing) {
  open(3);
  EXPECT_EQ(playUntil(4), 4);
  // Targets fading, sparkles flying, a slot about to refill.
  expectNothingLeft("mid-play");
}

TEST_F(FindItScenes, LeavingDuringTheCelebrationLeavesNothing) {
  open(2);
  EXPECT_EQ(playUntil(19), 19);
  EXPECT_EQ(bannerNumber(), "");
  run(9000);  // fireworks gone, the banner growing, the return still pending
  ASSERT_EQ(app->ctx().scenes().current(), "findit");
  EXPECT_EQ(bannerNumber(), "2") << "the picture is complete";
  expectNothingLeft("celebration");
}

TEST_F(FindItScenes, TheCelebrationReturnsToThePicker) {
  open(2);
  EXPECT_EQ(playUntil(19), 19);
  run(13900);
  EXPECT_EQ(app->ctx().scenes().current(), "findit");
  run(800);
  EXPECT_EQ(app->ctx().scenes().current(), "introfindit");
}

}  // namespace
