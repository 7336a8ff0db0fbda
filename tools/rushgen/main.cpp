// rushgen: writes the three rush level packs. Run by hand:
//   rushgen [--out DIR] [--seed N] [--threads N] [--scale X]
// DIR defaults to the source tree's games/rush/data. The same seed and scale
// give the same files whatever the number of threads.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "games/rush/round_data.h"
#include "games/rush/rules_explore.h"
#include "games/rush/rules_solver.h"
#include "tools/rushgen/generator.h"
#include "tools/rushgen/given_levels.h"

using namespace games::rush;
using rushgen::Candidate;
using rushgen::UnitPlan;

namespace {

// The record of levels 1..30 of each pack.
const int kRecords[kPackCount][kLevelsPerPack] = {
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    {8, 8, 14, 9, 9, 9, 13, 12, 12, 17, 21, 22, 23, 24, 25, 25, 25, 26, 26, 28, 27, 28, 28, 29, 29,
     29, 30, 30, 31, 31},
    {30, 30, 31, 32, 32, 32, 32, 32, 33, 33, 34, 34, 35, 37, 40, 38, 37, 39, 39, 39, 40, 41, 38, 42,
     42, 43, 38, 39, 43, 45}};

// Levels are taken from state sets of at most this many states where possible.
constexpr size_t kCompactStates = 12000;

// Most pieces on a generated level of each pack: the first pack stays uncluttered.
const int kMaxPiecesOfPack[kPackCount] = {10, kMaxUsedPieces, kMaxUsedPieces};

struct Options {
  std::string out = LUMENO_SOURCE_DIR "/games/rush/data";
  uint64_t seed = 2024;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  double scale = 1.0;
};

std::vector<UnitPlan> planUnits(const Options& o) {
  std::vector<UnitPlan> plans;
  auto count = [&](int n) { return std::max(1, static_cast<int>(n * o.scale)); };
  uint64_t unit = 0;
  auto seedOf = [&] { return o.seed * 1000003ull + unit++; };
  for (int i = 0; i < 8; ++i) {  // easy boards for the first pack
    plans.push_back({.kind = UnitPlan::Kind::Sample, .seed = seedOf(), .boards = count(200),
                     .minPieces = 6, .maxPieces = 10, .keepFrom = 5});
  }
  for (int i = 0; i < 16; ++i) {  // middling boards for the second pack
    plans.push_back({.kind = UnitPlan::Kind::Sample, .seed = seedOf(), .boards = count(400),
                     .minPieces = 8, .maxPieces = 13, .keepFrom = 8});
  }
  for (int i = 0; i < 48; ++i) {  // hard boards, climbed towards longer solutions
    plans.push_back({.kind = UnitPlan::Kind::Climb, .seed = seedOf(), .boards = count(2000),
                     .minPieces = 9, .maxPieces = 14, .keepFrom = 20, .patience = 400});
  }
  return plans;
}

std::vector<std::vector<Candidate>> runAll(const std::vector<UnitPlan>& plans, unsigned threads) {
  std::vector<std::vector<Candidate>> results(plans.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (size_t i = next++; i < plans.size(); i = next++) results[i] = rushgen::runUnit(plans[i]);
    });
  }
  for (auto& th : pool) th.join();
  return results;
}

std::string keyOf(const Board& board) {
  const StateCodec codec(board);
  Explorer explorer;
  Component component;
  explorer.explore(codec, codec.encode(board), component);
  return componentKey(codec, component);
}

void writeList(std::ostream& out, const char* key, const std::array<int, kPieceCount>& v) {
  out << "\"" << key << "\": [";
  for (int i = 0; i < kPieceCount; ++i) out << (i ? ", " : "") << v[i];
  out << "]";
}

