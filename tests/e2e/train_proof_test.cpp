// The circus train's levels proven in the real app: every level launched with
// no piece moved must not win (it stalls or tips over), and every level, with
// its pieces dragged by touch to the level's solution points, must win within
// 60 s of engine time. The levels run in shards of five, one app each, so the
// suite runs them in parallel.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "train_harness.h"

namespace {

struct Proof {
  std::string unaided;  ///< outcome with no piece moved
  std::string solved;   ///< outcome with the solution
  int64_t winMs = -1;   ///< from the launch to the win
  std::string why;
};

Proof prove(train::TrainApp& app, int n) {
  Proof p;
  const auto& lv = train::level(n);
  const int count = int(lv["pieces"].size());
  app.kinds = lv["pieces"].get<std::vector<int>>();
  app.levelH = lv["h"].get<double>();
  // The opening pan (3.6 s) lets the pieces land; then they settle.
  app.wait(3700);
  app.settle(count);
  int64_t t0 = app.now();
  app.play();
  p.unaided = app.outcome(n, t0);
  if (p.unaided.empty() || p.unaided == "win") return p;
  // The same level is built again 5 s after the loss.
  const int64_t lost = app.of("trainloss", t0).back()["t"];
  while (app.of("trainlevel", lost).empty() && app.now() < lost + 7000) app.wait(100);
  app.wait(3700);
  app.settle(count);
  for (const auto& drag : lv["solution"]) {
    const int i = drag["piece"];
    const int kind = lv["pieces"][size_t(i - 1)];
    if (!app.dragPiece(i, kind, drag["x"], drag["y"])) {
      p.why = "piece " + std::to_string(i) + " could not be dragged";
      return p;
    }
  }
  // A child looks again and puts right what slipped: up to two more rounds.
  for (int round = 0; round < 2; ++round) {
    bool all = true;
    for (const auto& drag : lv["solution"]) {
      const int i = drag["piece"];
      const int kind = lv["pieces"][size_t(i - 1)];
      if (app.restsAt(i, kind, drag["x"], drag["y"])) continue;
      all = false;
      app.dragPiece(i, kind, drag["x"], drag["y"]);
    }
    if (all) break;
  }
  app.settle(count, 3000);
  // LUMENO_TRAIN_SHOTS=DIR keeps a picture of the mended level and of the run.
  const char* shots = std::getenv("LUMENO_TRAIN_SHOTS");
  const std::string stem = shots ? std::string(shots) + "/level" + std::to_string(n) : "";
  if (shots) app.screenshot(stem + "-mended.png");
  t0 = app.now();
  app.play();
  if (shots) {
    for (int k = 1; k <= 12; ++k) {
      app.wait(700);
      app.screenshot(stem + "-run" + std::to_string(k) + ".png");
    }
  }
  p.solved = app.outcome(n, t0);
  if (p.solved == "win") {
    const auto launches = app.of("launch", t0);
    const auto wins = app.of("trainwin", t0);
    if (!launches.empty() && !wins.empty()) p.winMs = wins.back()["t"].get<int64_t>() - launches.back()["t"].get<int64_t>();
  }
  return p;
}

class TrainProof : public ::testing::TestWithParam<int> {};

TEST_P(TrainProof, LevelsNeedTheirPiecesAndAreWonWithThem) {
  const int first = GetParam(), last = std::min(first + 4, 50);
  // LUMENO_TRAIN_ONLY=N runs level N alone (for tuning a terrain).
  const char* only = std::getenv("LUMENO_TRAIN_ONLY");
  for (int n = first; n <= last; ++n) {
    if (only && std::atoi(only) != n) continue;
    // Each level in an app of its own, so that no level's proof leans on another's.
    train::TrainApp app(train::recordsUpTo(49));
    ASSERT_TRUE(app.ok());
    app.toGrid();
    ASSERT_GE(app.tapCard(n), 0) << "card " << n;
    app.wait(600);
    const Proof p = prove(app, n);
    std::printf("train level %d: unaided %s, solved %s, win after %lld ms %s\n", n, p.unaided.c_str(),
                p.solved.c_str(), static_cast<long long>(p.winMs), p.why.c_str());
    EXPECT_TRUE(p.unaided == "stall" || p.unaided == "tip") << "level " << n << " unaided: '" << p.unaided << "'";
    EXPECT_EQ(p.solved, "win") << "level " << n << " " << p.why;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, TrainProof, ::testing::Values(1, 6, 11, 16, 21, 26, 31, 36, 41, 46),
                         [](const auto& info) { return "Levels" + std::to_string(info.param); });

}  // namespace
