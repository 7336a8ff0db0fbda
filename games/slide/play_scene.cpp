#include "games/slide/play_scene.h"

#include <algorithm>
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
  m_particles = nullptr;
  m_whole = nullptr;
  m_boardLayer = nullptr;
  m_tiles.clear();
  m_board.reset();
  m_inputOn = false;
  m_settled = false;
  m_leaving = false;
  m_dragged = 0;
  m_clipTask = {};
  m_state->loadTable(ctx());
  buildLayout();
}

void PlayScene::buildLayout() {
  eng::Context& c = ctx();
  eng::Assets& a = c.assets();
  const auto& m = c.metrics();
  const double cx = m.ANCHO / 2, cy = m.ALTO / 2;

  auto& bg = root().add<eng::Image>(a.texture("fondoanim.jpg"), m.ANCHO, m.ALTO);
  bg.name = "background";
  bg.setPosition(cx, cy);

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

  m_dim = &root().add<eng::Rect>(m.ANCHO, m.ALTO);
  m_dim->name = "dim";
  m_dim->setPosition(cx, cy);
  m_dim->fill = {0, 0, 0, 1};
  m_dim->alpha = 0;

  m_timeText = &root().add<eng::Text>(a, "Time = 000 sg", resultStyle(tn::kTimeTextSize, "texturas/texturabrillos2.jpg"));
  m_timeText->name = "timeText";
  m_timeText->setPosition(-m.ANCHO, m.ALTO / 3);
  m_movesText =
      &root().add<eng::Text>(a, "Total moves = 000", resultStyle(tn::kMovesTextSize, "texturas/texturabrillos1.jpg"));
  m_movesText->name = "movesText";
  m_movesText->setPosition(-m.ANCHO, 2 * m.ALTO / 3);

  for (int k = 0; k < 3; ++k) {
    auto& star = root().add<eng::Image>(a.texture("pstar.png"));
    star.name = "star" + std::to_string(k + 1);
    star.setPosition(tn::kStarX[size_t(k)], tn::kStarY);
    star.visible = false;
    m_stars[size_t(k)] = &star;
  }

  m_back = &common::addBackButton(*this, root(), tn::kBackScale, [this] {
    if (!m_inputOn || m_leaving) return;
    leave();
  });

  // The board shrinks about the centre where the visible area is too short
  // for it (21:9) or where it would lie over the back button (4:3, whose
  // visible sides are cut): the picture, its tiles and its backdrop alike.
  const eng::Box box = backdrop.contentBounds();
  const double f = std::min(common::fitVisibleHeight(m, box.y1, box.y2, cy),
                            common::clearOfControl(box, m_back->touchBox(), cx, cy));
  m_boardScale = tn::kBoardScale * f;
  if (f < 1) {
    common::shrinkAbout(backdrop, cx, cy, f);
    common::shrinkAbout(frame, cx, cy, f);
  }
}

void PlayScene::show(eng::Phase phase) {
  if (phase != eng::Phase::Did) return;
  for (const char* s : kSounds) view().sounds().load(s);
  m_particles = &root().add<eng::Group>();
  m_particles->name = "particles";
  m_clipTask = frames().add([this](int64_t now) { stepClips(now); });
  timers().after(tn::kFirstPuzzleDelayMs, [this] { startPuzzle(); });
}

void PlayScene::hide(eng::Phase phase) {
  if (phase != eng::Phase::Will) return;
  // Nothing of the puzzle acts any more; leaving before the solve records nothing.
  m_inputOn = false;
  m_leaving = true;
  m_dragged = 0;
  timers().cancelAll();
  tweens().cancelAll();
  if (m_clipTask) frames().remove(m_clipTask);
  m_clipTask = {};
  view().sounds().stopAll();
}

// --- one puzzle -----------------------------------------------------------------------------

