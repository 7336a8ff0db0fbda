// A window draws a frame only when what it would draw changed, and sleeps
// through frames in which nothing can change: what a frame would draw is
// recorded without drawing (FrameRecord); the loop asks the app for the next
// frame in which anything may act (App::nextActiveFrame).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "engine/app/detail/frame_loop.h"
#include "engine/anim/scheduler.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/render/frame_record.h"
#include "engine/render/renderer.h"
#include "engine/scene/scope.h"

namespace {

std::filesystem::path tempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lumeno-change-XXXXXX").string();
  return mkdtemp(tmpl.data());
}

// A 2-frame sheet (white, green) and a plain picture.
void writePictures(const std::filesystem::path& dir) {
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      static_cast<Uint32*>(sheet->pixels)[y * sheet->pitch / 4 + x] = x < 20 ? 0xFFFFFFFFu : 0xFF00FF00u;
  SDL_SaveBMP(sheet, (dir / "sheet.bmp").c_str());
  SDL_SaveBMP(sheet, (dir / "other.bmp").c_str());
  SDL_FreeSurface(sheet);
}

// A small scene of every kind of object, and the ways to change it.
struct Tree {
  eng::Renderer r{eng::RendererDef{.headless = true, .width = 1136, .height = 640}};
  eng::Assets assets{&r, nullptr};
  eng::Assets fonts{&r, nullptr};
  eng::Group root;
  eng::Rect* rect;
  eng::Image* image;
  eng::Sprite* sprite;
  eng::Text* text;
  eng::Container* box;
  eng::Rect* inBox;
  eng::ScrollView* scroll;
  eng::Rect* card;
  eng::Group* group;

  explicit Tree(const std::filesystem::path& dir) {
    assets.setRoot(dir.string());
    fonts.setRoot(LUMENO_ASSET_DIR);
    // A soft glow, turned, behind everything.
    auto& glow = root.add<eng::Image>(fonts.texture("brillo1.png"));
    glow.setPosition(568, 320);
    glow.setScale(3);
    glow.rotation = 20;
    glow.resolution = 0.5;
    rect = &root.add<eng::Rect>(100, 80, 12);
    rect->fill = eng::Color::rgb255(255, 0, 0);
    rect->setPosition(100, 100);
    image = &root.add<eng::Image>(assets.texture("sheet.bmp"));
    image->setPosition(300, 100);
    sprite = &root.add<eng::Sprite>(assets.texture("sheet.bmp"), eng::SheetDef{.frameWidth = 20, .frameHeight = 20},
                                    std::vector<eng::SequenceDef>{});
    sprite->setPosition(500, 100);
    sprite->setScale(3);
    text = &root.add<eng::Text>(fonts, "12");
    text->setPosition(700, 100);
    box = &root.add<eng::Container>(200, 100);
    box->setPosition(800, 300);
    inBox = &box->add<eng::Rect>(50, 50);
    inBox->fill = eng::Color::rgb255(0, 0, 255);
    scroll = &root.add<eng::ScrollView>(eng::ScrollViewDef{.width = 1136, .height = 200, .scrollWidth = 3000});
    scroll->setPosition(0, 420);
    card = &scroll->content().add<eng::Rect>(80, 80);
    card->setPosition(200, 100);
    group = &root.add<eng::Group>();
    group->setPosition(120, 110);  // over the rectangle
    group->add<eng::Rect>(40, 40).fill = eng::Color::rgb255(0, 255, 0);
    // The first frame an object is drawn in may prepare pictures for the
    // next (a shape that stays the same is copied from one from then on).
    record();
  }
  eng::FrameRecord record() {
    eng::FrameRecord rec;
    r.beginRecord(rec);
    eng::drawTree(r, root);
    r.endRecord();
    return rec;
  }
};

