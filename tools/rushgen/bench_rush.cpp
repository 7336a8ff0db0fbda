// Solver speed over the shipped rush levels: one benchmark per level, and the
// hardest level (45 moves) as the headline figure. Run: build/bench_rush
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "games/rush/round_data.h"
#include "games/rush/rules_solver.h"

using namespace games::rush;

namespace {

void solveLevel(benchmark::State& state, Board board, int record) {
  Solver solver;
  for (auto _ : state) {
    const auto moves = solver.leastMoves(board);
    benchmark::DoNotOptimize(moves);
    if (moves != record) {
      state.SkipWithError("solver disagrees with the level's record");
      break;
    }
  }
  state.counters["moves"] = record;
  state.counters["states"] = static_cast<double>(solver.statesSeen());
}

// The whole path, as a hint feature would ask for it.
void solveWithPath(benchmark::State& state, Board board) {
  Solver solver;
  for (auto _ : state) benchmark::DoNotOptimize(solver.solve(board));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const Level* hardest = nullptr;
  std::vector<std::vector<Level>> packs;
  for (int p = 1; p <= kPackCount; ++p) {
    std::string why;
    auto levels = loadPack(LUMENO_SOURCE_DIR "/games/rush/data/" + packFileName(p), &why);
    if (!levels) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 1;
    }
    packs.push_back(std::move(*levels));
  }
  for (const auto& pack : packs) {
    for (const Level& l : pack) {
      if (!hardest || l.record() > hardest->record()) hardest = &l;
    }
  }
  const Board top = hardest->start();
  const std::string headline = "hardest_level_" + std::to_string(hardest->record()) + "_moves";
  benchmark::RegisterBenchmark(headline.c_str(), solveLevel, top, hardest->record())->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("hardest_level_with_path", solveWithPath, top)
      ->Unit(benchmark::kMicrosecond);
  for (size_t p = 0; p < packs.size(); ++p) {
    for (size_t l = 0; l < packs[p].size(); ++l) {
      const std::string name = "pack" + std::to_string(p + 1) + "/level" + std::to_string(l + 1);
      benchmark::RegisterBenchmark(name.c_str(), solveLevel, packs[p][l].start(),
                                   packs[p][l].record())->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
