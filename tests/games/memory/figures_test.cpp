// The 68 figures in the generated tree: each one there, and no two the same picture.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "games/memory/rules.h"

namespace games::memory {
namespace {

TEST(Figures, SixtyEightDifferentPictures) {
  std::map<std::string, int> seen;  // file bytes -> figure
  for (int f = 1; f <= kFigureCount; ++f) {
    const std::string path = std::string(LUMENO_ASSET_DIR) + "/objetos/j" + std::to_string(f) + ".png";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ASSERT_GT(bytes.str().size(), 1000u) << path;
    const auto [it, fresh] = seen.emplace(bytes.str(), f);
    EXPECT_TRUE(fresh) << "figure " << f << " is the same picture as figure " << it->second;
  }
  // Nothing beyond the 68 that the deck draws from.
  std::ifstream extra(std::string(LUMENO_ASSET_DIR) + "/objetos/j" + std::to_string(kFigureCount + 1) + ".png");
  EXPECT_FALSE(extra.good());
}

}  // namespace
}  // namespace games::memory
