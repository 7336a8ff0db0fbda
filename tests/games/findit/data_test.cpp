// The six pictures: the level table through the real loader, what each object
// looks like, and the generated art: every object inside its picture, big
// enough to tap at the play zoom, not hidden by the objects drawn over it,
// tappable at its own centre, and unlike every other object of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL_surface.h>
#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/core/metrics.h"
#include "games/findit/round_data.h"
#include "games/findit/rules.h"

namespace games::findit {
namespace {

constexpr std::array<int, 6> kCounts = {31, 24, 40, 26, 26, 50};
struct Range { int x0, x1, y0, y1; };
constexpr std::array<Range, 6> kRanges = {{{50, 1192, 53, 663},
                                           {50, 1217, 63, 722},
                                           {56, 1236, 68, 732},
                                           {54, 1214, 106, 618},
                                           {62, 1220, 55, 695},
                                           {34, 1239, 22, 776}}};
constexpr int kFirst[6][3][2] = {{{753, 166}, {73, 656}, {268, 291}},   {{657, 486}, {50, 673}, {142, 163}},
                                 {{659, 464}, {755, 607}, {1007, 721}}, {{440, 480}, {551, 509}, {442, 354}},
                                 {{646, 367}, {884, 345}, {183, 55}},   {{1174, 726}, {188, 36}, {1127, 41}}};
constexpr double kPlayZoom = 1.4;

std::string source(const std::string& rel) { return std::string(LUMENO_SOURCE_DIR) + "/" + rel; }

std::vector<Picture> levels() {
  std::string why;
  auto pics = loadLevels(source("games/findit/data/levels.json"), &why);
  EXPECT_TRUE(pics.has_value()) << why;
  return pics ? *pics : std::vector<Picture>{};
}

nlohmann::json objectArt() {
  std::ifstream in(source("games/findit/data/objects.json"));
  return nlohmann::json::parse(in);
}

TEST(LevelTable, SixPicturesWithTheirCountsRangesAndFirstObjects) {
  const auto pics = levels();
  ASSERT_EQ(pics.size(), 6u);
  for (size_t L = 0; L < 6; ++L) {
    const auto& p = pics[L];
    EXPECT_EQ(p.count(), kCounts[L]) << "picture " << L + 1;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(p.objetosx[size_t(k)], kFirst[L][k][0]) << "picture " << L + 1 << " object " << k + 1;
      EXPECT_EQ(p.objetosy[size_t(k)], kFirst[L][k][1]) << "picture " << L + 1 << " object " << k + 1;
    }
    for (int i = 0; i < p.count(); ++i) {
      const int x = p.objetosx[size_t(i)], y = p.objetosy[size_t(i)];
      EXPECT_TRUE(x >= kRanges[L].x0 && x <= kRanges[L].x1) << "picture " << L + 1 << " object " << i + 1 << " x " << x;
      EXPECT_TRUE(y >= kRanges[L].y0 && y <= kRanges[L].y1) << "picture " << L + 1 << " object " << i + 1 << " y " << y;
    }
  }
}

TEST(LevelTable, LoaderRefusesBrokenTables) {
  const char* bad[] = {
      "",
      "{}",
      "[]",
      R"([{"objetosx": [1,2,3,4,5,6]}])",
      R"([{"objetosx": [1,2,3,4,5,6], "objetosy": [1,2,3,4,5]}])",
      R"([{"objetosx": [1,2,3,4,5], "objetosy": [1,2,3,4,5]}])",
      R"([{"objetosx": [1,2,3,4,5,6.5], "objetosy": [1,2,3,4,5,6]}])",
      R"([{"objetosx": [1,2,3,4,5,6], "objetosy": [1,2,3,4,5,"6"]}])",
      R"([7])",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(parseLevels(text, &why).has_value()) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  const auto ok = parseLevels(R"([{"objetosx": [1,2,3,4,5,6], "objetosy": [6,5,4,3,2,1]}])");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->at(0).count(), 6);
  EXPECT_EQ(ok->at(0).objetosy[0], 6);
}

TEST(ObjectArt, EachPictureUsesEveryTwemojiPictureOnce) {
  const auto art = objectArt();
  const auto pics = levels();
  ASSERT_EQ(art.size(), pics.size());
  for (size_t L = 0; L < art.size(); ++L) {
    const auto& objects = art[L]["objects"];
    ASSERT_EQ(int(objects.size()), pics[L].count()) << "picture " << L + 1;
    std::set<std::string> seen;
    for (const auto& o : objects) {
      const std::string name = o["emoji"].get<std::string>();
      EXPECT_TRUE(seen.insert(name).second) << "picture " << L + 1 << " shows " << name << " twice";
    }
  }
}

// The generated pictures, read with their alpha as the app reads them.
class PictureArt : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    s_assets = new eng::Assets(nullptr, nullptr);
    s_assets->setRoot(LUMENO_ASSET_DIR);
  }
  static void TearDownTestSuite() {
    delete s_assets;
    s_assets = nullptr;
  }
  static eng::TextureRef object(int L, int i) {
    return s_assets->texture("fondo" + std::to_string(L) + "/objeto (" + std::to_string(i) + ").png");
  }
  static eng::TextureRef background(int L) { return s_assets->texture("fondo" + std::to_string(L) + "/fondo.jpg"); }

  struct Placed {
    eng::TextureRef tex;
    int left = 0, top = 0;  // the image's top-left pixel in the picture
    int w() const { return tex->width(); }
    int h() const { return tex->height(); }
    bool opaqueAt(int px, int py) const { return tex->alphaAt(px - left, py - top) > 128; }
  };
  static std::vector<Placed> placed(int L, const Picture& p) {
    std::vector<Placed> out;
    for (int i = 1; i <= p.count(); ++i) {
      Placed o{object(L, i)};
      // Drawn centred on the table's point (anchor 0.5, 0.5).
      o.left = int(std::lround(p.objetosx[size_t(i - 1)] - o.w() / 2.0));
      o.top = int(std::lround(p.objetosy[size_t(i - 1)] - o.h() / 2.0));
      out.push_back(o);
    }
    return out;
  }

  static eng::Assets* s_assets;
};
eng::Assets* PictureArt::s_assets = nullptr;

