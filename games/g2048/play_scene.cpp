#include "games/g2048/play_scene.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/image.h"
#include "engine/input/keys.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "games/g2048/draw_kit.h"
#include "games/g2048/tile_look.h"
#include "games/g2048/tuning.h"

namespace games::g2048 {

namespace {


using eng::Anchor;
namespace tn = tuning;

// Top-left corner and centre of a cell in board units.
double cellLeft(int col) { return tn::kCellLeft + tn::kCellPitch * (col - 1); }
double cellTop(int row) { return tn::kCellTop + tn::kCellPitch * (row - 1); }
double cellCentreX(int col) { return cellLeft(col) + tn::kCellSize / 2; }
double cellCentreY(int row) { return cellTop(row) + tn::kCellSize / 2; }

// Size of a tile's number: full size unless the text would overflow the tile.
double numberSizeFor(eng::Assets& assets, int value) {
  const eng::TextStyle full{.font = kit::TextDef{}.font, .size = tn::kNumberSize};
  const double w = assets.measureText(std::to_string(value), full).x;
  return numberSize(w + 2 * tn::kBoldOffset);
}

nlohmann::json boardJson(const Board& b) {
  nlohmann::json out = nlohmann::json::array();
  for (int v : b.values()) out.push_back(v);
  return out;
}

}  // namespace

void PlayScene::create() {
  if (!m_Tabla2048.loaded()) loadTable();
  m_tiles.clear();
  m_touchDown = false;
  buildScreen();
  m_touchListener = view().onScreenTouch([this](eng::TouchEvent& ev) { return onScreenTouch(ev); });
  view().onKey([this](const eng::KeyEvent& ev) { return onKey(ev); });
  m_listening = true;
  startGame();
}

void PlayScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will || !m_listening) return;
  m_listening = false;
  view().removeScreenTouch(m_touchListener);
}

void PlayScene::loadTable() {
  m_Tabla2048.load(ctx());
  m_record = m_Tabla2048.intAt("record", 1, 0, kMaxRecord, 0);
}

void PlayScene::buildScreen() {
  auto& assets = ctx().assets();
  const auto& m = ctx().metrics();
  auto& root = this->root();

  auto& bg = kit::rect(root, 0, 0, m.ANCHO, m.ALTO, colourOf(tn::kBackground), Anchor::topLeft());
  bg.name = "background";

  // Board group: board, cells, tiles, win overlay; in board units.
  auto& board = kit::group(root);
  board.name = "boardGroup";
  board.setScale(tn::kBoardScale);
  board.setPosition(tn::kBoardShiftX, tn::kBoardShiftY);
  m_boardGroup = &board;
  eng::Node& boardRect = kit::roundedRect(board, tn::kBoardLeft, tn::kBoardTop, tn::kBoardSide, tn::kBoardSide,
                                          tn::kBoardRadius, colourOf(tn::kBoardColour), Anchor::topLeft());
  boardRect.name = "board";
  boardRect.playArea = true;
  for (int r = 1; r <= kSize; ++r)
    for (int c = 1; c <= kSize; ++c)
      kit::roundedRect(board, cellLeft(c), cellTop(r), tn::kCellSize, tn::kCellSize, tn::kCellRadius,
                       colourOf(tn::kEmptyCell), Anchor::topLeft())
          .name = "cell";

  auto& win = kit::group(board);
  win.name = "winOverlay";
  m_win = &win;
  kit::rect(win, 0, 0, tn::kWinWidth, tn::kWinHeight, eng::Color{0, 0, 0, float(tn::kWinDim)}, Anchor::topLeft());
  kit::text(assets, win, "You Win!", tn::kWinCentreX, tn::kWinTitleY,
            {.size = tn::kWinTitleSize, .anchor = Anchor::center(), .color = colourOf(tn::kWinTitle)});
  kit::text(assets, win, "Score", tn::kWinCentreX, tn::kWinLabelY, {.size = tn::kWinLabelSize, .anchor = Anchor::center()});
  m_winScore = &kit::text(assets, win, "0", tn::kWinCentreX, tn::kWinScoreY,
                          {.size = tn::kWinScoreSize, .anchor = Anchor::center()});
  m_winScore->name = "winScore";
  kit::text(assets, win, "Touch to continue", tn::kWinCentreX, tn::kWinHintY,
            {.size = tn::kWinHintSize, .anchor = Anchor::center()});
  win.alpha = 0;
  win.visible = false;
  // A board taller than the visible height (19.5:9, 21:9) shrinks about its centre.
  common::fitToVisibleHeight(board, m);

  // Score panels, in panel units.
  auto& panels = kit::group(root);
  panels.name = "panels";
  panels.setScale(tn::kPanelScale);
  panels.setPosition(m.LEFT + tn::kPanelShiftX, m.TOP);
  auto panel = [&](double top, const char* label, const std::string& value, const char* name) -> kit::BoldText& {
    kit::roundedRect(panels, tn::kPanelRight, top, tn::kPanelWidth, tn::kPanelHeight, tn::kPanelRadius,
                     colourOf(tn::kPanelColour), Anchor::topRight())
        .name = std::string(name) + "Panel";
    kit::text(assets, panels, label, tn::kPanelTextX, top + tn::kLabelDy,
              {.size = tn::kLabelSize, .anchor = Anchor::center()});
    auto& v = kit::boldText(assets, panels, value, tn::kPanelTextX, top + tn::kValueDy,
                            {.size = tn::kValueSize, .anchor = Anchor::center()});
    v.name = name;
    return v;
  };
  m_scoreText = &panel(tn::kScorePanelTop, "SCORE", "0", "score");
  m_recordText = &panel(tn::kRecordPanelTop, "RECORD", std::to_string(m_record), "record");

  auto& info = root.add<eng::Image>(assets.texture("info.png"));
  info.name = "info";
  info.setAnchor(Anchor::bottomLeft());
  info.setPosition(m.ANCHO - m.LEFT - tn::kInfoInset, m.TOP + tn::kInfoInset);
  info.minTouchSize = common::kMinTouch;
  info.alpha = tn::kInfoAlpha;
  info.onTouch = [this, &info](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began) {
      ev.setFocus(&info);
      showHelp();
    }
    return true;
  };

  auto& help = root.add<eng::Image>(assets.texture("2048.jpg"));
  help.name = "help";
  help.setPosition(m.ANCHO / 2, m.ALTO / 2);
  help.alpha = 0;
  help.visible = false;
  help.onTouch = [this, &help](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began) {
      ev.setFocus(&help);
      hideHelp();
    }
    return true;
  };
  m_help = &help;

  common::addBackButton(*this, root, tn::kBackScale, [this] { leave(); });
}

