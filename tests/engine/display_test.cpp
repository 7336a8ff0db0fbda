#include "engine/app/detail/frame_loop.h"
#include <gtest/gtest.h>

#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/node.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"

TEST(Node, TransformsComposeAndInvert) {
  eng::Group root;
  auto& g = root.add<eng::Group>();
  g.setPosition(100, 50);
  g.rotation = 90;
  g.setScale(2);
  auto& r = g.add<eng::Rect>(10, 20);
  r.setPosition(5, 0);
  const eng::Vec2 c = r.localToContent({0, 0});
  EXPECT_NEAR(c.x, 100, 1e-9);  // (5,0) scaled 2, turned 90 clockwise (y down) -> (0,10)
  EXPECT_NEAR(c.y, 60, 1e-9);
  const eng::Vec2 back = r.contentToLocal(c);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  const eng::Box b = r.contentBounds();
  EXPECT_NEAR(b.x2 - b.x1, 40, 1e-9);  // 20 high turned sideways, doubled
  EXPECT_NEAR(b.y2 - b.y1, 20, 1e-9);
  EXPECT_DOUBLE_EQ(r.effectiveRotation(), 90);
}

TEST(Node, AnchorsPlaceTheContent) {
  eng::Group root;
  auto& r = root.add<eng::Rect>(100, 50);
  r.setAnchor(eng::Anchor::topLeft());
  r.setPosition(10, 10);
  eng::Box b = r.contentBounds();
  EXPECT_DOUBLE_EQ(b.x1, 10);
  EXPECT_DOUBLE_EQ(b.y1, 10);
  r.setAnchor(eng::Anchor::bottomRight());
  b = r.contentBounds();
  EXPECT_DOUBLE_EQ(b.x2, 10);
  EXPECT_DOUBLE_EQ(b.y2, 10);
}

TEST(Node, OrderRemovalAndWeakReferences) {
  eng::Group root;
  auto& a = root.add<eng::Group>();
  auto& b = root.add<eng::Group>();
  auto& c = root.add<eng::Group>();
  a.toFront();
  EXPECT_EQ(root.children().back().get(), &a);
  c.toBack();
  EXPECT_EQ(root.children().front().get(), &c);
  auto& child = b.add<eng::Group>();
  eng::NodeRef ref(&child);
  EXPECT_EQ(ref.get(), &child);
  b.removeSelf();
  EXPECT_EQ(ref.get(), nullptr);  // gone at once for references...
  EXPECT_EQ(root.children().size(), 2u);
  const size_t live = eng::liveNodeCount();
  eng::flushRemovedNodes();        // ...freed at the end of the frame
  EXPECT_EQ(eng::liveNodeCount(), live - 2);
}

TEST(Node, AlphaAndVisibilityMultiplyDown) {
  eng::Group root;
  root.alpha = 0.5;
  auto& g = root.add<eng::Group>();
  g.alpha = 0.5;
  auto& r = g.add<eng::Rect>(1, 1);
  EXPECT_DOUBLE_EQ(r.effectiveAlpha(), 0.25);
  g.visible = false;
  EXPECT_FALSE(r.effectivelyVisible());
}

TEST(HitTest, ShapesAndContainers) {
  eng::Group root;
  auto& circle = root.add<eng::Circle>(10);
  circle.setPosition(100, 100);
  EXPECT_TRUE(circle.hitTest({105, 105}));
  EXPECT_FALSE(circle.hitTest({109, 109}));  // inside the box, outside the circle
  auto& tri = root.add<eng::Polygon>(std::vector<eng::Vec2>{{0, 0}, {100, 0}, {0, 100}});
  tri.setPosition(300, 300);
  EXPECT_TRUE(tri.hitTest({260, 260}));
  EXPECT_FALSE(tri.hitTest({340, 340}));
  auto& box = root.add<eng::Container>(100, 100);
  box.setPosition(500, 500);
  auto& inner = box.add<eng::Rect>(400, 400);
  EXPECT_TRUE(box.childrenReachable({520, 520}));
  EXPECT_FALSE(box.childrenReachable({600, 600}));
  EXPECT_TRUE(inner.hitTest({600, 600}));
}