TEST_F(PictureArt, EveryObjectLiesInsideItsPictureAndIsBigEnoughToTap) {
  const auto pics = levels();
  for (int L = 1; L <= int(pics.size()); ++L) {
    const auto bg = background(L);
    ASSERT_TRUE(bg->found()) << "fondo" << L;
    // Larger than the content area, so that the fit scale shows its whole width.
    EXPECT_GT(bg->width(), 1136);
    EXPECT_GT(bg->height() * 1136.0 / bg->width(), 640.0) << "the picture fills the height at the fit scale";
    const auto objs = placed(L, pics[size_t(L - 1)]);
    for (size_t k = 0; k < objs.size(); ++k) {
      const auto& o = objs[k];
      ASSERT_TRUE(o.tex->found()) << "picture " << L << " object " << k + 1;
      EXPECT_GE(o.left, 0) << "picture " << L << " object " << k + 1;
      EXPECT_GE(o.top, 0) << "picture " << L << " object " << k + 1;
      EXPECT_LE(o.left + o.w(), bg->width()) << "picture " << L << " object " << k + 1;
      EXPECT_LE(o.top + o.h(), bg->height()) << "picture " << L << " object " << k + 1;
      EXPECT_GE(o.w() * kPlayZoom, 40) << "picture " << L << " object " << k + 1;
      EXPECT_GE(o.h() * kPlayZoom, 40) << "picture " << L << " object " << k + 1;
      // The slot in the bar fits it into 112 x 112 without blowing it up more than 3 times.
      EXPECT_LE(std::min(112.0 / o.w(), 112.0 / o.h()), 3.0) << "picture " << L << " object " << k + 1;
    }
  }
}

