// Every generated picture decodes through SDL_image and every sound through
// SDL_mixer, at the sizes and lengths the screens and the players rely on, and the
// sounds are loudness-matched with no clipping.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "assets/asset_tree.h"

using namespace assets_test;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> filesEnding(const std::string& ext) {
  std::vector<std::string> out;
  for (const auto& p : treeFiles(treeDir()))
    if (endsWith(p, ext)) out.push_back(p);
  return out;
}

// Decoded sound: interleaved 16-bit stereo at 44.1 kHz (the mixer's format).
struct Decoded {
  std::vector<int16_t> samples;
  double seconds() const { return samples.size() / 2.0 / 44100.0; }
};

class SoundTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    useDummyDrivers();
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  static bool decode(const std::string& path, Decoded& out) {
    Mix_Chunk* c = Mix_LoadWAV((treeDir() + "/" + path).c_str());
    if (!c) return false;
    const auto* p = reinterpret_cast<const int16_t*>(c->abuf);
    out.samples.assign(p, p + c->alen / 2);
    Mix_FreeChunk(c);
    return !out.samples.empty();
  }
};

// Loudest 400 ms window, RMS in dB full scale (whole sound when shorter).
double loudestWindowDb(const Decoded& d) {
  const size_t frames = d.samples.size() / 2;
  std::vector<double> power(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) {
    const double l = d.samples[2 * i] / 32768.0, r = d.samples[2 * i + 1] / 32768.0;
    power[i + 1] = power[i] + 0.5 * (l * l + r * r);
  }
  const size_t w = std::min<size_t>(frames, 17640);
  double best = 0;
  for (size_t i = 0; i + w <= frames; i += 441) best = std::max(best, (power[i + w] - power[i]) / w);
  return 10 * std::log10(std::max(best, 1e-12));
}

// The sampling rate from the first MPEG audio frame header (0 when none is found).
int mp3SampleRate(const std::string& path) {
  std::ifstream in(treeDir() + "/" + path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  for (size_t i = 0; i + 3 < b.size(); ++i) {
    if (b[i] == 0xFF && (b[i + 1] & 0xE0) == 0xE0) {
      const int version = (b[i + 1] >> 3) & 3, rateIndex = (b[i + 2] >> 2) & 3;
      static const int mpeg1[] = {44100, 48000, 32000, 0};
      if (version == 3) return mpeg1[rateIndex];
      return -1;
    }
  }
  return 0;
}

}  // namespace

TEST(Pictures, EveryPictureDecodes) {
  // Masks stated "grey" are one grey byte a pixel; every other PNG has alpha.
  std::set<std::string> grey;
  for (const auto& manifest : manifestFiles(sourceDir()))
    for (const auto& e : readManifestEntries(manifest))
      if (e.grey) grey.insert(e.path);
  const auto pngs = filesEnding(".png");
  const auto jpgs = filesEnding(".jpg");
  ASSERT_GT(pngs.size(), 50u);
  ASSERT_GE(jpgs.size(), 4u);
  for (const auto* list : {&pngs, &jpgs}) {
    for (const auto& p : *list) {
      SDL_Surface* s = IMG_Load((treeDir() + "/" + p).c_str());
      ASSERT_NE(s, nullptr) << p << ": " << IMG_GetError();
      EXPECT_GT(s->w, 0) << p;
      EXPECT_GT(s->h, 0) << p;
      if (grey.count(p)) {
        EXPECT_EQ(s->format->BitsPerPixel, 8) << p << " is stated grey";
        EXPECT_EQ(s->format->Amask, 0u) << p << " is stated grey";
        ASSERT_NE(s->format->palette, nullptr) << p;
        for (int i = 0; i < s->format->palette->ncolors; ++i) {
          const SDL_Color c = s->format->palette->colors[i];
          EXPECT_TRUE(c.r == c.g && c.g == c.b && c.a == 255) << p << " colour " << i << " is not an opaque grey";
        }
      } else if (endsWith(p, ".png")) {
        EXPECT_NE(s->format->Amask, 0u) << p << " has no alpha channel";
      }
      SDL_FreeSurface(s);
    }
  }
}

