// Everything the renderer hands SDL's geometry path lies on the screen: the
// train's world panned to and fro at two screen shapes, and the bench tour
// through every game, drawn every frame (--bench), report no vertex far
// outside the target (`drawstats`). SDL 2.26's software renderer crashed on a
// mirrored ground picture handed to it whole, running off the left and
// bottom edges.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness.h"

namespace {

using nlohmann::json;

// The menu, the train's level 1, then the sky dragged left and right.
std::string trainPanScript() {
  std::string s = "wait 5100\ntap 500 320\nwait 1200\ntap 143 110\nwait 4300\n";
  for (int i = 0; i < 4; ++i) s += "drag 1068 60 68 60 800\nwait 300\ndrag 68 60 1068 60 800\nwait 300\n";
  return s + "drawstats\nquit\n";
}

std::string benchTourScript() {
  std::ifstream in(std::string(LUMENO_SOURCE_DIR) + "/tools/bench_tour.txt");
  std::string s, line;
  while (std::getline(in, line))
    if (line != "quit") s += line + "\n";
  return s + "drawstats\nquit\n";
}

void expectNothingFar(const e2e::Run& run) {
  const auto stats = run.of("drawstats");
  ASSERT_EQ(stats.size(), 1u) << run.stderrText;
  const json& st = stats[0];
  EXPECT_GT(st["calls"].get<long>(), 1000) << st.dump();
  EXPECT_GT(st["cut"].get<long>(), 0) << st.dump();
  EXPECT_EQ(st["far"].get<long>(), 0) << st.dump();
}

struct Case {
  const char* what;
  std::string (*script)();
  const char* screen;
};

class FarVertices : public testing::TestWithParam<Case> {};

TEST_P(FarVertices, NoneReachSdl) {
  const Case& c = GetParam();
  const e2e::Run run = e2e::runScript(c.script(), {.screen = c.screen, .extraArgs = "--bench > /dev/null"});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  if (c.script == &trainPanScript) {
    bool train = false;
    for (const json& e : run.of("scene")) train = train || e["name"] == "circustrain";
    ASSERT_TRUE(train) << "never reached the train";
  }
  expectNothingFar(run);
}

INSTANTIATE_TEST_SUITE_P(Edges, FarVertices,
                         testing::Values(Case{"TrainPanWide", &trainPanScript, "1136x640"},
                                         Case{"TrainPanPhone", &trainPanScript, "2340x1080"},
                                         Case{"BenchTour", &benchTourScript, "1136x640"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Printed by name in test listings, not as bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what << " at " << c.screen; }

}  // namespace