eng::Sprite& PlayScene::addClip(eng::Node& parent) {
  eng::Assets& a = ctx().assets();
  std::vector<eng::TextureRef> pictures;
  for (int i = 1; i <= m_info.frames; ++i) pictures.push_back(a.texture(picturePath(m_info.n, i)));
  auto& clip = parent.add<eng::Sprite>(std::move(pictures), clipFps(m_info.speed));
  // Every copy shows the frame the scene's one clock gives (stepClips), so
  // copies made later still play in step with the first.
  clip.pause();
  clip.setFrame(1);
  return clip;
}

void PlayScene::stepClips(int64_t nowMs) {
  if (!m_whole) return;
  const double perFrameMs = 1000.0 / clipFps(m_info.speed);
  const int frame = int(int64_t(double(nowMs - m_clipStartMs) / perFrameMs) % m_info.frames) + 1;
  m_whole->setFrame(frame);
  for (Tile& t : m_tiles) t.clip->setFrame(frame);
}

void PlayScene::startPuzzle() {
  eng::Context& c = ctx();
  const auto& puzzles = m_state->puzzles(c);
  if (m_state->nPuzz < 1 || m_state->nPuzz > int(puzzles.size())) {
    // No such puzzle (the table is missing): back to the menu rather than a blank board.
    leave();
    return;
  }
  m_info = puzzles[size_t(m_state->nPuzz - 1)];
  m_startMs = c.clock().nowMs();
  m_clipStartMs = m_startMs;
  m_board.reset();
  m_settled = false;
  m_dragged = 0;
  m_inputOn = false;
  c.events().emit("puzzle", {{"n", m_info.n}, {"rows", m_info.grid.rows}, {"cols", m_info.grid.cols}});

  const auto& m = c.metrics();
  m_whole = &addClip(root());
  m_whole->name = "whole";
  m_whole->playArea = true;  // the picture a child touches to break it up
  m_whole->setPosition(m.ANCHO / 2, m.ALTO / 2);
  m_whole->setScale(m_boardScale);
  stepClips(m_startMs);
  m_whole->onTouch = [this](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Began && !m_board && !m_leaving) breakUp();
    return true;
  };
  tweens().from(*m_whole, {.alpha = 0}, {.timeMs = tn::kWholeFadeInMs});
  m_inputOn = true;
}

void PlayScene::breakUp() {
  eng::Context& c = ctx();
  view().sounds().play("mp3/boton2.mp3");
  const Grid& g = m_info.grid;
  const double w = g.cellW(), h = g.cellH();

  // The board layer, in board units, shown at 1.25 about the content centre
  // (less where the screen's shape asks).
  const auto& m = c.metrics();
  m_boardLayer = &root().add<eng::Group>();
  m_boardLayer->name = "board";
  m_boardLayer->setPosition(m.ANCHO / 2 * (1 - m_boardScale), m.ALTO / 2 * (1 - m_boardScale));
  m_boardLayer->setScale(m_boardScale);
  m_tiles.assign(size_t(g.count()), Tile{});
  eng::Assets& a = c.assets();
  for (int k = 1; k <= g.count(); ++k) {
    const Point home = g.centre(k);
    auto& window = m_boardLayer->add<eng::Container>(w, h);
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
    m_tiles[size_t(k - 1)] = Tile{&window, &clip, 0};
  }
  stepClips(c.clock().nowMs());
  m_whole->toFront();
  m_whole->inputEnabled = false;

  // The mix: tile i goes to the cell p[i], each 25 ms after the one before.
  const std::vector<int> p = makePermutation(g.count(), c.rng());
  m_board.emplace(g, p);
  c.events().emit("shuffle", {{"perm", m_board->layout()}, {"minimumSwaps", minimumSwaps(p)}});
  for (int i = 1; i <= g.count(); ++i) {
    if (p[size_t(i - 1)] == i) continue;
    const Point to = g.centre(p[size_t(i - 1)]);
    Tile& t = m_tiles[size_t(i - 1)];
    t.glide = tweens().to(*t.window, {.x = to.x, .y = to.y},
                          {.timeMs = tn::kShuffleMoveMs, .delayMs = tn::kShuffleStaggerMs * i, .ease = eng::Ease::OutQuad});
  }
  // Drags wait until every tile has reached its cell, so that each drop finds
  // the tile it lands on; the back button works at once.
  timers().after(tn::kShuffleStaggerMs * g.count() + tn::kShuffleMoveMs, [this] { settleShuffle(); });
  m_inputOn = true;
  tweens().to(*m_whole, {.alpha = 0}, {.timeMs = tn::kWholeFadeOutMs});
  m_back->toFront();
}