void PlayScene::startGame() {
  m_board = Board();
  m_scoreText->setText("0");
  m_recordText->setText(std::to_string(m_record));
  for (int i = 0; i < 2; ++i)
    if (auto t = m_board.spawn(ctx().rng())) drawSpawn(*t);
}

void PlayScene::drawSpawn(const Tile& t) {
  auto& assets = ctx().assets();
  TileView v;
  auto& node = kit::group(*m_boardGroup);
  node.name = "tile";
  node.setPosition(cellCentreX(t.col), cellCentreY(t.row));
  v.node = &node;
  v.body = &kit::roundedRect(node, 0, 0, tn::kCellSize, tn::kCellSize, tn::kCellRadius,
                             colourOf(tileColour(t.level)), Anchor::center());
  v.number = &kit::boldText(assets, node, std::to_string(t.value), 0, 0,
                            {.size = numberSizeFor(assets, t.value), .anchor = Anchor::center(),
                             .color = colourOf(tuning::kDarkNumber)});
  v.number->name = "tileNumber";
  v.grow = tweens().from(node, {.xScale = tn::kSpawnStartScale, .yScale = tn::kSpawnStartScale, .alpha = 0},
                         {.timeMs = tn::kSpawnMs, .ease = eng::Ease::InQuad});
  m_tiles[t.id] = v;
  ctx().events().emit("spawn", {{"row", t.row}, {"col", t.col}, {"value", t.value}});
  // A tile laid over a shown overlay would hide part of it.
  if (m_win->visible) m_win->toFront();
}

void PlayScene::makeMove(Dir d) {
  const MoveResult r = m_board.move(d);
  ctx().events().emit("move", {{"dir", dirName(d)}, {"moved", r.moved}, {"board", boardJson(m_board)}});
  if (!r.moved) return;
  for (const auto& m : r.merges) drawMergedAway(m.goneId);
  for (const auto& s : r.slides) drawSlide(s);
  for (const auto& db : r.doublings) drawDoubling(db);
  if (auto t = m_board.spawn(ctx().rng())) drawSpawn(*t);
  if (m_board.won()) showWin();
}

void PlayScene::drawSlide(const Slide& s) {
  auto it = m_tiles.find(s.tileId);
  if (it == m_tiles.end()) return;
  TileView& v = it->second;
  // A tile given a new cell mid-slide heads for the new cell from where it is.
  if (v.slide) tweens().cancel(v.slide);
  const int id = s.tileId;
  v.slide = tweens().to(*v.node, {.x = cellCentreX(s.col), .y = cellCentreY(s.row)},
                        {.timeMs = tn::kSlideMs, .ease = eng::Ease::InOutExpo, .onComplete = [this, id] {
                           onSlideEnded(id);
                         }});
}

void PlayScene::drawMergedAway(int tileId) {
  auto it = m_tiles.find(tileId);
  if (it == m_tiles.end()) return;
  TileView v = it->second;
  m_tiles.erase(it);
  // Beneath the board picture it can no longer be seen; it goes a little later.
  // A slide it is still making runs on out of sight: a doubling it waited for
  // still counts when that slide ends.
  v.node->toBack();
  eng::NodeRef ref(v.node);
  timers().after(tn::kMergedGoneMs, [this, ref, tileId] {
    onSlideEnded(tileId);  // in case its slide had not ended yet: nothing is lost with the picture
    if (eng::Node* n = ref.get()) n->removeSelf();
  });
}