TEST_F(PictureArt, EveryObjectIsFindable) {
  const auto pics = levels();
  for (int L = 1; L <= int(pics.size()); ++L) {
    const auto& p = pics[size_t(L - 1)];
    const auto objs = placed(L, p);
    std::vector<ObjectBox> boxes;
    for (const auto& o : objs) boxes.push_back({o.left + o.w() / 2.0, o.top + o.h() / 2.0, double(o.w()), double(o.h())});
    const std::vector<bool> none(objs.size(), false);
    for (size_t k = 0; k < objs.size(); ++k) {
      const auto& o = objs[k];
      int covered = 0, own = 0, ownCovered = 0;
      for (int py = o.top; py < o.top + o.h(); ++py)
        for (int px = o.left; px < o.left + o.w(); ++px) {
          bool hidden = false;
          for (size_t j = k + 1; j < objs.size() && !hidden; ++j) hidden = objs[j].opaqueAt(px, py);
          covered += hidden;
          if (o.opaqueAt(px, py)) {
            ++own;
            ownCovered += hidden;
          }
        }
      const double area = double(o.w()) * o.h();
      EXPECT_LE(covered / area, 0.25) << "picture " << L << " object " << k + 1 << " rectangle covered";
      ASSERT_GT(own, 0) << "picture " << L << " object " << k + 1 << " draws nothing";
      EXPECT_LE(double(ownCovered) / own, 0.25) << "picture " << L << " object " << k + 1 << " drawing covered";
      // A tap on the table's point reaches this object while it is still to be found.
      EXPECT_EQ(hitObject(boxes, none, p.objetosx[k], p.objetosy[k]), int(k) + 1)
          << "picture " << L << " object " << k + 1;
    }
  }
}

// A coarse look of an object: which cells of a 12 x 12 grid its drawing
// fills, and the mean colour (over white) of each cell of a 4 x 4 grid.
struct Look {
  std::vector<bool> cells;
  std::vector<double> colour;  // 4 x 4 x (r, g, b), 0..1
};

Look lookOf(const eng::Texture& t) {
  Look k;
  k.cells.assign(144, false);
  for (int cy = 0; cy < 12; ++cy)
    for (int cx = 0; cx < 12; ++cx) {
      int opaque = 0, all = 0;
      for (int py = cy * t.height() / 12; py < (cy + 1) * t.height() / 12; ++py)
        for (int px = cx * t.width() / 12; px < (cx + 1) * t.width() / 12; ++px) {
          ++all;
          opaque += t.alphaAt(px, py) > 128;
        }
      k.cells[size_t(cy * 12 + cx)] = all > 0 && opaque * 2 > all;
    }
  // The picture's own pixels (ARGB, as the engine keeps them).
  const auto* s = static_cast<const SDL_Surface*>(t.sdlSurface());
  k.colour.assign(48, 0.0);
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      double sum[3] = {0, 0, 0};
      int all = 0;
      for (int py = cy * t.height() / 4; py < (cy + 1) * t.height() / 4; ++py)
        for (int px = cx * t.width() / 4; px < (cx + 1) * t.width() / 4; ++px) {
          const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + py * s->pitch);
          const uint32_t p = row[px];
          const double a = (p >> 24) / 255.0;
          sum[0] += a * ((p >> 16) & 255) / 255.0 + (1 - a);
          sum[1] += a * ((p >> 8) & 255) / 255.0 + (1 - a);
          sum[2] += a * (p & 255) / 255.0 + (1 - a);
          ++all;
        }
      for (int c = 0; c < 3; ++c) k.colour[size_t((cy * 4 + cx) * 3 + c)] = all ? sum[c] / all : 1.0;
    }
  return k;
}

