#include "engine/input/touch.h"

#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "engine/input/widgets.h"

using eng::TouchPhase;

namespace {
struct Recorder {
  std::vector<std::string> got;
  std::function<bool(eng::TouchEvent&)> make(const std::string& who, bool consume = true, bool focus = false) {
    return [this, who, consume, focus](eng::TouchEvent& ev) {
      const char* ph[] = {"began", "moved", "ended", "cancelled"};
      got.push_back(who + ":" + ph[int(ev.phase)]);
      if (focus && ev.phase == TouchPhase::Began) ev.setFocus(ev.target);
      return consume;
    };
  }
};
}  // namespace

TEST(Touch, TopmostFirstAndUnconsumedFallsThrough) {
  eng::Group root;
  Recorder r;
  auto& below = root.add<eng::Rect>(100, 100);
  below.setPosition(50, 50);
  below.onTouch = r.make("below");
  auto& above = root.add<eng::Rect>(100, 100);
  above.setPosition(50, 50);
  above.onTouch = r.make("above", false);
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 50, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"above:began", "below:began"}));
  above.toBack();
  r.got.clear();
  d.handle(TouchPhase::Moved, 51, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"below:moved"}));
}

TEST(Touch, FocusKeepsEveryPhaseOnOneObject) {
  eng::Group root;
  Recorder r;
  auto& a = root.add<eng::Rect>(100, 100);
  a.setPosition(50, 50);
  a.onTouch = r.make("a", true, true);
  auto& b = root.add<eng::Rect>(100, 100);
  b.setPosition(250, 50);
  b.onTouch = r.make("b");
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Moved, 250, 50);
  d.handle(TouchPhase::Ended, 250, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"a:began", "a:moved", "a:ended"}));
  // Without focus the object under the finger gets each phase.
  a.onTouch = r.make("a");
  r.got.clear();
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Moved, 250, 50);
  d.handle(TouchPhase::Ended, 250, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"a:began", "b:moved", "b:ended"}));
}

TEST(Touch, ScreenListenerGetsWhatNoObjectTook) {
  eng::Group root;
  Recorder r;
  auto& a = root.add<eng::Rect>(100, 100);
  a.setPosition(50, 50);
  a.onTouch = r.make("a");
  eng::TouchDispatcher d(root);
  const auto id = d.addScreenListener(r.make("screen"));
  d.handle(TouchPhase::Began, 500, 500);
  d.handle(TouchPhase::Ended, 500, 500);
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Ended, 50, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"screen:began", "screen:ended", "a:began", "a:ended"}));
  d.removeScreenListener(id);
  r.got.clear();
  d.handle(TouchPhase::Began, 500, 500);
  EXPECT_TRUE(r.got.empty());
}

TEST(Touch, OneFingerAtATimeAndHiddenOrDisabledObjectsAreSkipped) {
  eng::Group root;
  Recorder r;
  auto& a = root.add<eng::Rect>(100, 100);
  a.setPosition(50, 50);
  a.onTouch = r.make("a");
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 50, 50, 1);
  d.handle(TouchPhase::Began, 50, 50, 2);  // a second finger is ignored
  d.handle(TouchPhase::Ended, 50, 50, 2);
  d.handle(TouchPhase::Ended, 50, 50, 1);
  EXPECT_EQ(r.got, (std::vector<std::string>{"a:began", "a:ended"}));
  r.got.clear();
  a.visible = false;
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Ended, 50, 50);
  a.visible = true;
  a.alpha = 0;
  a.hitTestable = true;  // transparent but touchable
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Ended, 50, 50);
  a.alpha = 1;
  root.inputEnabled = false;
  d.handle(TouchPhase::Began, 50, 50);
  d.handle(TouchPhase::Ended, 50, 50);
  EXPECT_EQ(r.got, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST(Touch, TapsOnlyForShortMoves) {
  eng::Group root;
  int taps = 0;
  auto& a = root.add<eng::Rect>(200, 200);
  a.setPosition(100, 100);
  a.onTap = [&](eng::TouchEvent&) {
    ++taps;
    return true;
  };
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 100, 100);
  d.handle(TouchPhase::Moved, 105, 100);
  d.handle(TouchPhase::Ended, 105, 100);
  d.handle(TouchPhase::Began, 100, 100);
  d.handle(TouchPhase::Moved, 150, 100);
  d.handle(TouchPhase::Ended, 150, 100);
  EXPECT_EQ(taps, 1);
}

TEST(ScrollView, ChildHandsTheTouchOverAndTheViewScrolls) {
  eng::Group root;
  auto& sv = root.add<eng::ScrollView>(eng::ScrollViewDef{.width = 1136, .height = 640, .scrollWidth = 6250});
  Recorder r;
  auto& child = sv.content().add<eng::Rect>(300, 300);
  child.setPosition(500, 320);
  child.onTouch = [&](eng::TouchEvent& ev) {
    r.got.push_back("child");
    if (ev.phase == TouchPhase::Moved && std::abs(ev.x - ev.xStart) > 5) sv.takeFocus(ev);
    return true;
  };
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 500, 320);
  d.handle(TouchPhase::Moved, 503, 320);
  d.handle(TouchPhase::Moved, 510, 320);  // hand-over
  const size_t childPhases = r.got.size();
  d.handle(TouchPhase::Moved, 400, 320);
  d.handle(TouchPhase::Ended, 400, 320);
  EXPECT_EQ(childPhases, 3u);
  EXPECT_EQ(r.got.size(), 3u);  // nothing more reached the child
  EXPECT_NEAR(sv.scrollX(), -110, 1e-9);
}

