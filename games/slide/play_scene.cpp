#include "games/slide/play_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "common/back_button.h"
#include "common/screen_fit.h"
#include "engine/app/context.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/events.h"
#include "engine/core/rng.h"
#include "engine/display/container.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/sprite.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "games/slide/slide_state.h"
#include "games/slide/tuning.h"

namespace games::slide {

namespace tn = tuning;

namespace {

const char* const kSounds[] = {"mp3/boton2.mp3", "mp3/suelta.mp3", "mp3/aplausos1.mp3", "mp3/level3.mp3",
                               "mp3/level4.mp3", "mp3/level5.mp3", "mp3/estrellas.mp3", "mp3/boton1.mp3"};

eng::TextStyle resultStyle(double size, const char* texture) {
  return {.font = "GROBOLD", .size = size, .fillPicture = texture, .embossed = true};
}

}  // namespace

PlayScene::PlayScene(std::shared_ptr<SlideState> state) : m_state(std::move(state)) {}

std::vector<std::string> PlayScene::pictures() const { return {"fondoanim.jpg", "bordemosaico.png", "pstar.png"}; }

std::vector<std::string> PlayScene::sounds() const { return {std::begin(kSounds), std::end(kSounds)}; }

void PlayScene::create() {
  m_state->loadTable(ctx());
  visit().pick.begin(ctx(), view());
  buildLayout();
}

void PlayScene::buildLayout() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  const double cx = m.ANCHO / 2, cy = m.ALTO / 2;

  auto& bg = root().add<eng::Image>(a.texture("fondoanim.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setPosition(cx, cy);
  visit().pick.addCatcher(root(), {.x1 = m.LEFT, .y1 = m.TOP, .x2 = m.RIGHT, .y2 = m.BOTTOM, .empty = false},
                          [this](eng::Vec2) { visit().pick.putBack(); });

  // The board's backdrop: a dark card just larger than the board, and a whisper of the frame.
  const double bw = (kPictureW + tn::kBackdropPad) * tn::kBoardScale;
  const double bh = (kPictureH + tn::kBackdropPad) * tn::kBoardScale;
  auto& backdrop = root().add<eng::Rect>(bw, bh, tn::kBackdropRadius);
  backdrop.name = "backdrop";
  backdrop.setPosition(cx, cy);
  backdrop.fill = {0, 0, 0, float(tn::kBackdropAlpha)};
  auto& frame = root().add<eng::Image>(a.texture("bordemosaico.png"));
  frame.name = "backdropFrame";
  frame.setPosition(cx, cy);
  frame.xScale = bw / tn::kFramePicture;
  frame.yScale = bh / tn::kFramePicture;
  frame.alpha = tn::kBackdropFrameAlpha;

  v.dim = &root().add<eng::Rect>(m.ANCHO, m.ALTO);
  v.dim->name = "dim";
  v.dim->setPosition(cx, cy);
  v.dim->fill = {0, 0, 0, 1};
  v.dim->alpha = 0;

  v.timeText = &root().add<eng::Text>(a, "Time = 000 sg", resultStyle(tn::kTimeTextSize, "texturas/texturabrillos2.jpg"));
  v.timeText->name = "timeText";
  v.timeText->setPosition(-m.ANCHO, m.ALTO / 3);
  v.movesText =
      &root().add<eng::Text>(a, "Total moves = 000", resultStyle(tn::kMovesTextSize, "texturas/texturabrillos1.jpg"));
  v.movesText->name = "movesText";
  v.movesText->setPosition(-m.ANCHO, 2 * m.ALTO / 3);

  for (int k = 0; k < 3; ++k) {
    auto& star = root().add<eng::Image>(a.texture("pstar.png"));
    star.name = "star" + std::to_string(k + 1);
    star.setPosition(tn::kStarX[size_t(k)], tn::kStarY);
    star.visible = false;
    v.stars[size_t(k)] = &star;
  }

  v.back = &common::addBackButton(*this, root(), tn::kBackScale, [this] {
    if (!visit().inputOn || visit().leaving) return;
    leave();
  });

  // The board shrinks about the centre where the visible area is too short
  // for it (21:9) or where it would lie over the back button (4:3, whose
  // visible sides are cut): the picture, its tiles and its backdrop alike.
  const eng::Box box = backdrop.contentBounds();
  const double f = std::min(common::fitVisibleHeight(m, box.y1, box.y2, cy),
                            common::clearOfControl(box, v.back->touchBox(), cx, cy));
  v.boardScale = tn::kBoardScale * f;
  if (f < 1) {
    common::shrinkAbout(backdrop, cx, cy, f);
    common::shrinkAbout(frame, cx, cy, f);
  }
}

void PlayScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (const char* s : kSounds) view().sounds().load(s);
  PlayVisit& v = visit();
  v.particles = &root().add<eng::Group>();
  v.particles->name = "particles";
  frames().add([this](int64_t now) { stepClips(now); });
  timers().after(tn::kFirstPuzzleDelayMs, [this] { startPuzzle(); });
}

void PlayScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  // Nothing of the puzzle acts any more (the scope's closing stops the timers
  // and the clips' frame task); leaving before the solve records nothing.
  PlayVisit& v = visit();
  v.inputOn = false;
  v.leaving = true;
  v.dragged = 0;
  tweens().cancelAll();
  view().sounds().stopAll();
}

