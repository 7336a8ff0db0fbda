/*
 * Builds a grown-up's page for the child numbered m_family.shownChild and carries out what its
 * buttons ask. create() lays out the page, and buildProgress() fills the middle by handing each
 * game's summary a reader bound to that child's folder. The file and removal actions go through
 * the Children list and the progress file functions, emit an event with the outcome, and report
 * trouble through showSign(), which writes to the two nodes create() stored in the visit. A
 * successful import rebuilds the page, so it leaves its message in the scene's own members for the
 * next create() to show.
 */
#include "shell/child_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/back_button.h"
#include "common/progress_summary.h"
#include "common/shared.h"
#include "engine/app/context.h"
#include "engine/core/events.h"
#include "engine/core/json_file.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/widgets.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/table_store.h"
#include "engine/system/system.h"
#include "games/registry.h"
#include "shell/corner_look.h"
#include "shell/family.h"
#include "shell/progress_file.h"

namespace shell {

namespace {

// The picture of a figure's kind.
std::string iconOf(const common::ProgressFigure& f) {
  using K = common::ProgressFigure::Kind;
  switch (f.kind) {
    case K::Done: return "grownups/done.png";
    case K::Stars: return "grownups/star.png";
    case K::Medals: return "grownups/medal.png";
    case K::Record: return "grownups/record.png";
  }
  return "grownups/done.png";
}

// A record has no total, so it is the bare value. Other kinds read like "5 / 12", and medals with
// gold among them like "5 / 12  (2 gold)"; with no gold the bracket is left out.
std::string numbersOf(const common::ProgressFigure& f) {
  if (f.kind == common::ProgressFigure::Kind::Record) return std::to_string(f.value);
  std::string s = std::to_string(f.value) + " / " + std::to_string(f.total);
  if (f.kind == common::ProgressFigure::Kind::Medals && f.gold > 0) s += "  (" + std::to_string(f.gold) + " gold)";
  return s;
}

}  // namespace

// Lists both outcomes' signs and both medal pictures, because which one is needed is known only
// once the page runs. The child's animal is added only if the shown number is on the list.
std::vector<std::string> ChildScene::pictures() const {
  std::vector<std::string> out = common::backButtonPictures();
  for (int n = 1; n <= int(games::all().size()); ++n) out.push_back("logojuegos/logo" + std::to_string(n) + ".png");
  for (const char* p : {"done", "star", "medal", "gold", "record", "export", "import", "remove", "picture", "name", "ok", "bad"})
    out.push_back(std::string("grownups/") + p + ".png");
  if (const Child* c = m_family.children.child(m_family.shownChild)) out.push_back(animalPicture(c->picture));
  return out;
}

void ChildScene::create() {
  eng::Context& c = ctx();
  const auto& m = c.metrics();
  // With this flag off the back key goes back instead of offering the exit alert, as the chooser's
  // show() explains.
  m_shared.MenuInicio = false;
  const int n = m_family.shownChild;
  const Children& kids = m_family.children;
  const Child* child = kids.child(n);
  addCornerBackdrop(*this, childLabel(kids, n) + (n == kids.current() ? " (playing now)" : ""));
  common::addBackButton(*this, root(), 0.5, [this] {
    cornerClick(*this);
    leaveTo("grownups", {eng::Effect::CrossFade, kChangeMs});
  });
  // A number that matches no child leaves just the backdrop and the back button. The visit's sign
  // pointers then stay null, but none of the buttons that lead to showSign() exist either.
  if (!child) return;

  // The child's picture, top left: a tap chooses another.
  auto& pic = addAnimal(*this, root(), child->picture, m.LEFT + 70, m.TOP + 70, 100);
  pic.name = "childPicture";
  // A palette on its edge says a tap changes it.
  auto& palette = root().add<eng::Image>(c.assets().texture("grownups/picture.png"), 44, 44);
  palette.name = "changePicture";
  palette.setPosition(pic.x + 38, pic.y + 36);
  onTap(pic, [this] {
    cornerClick(*this);
    m_family.pickingForNew = false;
    leaveTo("childpicture", {eng::Effect::CrossFade, kChangeMs});
  });

  // The child's name: typed on the next screen.
  addRoundButton(*this, root(), "name", m.LEFT + 168, m.TOP + 62, 64, [this] {
    cornerClick(*this);
    leaveTo("childname", {eng::Effect::CrossFade, kChangeMs});
  });
  addLabel(*this, root(), "Name", m.LEFT + 168, m.TOP + 106, 16).name = "nameLabel";

  buildProgress(n);

  // The file buttons and the removal, down the right edge, each with its word.
  struct Action { const char* name; const char* word; void (ChildScene::*act)(); };
  // Member pointers let one loop build the three buttons and still recognise the removal by
  // comparing its pointer.
  const Action actions[] = {{"export", "Save to file", &ChildScene::exportFile},
                            {"import", "Bring in", &ChildScene::importFile},
                            {"remove", "Remove", &ChildScene::askRemove}};
  // Three buttons have two gaps between them, hence the division by 2; the loop caps a gap at 140.
  // A visible height of 480 gives gaps of 120, while 640 would give 200 and is held to 140.
  const double top = m.TOP + 150, step = (m.ALTOt - 150 - 90) / 2;
  for (int i = 0; i < 3; ++i) {
    const Action a = actions[i];
    const double y = top + i * std::min(step, 140.0);
    // The action is captured by value: the local copy is gone by the time the button is tapped.
    auto& b = addRoundButton(*this, root(), a.name, m.RIGHT - 76, y, 84, [this, a] { (this->*a.act)(); });
    // The same limit that Children::remove() enforces, shown beforehand: the button is dimmed and
    // its handler dropped.
    if (a.act == &ChildScene::askRemove && kids.playing().size() <= 1) {
      b.alpha = 0.35;  // the last child on the list stays
      b.onRelease = nullptr;
    }
    addLabel(*this, root(), a.word, m.RIGHT - 76, y + 54, 18).name = std::string(a.name) + "Label";
  }

  // Where the result of a file action shows.
  auto& sign = root().add<eng::Image>(c.assets().texture("grownups/ok.png"), 48, 48);
  sign.name = "sign";
  sign.visible = false;
  auto& signText = addLabel(*this, root(), "", 0, 0, 18);
  signText.name = "signText";
  signText.visible = false;
  // showSign() dereferences both pointers without a check, so they must be set before it is called
  // below.
  visit().sign = &sign;
  visit().signText = &signText;
  sign.setPosition(m.LEFT + 150, m.BOTTOM - 34);
  // The flag is cleared before showing, so the message of an import appears on one rebuilt page
  // and not on later visits.
  if (m_signWaiting) {
    m_signWaiting = false;
    showSign(m_signOk, m_signWords);
  }
}

// Draws one cell per game in a grid: logo on the left, then one line per figure. Cells are placed
// by their centre, and everything inside a cell is placed relative to it.
void ChildScene::buildProgress(int child) {
  const auto& m = ctx().metrics();
  const std::string dir = m_family.children.dirOf(child);
  // Read as the games read them, but without a trace: nothing is written,
  // nothing moved, no "load" event (this child may not be the one playing).
  const common::ReadTable read = [dir](const std::string& file) -> std::optional<eng::Table> {
    // The store is made just to turn a table's name into its path, with no event sink. A table
    // that is missing, unreadable or not an object comes back as nothing, and the game's summary
    // deals with that.
    eng::JsonRead r = eng::readJsonFile(eng::TableStore(dir, nullptr).pathOf(file));
    if (!r.ok() || !r.value.is_object()) return std::nullopt;
    return eng::Table(std::move(r.value));
  };
  auto& grid = root().add<eng::Group>();
  grid.name = "progress";
  const auto all = games::all();
  // Four games a row, three on a narrow (4:3) screen, where the numbers need the room.
  const int cols = m.ANCHOt < 1000 ? 3 : 4, rows = int((all.size() + cols - 1) / cols);
  // Above the back button and the sign beside it.
  const double x0 = m.LEFT + 20, x1 = m.RIGHT - 150, y0 = m.TOP + 126, y1 = m.BOTTOM - 104;
  // Rows were rounded up above, so ten games in four columns make (10 + 3) / 4 = 3 rows and the
  // last one is partly filled.
  const double cw = (x1 - x0) / cols, ch = (y1 - y0) / rows;
  // The logo is held by the row height, a fixed ceiling and a share of the column that leaves room
  // for the numbers. A cell 150 wide and 100 high gives the least of 92, 86 and 63, so 63.
  const double logo = std::min({ch - 8, 86.0, cw * 0.42});
  for (size_t i = 0; i < all.size(); ++i) {
    const common::GameInfo* g = all[i];
    // The remainder picks the column and the quotient the row; the half moves to the cell's
    // centre. With four columns, game index 5 lands in column 1, row 1, at 1.5 cells from each
    // edge.
    const double cx = x0 + (double(i % cols) + 0.5) * cw, cy = y0 + (double(i / cols) + 0.5) * ch;
    auto& cell = grid.add<eng::Group>();
    cell.name = "game" + std::to_string(g->facts.number);
    cell.setPosition(cx, cy);
    auto& img = cell.add<eng::Image>(ctx().assets().texture("logojuegos/logo" + std::to_string(g->facts.number) + ".png"),
                                     logo, logo);
    img.setPosition(-cw / 2 + 8 + logo / 2, 0);
    const double fx = -cw / 2 + 8 + logo + 6;  // the figures start right of the logo
    // A game without a summary function gets an empty progress, which takes the same "nothing
    // kept" path as a summary with no figures.
    const common::GameProgress p = g->summarize ? g->summarize(read) : common::GameProgress{};
    nlohmann::json figures = nlohmann::json::array();
    if (p.figures.empty()) {
      // A game that keeps no progress: played freely, nothing to count.
      auto& t = addLabel(*this, cell, "nothing kept", 0, 0, 16, eng::Color::rgb255(150, 140, 160));
      t.anchorX = 0;
      t.setPosition(fx, 0);
      t.name = "free";
    }
    // Lines share the logo's height, at most 36 apart; the floor of 1 avoids dividing by zero when
    // there are no figures.
    const double line = std::min(36.0, logo / std::max<size_t>(1, p.figures.size()));
    for (size_t k = 0; k < p.figures.size(); ++k) {
      const common::ProgressFigure& f = p.figures[k];
      // Centres the lines on the logo's middle: three figures at a spacing of 24 sit at -24, 0 and
      // 24, and a single one at 0.
      const double y = (double(k) - (double(p.figures.size()) - 1) / 2) * line;
      const std::string icon = f.kind == common::ProgressFigure::Kind::Medals && f.gold > 0 ? "grownups/gold.png" : iconOf(f);
      auto& ic = cell.add<eng::Image>(ctx().assets().texture(icon), 26, 26);
      ic.setPosition(fx + 13, y);
      auto& t = cell.add<eng::Text>(ctx().assets(), numbersOf(f),
                                    eng::TextStyle{.font = "systemBold", .size = 18, .color = eng::Color::rgb255(60, 45, 90)});
      t.anchorX = 0;
      t.setPosition(fx + 30, y);
      t.name = "figure" + std::to_string(k + 1);
    }
  }
}

// Shows the outcome of an action beside the back button. It may run several times in one visit, so
// it sets picture, colour, position and scale afresh on each call.
void ChildScene::showSign(bool ok, const std::string& text) {
  ChildVisit& v = visit();
  v.sign->setTexture(ctx().assets().texture(ok ? "grownups/ok.png" : "grownups/bad.png"));
  v.sign->visible = true;
  v.signText->setText(text);
  v.signText->setColor(ok ? eng::Color::rgb255(30, 120, 60) : eng::Color::rgb255(200, 40, 50));
  v.signText->anchorX = 0;
  v.signText->setPosition(v.sign->x + 32, v.sign->y);
  v.signText->visible = true;
  // Kept clear of the buttons on the right, on every screen.
  const double room = ctx().metrics().RIGHT - 130 - v.signText->x;
  // Shrinks long text to the room left and never enlarges short text: 400 of room for a width of
  // 500 gives 0.8. The inner maximum keeps an empty text from dividing by zero.
  v.signText->setScale(std::min(1.0, room / std::max(1.0, v.signText->width())));
  v.sign->setScale(0.3);
  tweens().to(*v.sign, {.xScale = 1, .yScale = 1}, {.timeMs = 400, .ease = eng::Ease::OutElastic});
}

// Needs no confirmation and no rebuild, since the child's figures on the page do not change. The
// event goes out on failure too, carrying the ok flag.
void ChildScene::exportFile() {
  cornerClick(*this);
  const int n = m_family.shownChild;
  const ProgressFileResult r = exportProgress(m_family.children, n);
  ctx().events().emit("export", {{"child", n}, {"file", kProgressFile}, {"tables", r.tables}, {"ok", r.ok}});
  showSign(r.ok, r.ok ? "Saved to " + progressFilePath(m_family.children) : "Not saved: " + r.why);
}

// Asks first, then does the work in the alert's callback. The child's number is captured now, so
// the answer applies to the child named in the question.
void ChildScene::importFile() {
  cornerClick(*this);
  const int n = m_family.shownChild;
  ctx().system().showAlert(
      {.title = "Bring in progress",
       .message = "Replace " + childLabel(m_family.children, n) + "'s progress with the file " + kProgressFile + "?",
       .buttons = {"Cancel", "Bring in"},
       .onClose = [this, n](int button) {
         ctx().system().setImmersive();
         // Buttons are counted from 1, so 2 is "Bring in"; any other answer changes nothing. The
         // view is checked because the page may have gone while the alert was open, and showSign()
         // needs its nodes.
         if (button != 2 || !hasView()) return;
         const ProgressFileResult r = importProgress(m_family.children, n);
         ctx().events().emit("import", {{"child", n}, {"file", kProgressFile}, {"tables", r.tables}, {"ok", r.ok}, {"why", r.why}});
         if (!r.ok) {
           showSign(false, "Refused: " + r.why + ". Nothing was changed.");
           return;
         }
         // The games hold the playing child's tables: they read the new ones.
         if (n == m_family.children.current()) playAs(ctx(), m_shared, m_family, n);
         // Stored before the scene change because the new page gets fresh, hidden sign nodes.
         // Going to this same scene runs create() again, which reads the new tables and shows the
         // message.
         m_signWaiting = true;
         m_signOk = true;
         m_signWords = "Brought in: " + std::to_string(r.tables) + " tables from " + kProgressFile;
         ctx().scenes().gotoScene(name(), {eng::Effect::CrossFade, kChangeMs});
       }});
}

void ChildScene::askRemove() {
  cornerClick(*this);
  const int n = m_family.shownChild;
  ctx().system().showAlert(
      {.title = "Remove " + childLabel(m_family.children, n),
       .message = "Their progress is kept aside and can be put back from the corner.",
       .buttons = {"Cancel", "Remove"},
       .onClose = [this, n](int button) {
         ctx().system().setImmersive();
         if (button != 2 || !hasView()) return;
         Children& kids = m_family.children;
         // Taken before the removal, because remove() itself moves the current number on when it
         // takes away the playing child.
         const bool wasPlaying = n == kids.current();
         const bool ok = kids.remove(n);
         // Just the last part of the path is reported, such as "child3.removed", and an empty text
         // when nothing was set aside.
         ctx().events().emit("childremoved", {{"child", n}, {"ok", ok}, {"aside", ok ? std::filesystem::path(kids.asideDirOf(n)).filename().string() : ""}});
         if (!ok) {
           showSign(false, "Not removed: the list cannot be written.");
           return;
         }
         // remove() has already made the first remaining child current; this makes the games
         // follow that choice.
         if (wasPlaying) playAs(ctx(), m_shared, m_family, kids.current());
         leaveTo("grownups", {eng::Effect::CrossFade, kChangeMs});
       }});
}

}  // namespace shell
