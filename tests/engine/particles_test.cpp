// Particle bursts: the pictures they are given, how many, and their end.
#include "engine/fx/particles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/scheduler.h"
#include "engine/app/detail/frame_loop.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"

namespace {

struct World {
  eng::Clock clock;
  eng::Scheduler sched{clock};
  eng::Tweens tweens{sched};
  eng::Assets assets{nullptr, nullptr};
  eng::Rng rng{5};
  eng::Group layer;
  World() {
    eng::setLogQuiet(true);
    assets.setRoot(LUMENO_ASSET_DIR);
  }
  ~World() { eng::setLogQuiet(false); }
  void runMs(int64_t ms) {
    const int64_t until = clock.nowMs() + ms;
    while (clock.nowMs() < until) {
      eng::detail::FrameLoop::stepTweens(sched);
      eng::flushRemovedNodes();
      clock.step();
    }
  }
};

TEST(Particles, ABurstUsesOnlyItsOwnPicturesAndEndsByItself) {
  World w;
  const eng::BurstDef def{.count = 40, .reach = 100, .durationMs = 500, .images = {"brillo1.png", "brillo3.png"}};
  eng::burst(w.layer, w.tweens, w.assets, w.rng, 300, 200, def);
  ASSERT_EQ(w.layer.children().size(), 40u);
  std::set<std::string> used;
  for (const auto& child : w.layer.children()) {
    const auto* img = dynamic_cast<const eng::Image*>(child.get());
    ASSERT_NE(img, nullptr);
    used.insert(img->texture()->path());
  }
  EXPECT_EQ(used, (std::set<std::string>{"brillo1.png", "brillo3.png"}));
  w.runMs(600);
  EXPECT_TRUE(w.layer.children().empty());
  EXPECT_EQ(w.tweens.running(), 0u);
}

// The engine has no pictures of its own to fall back on: the games name them.
TEST(Particles, ABurstWithoutPicturesSendsNothing) {
  World w;
  eng::burst(w.layer, w.tweens, w.assets, w.rng, 300, 200, {.count = 12});
  EXPECT_TRUE(w.layer.children().empty());
  EXPECT_EQ(w.tweens.running(), 0u);
}

}  // namespace