// --- one puzzle -----------------------------------------------------------------------------

eng::Sprite& PlayScene::addClip(eng::Node& parent) {
  PlayVisit& v = visit();
  eng::Assets& a = ctx().assets();
  std::vector<eng::TextureRef> pictures;
  for (int i = 1; i <= v.info.frames; ++i) pictures.push_back(a.texture(picturePath(v.info.n, i)));
  auto& clip = parent.add<eng::Sprite>(std::move(pictures), clipFps(v.info.speed));
  // Every copy shows the frame the scene's one clock gives (stepClips), so
  // copies made later still play in step with the first.
  clip.pause();
  clip.setFrame(1);
  return clip;
}

eng::Sprite* PlayScene::whole() const { return static_cast<eng::Sprite*>(visit().whole.get()); }

void PlayScene::stepClips(int64_t nowMs) {
  eng::Sprite* w = whole();
  if (!w) return;
  PlayVisit& v = visit();
  const double perFrameMs = 1000.0 / clipFps(v.info.speed);
  const int frame = int(int64_t(double(nowMs - v.clipStartMs) / perFrameMs) % v.info.frames) + 1;
  w->setFrame(frame);
  for (Tile& t : v.tiles) t.clip->setFrame(frame);
}

void PlayScene::startPuzzle() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  const auto& puzzles = m_state->puzzles(c);
  if (m_state->nPuzz < 1 || m_state->nPuzz > int(puzzles.size())) {
    // No such puzzle (the table is missing): back to the menu rather than a blank board.
    leave();
    return;
  }
  v.info = puzzles[size_t(m_state->nPuzz - 1)];
  v.startMs = c.clock().nowMs();
  v.clipStartMs = v.startMs;
  v.board.reset();
  v.settled = false;
  v.dragged = 0;
  v.inputOn = false;
  c.events().emit("puzzle", {{"n", v.info.n}, {"rows", v.info.grid.rows}, {"cols", v.info.grid.cols}});

  const auto& m = c.metrics();
  eng::Sprite& w = addClip(root());
  v.whole = &w;
  w.name = "whole";
  w.playArea = true;  // the picture a child touches to break it up
  w.setPosition(m.ANCHO / 2, m.ALTO / 2);
  w.setScale(v.boardScale);
  stepClips(v.startMs);
  w.onTouch = [this](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began && !visit().board && !visit().leaving) breakUp();
    return true;
  };
  tweens().from(w, {.alpha = 0}, {.timeMs = tn::kWholeFadeInMs});
  v.inputOn = true;
}