TEST_F(PictureArt, NoTwoObjectsOfAPictureLookAlike) {
  const auto pics = levels();
  for (int L = 1; L <= int(pics.size()); ++L) {
    const int n = pics[size_t(L - 1)].count();
    std::vector<Look> looks;
    std::vector<eng::TextureRef> texs;
    for (int i = 1; i <= n; ++i) {
      texs.push_back(object(L, i));
      ASSERT_TRUE(texs.back()->found());
      looks.push_back(lookOf(*texs.back()));
    }
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) {
        // Outlines of clearly different proportions tell two objects apart at once.
        const double ra = double(texs[size_t(a)]->width()) / texs[size_t(a)]->height();
        const double rb = double(texs[size_t(b)]->width()) / texs[size_t(b)]->height();
        if (std::fabs(ra - rb) > 0.12 * std::max(ra, rb)) continue;
        int shape = 0;
        for (size_t c = 0; c < 144; ++c) shape += looks[size_t(a)].cells[c] != looks[size_t(b)].cells[c];
        double colour = 0;
        for (size_t c = 0; c < 48; ++c) colour += std::fabs(looks[size_t(a)].colour[c] - looks[size_t(b)].colour[c]);
        colour /= 48;
        EXPECT_TRUE(shape > 8 || colour > 0.07) << "picture " << L << ": objects " << a + 1 << " and " << b + 1
                                                << " look alike (shape cells apart " << shape << ", colour "
                                                << colour << ")";
      }
  }
}

// On every screen shape from 4:3 to 21:9, zoomed in for play: each object
// can be panned wholly into view (left of the target bar), and none lies
// under the back button (its touch box at the visible bottom-left corner)
// while the picture is at its starting place.
TEST_F(PictureArt, OnEveryScreenShapeEachObjectComesIntoViewAndNoneStartsUnderTheBackButton) {
  constexpr double kBarWidth = 138;  // the target bar covers this much of the visible right edge
  const eng::TextureRef back = s_assets->texture("pageback.png");
  ASSERT_TRUE(back->found());
  const double backSide = std::max(back->width() * 0.4, 72.0);
  const int shapes[][2] = {{1024, 768}, {1136, 640}, {1280, 800}, {1920, 1080}, {2340, 1080}, {2560, 1080}};
  const auto pics = levels();
  for (const auto& sh : shapes) {
    const eng::ScreenMetrics m = eng::computeMetrics(sh[0], sh[1]);
    const std::string shape = std::to_string(sh[0]) + "x" + std::to_string(sh[1]);
    for (int L = 1; L <= int(pics.size()); ++L) {
      const auto bg = background(L);
      const PanGeometry g{.LEFT = m.LEFT, .ANCHOt = m.ANCHOt, .ANCHO = m.ANCHO, .ALTO = m.ALTO, .TOP = m.TOP,
                          .BOTTOM = m.BOTTOM, .zoom = kPlayZoom, .width = double(bg->width()),
                          .height = double(bg->height())};
      // The picture's resting places: from its right and bottom ends to its left and top ends.
      const double xLo = *releaseX(g, -1e9), xHi = *releaseX(g, 1e9);
      const double yLo = *releaseY(g, -1e9), yHi = *releaseY(g, 1e9);
      EXPECT_TRUE(yInBand(g, yLo) && yInBand(g, yHi)) << shape;
      const auto objs = placed(L, pics[size_t(L - 1)]);
      for (size_t k = 0; k < objs.size(); ++k) {
        const auto& o = objs[k];
        const double x1 = kPlayZoom * o.left, x2 = kPlayZoom * (o.left + o.w());
        const double y1 = kPlayZoom * o.top, y2 = kPlayZoom * (o.top + o.h());
        const std::string what = shape + " picture " + std::to_string(L) + " object " + std::to_string(k + 1);
        // Some pan between the resting places shows it whole.
        EXPECT_LE(std::max(xLo, m.LEFT - x1), std::min(xHi, m.RIGHT - kBarWidth - x2)) << what << " never whole across";
        EXPECT_LE(std::max(yLo, m.TOP - y1), std::min(yHi, m.BOTTOM - y2)) << what << " never whole up and down";
        // At the start the picture's top-left corner is at (0, TOP).
        const double ox = std::max(0.0, std::min(x2, m.LEFT + backSide) - std::max(x1, m.LEFT));
        const double oy = std::max(0.0, std::min(m.TOP + y2, m.BOTTOM) - std::max(m.TOP + y1, m.BOTTOM - backSide));
        EXPECT_EQ(ox * oy, 0) << what << " lies under the back button";
      }
    }
  }
}

}  // namespace
}  // namespace games::findit