void PlayScene::drawDoubling(const Doubling& d) {
  m_scoreText->setText(std::to_string(d.score));
  ctx().events().emit("score", {{"score", d.score}});
  if (const Tile* t = m_board.tile(d.tileId))
    ctx().events().emit("double", {{"row", t->row}, {"col", t->col}, {"value", d.value}});
  auto it = m_tiles.find(d.tileId);
  if (it == m_tiles.end()) return;
  TileView& v = it->second;
  v.body->fill = colourOf(tileColour(d.level));
  v.number->setText(std::to_string(d.value));
  v.number->setSize(numberSizeFor(ctx().assets(), d.value));
  // Only doublings change the number's colour, and levels only grow: once
  // white it never turns dark again.
  if (d.level >= tn::kWhiteNumberLevel) v.number->setColor(colourOf(numberColour(d.level)));
  for (eng::TweenId* id : {&v.grow, &v.pulseUp, &v.pulseDown})
    if (*id) tweens().cancel(std::exchange(*id, {}));
  v.node->alpha = 1;
  v.pulseUp = tweens().to(*v.node, {.xScale = tn::kPulseScale, .yScale = tn::kPulseScale}, {.timeMs = tn::kPulseMs});
  v.pulseDown = tweens().to(*v.node, {.xScale = 1, .yScale = 1}, {.timeMs = tn::kPulseMs, .delayMs = tn::kPulseMs});
}

void PlayScene::onSlideEnded(int tileId) {
  if (auto it = m_tiles.find(tileId); it != m_tiles.end()) it->second.slide = {};
  const auto d = m_board.slideEnded(tileId);
  if (!d) return;
  drawDoubling(*d);
  // The 2048 made on a tile that was still sliding comes after the move's new
  // tile: show the win now, so that the flag is never cleared unseen.
  if (d->reachedWin) showWin();
}

void PlayScene::showWin() {
  m_win->toFront();
  fadeIn(*m_win, tn::kWinInMs);
  const int score = m_board.score();
  m_winScore->setText(std::to_string(score));
  ctx().events().emit("win", {{"score", score}});
  if (score > m_record) saveRecord();
}

void PlayScene::hideWin() {
  fadeOut(*m_win, tn::kWinOutMs);
  ctx().events().emit("windismissed");
}

void PlayScene::showHelp() { fadeIn(*m_help, tn::kHelpFadeMs); }

void PlayScene::hideHelp() { fadeOut(*m_help, tn::kHelpFadeMs); }

void PlayScene::fadeIn(eng::Node& n, int64_t ms) {
  n.visible = true;
  tweens().cancelAll(n);
  tweens().to(n, {.alpha = 1}, {.timeMs = ms});
}

void PlayScene::fadeOut(eng::Node& n, int64_t ms) {
  tweens().cancelAll(n);
  tweens().to(n, {.alpha = 0}, {.timeMs = ms, .onComplete = [&n] { n.visible = false; }});
}

void PlayScene::saveRecord() {
  m_record = m_board.score();
  m_Tabla2048.store(ctx(), "record", 1, double(m_record));
}

void PlayScene::leave() {
  if (leaving()) return;
  if (m_board.score() > m_record) {
    saveRecord();
    m_recordText->setText(std::to_string(m_record));
  }
  leaveTo("intro", {eng::Effect::Fade, tn::kLeaveMs});
}

bool PlayScene::onScreenTouch(eng::TouchEvent& ev) {
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      m_touchDown = true;
      if (m_board.won()) {
        // This touch only dismisses the win.
        m_board.clearWon();
        hideWin();
        m_touchMoved = true;
        break;
      }
      m_startX = ev.x;
      m_startY = ev.y;
      m_touchMoved = false;
      break;
    case eng::TouchPhase::Moved: {
      if (!m_touchDown || m_touchMoved) break;
      const double dx = ev.x - m_startX, dy = ev.y - m_startY;
      // The vertical test comes first.
      if (std::fabs(dy) > tn::kSwipeUnits) {
        m_touchMoved = true;
        makeMove(dy > 0 ? Dir::Down : Dir::Up);
      } else if (std::fabs(dx) > tn::kSwipeUnits) {
        m_touchMoved = true;
        makeMove(dx > 0 ? Dir::Right : Dir::Left);
      }
      break;
    }
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: m_touchDown = false; break;
  }
  return true;
}

bool PlayScene::onKey(const eng::KeyEvent& ev) {
  if (!m_listening || !ev.down) return false;
  Dir d;
  switch (ev.key) {
    case eng::Key::Left: d = Dir::Left; break;
    case eng::Key::Right: d = Dir::Right; break;
    case eng::Key::Up: d = Dir::Up; break;
    case eng::Key::Down: d = Dir::Down; break;
    default: return false;
  }
  // A key press stands for a whole swipe: while the win shows it only dismisses it.
  if (m_board.won()) {
    m_board.clearWon();
    hideWin();
  } else {
    makeMove(d);
  }
  return true;
}

}  // namespace games::g2048
