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
  PlayVisit& pv = visit();
  if (!m_Tabla2048.loaded()) loadTable();
  buildScreen();
  pv.touchListener = view().onScreenTouch([this](eng::TouchEvent& ev) { return onScreenTouch(ev); });
  view().onKey([this](const eng::KeyEvent& ev) { return onKey(ev); });
  pv.listening = true;
  startGame();
}

void PlayScene::hide(eng::Phase phase) {
  PlayVisit& pv = visit();
  if (phase != eng::Phase::Will || !pv.listening) return;
  pv.listening = false;
  view().removeScreenTouch(pv.touchListener);
}

void PlayScene::loadTable() {
  m_Tabla2048.load(ctx());
  m_record = m_Tabla2048.intAt("record", 1, 0, kMaxRecord, 0);
}

void PlayScene::buildScreen() {
  PlayVisit& pv = visit();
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
  pv.boardGroup = &board;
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
  pv.win = &win;
  kit::rect(win, 0, 0, tn::kWinWidth, tn::kWinHeight, eng::Color{0, 0, 0, float(tn::kWinDim)}, Anchor::topLeft());
  kit::text(assets, win, "You Win!", tn::kWinCentreX, tn::kWinTitleY,
            {.size = tn::kWinTitleSize, .anchor = Anchor::center(), .color = colourOf(tn::kWinTitle)});
  kit::text(assets, win, "Score", tn::kWinCentreX, tn::kWinLabelY, {.size = tn::kWinLabelSize, .anchor = Anchor::center()});
  pv.winScore = &kit::text(assets, win, "0", tn::kWinCentreX, tn::kWinScoreY,
                          {.size = tn::kWinScoreSize, .anchor = Anchor::center()});
  pv.winScore->name = "winScore";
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
  pv.scoreText = &panel(tn::kScorePanelTop, "SCORE", "0", "score");
  pv.recordText = &panel(tn::kRecordPanelTop, "RECORD", std::to_string(m_record), "record");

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
  pv.help = &help;

  common::addBackButton(*this, root, tn::kBackScale, [this] { leave(); });
}

void PlayScene::startGame() {
  PlayVisit& pv = visit();
  pv.board = Board();
  pv.scoreText->setText("0");
  pv.recordText->setText(std::to_string(m_record));
  for (int i = 0; i < 2; ++i)
    if (auto t = pv.board.spawn(ctx().rng())) drawSpawn(*t);
}

void PlayScene::drawSpawn(const Tile& t) {
  PlayVisit& pv = visit();
  auto& assets = ctx().assets();
  TileView v;
  auto& node = kit::group(*pv.boardGroup);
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
  pv.tiles[t.id] = v;
  ctx().events().emit("spawn", {{"row", t.row}, {"col", t.col}, {"value", t.value}});
  // A tile laid over a shown overlay would hide part of it.
  if (pv.win->visible) pv.win->toFront();
}

void PlayScene::makeMove(Dir d) {
  PlayVisit& pv = visit();
  const MoveResult r = pv.board.move(d);
  ctx().events().emit("move", {{"dir", dirName(d)}, {"moved", r.moved}, {"board", boardJson(pv.board)}});
  if (!r.moved) return;
  for (const auto& m : r.merges) drawMergedAway(m.goneId);
  for (const auto& s : r.slides) drawSlide(s);
  for (const auto& db : r.doublings) drawDoubling(db);
  if (auto t = pv.board.spawn(ctx().rng())) drawSpawn(*t);
  if (pv.board.won()) showWin();
}