std::string packJson(const std::vector<LevelRecord>& levels) {
  std::ostringstream out;
  out << "[\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelRecord& l = levels[i];
    out << "  {";
    writeList(out, "piezasx", l.piezasx);
    out << ",\n   ";
    writeList(out, "piezasy", l.piezasy);
    out << ",\n   ";
    writeList(out, "rotate", l.rotate);
    out << ",\n   \"record\": " << l.record << "}" << (i + 1 < levels.size() ? "," : "") << "\n";
  }
  out << "]\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--out") o.out = argv[i + 1];
    else if (arg == "--seed") o.seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (arg == "--threads") o.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    else if (arg == "--scale") o.scale = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: rushgen [--out DIR] [--seed N] [--threads N] [--scale X]\n");
      return 2;
    }
  }
  const auto began = std::chrono::steady_clock::now();
  Solver solver;

  // The given levels: their records are checked, their state sets kept out of the pool.
  std::set<std::string> taken;
  const LevelRecord* given[kPackCount][kLevelsPerPack] = {};
  given[0][0] = &rushgen::kPack1Level1;
  given[1][0] = &rushgen::kPack2Level1;
  given[2][29] = &rushgen::kPack3Level30;
  for (const auto& pack : given) {
    for (const LevelRecord* level : pack) {
      if (!level) continue;
      std::string why;
      const auto board = Board::fromRecord(*level, &why);
      if (!board) {
        std::fprintf(stderr, "given level breaks a rule: %s\n", why.c_str());
        return 1;
      }
      const auto moves = solver.leastMoves(*board);
      if (moves != level->record) {
        std::fprintf(stderr, "warning: a given level has record %d but needs %d moves\n",
                     level->record, moves.value_or(-1));
      }
      taken.insert(keyOf(*board));
    }
  }

  const auto plans = planUnits(o);
  const auto results = runAll(plans, o.threads);
  std::vector<Candidate> pool;
  std::set<std::string> inPool;
  for (const auto& unit : results) {
    for (const Candidate& c : unit) {
      if (!taken.count(c.key) && inPool.insert(c.key).second) pool.push_back(c);
    }
  }
  const double searchSec =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  int hardest = 0;
  for (const Candidate& c : pool) hardest = std::max(hardest, c.maxMoves);
  std::printf("%zu distinct state sets in %.1f s, the hardest needing %d moves\n", pool.size(),
              searchSec, hardest);

  // By threshold, hardest targets first: each target takes the unused set whose
  // hardest state is nearest above it, and of those the smallest set (a compact
  // state set keeps the puzzle tight and the solver fast), so every set serves one
  // level at most.
  std::vector<size_t> ranked(pool.size());
  for (size_t i = 0; i < pool.size(); ++i) ranked[i] = i;
  std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
    if (pool[a].maxMoves != pool[b].maxMoves) return pool[a].maxMoves < pool[b].maxMoves;
    return pool[a].states < pool[b].states;
  });
  std::vector<bool> used(pool.size(), false);
  std::vector<LevelRecord> packs[kPackCount];
  for (auto& p : packs) p.resize(kLevelsPerPack);
  int hardestOf[kPackCount][kLevelsPerPack] = {};  // hardest state of each level's set
  size_t sizeOf[kPackCount][kLevelsPerPack] = {};    // states in each level's set
  std::vector<std::pair<int, int>> order;  // (pack, level) hardest first
  for (int p = kPackCount - 1; p >= 0; --p) {
    for (int l = 0; l < kLevelsPerPack; ++l) order.push_back({p, l});
  }
  std::stable_sort(order.begin(), order.end(), [](auto a, auto b) {
    return kRecords[a.first][a.second] > kRecords[b.first][b.second];
  });
  for (const auto& [p, l] : order) {
    const int want = kRecords[p][l];
    if (given[p][l]) {
      packs[p][l] = *given[p][l];
      continue;
    }
    bool placed = false;
    for (size_t cap : {kCompactStates, ~size_t{0}}) {
      for (size_t i : ranked) {
        const Candidate& c = pool[i];
        if (placed || used[i] || c.maxMoves < want || c.states > cap || c.pieces > kMaxPiecesOfPack[p] ||
            c.startAt[want] == rushgen::kNoState) {
          continue;
        }
        const Board start = StateCodec(c.layout).decode(c.startAt[want]);
        if (solver.leastMoves(start) != want || !start.levelRuleError().empty()) {
          std::fprintf(stderr, "internal error: a picked start does not need %d moves\n", want);
          return 1;
        }
        used[i] = true;
        packs[p][l] = start.toRecord(want);
        hardestOf[p][l] = c.maxMoves;
        sizeOf[p][l] = c.states;
        placed = true;
      }
    }
    if (!placed) {
      std::fprintf(stderr, "no state set left for pack %d level %d (%d moves); raise --scale\n",
                   p + 1, l + 1, want);
      return 1;
    }
  }

  for (int p = 0; p < kPackCount; ++p) {
    std::printf("pack %d (record/pieces/hardest of its set/states in it):", p + 1);
    for (int l = 0; l < kLevelsPerPack; ++l) {
      const auto board = Board::fromRecord(packs[p][l]);
      if (given[p][l]) {
        std::printf(" %d/%d/given", packs[p][l].record, board->usedCount());
      } else {
        std::printf(" %d/%d/%d/%zu", packs[p][l].record, board->usedCount(), hardestOf[p][l], sizeOf[p][l]);
      }
    }
    std::printf("\n");
  }
  for (int p = 0; p < kPackCount; ++p) {
    const std::string text = packJson(packs[p]);
    std::string why;
    if (!parsePack(text, &why)) {
      std::fprintf(stderr, "internal error: pack %d does not load: %s\n", p + 1, why.c_str());
      return 1;
    }
    const std::string path = o.out + "/" + packFileName(p + 1);
    std::ofstream(path, std::ios::binary) << text;
    std::printf("wrote %s\n", path.c_str());
  }
  const double totalSec =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("done in %.1f s on %u threads\n", totalSec, o.threads);
  return 0;
}