// Every way the tree can change what is seen.
struct Change {
  const char* what;
  std::function<eng::Node*(Tree&)> change;  // the object that changed (its box is checked)
};
const std::vector<Change>& changes() {
  static const std::vector<Change> cases = {
      {"x", [](Tree& t) { t.rect->x += 1; return t.rect; }},
      {"y of a group", [](Tree& t) { t.group->y -= 3; return t.group; }},
      {"scale", [](Tree& t) { t.image->setScale(1.5); return t.image; }},
      {"rotation", [](Tree& t) { t.image->rotation = 10; return t.image; }},
      {"alpha", [](Tree& t) { t.rect->alpha = 0.5; return t.rect; }},
      {"hidden", [](Tree& t) { t.image->visible = false; return t.image; }},
      {"anchor", [](Tree& t) { t.image->setAnchor(eng::Anchor::topLeft()); return t.image; }},
      {"fill colour", [](Tree& t) { t.rect->fill = eng::Color::rgb255(250, 0, 0); return t.rect; }},
      {"sprite frame", [](Tree& t) { t.sprite->setFrame(2); return t.sprite; }},
      {"sprite tint", [](Tree& t) { t.sprite->tint = eng::Color::rgb255(0, 0, 255); return t.sprite; }},
      {"image tint", [](Tree& t) { t.image->tint = eng::Color::rgb255(0, 0, 255); return t.image; }},
      {"another picture of the same size", [](Tree& t) { t.image->setTexture(t.assets.texture("other.bmp")); return t.image; }},
      {"text", [](Tree& t) { t.text->setText("13"); return t.text; }},
      {"inside a clip", [](Tree& t) { t.inBox->x += 20; return t.box; }},
      {"scrolled", [](Tree& t) { t.scroll->setScrollX(-40); return t.card; }},
      {"brought to the front over another", [](Tree& t) { t.rect->toFront(); return t.group; }},
      {"added", [](Tree& t) { auto& n = t.root.add<eng::Rect>(10, 10); n.setPosition(20, 20); return &n; }},
      {"removed", [](Tree& t) { t.group->removeSelf(); return nullptr; }},
  };
  return cases;
}

}  // namespace

TEST(DrawOnChange, AnUnchangedTreeRecordsTheSameFrame) {
  const auto dir = tempDir();
  writePictures(dir);
  Tree t(dir);
  ASSERT_TRUE(t.r.ok());
  const eng::FrameRecord a = t.record(), b = t.record();
  EXPECT_FALSE(a.draws().empty());
  EXPECT_EQ(a.fingerprint(), b.fingerprint());
  EXPECT_TRUE(eng::FrameRecord::changed(a, b).empty);
  std::filesystem::remove_all(dir);
}

// Every way the tree can change what is seen changes the record, and the
// part of the screen said to have changed covers where it was and is.
TEST(DrawOnChange, AChangeAnywhereInTheTreeChangesTheFrame) {
  const auto dir = tempDir();
  writePictures(dir);
  const auto& cases = changes();

  for (const Change& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t(dir);
    const eng::FrameRecord a = t.record();
    eng::Node* changed = c.change(t);
    const eng::Box after = changed ? changed->contentBounds() : eng::Box{};
    const eng::FrameRecord b = t.record();
    EXPECT_NE(a.fingerprint(), b.fingerprint());
    const eng::Box area = eng::FrameRecord::changed(a, b);
    ASSERT_FALSE(area.empty);
    // The changed part lies where the object is (screen = content here).
    if (changed && !after.empty) {
      const eng::Vec2 mid{(after.x1 + after.x2) / 2, (after.y1 + after.y2) / 2};
      EXPECT_TRUE(area.contains(mid)) << area.x1 << "," << area.y1 << " " << area.x2 << "," << area.y2;
      // Not the whole screen for a change of one small object.
      EXPECT_LT((area.x2 - area.x1) * (area.y2 - area.y1), 1136.0 * 640 / 2);
    }
    eng::flushRemovedNodes();
  }
  std::filesystem::remove_all(dir);
}

namespace {

// The frame drawn (whole, or in the parts given) and presented, read back.
std::vector<Uint32> drawFrame(Tree& t, std::vector<eng::Box> parts = {}) {
  t.r.setParts(std::move(parts));
  t.r.beginFrame({0.2f, 0.3f, 0.4f, 1});
  eng::drawTree(t.r, t.root);
  t.r.present();
  const int w = t.r.outputWidth(), h = t.r.outputHeight();
  std::vector<Uint32> px(size_t(w) * size_t(h));
  SDL_RenderReadPixels(static_cast<SDL_Renderer*>(t.r.sdlRenderer()), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                       w * 4);
  return px;
}

}  // namespace

