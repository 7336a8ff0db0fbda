/*
 * Tests the reader of picture sizes on the shipped JSON, on faulty texts and against the PNG files
 * themselves. Sizes are held in scene units, and pixelsPerUnit scales them to the pixels each PNG
 * header must give. The two file helpers report an unreadable file as 0 x 0 or as an empty string,
 * so the tests that call them must catch that value.
 */
#include "games/circus/round_data.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace games::circus {
namespace {

const std::string kShipped = std::string(LUMENO_SOURCE_DIR) + "/games/circus/data/pictures.json";

TEST(PictureSizes, TheShippedFileLoads) {
  std::string why;
  const auto s = loadPictureSizes(kShipped, &why);
  ASSERT_TRUE(s.has_value()) << why;
  // These values repeat the shipped file, so a size changed there must be changed here too.
  EXPECT_EQ(s->pixelsPerUnit, 2);
  EXPECT_DOUBLE_EQ(s->tent.w, 160);
  EXPECT_DOUBLE_EQ(s->tent.h, 150);
  EXPECT_DOUBLE_EQ(s->askedFigure.w, 190);
  EXPECT_DOUBLE_EQ(s->medal.h, 96);
}

TEST(PictureSizes, FaultsAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Has no braces and no pixelsPerUnit, so the check after the loop can add both and show that the
  // same six sizes are accepted once nothing is wrong.
  const std::string good = R"("tent":[1,1],"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1])";
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"tent":[1,1],"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1]})",
       "pixelsPerUnit"},
      {R"({"pixelsPerUnit":1.5,"tent":[1,1],"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1]})",
       "pixelsPerUnit"},
      {R"({"pixelsPerUnit":2,"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1]})", "\"tent\""},
      {R"({"pixelsPerUnit":2,"tent":[1],"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1]})",
       "\"tent\""},
      {R"({"pixelsPerUnit":2,"tent":[1,1],"door":[0,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":[1,1]})",
       "\"door\""},
      {R"({"pixelsPerUnit":2,"tent":[1,1],"door":[1,1],"tentFigure":[1,1],"askedFigure":[1,1],"ready":[1,1],"medal":["a",1]})",
       "\"medal\""},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(parsePictureSizes(c.text, &why).has_value()) << c.text;
    // The quotes in the expected text matter: "tent" with its closing quote cannot match inside
    // "tentFigure".
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " gave: " << why;
  }
  EXPECT_TRUE(parsePictureSizes("{\"pixelsPerUnit\":1," + good + "}").has_value());
  EXPECT_FALSE(loadPictureSizes("/no/such/pictures.json").has_value());
}

// Width and height from a PNG's header (IHDR), 0 x 0 when it cannot be read.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
  // PNG numbers are big-endian. Each byte is widened before its shift, as a plain int would
  // overflow at 24 bits for bytes from 128 up. Bytes 0, 0, 1, 64 give 256 + 64 = 320, the tent's
  // 160 units at 2 pixels each.
  auto be = [&](int at) { return uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]; };
  return {be(16), be(20)};
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The generated pictures are drawn at the sizes the scene shows them at.
TEST(PictureSizes, TheGeneratedPicturesMatch) {
  const auto s = loadPictureSizes(kShipped);
  ASSERT_TRUE(s.has_value());
  const std::string tree = std::string(LUMENO_ASSET_DIR) + "/circo/";
  const int k = s->pixelsPerUnit;
  struct Want {
    std::string file;
    Size size;
  };
  std::vector<Want> wants = {{"tiendacirco.png", s->tent}, {"puerta.png", s->door}, {"ready.png", s->ready},
                             {"starb.png", s->medal}};
  // The three numbered stars share the medal's size with starb.png.
  for (int m = 1; m <= 3; ++m) wants.push_back({"star" + std::to_string(m) + ".png", s->medal});
  for (int n = 1; n <= 19; ++n) {
    wants.push_back({"circob" + std::to_string(n) + ".png", s->tentFigure});
    wants.push_back({"circo" + std::to_string(n) + ".png", s->askedFigure});
  }
  for (const Want& w : wants) {
    const auto [pw, ph] = pngSize(tree + w.file);
    EXPECT_EQ(pw, uint32_t(w.size.w * k)) << w.file;
    EXPECT_EQ(ph, uint32_t(w.size.h * k)) << w.file;
  }
}

// Nineteen different figures in each version.
TEST(PictureSizes, NineteenDifferentFigures) {
  const std::string tree = std::string(LUMENO_ASSET_DIR) + "/circo/";
  for (const char* stem : {"circob", "circo"}) {
    // A new set for each stem, so a circob picture may equal a circo one.
    std::set<std::string> seen;
    for (int n = 1; n <= 19; ++n) {
      const std::string b = bytesOf(tree + stem + std::to_string(n) + ".png");
      // Stops here on a missing file, since two empty strings would otherwise be reported as a
      // repeated figure.
      ASSERT_FALSE(b.empty()) << stem << n;
      EXPECT_TRUE(seen.insert(b).second) << stem << n << " repeats another figure";
    }
  }
}

}  // namespace
}  // namespace games::circus