void PlayScene::breakUp() {
  PlayVisit& v = visit();
  eng::Context& c = ctx();
  view().sounds().play("mp3/boton2.mp3");
  const Grid& g = v.info.grid;
  const double w = g.cellW(), h = g.cellH();

  // The board layer, in board units, shown at 1.25 about the content centre
  // (less where the screen's shape asks).
  const auto& m = c.metrics();
  auto& layer = root().add<eng::Group>();
  v.boardLayer = &layer;
  layer.name = "board";
  layer.setPosition(m.ANCHO / 2 * (1 - v.boardScale), m.ALTO / 2 * (1 - v.boardScale));
  layer.setScale(v.boardScale);
  v.tiles.assign(size_t(g.count()), Tile{});
  eng::Assets& a = c.assets();
  for (int k = 1; k <= g.count(); ++k) {
    const Point home = g.centre(k);
    auto& window = layer.add<eng::Container>(w, h);
    window.name = "tile" + std::to_string(k);
    window.setPosition(home.x, home.y);
    window.playArea = true;  // a cell of the grid: its cell is its touch box
    eng::Sprite& clip = addClip(window);
    clip.name = "clip" + std::to_string(k);
    // The window shows its home cell's part of the picture.
    clip.setPosition(kPictureW / 2 - w * (g.colOf(k) - 0.5), kPictureH / 2 - h * (g.rowOf(k) - 0.5));
    auto& border = window.add<eng::Image>(a.texture("bordemosaico.png"));
    border.xScale = w / tn::kFramePicture;
    border.yScale = h / tn::kFramePicture;
    border.alpha = tn::kTileFrameAlpha;
    window.onTouch = [this, k](eng::TouchEvent& ev) { return onTileTouch(k, ev); };
    if (v.pick.active())
      window.onTap = [this, k](eng::TouchEvent&) {
        onTileTap(k);
        return true;
      };
    v.tiles[size_t(k - 1)] = Tile{&window, &clip, 0};
  }
  stepClips(c.clock().nowMs());
  eng::Sprite& picture = *whole();
  picture.toFront();
  picture.inputEnabled = false;

  // The mix: tile i goes to the cell p[i], each 25 ms after the one before.
  const std::vector<int> p = makePermutation(g.count(), c.rng());
  v.board.emplace(g, p);
  c.events().emit("shuffle", {{"perm", v.board->layout()}, {"minimumSwaps", minimumSwaps(p)}});
  for (int i = 1; i <= g.count(); ++i) {
    if (p[size_t(i - 1)] == i) continue;
    const Point to = g.centre(p[size_t(i - 1)]);
    Tile& t = v.tiles[size_t(i - 1)];
    t.glide = tweens().to(*t.window, {.x = to.x, .y = to.y},
                          {.timeMs = tn::kShuffleMoveMs, .delayMs = tn::kShuffleStaggerMs * i, .ease = eng::Ease::OutQuad});
  }
  // Drags wait until every tile has reached its cell, so that each drop finds
  // the tile it lands on; the back button works at once.
  timers().after(tn::kShuffleStaggerMs * g.count() + tn::kShuffleMoveMs, [this] { settleShuffle(); });
  v.inputOn = true;
  tweens().to(picture, {.alpha = 0}, {.timeMs = tn::kWholeFadeOutMs});
  v.back->toFront();
}

void PlayScene::settleShuffle() {
  PlayVisit& v = visit();
  v.settled = true;
  for (Tile& t : v.tiles) t.glide = {};
}

// --- dragging ---------------------------------------------------------------------------------

