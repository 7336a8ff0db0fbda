// Long random play across the whole app: whatever a child taps, drags or
// presses, the app keeps running and never asks for a picture or sound that
// the asset tree lacks.
#include <random>

#include "harness.h"

namespace {

std::string randomPlay(uint32_t seed, int actions) {
  std::mt19937 r(seed);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  std::string s = "wait 4600\n";
  for (int i = 0; i < actions; ++i) {
    const int k = uni(0, 99);
    const int x = uni(0, 1136), y = uni(0, 640);
    if (k < 40) s += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
    else if (k < 75)
      s += "drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(uni(0, 1136)) + " " +
           std::to_string(uni(0, 640)) + " " + std::to_string(uni(16, 500)) + "\n";
    else if (k < 80) s += "drag 1000 320 100 320 300\n";  // along the menu strip
    else if (k < 84) s += std::string("key ") + (k % 2 ? "left" : "up") + "\n";
    else if (k < 87) s += "key back\nwait 300\nalert 1\n";  // to the menu; "Cancel" if it asks to exit
    else s += "wait " + std::to_string(uni(100, 3000)) + "\n";
  }
  return s + "quit\n";
}

}  // namespace

TEST(Monkey, RandomPlayNeverCrashesNorMissesAnAsset) {
  struct Row { uint32_t seed; const char* screen; };
  for (const Row row : {Row{1, "1136x640"}, Row{2, "1024x768"}, Row{3, "2160x1080"}, Row{4, "1136x640"}}) {
    SCOPED_TRACE(row.seed);
    const auto r = e2e::runScript(randomPlay(row.seed, 500), {.screen = row.screen, .seed = row.seed});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.of("quit").empty());
    EXPECT_GE(r.of("scene").size(), 3u);  // it went somewhere
    for (const auto& e : r.of("load")) {
      const std::string file = e["file"];
      const bool table = file.size() > 5 && file.rfind(".json") == file.size() - 5 && file.rfind("Tabla", 0) == 0;
      if (!table) {
        EXPECT_TRUE(e["found"].get<bool>()) << file;
      }
    }
  }
}