TEST(ScrollView, ReportsTheHandOverMoveAsItsFirstMove) {
  eng::Group root;
  std::vector<std::string> reported;
  const char* ph[] = {"began", "moved", "ended", "cancelled"};
  auto& sv = root.add<eng::ScrollView>(eng::ScrollViewDef{
      .width = 1136, .height = 640, .scrollWidth = 6250,
      .listener = [&](eng::TouchEvent& ev) { reported.push_back(ph[int(ev.phase)]); }});
  auto& child = sv.content().add<eng::Rect>(300, 300);
  child.setPosition(500, 320);
  child.onTouch = [&](eng::TouchEvent& ev) {
    if (ev.phase == TouchPhase::Moved && std::abs(ev.x - ev.xStart) > 5) sv.takeFocus(ev);
    return true;
  };
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 500, 320);
  d.handle(TouchPhase::Moved, 506, 320);  // hand-over, and the view's first move
  EXPECT_EQ(reported, (std::vector<std::string>{"began", "moved"}));
  EXPECT_NEAR(sv.scrollX(), 0, 1e-9);  // grabbed where the finger is: no jump
  d.handle(TouchPhase::Ended, 506, 320);
  EXPECT_EQ(reported, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST(ScrollView, StaysWithinItsLimitsAfterAFling) {
  eng::Group root;
  auto& sv = root.add<eng::ScrollView>(eng::ScrollViewDef{.width = 1136, .height = 640, .scrollWidth = 2000});
  eng::TouchDispatcher d(root);
  d.handle(TouchPhase::Began, 1000, 320);
  for (int x = 1000; x >= 0; x -= 100) d.handle(TouchPhase::Moved, x, 320);
  d.handle(TouchPhase::Ended, 0, 320);
  for (int i = 0; i < 600; ++i) sv.update(i * 16);
  EXPECT_NEAR(sv.scrollX(), 1136 - 2000, 1e-6);
}

// A touch whose start an object took belongs to it: its tap reaches that
// object, what it holds and what holds it, but not what lay beneath it (a
// dialog closing on the release over a picture), and nothing once it is gone.
TEST(Touch, ATapGoesOnlyWhereTheTouchBegan) {
  eng::Group root;
  Recorder r;
  auto& picture = root.add<eng::Rect>(400, 400);
  picture.setPosition(200, 200);
  picture.onTap = r.make("picture");
  auto& strip = root.add<eng::Group>();
  auto& thumb = strip.add<eng::Rect>(100, 100);
  thumb.setPosition(300, 300);
  thumb.onTap = r.make("thumb");
  strip.onTouch = [](eng::TouchEvent&) { return true; };  // never hit itself: a group with no size
  thumb.onTouch = r.make("thumbtouch");
  auto& dialog = root.add<eng::Rect>(100, 100);
  dialog.setPosition(100, 100);
  dialog.onTouch = [&r, &dialog](eng::TouchEvent& ev) {
    r.got.push_back("dialog");
    if (ev.phase == TouchPhase::Ended) dialog.removeSelf();
    return true;
  };
  eng::TouchDispatcher d(root);
  // On the dialog: it closes on the release; the picture beneath gets no tap.
  d.handle(TouchPhase::Began, 100, 100);
  d.handle(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(r.got, (std::vector<std::string>{"dialog", "dialog"}));
  // On a thumbnail whose own touch handler took the start: its tap comes.
  r.got.clear();
  d.handle(TouchPhase::Began, 300, 300);
  d.handle(TouchPhase::Ended, 300, 300);
  EXPECT_EQ(r.got, (std::vector<std::string>{"thumbtouch:began", "thumbtouch:ended", "thumb:ended"}));
  // Where no object took the start, the tap goes to the topmost that takes it.
  r.got.clear();
  d.handle(TouchPhase::Began, 50, 350);
  d.handle(TouchPhase::Ended, 50, 350);
  EXPECT_EQ(r.got, (std::vector<std::string>{"picture:ended"}));
}

// A small picture with a smallest touch box answers within that box, centred
// on it, and nowhere beyond; the picture keeps its size.
TEST(Touch, ASmallControlAnswersWithinItsTouchBox) {
  eng::Group root;
  Recorder r;
  auto& small = root.add<eng::Rect>(40, 30);
  small.setPosition(100, 100);
  small.onTouch = r.make("small");
  eng::TouchDispatcher d(root);
  struct Case { double x, y; bool hit; };
  // Without a touch box first, then with one of 72 x 72.
  const std::vector<Case> cases[2] = {{{100, 100, true}, {119, 100, true}, {130, 100, false}, {100, 130, false}},
                                      {{100, 100, true}, {130, 100, true}, {100, 135, true}, {137, 137, false},
                                       {100, 137, false}}};
  for (int withBox = 0; withBox < 2; ++withBox) {
    small.minTouchSize = withBox ? 72 : 0;
    for (const Case& c : cases[withBox]) {
      r.got.clear();
      d.handle(TouchPhase::Began, c.x, c.y);
      d.handle(TouchPhase::Ended, c.x, c.y);
      EXPECT_EQ(!r.got.empty(), c.hit) << c.x << ", " << c.y << (withBox ? " with" : " without") << " a box";
    }
  }
  const eng::Box box = small.touchBox();
  EXPECT_DOUBLE_EQ(box.x2 - box.x1, 72);
  EXPECT_DOUBLE_EQ(box.y2 - box.y1, 72);
  EXPECT_DOUBLE_EQ(small.contentBounds().x2 - small.contentBounds().x1, 40);
}