void PlayScene::settleShuffle() {
  m_settled = true;
  for (Tile& t : m_tiles) t.glide = {};
}

// --- dragging ---------------------------------------------------------------------------------

bool PlayScene::onTileTouch(int tile, eng::TouchEvent& ev) {
  if (!m_board || m_leaving) return true;
  Tile& t = m_tiles[size_t(tile - 1)];
  switch (ev.phase) {
    case eng::TouchPhase::Began: {
      if (!m_inputOn || !m_settled || m_dragged) return true;
      m_dragged = tile;
      // A tile still springing back from its last drop is picked up from its cell.
      if (t.glide) tweens().cancel(t.glide);
      t.glide = {};
      m_mark = m_board->grid().centre(m_board->cellOf(tile));
      t.window->setPosition(m_mark.x, m_mark.y);
      t.window->toFront();
      ev.setFocus(t.window);
      break;
    }
    case eng::TouchPhase::Moved:
      if (m_dragged != tile) return true;
      // The finger's travel in content units, applied as board units: the tile
      // runs 1.25 times as far as the finger on screen.
      t.window->setPosition(m_mark.x + (ev.x - ev.xStart), m_mark.y + (ev.y - ev.yStart));
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (m_dragged != tile) return true;
      m_dragged = 0;
      release(tile, {m_mark.x + (ev.x - ev.xStart), m_mark.y + (ev.y - ev.yStart)});
      ev.setFocus(nullptr);
      break;
  }
  return true;
}

void PlayScene::release(int tile, Point p) {
  m_inputOn = false;
  view().sounds().play("mp3/suelta.mp3");
  const Release r = m_board->release(tile, p);
  ctx().events().emit("release", {{"tile", tile}, {"cell", r.back ? 0 : r.to}, {"moves", m_board->moves()}});
  if (r.back || r.partner == 0) {
    // Outside the grid it goes back to its mark; on its own cell it settles there.
    moveTile(tile, r.back ? m_mark : r.snap.target);
    m_inputOn = true;
    return;
  }
  ctx().events().emit("swap", {{"a", tile}, {"b", r.partner}});
  moveTile(tile, r.snap.target);
  moveTile(r.partner, m_mark, [this] { afterSwap(); });
}

void PlayScene::moveTile(int tile, Point to, std::function<void()> done) {
  Tile& t = m_tiles[size_t(tile - 1)];
  if (t.glide) tweens().cancel(t.glide);
  t.glide = tweens().to(*t.window, {.x = to.x, .y = to.y},
                        {.timeMs = tn::kSnapMs, .ease = eng::Ease::OutElastic, .onComplete = [this, tile, done] {
                           m_tiles[size_t(tile - 1)].glide = {};
                           if (done) done();
                         }});
}

void PlayScene::afterSwap() {
  if (m_leaving) return;
  if (!m_board->solved()) {
    m_inputOn = true;
    return;
  }
  timers().after(tn::kVictoryDelayMs, [this] { victory(); });
}

void PlayScene::leave() {
  if (m_leaving) return;
  m_leaving = true;
  m_inputOn = false;
  // The click is the app's, not the scene's: it plays on while the scene goes.
  ctx().audio().play("mp3/boton1.mp3");
  if (m_boardLayer) m_boardLayer->removeSelf();
  if (m_whole) m_whole->removeSelf();
  m_boardLayer = nullptr;
  m_whole = nullptr;
  m_tiles.clear();
  leaveTo("menuslide", {eng::Effect::ZoomInOutFade, tn::kSceneFadeMs});
}

}  // namespace games::slide