void PlayScene::drawSlide(const Slide& s) {
  PlayVisit& pv = visit();
  auto it = pv.tiles.find(s.tileId);
  if (it == pv.tiles.end()) return;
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
  PlayVisit& pv = visit();
  auto it = pv.tiles.find(tileId);
  if (it == pv.tiles.end()) return;
  TileView v = it->second;
  pv.tiles.erase(it);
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
  PlayVisit& pv = visit();
  pv.scoreText->setText(std::to_string(d.score));
  ctx().events().emit("score", {{"score", d.score}});
  if (const Tile* t = pv.board.tile(d.tileId))
    ctx().events().emit("double", {{"row", t->row}, {"col", t->col}, {"value", d.value}});
  auto it = pv.tiles.find(d.tileId);
  if (it == pv.tiles.end()) return;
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
  PlayVisit& pv = visit();
  if (auto it = pv.tiles.find(tileId); it != pv.tiles.end()) it->second.slide = {};
  const auto d = pv.board.slideEnded(tileId);
  if (!d) return;
  drawDoubling(*d);
  // The 2048 made on a tile that was still sliding comes after the move's new
  // tile: show the win now, so that the flag is never cleared unseen.
  if (d->reachedWin) showWin();
}

void PlayScene::showWin() {
  PlayVisit& pv = visit();
  pv.win->toFront();
  fadeIn(*pv.win, tn::kWinInMs);
  const int score = pv.board.score();
  pv.winScore->setText(std::to_string(score));
  ctx().events().emit("win", {{"score", score}});
  if (score > m_record) saveRecord();
}

void PlayScene::hideWin() {
  PlayVisit& pv = visit();
  fadeOut(*pv.win, tn::kWinOutMs);
  ctx().events().emit("windismissed");
}

void PlayScene::showHelp() { fadeIn(*visit().help, tn::kHelpFadeMs); }

void PlayScene::hideHelp() { fadeOut(*visit().help, tn::kHelpFadeMs); }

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
  PlayVisit& pv = visit();
  m_record = pv.board.score();
  m_Tabla2048.store(ctx(), "record", 1, double(m_record));
}

void PlayScene::leave() {
  PlayVisit& pv = visit();
  if (leaving()) return;
  if (pv.board.score() > m_record) {
    saveRecord();
    pv.recordText->setText(std::to_string(m_record));
  }
  leaveTo("intro", {eng::Effect::Fade, tn::kLeaveMs});
}

bool PlayScene::onScreenTouch(eng::TouchEvent& ev) {
  PlayVisit& pv = visit();
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      pv.touchDown = true;
      if (pv.board.won()) {
        // This touch only dismisses the win.
        pv.board.clearWon();
        hideWin();
        pv.touchMoved = true;
        break;
      }
      pv.startX = ev.x;
      pv.startY = ev.y;
      pv.touchMoved = false;
      break;
    case eng::TouchPhase::Moved: {
      if (!pv.touchDown || pv.touchMoved) break;
      const double dx = ev.x - pv.startX, dy = ev.y - pv.startY;
      // The vertical test comes first.
      if (std::fabs(dy) > tn::kSwipeUnits) {
        pv.touchMoved = true;
        makeMove(dy > 0 ? Dir::Down : Dir::Up);
      } else if (std::fabs(dx) > tn::kSwipeUnits) {
        pv.touchMoved = true;
        makeMove(dx > 0 ? Dir::Right : Dir::Left);
      }
      break;
    }
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled: pv.touchDown = false; break;
  }
  return true;
}

bool PlayScene::onKey(const eng::KeyEvent& ev) {
  PlayVisit& pv = visit();
  if (!pv.listening || !ev.down) return false;
  Dir d;
  switch (ev.key) {
    case eng::Key::Left: d = Dir::Left; break;
    case eng::Key::Right: d = Dir::Right; break;
    case eng::Key::Up: d = Dir::Up; break;
    case eng::Key::Down: d = Dir::Down; break;
    default: return false;
  }
  // A key press stands for a whole swipe: while the win shows it only dismisses it.
  if (pv.board.won()) {
    pv.board.clearWon();
    hideWin();
  } else {
    makeMove(d);
  }
  return true;
}

}  // namespace games::g2048
