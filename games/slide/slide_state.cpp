#include "games/slide/slide_state.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/json_file.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace games::slide {

namespace {
constexpr const char* kPuzzleTableAsset = "slide/puzzles.json";
}

eng::Table defaultTable() {
  eng::Table t;
  t.setList("records", std::vector<double>(kRecordSlots, 0.0));
  return t;
}

void SlideState::firstLoad(eng::Context& ctx) {
  if (m_menuLoaded) return;
  m_menuLoaded = true;
  nPuzz = 1;
  TablaPuzzles.load(ctx);
}

int SlideState::stars(int n) const { return TablaPuzzles.intAt("records", n, 0, 3, 0); }

void SlideState::recordStars(eng::Context& ctx, int n, int stars) {
  TablaPuzzles.store(ctx, "records", n, double(stars));
}

const std::vector<PuzzleInfo>& SlideState::puzzles(eng::Context& ctx) {
  if (m_puzzlesRead) return m_puzzles;
  m_puzzlesRead = true;
  const eng::JsonRead doc = ctx.assets().readJson(kPuzzleTableAsset);
  std::string why = doc.why;
  if (auto t = doc.ok() ? puzzlesFromJson(doc.value, &why) : std::nullopt) m_puzzles = std::move(*t);
  else eng::log("slide: cannot read %s: %s", kPuzzleTableAsset, why.c_str());
  return m_puzzles;
}

}  // namespace games::slide