// A picture's transparent margin and a round shape cut where it answers, a
// group's as its children's; the touch box leaves the margin out.
TEST(HitTest, MarginsAndRoundShapesCutWhereAPictureOrAGroupAnswers) {
  eng::Group root;
  auto& pic = root.add<eng::Rect>(100, 100);
  pic.setPosition(100, 100);
  pic.setScale(2);
  EXPECT_TRUE(pic.hitTest({195, 195}));
  pic.hitMargin = 10;  // 20 units each side at scale 2
  EXPECT_FALSE(pic.hitTest({195, 195}));
  EXPECT_TRUE(pic.hitTest({175, 175}));
  EXPECT_NEAR(pic.touchBox().x1, 20, 1e-9);
  EXPECT_NEAR(pic.touchBox().x2, 180, 1e-9);
  pic.round = true;  // now the disc of radius 80 about (100, 100)
  EXPECT_FALSE(pic.hitTest({175, 175}));
  EXPECT_TRUE(pic.hitTest({175, 100}));

  auto& button = root.add<eng::Group>();
  button.setPosition(500, 500);
  button.setScale(0.5);
  auto& face = button.add<eng::Rect>(200, 200);
  face.onTap = [](eng::TouchEvent&) { return true; };
  button.onTap = [](eng::TouchEvent&) { return true; };
  EXPECT_TRUE(button.hitTest({548, 548}));
  button.round = true;
  button.hitMargin = 20;  // 10 units at scale 0.5: a disc of radius 40
  EXPECT_FALSE(button.hitTest({548, 548}));
  EXPECT_FALSE(button.hitTest({545, 500}));
  EXPECT_TRUE(button.hitTest({538, 500}));
  EXPECT_NEAR(button.touchBox().y1, 460, 1e-9);
  button.minTouchSize = 100;  // grown, still a disc
  EXPECT_TRUE(button.touchHit({548, 500}));
  EXPECT_FALSE(button.touchHit({548, 548}));
}

TEST(Triangulate, ConcaveOutlineGivesTrianglesCoveringItsArea) {
  const std::vector<eng::Vec2> l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  const auto idx = eng::triangulate(l);
  ASSERT_EQ(idx.size(), 12u);
  double area = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    const auto a = l[size_t(idx[i])], b = l[size_t(idx[i + 1])], c = l[size_t(idx[i + 2])];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  EXPECT_DOUBLE_EQ(area, 20 * 10 + 10 * 20);
}

TEST(Sprite, SequencesRangesListsAndLoops) {
  eng::Group root;
  auto& s = root.add<eng::Sprite>(nullptr, eng::SheetDef{.frameWidth = 10, .frameHeight = 10, .frameCount = 8},
                                  std::vector<eng::SequenceDef>{
                                      {.name = "walk", .start = 1, .count = 4, .timeMs = 400},
                                      {.name = "blink", .frames = {5, 7, 5}, .timeMs = 300, .loopCount = 2},
                                  });
  s.setSequence("walk");
  s.play();
  s.update(0);
  s.update(100);
  EXPECT_EQ(s.frame(), 2);
  s.update(400);
  EXPECT_EQ(s.frame(), 1);  // looped round
  int ended = 0;
  s.onEnded = [&] { ++ended; };
  s.setSequence("blink");
  EXPECT_EQ(s.sequence(), "blink");
  s.play();
  int64_t t = 1000;
  s.update(t);
  for (int i = 0; i < 12; ++i) s.update(t += 100);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(s.isPlaying());
  s.setFrame(2);
  EXPECT_EQ(s.frame(), 2);
  s.pause();
}