// Drawn again only in the parts that changed, over the frame before, a
// frame has the pixels it has drawn whole: for every way the tree can
// change, with the turning glow behind (a stretched picture: the parts grow
// over all of it), without it, and letterboxed in a window of another shape.
TEST(DrawOnChange, AFrameDrawnInItsChangedPartsIsTheFrameDrawnWhole) {
  const auto dir = tempDir();
  writePictures(dir);
  {
    // A picture of 64 x 64 different pixels.
    SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        static_cast<Uint32*>(g->pixels)[y * g->pitch / 4 + x] = 0xFF000000u | Uint32(x * 4) << 16 | Uint32(y * 4) << 8;
    SDL_SaveBMP(g, (dir / "grid.bmp").c_str());
    SDL_FreeSurface(g);
  }
  int partial = 0;
  std::vector<Change> cases = changes();
  // A small shape moving over the edge of a band of a picture stretched 40
  // times (larger than the screen: never prepared at its size), translucent
  // over the left of the screen.
  cases.push_back({"over a picture stretched larger than the screen", [](Tree& t) {
                     auto& n = t.root.add<eng::Rect>(8, 8);
                     n.fill = eng::Color::rgb255(255, 255, 255, 128);
                     n.setPosition(120, 300);
                     return &n;
                   }});
  // A small shape moving over an edge of the stretched sprite (60 pixels
  // square about 500, 100): the part it changed cuts the sprite.
  cases.push_back({"over a stretched picture's edge", [](Tree& t) {
                     auto& n = t.root.add<eng::Rect>(8, 8);
                     n.fill = eng::Color::rgb255(0, 0, 0, 128);
                     n.setPosition(526, 96);
                     return &n;
                   }});
  for (int setup = 0; setup < 3; ++setup) {
    const bool glow = setup == 1, letterboxed = setup == 2;
    for (const Change& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (glow ? ", over the glow" : letterboxed ? ", letterboxed" : ""));
      Tree t(dir);
      ASSERT_TRUE(t.r.drawsParts());
      if (letterboxed) t.r.outputResized(1024, 768);
      t.root.children()[0]->visible = glow;
      auto& band = t.root.add<eng::Image>(t.assets.texture("grid.bmp"));
      band.setScale(40);
      band.setPosition(120 - 1280, 320);
      band.alpha = 0.6f;
      drawFrame(t);
      drawFrame(t);  // the pictures prepared from the first are used from here on
      const eng::FrameRecord a = t.record();
      c.change(t);
      const eng::FrameRecord b = t.record();
      const std::vector<eng::Box> parts = eng::FrameRecord::changedParts(a, b);
      ASSERT_FALSE(parts.empty());
      double area = 0;
      for (size_t i = 0; i < parts.size(); ++i) {
        area += (parts[i].x2 - parts[i].x1) * (parts[i].y2 - parts[i].y1);
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(parts[i].x1 < parts[j].x2 && parts[j].x1 < parts[i].x2 && parts[i].y1 < parts[j].y2 &&
                       parts[j].y1 < parts[i].y2)
              << "parts " << i << " and " << j << " overlap";
      }
      if (area < 1136.0 * 640 / 2) ++partial;
      const std::vector<Uint32> inParts = drawFrame(t, parts);
      const std::vector<Uint32> whole = drawFrame(t);
      size_t differ = 0, first = 0;
      for (size_t i = 0; i < whole.size(); ++i)
        if (inParts[i] != whole[i] && differ++ == 0) first = i;
      EXPECT_EQ(differ, 0u) << "first at " << first % size_t(t.r.outputWidth()) << ","
                            << first / size_t(t.r.outputWidth());
      eng::flushRemovedNodes();
    }
  }
  // Most changes of one object are drawn in a small part of the screen.
  EXPECT_GE(partial, int(changes().size()));
  std::filesystem::remove_all(dir);
}

TEST(DrawOnChange, AResizedOutputIsAWholeNewFrame) {
  const auto dir = tempDir();
  writePictures(dir);
  Tree t(dir);
  const eng::FrameRecord a = t.record();
  t.r.outputResized(1024, 768);
  const eng::FrameRecord b = t.record();
  EXPECT_NE(a.fingerprint(), b.fingerprint());
  const eng::Box area = eng::FrameRecord::changed(a, b);
  EXPECT_EQ(area.x2 - area.x1, 1024);
  EXPECT_EQ(area.y2 - area.y1, 768);
  std::filesystem::remove_all(dir);
}

namespace {

struct App : testing_support::HeadlessApp {
  eng::Scope& scope() { return ctx().stage().scope(); }
  eng::Rect& addRect() {
    auto& r = ctx().stage().top().add<eng::Rect>(100, 100);
    r.setPosition(300, 300);
    r.fill = eng::Color::rgb255(255, 0, 0);
    return r;
  }
  // Runs the first frames (the sound device's), so that only what a test
  // sets up is left to act.
  App() { frames(3); }
};

}  // namespace