// What the code relies on, stated beside it in its assets.txt ("size=", "frame=",
// "frames="), holds for the picture the art made.
TEST(Pictures, SizesAndFramesAreAsTheManifestsState) {
  int stated = 0;
  for (const auto& manifest : manifestFiles(sourceDir())) {
    for (const auto& e : readManifestEntries(manifest)) {
      if (!e.width && !e.frames) continue;
      ++stated;
      SCOPED_TRACE(manifest + ": " + e.path);
      SDL_Surface* s = IMG_Load((treeDir() + "/" + e.path).c_str());
      ASSERT_NE(s, nullptr) << IMG_GetError();
      if (e.width) {
        EXPECT_EQ(s->w, e.width);
        EXPECT_EQ(s->h, e.height);
      }
      if (e.frames) {
        EXPECT_EQ(s->w % e.frameWidth, 0) << "sheet width " << s->w << " is not whole frames of " << e.frameWidth;
        EXPECT_EQ(s->h % e.frameHeight, 0) << "sheet height " << s->h << " is not whole frames of " << e.frameHeight;
        EXPECT_GE((s->w / e.frameWidth) * (s->h / e.frameHeight), e.frames) << "fewer frames than stated";
      }
      SDL_FreeSurface(s);
    }
  }
  EXPECT_GE(stated, 8);
}

// A soft-edged picture (a glow, a cloud, a shadow) fades out before its border:
// no pixel of its outermost rows and columns is more than 4 % opaque, so it is
// never seen cut by a straight line.
TEST(Pictures, SoftEdgesFadeOutBeforeTheBorder) {
  int soft = 0;
  for (const auto& manifest : manifestFiles(sourceDir())) {
    for (const auto& e : readManifestEntries(manifest)) {
      if (!e.soft) continue;
      ++soft;
      SCOPED_TRACE(manifest + ": " + e.path);
      SDL_Surface* loaded = IMG_Load((treeDir() + "/" + e.path).c_str());
      ASSERT_NE(loaded, nullptr) << IMG_GetError();
      SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
      ASSERT_NE(s, nullptr);
      int worst = 0, wx = 0, wy = 0;
      const auto* px = static_cast<const uint8_t*>(s->pixels);
      for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
          if (x != 0 && y != 0 && x != s->w - 1 && y != s->h - 1) continue;
          const int a = px[y * s->pitch + x * 4 + 3];
          if (a > worst) worst = a, wx = x, wy = y;
        }
      }
      EXPECT_LE(worst, 10) << "opacity " << worst << "/255 at the border pixel (" << wx << ", " << wy << ")";
      SDL_FreeSurface(s);
    }
  }
  EXPECT_GE(soft, 8);
}

TEST_F(SoundTest, EverySoundDecodesAt44100) {
  const auto mp3s = filesEnding(".mp3");
  ASSERT_GT(mp3s.size(), 30u);
  for (const auto& p : mp3s) {
    Decoded d;
    EXPECT_TRUE(decode(p, d)) << p << ": " << Mix_GetError();
    EXPECT_EQ(mp3SampleRate(p), 44100) << p;
  }
}

TEST_F(SoundTest, LengthsSuitTheirRoles) {
  for (const auto& p : filesEnding(".mp3")) {
    Decoded d;
    ASSERT_TRUE(decode(p, d)) << p;
    const bool music = p.find("mp3/mfondo") == 0 || p.find("mp3/intro") == 0;
    if (music) {
      EXPECT_GE(d.seconds(), 20.0) << p;
      EXPECT_LE(d.seconds(), 60.0) << p;
    } else {
      EXPECT_LE(d.seconds(), 8.0) << p;
      EXPECT_GE(d.seconds(), 0.05) << p;
    }
  }
  Decoded jingle;
  ASSERT_TRUE(decode("mp3/logolumeno.mp3", jingle));
  EXPECT_NEAR(jingle.seconds(), 3.0, 0.6);
}

TEST_F(SoundTest, LoudnessIsMatchedAndNothingClips) {
  std::map<std::string, double> level;
  for (const auto& p : filesEnding(".mp3")) {
    Decoded d;
    ASSERT_TRUE(decode(p, d)) << p;
    level[p] = loudestWindowDb(d);
    const auto [lo, hi] = std::minmax_element(d.samples.begin(), d.samples.end());
    EXPECT_GT(*lo, -32768) << p << " clips";
    EXPECT_LT(*hi, 32767) << p << " clips";
  }
  std::vector<double> v;
  for (auto& [p, db] : level) v.push_back(db);
  std::sort(v.begin(), v.end());
  const double median = v[v.size() / 2];
  for (auto& [p, db] : level) EXPECT_NEAR(db, median, 6.0) << p << " (median " << median << " dB)";
}
