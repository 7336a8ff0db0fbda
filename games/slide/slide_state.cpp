#include "games/slide/slide_state.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"

namespace games::slide {

namespace {
constexpr const char* kPuzzleTableAsset = "slide/puzzles.json";
}

void SlideState::firstLoad(eng::Context& ctx) {
  if (firstLoadDone) return;
  firstLoadDone = true;
  nPuzz = 1;
  if (auto t = ctx.tables().load(kTablaPuzzlesFile)) {
    TablaPuzzles = *t;
    return;
  }
  TablaPuzzles = eng::Table();
  TablaPuzzles.setList("records", std::vector<double>(kRecordSlots, 0.0));
  ctx.tables().save(TablaPuzzles, kTablaPuzzlesFile);
}

int SlideState::stars(int n) const { return int(TablaPuzzles.numberAt("records", n)); }

void SlideState::recordStars(eng::Context& ctx, int n, int stars) {
  TablaPuzzles.setAt("records", n, stars);
  ctx.tables().save(TablaPuzzles, kTablaPuzzlesFile);
}

const std::vector<PuzzleInfo>& SlideState::puzzles(eng::Context& ctx) {
  if (m_puzzlesRead) return m_puzzles;
  m_puzzlesRead = true;
  const std::string file = ctx.assets().resolve(kPuzzleTableAsset);
  std::ifstream in(file);
  if (file.empty() || !in) {
    eng::log("slide: %s is not in the asset tree", kPuzzleTableAsset);
    return m_puzzles;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (auto t = parsePuzzles(ss.str(), &why)) m_puzzles = std::move(*t);
  else eng::log("slide: cannot read %s: %s", kPuzzleTableAsset, why.c_str());
  return m_puzzles;
}

}  // namespace games::slide
