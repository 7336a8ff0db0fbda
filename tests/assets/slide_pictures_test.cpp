// The slide puzzle's twelve living pictures as the game ships them: the frame
// counts of its puzzle table at 640 x 480, every frame moving, loops without a
// jump from the last frame back to the first, and no tile of the puzzle's
// grid that is a flat patch (plain sky) on every frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/asset_tree.h"

using namespace assets_test;

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<float> luma;  ///< 0..255, row by row
  std::vector<uint8_t> rgb;
};

bool load(const std::string& path, Picture& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.w = s->w;
  out.h = s->h;
  out.luma.resize(size_t(s->w) * size_t(s->h));
  out.rgb.resize(size_t(s->w) * size_t(s->h) * 3);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t* p = row + 3 * x;
      const size_t i = size_t(y) * size_t(s->w) + size_t(x);
      out.luma[i] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
      std::copy(p, p + 3, out.rgb.begin() + long(3 * i));
    }
  }
  SDL_FreeSurface(s);
  return true;
}

// Mean absolute difference of two frames' brightness.
double difference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.luma.size(); ++i) sum += std::fabs(a.luma[i] - b.luma[i]);
  return sum / double(a.luma.size());
}

// How much a rectangle departs from a smooth fill: the mean distance of each
// pixel's colour from the average of its row (a sky gradient scores near 0).
double busyness(const Picture& p, int x0, int y0, int w, int h) {
  double total = 0;
  for (int y = y0; y < y0 + h; ++y) {
    double mean[3] = {0, 0, 0};
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) mean[c] += p.rgb[(size_t(y) * size_t(p.w) + size_t(x)) * 3 + size_t(c)];
    for (double& m : mean) m /= w;
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) total += std::fabs(p.rgb[(size_t(y) * size_t(p.w) + size_t(x)) * 3 + size_t(c)] - mean[c]);
  }
  return total / (double(w) * h * 3);
}

struct Entry {
  int n, frames, rows, cols;
};

std::vector<Entry> table() {
  std::ifstream in(sourceDir() + "/games/slide/data/puzzles.json");
  const nlohmann::json j = nlohmann::json::parse(in);
  std::vector<Entry> out;
  for (const auto& p : j["puzzles"]) {
    const auto& g = j["classes"][std::to_string(p["class"].get<int>())];
    out.push_back({p["n"].get<int>(), p["frames"].get<int>(), g["rows"].get<int>(), g["cols"].get<int>()});
  }
  return out;
}

class SlidePictures : public ::testing::TestWithParam<int> {};

TEST_P(SlidePictures, LoopAndTiles) {
  const auto all = table();
  ASSERT_EQ(all.size(), 12u);
  const Entry e = all[size_t(GetParam() - 1)];
  const std::string dir = treeDir() + "/puzles/puzle" + std::to_string(e.n) + "/";
  std::vector<Picture> frames(size_t(e.frames));
  for (int i = 1; i <= e.frames; ++i) {
    ASSERT_TRUE(load(dir + std::to_string(i) + ".jpg", frames[size_t(i - 1)])) << "frame " << i << ": " << IMG_GetError();
    EXPECT_EQ(frames[size_t(i - 1)].w, 640);
    EXPECT_EQ(frames[size_t(i - 1)].h, 480);
  }
  // Exactly F pictures: the clip would never show a further one.
  EXPECT_FALSE(std::ifstream(dir + std::to_string(e.frames + 1) + ".jpg").good());

  // Every step moves something, and the step from the last frame back to the
  // first is no bigger a jump than the steps within the loop.
  std::vector<double> steps;
  for (int i = 0; i + 1 < e.frames; ++i) steps.push_back(difference(frames[size_t(i)], frames[size_t(i + 1)]));
  const double seam = difference(frames.back(), frames.front());
  const double biggest = *std::max_element(steps.begin(), steps.end());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_GT(steps[i], 0.05) << "frames " << i + 1 << " and " << i + 2 << " are alike";
  EXPECT_GT(seam, 0.05) << "the last frame repeats the first";
  EXPECT_LE(seam, 1.5 * biggest + 0.2) << "the loop jumps from frame " << e.frames << " to 1";

  // Each tile of the grid shows something on at least one frame.
  const int w = 640 / e.cols, h = 480 / e.rows;
  for (int r = 0; r < e.rows; ++r) {
    for (int c = 0; c < e.cols; ++c) {
      double best = 0;
      for (const Picture& f : frames) best = std::max(best, busyness(f, c * w, r * h, w, h));
      EXPECT_GT(best, 7.0) << "puzzle " << e.n << ", tile " << r * e.cols + c + 1 << " is a flat patch";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, SlidePictures, ::testing::Range(1, 13));

}  // namespace