bool PlayScene::onTileTouch(int tile, eng::TouchEvent& ev) {
  PlayVisit& v = visit();
  if (!v.board || v.leaving) return true;
  Tile& t = v.tiles[size_t(tile - 1)];
  switch (ev.phase) {
    case eng::TouchPhase::Began: {
      if (!v.inputOn || !v.settled || v.dragged) return true;
      v.dragged = tile;
      // A tile still springing back from its last drop is picked up from its cell.
      if (t.glide) tweens().cancel(t.glide);
      t.glide = {};
      v.mark = v.board->grid().centre(v.board->cellOf(tile));
      t.window->setPosition(v.mark.x, v.mark.y);
      v.travel = 0;
      t.window->toFront();
      ev.setFocus(t.window);
      break;
    }
    case eng::TouchPhase::Moved:
      if (v.dragged != tile) return true;
      v.travel = std::max(v.travel, std::hypot(ev.x - ev.xStart, ev.y - ev.yStart));
      // The finger's travel in content units, applied as board units: the tile
      // runs 1.25 times as far as the finger on screen.
      t.window->setPosition(v.mark.x + (ev.x - ev.xStart), v.mark.y + (ev.y - ev.yStart));
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (v.dragged != tile) return true;
      v.dragged = 0;
      if (v.pick.takesTap(v.travel, ev)) {
        // Easier touch: a tap, not a drop; its tap picks or swaps.
        t.window->setPosition(v.mark.x, v.mark.y);
        ev.setFocus(nullptr);
        break;
      }
      release(tile, {v.mark.x + (ev.x - ev.xStart), v.mark.y + (ev.y - ev.yStart)});
      ev.setFocus(nullptr);
      break;
  }
  return true;
}

void PlayScene::release(int tile, Point p) {
  PlayVisit& v = visit();
  v.inputOn = false;
  view().sounds().play("mp3/suelta.mp3");
  const Release r = v.board->release(tile, p);
  ctx().events().emit("release", {{"tile", tile}, {"cell", r.back ? 0 : r.to}, {"moves", v.board->moves()}});
  if (r.back || r.partner == 0) {
    // Outside the grid it goes back to its mark; on its own cell it settles there.
    moveTile(tile, r.back ? v.mark : r.snap.target);
    v.inputOn = true;
    return;
  }
  ctx().events().emit("swap", {{"a", tile}, {"b", r.partner}});
  moveTile(tile, r.snap.target);
  moveTile(r.partner, v.mark, [this] { afterSwap(); });
}

void PlayScene::onTileTap(int tile) {
  PlayVisit& v = visit();
  if (!v.board || v.leaving || !v.inputOn || !v.settled || v.dragged) return;
  const int picked = v.pick.picked();
  if (picked == tile) {
    v.pick.putBack();
    return;
  }
  if (picked == 0) {
    v.pick.pick(tile, *v.tiles[size_t(tile - 1)].window);
    v.tiles[size_t(tile - 1)].window->toFront();
    return;
  }
  // The picked tile is dropped on the tapped one's cell, as a drag would drop it.
  v.pick.settle();
  v.mark = v.board->grid().centre(v.board->cellOf(picked));
  release(picked, v.board->grid().centre(v.board->cellOf(tile)));
}

void PlayScene::moveTile(int tile, Point to, std::function<void()> done) {
  PlayVisit& v = visit();
  Tile& t = v.tiles[size_t(tile - 1)];
  if (t.glide) tweens().cancel(t.glide);
  t.glide = tweens().to(*t.window, {.x = to.x, .y = to.y},
                        {.timeMs = tn::kSnapMs, .ease = eng::Ease::OutElastic, .onComplete = [this, tile, done] {
                           visit().tiles[size_t(tile - 1)].glide = {};
                           if (done) done();
                         }});
}

void PlayScene::afterSwap() {
  PlayVisit& v = visit();
  if (v.leaving) return;
  if (!v.board->solved()) {
    v.inputOn = true;
    return;
  }
  timers().after(tn::kVictoryDelayMs, [this] { victory(); });
}

void PlayScene::leave() {
  PlayVisit& v = visit();
  if (v.leaving) return;
  v.leaving = true;
  v.inputOn = false;
  // The click is the app's, not the scene's: it plays on while the scene goes.
  ctx().audio().play("mp3/boton1.mp3");
  if (eng::Node* layer = v.boardLayer.get()) layer->removeSelf();
  if (eng::Node* w = v.whole.get()) w->removeSelf();
  v.tiles.clear();
  leaveTo("menuslide", {eng::Effect::ZoomInOutFade, tn::kSceneFadeMs});
}

}  // namespace games::slide