TEST(DrawOnChange, TheAppPresentsOnlyFramesThatChanged) {
  App a;
  auto& rect = a.addRect();
  EXPECT_TRUE(a.app.drawIfChanged());  // the first frame is drawn whole
  const long shown = a.app.framesPresented();
  EXPECT_FALSE(a.app.drawIfChanged());
  a.frames(5);
  EXPECT_FALSE(a.app.drawIfChanged());
  EXPECT_EQ(a.app.framesPresented(), shown);
  // A tween: every frame it moves the rectangle is presented, then none.
  a.scope().tweens().to(rect, {.x = 400.0}, {.timeMs = 100});
  int drawn = 0;
  for (int i = 0; i < 12; ++i) {
    a.app.stepFrame();
    drawn += a.app.drawIfChanged() ? 1 : 0;
  }
  EXPECT_GE(drawn, 5);
  EXPECT_LE(drawn, 7);
  EXPECT_FALSE(a.app.drawIfChanged());
  // A resize asks for a whole frame even where nothing moved.
  a.app.resizeOutput(1136, 640);
  EXPECT_TRUE(a.app.drawIfChanged());
  EXPECT_FALSE(a.app.drawIfChanged());
}

// What lets the loop sleep: the first frame in which anything may act.
TEST(DrawOnChange, TheNextActiveFrame) {
  struct Case {
    const char* what;
    std::function<void(App&)> setUp;
    int64_t framesAhead;  // from the frame about to run; -1: none (only input); -2: a sound's end
  };
  const auto dir = tempDir();
  writePictures(dir);
  const Case cases[] = {
      {"nothing pending", [](App&) {}, -1},
      {"a timer in 500 ms", [](App& a) { a.scope().timers().after(500, [] {}); }, 30},
      {"the nearer of two timers", [](App& a) {
         a.scope().timers().after(1000, [] {});
         a.scope().timers().after(250, [] {});
       }, 15},
      {"a tween running", [](App& a) { a.scope().tweens().to(a.addRect(), {.x = 10.0}, {.timeMs = 300}); }, 0},
      {"a tween waiting 200 ms", [](App& a) {
         a.scope().tweens().to(a.addRect(), {.x = 10.0}, {.timeMs = 300, .delayMs = 200});
       }, 12},
      {"a per-frame callback", [](App& a) { a.scope().frames().add([](int64_t) {}); }, 0},
      {"a sprite playing", [dir](App& a) {
         a.ctx().assets().setRoot(dir.string());
         auto& s = a.ctx().stage().top().add<eng::Sprite>(
             a.ctx().assets().texture("sheet.bmp"), eng::SheetDef{.frameWidth = 20, .frameHeight = 20},
             std::vector<eng::SequenceDef>{{.name = "all", .start = 1, .count = 2, .timeMs = 200}});
         s.play();
       }, 0},
      {"a sound playing", [](App& a) {
         eng::Audio& audio = a.ctx().audio();
         const eng::SoundId id = audio.load("mp3/bien.mp3");
         ASSERT_TRUE(audio.found(id));
         // Its end, passing in engine time headless, is the next thing to happen.
         audio.play(id, {.onComplete = [](bool) {}});
       }, -2},
      {"a scroll view springing back", [](App& a) {
         auto& v = a.ctx().stage().top().add<eng::ScrollView>(eng::ScrollViewDef{.scrollWidth = 3000});
         v.content().x = 50;  // past its start
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App a;
    c.setUp(a);
    const int64_t frame = a.ctx().clock().frame();
    const int64_t next = a.app.nextActiveFrame();
    if (c.framesAhead == -2) {
      // A sound: its end, the first frame at or past start + length.
      const int64_t endMs = a.ctx().clock().nowMs() + a.ctx().audio().lengthMs(a.ctx().audio().load("mp3/bien.mp3"));
      ASSERT_GT(endMs, a.ctx().clock().nowMs());
      ASSERT_NE(next, INT64_MAX);
      EXPECT_GE(eng::frameToMs(next), endMs);
      EXPECT_LT(eng::frameToMs(next - 1), endMs);
    } else if (c.framesAhead < 0) {
      EXPECT_EQ(next, INT64_MAX);
    } else {
      EXPECT_EQ(next - frame, c.framesAhead);
    }
  }
  std::filesystem::remove_all(dir);
}

// Skipping the frames in which nothing can act changes nothing: timers fire
// on the same frames, a tween that starts later moves on the same frames.
TEST(DrawOnChange, SkippingIdleFramesKeepsEveryFrameNumber) {
  struct Run {
    std::vector<int64_t> fired;                   // frames at which timers fired
    std::vector<std::pair<int64_t, double>> moved;  // (frame, x) whenever x changed
    int stepped = 0;
  };
  auto run = [](bool skip) {
    App a;
    Run out;
    auto& rect = a.addRect();
    eng::Scope& s = a.scope();
    s.timers().after(700, [&] { out.fired.push_back(a.ctx().clock().frame()); }, 3);
    s.timers().after(2000, [&] {
      out.fired.push_back(a.ctx().clock().frame());
      s.tweens().to(rect, {.x = 500.0}, {.timeMs = 100, .delayMs = 400});
    });
    double x = rect.x;
    while (a.ctx().clock().nowMs() < 4000) {
      if (skip) a.ctx().clock().skipTo(std::min<int64_t>(a.app.nextActiveFrame(), 240));
      const int64_t frame = a.ctx().clock().frame();
      a.app.stepFrame();
      ++out.stepped;
      if (rect.x != x) out.moved.emplace_back(frame, x = rect.x);
    }
    return out;
  };
  const Run every = run(false), skipping = run(true);
  EXPECT_EQ(every.fired.size(), 4u);
  EXPECT_EQ(every.fired, skipping.fired);
  EXPECT_GE(every.moved.size(), 5u);
  EXPECT_EQ(every.moved, skipping.moved);
  // Most frames were skipped: only the timers' and the tween's ran.
  EXPECT_LT(skipping.stepped, every.stepped / 4);
}

// A soft picture (a glow drawn at a lower resolution) turning slowly is
// redrawn once it has moved a few pixels where it shows, not every frame; a
// plain picture turning the same way is redrawn every frame.
TEST(DrawOnChange, ASlowlyTurningGlowIsRedrawnInSteps) {
  for (const double resolution : {0.5, 1.0}) {
    SCOPED_TRACE(resolution);
    App a;
    auto& glow = a.ctx().stage().top().add<eng::Image>(a.ctx().assets().texture("brillo1.png"));
    glow.setPosition(568, 320);
    glow.setScale(4);
    glow.resolution = resolution;
    a.scope().frames().add([&](int64_t) { glow.rotation += 0.05; });
    a.frames(1);
    const long before = a.app.framesPresented();
    for (int i = 0; i < 120; ++i) {
      a.app.stepFrame();
      a.app.drawIfChanged();
    }
    const long shown = a.app.framesPresented() - before;
    if (resolution < 1) {
      EXPECT_GE(shown, 3);
      EXPECT_LE(shown, 40);
    } else {
      EXPECT_EQ(shown, 120);
    }
  }
}


// Ambient motion alone (Node::ambient, Sprite::ambientFrames) is shown every
// sixth frame; anything else that changes with it is shown at once.
TEST(DrawOnChange, AmbientMotionAloneIsShownAtALowerRate) {
  struct Case {
    const char* what;
    bool ambientGroup, ambientFrames;  // how the objects are marked
    bool moveGroup, playSprite, moveSprite, moveRect;  // what changes each frame
    int minShown, maxShown;  // of 60 frames
  };
  const Case cases[] = {
      {"an ambient group moving", true, false, true, false, false, false, 9, 11},
      {"the same group, not ambient", false, false, true, false, false, false, 60, 60},
      {"an ambient sprite's frames", false, true, false, true, false, false, 9, 11},
      {"the same sprite's frames, not ambient", false, false, false, true, false, false, 30, 60},
      {"an ambient sprite moving", false, true, false, true, true, false, 60, 60},
      {"ambient motion with a rectangle moving", true, true, true, true, false, true, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App a;
    eng::Node& top = a.ctx().stage().top();
    auto& group = top.add<eng::Group>();
    group.ambient = c.ambientGroup;
    group.add<eng::Rect>(40, 40).fill = eng::Color::rgb255(0, 255, 0);
    const eng::TextureRef sheet = a.ctx().assets().texture("brillo1.png");
    auto& sprite = top.add<eng::Sprite>(
        sheet, eng::SheetDef{.frameWidth = sheet->width() / 2, .frameHeight = sheet->height(), .frameCount = 2},
        std::vector<eng::SequenceDef>{{.name = "loop", .start = 1, .count = 2, .timeMs = 60}});
    sprite.setPosition(600, 300);
    sprite.ambientFrames = c.ambientFrames;
    if (c.playSprite) sprite.play();
    auto& rect = a.addRect();
    a.scope().frames().add([&](int64_t) {
      if (c.moveGroup) group.x += 1;
      if (c.moveSprite) sprite.x += 1;
      if (c.moveRect) rect.x += 1;
    });
    a.app.stepFrame();
    a.app.drawIfChanged();
    const long before = a.app.framesPresented();
    for (int i = 0; i < 60; ++i) {
      a.app.stepFrame();
      a.app.drawIfChanged();
    }
    const long shown = a.app.framesPresented() - before;
    EXPECT_GE(shown, c.minShown);
    EXPECT_LE(shown, c.maxShown);
  }
}
