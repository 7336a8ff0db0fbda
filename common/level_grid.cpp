#include "common/level_grid.h"

#include <algorithm>
#include <utility>

#include "common/screen_fit.h"
#include "engine/anim/scheduler.h"
#include "engine/assets/assets.h"
#include "engine/core/metrics.h"
#include "engine/display/image.h"
#include "engine/input/widgets.h"

namespace common {

GridPlace gridPlace(int n, int rows) {
  const int column = (n + rows - 1) / rows;  // ceil(n / rows)
  return {column, n - 1 - rows * (column - 1)};
}

std::array<double, 3> threeRows(double height, double spread) {
  return {height / 4 - spread, height / 2, 3 * height / 4 + spread};
}

eng::Vec2 ThreeRowLayout::cellAt(int n, double height) const {
  const GridPlace at = gridPlace(n, 3);
  return {(at.column - shift) * pitch, threeRows(height, spread)[size_t(at.row)]};
}

double insetRightOf(const eng::Box& control, double firstLeft) { return std::max(0.0, control.x2 - firstLeft); }

eng::Image& addBackground(eng::Node& parent, eng::Assets& assets, const eng::ScreenMetrics& m,
                          const std::string& picture) {
  auto& bg = parent.add<eng::Image>(assets.texture(picture), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setAnchor(eng::Anchor::topLeft());
  return bg;
}

eng::Image& addGlow(eng::Node& parent, eng::Assets& assets, const GlowDef& def) {
  auto& glow = parent.add<eng::Image>(assets.texture(def.picture));
  glow.name = def.name;
  glow.resolution = def.resolution;
  glow.setPosition(def.x, def.y);
  glow.setScale(def.scale);
  glow.alpha = def.alpha;
  return glow;
}

eng::FrameTaskId turnEachFrame(eng::FrameCallbacks& frames, eng::Node& glow, double degrees) {
  eng::Node* g = &glow;
  return frames.add([g, degrees](int64_t) { g->rotation += degrees; });
}

void popFrom(eng::Tweens& tweens, eng::Node& cell, double scale, int ms) {
  tweens.cancelAll(cell);
  tweens.from(cell, {.xScale = scale, .yScale = scale}, {.timeMs = ms, .ease = eng::Ease::OutElastic});
}

eng::ScrollView& LevelGrid::build(eng::Node& parent, const LevelGridDef& def) {
  m_marks.clear();
  m_view = &parent.add<eng::ScrollView>(
      eng::ScrollViewDef{.width = def.width, .height = def.height, .scrollWidth = def.scrollWidth});
  m_view->name = def.name;
  m_view->setPosition(def.x, 0);
  if (!def.contentName.empty()) m_view->content().name = def.contentName;
  return *m_view;
}

eng::Group& LevelGrid::content() const { return m_view->content(); }

eng::Group& LevelGrid::addCell(const std::string& name, double x, double y, std::function<void(eng::Node&)> open) {
  auto& cell = content().add<eng::Group>();
  cell.name = name;
  cell.setPosition(x, y);
  openOnTap(cell, std::move(open));
  return cell;
}

void LevelGrid::openOnTap(eng::Node& cell, std::function<void(eng::Node&)> open) {
  // The tap is the cell's own; a drag goes to the view, which scrolls.
  eng::Node* c = &cell;
  cell.onTap = [c, open = std::move(open)](eng::TouchEvent&) {
    open(*c);
    return true;
  };
}

void LevelGrid::addMarks(std::vector<eng::Node*> marks) { m_marks.push_back(std::move(marks)); }

void LevelGrid::addStars(eng::Node& cell, eng::Assets& assets, const StarsDef& def) {
  std::vector<eng::Node*> stars;
  for (size_t k = 0; k < def.xs.size(); ++k) {
    auto& star = cell.add<eng::Image>(assets.texture(def.picture));
    star.name = def.xs.size() == 1 ? def.name : def.name + std::to_string(k + 1);
    star.setPosition(def.xs[k], def.y);
    star.setScale(def.scale);
    star.visible = false;
    stars.push_back(&star);
  }
  addMarks(std::move(stars));
}

void LevelGrid::showMarks(const std::function<int(int n)>& shown) {
  for (size_t i = 0; i < m_marks.size(); ++i) {
    const int k = shown(int(i) + 1);
    for (size_t s = 0; s < m_marks[i].size(); ++s) m_marks[i][s]->visible = int(s) < k;
  }
}

void LevelGrid::fit(const eng::ScreenMetrics& m, const eng::Box& control) {
  // Rows taller than a wide screen shows shrink to fit it; the shrink draws
  // the first column nearer the left edge, so it moves back out to the
  // control's side after.
  fitToVisibleHeight(content(), m);
  startRightOf(*m_view, control);
}

}  // namespace common
