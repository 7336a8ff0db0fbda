// The five level menus built on the common level grid (rush's, tangram's,
// memory's, slide's and train's), driven from the game menu: each visit builds
// its grid afresh, the same as the visit before it, with the first column
// clear of the back button.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/layout_check.h"
#include "e2e/menu_tour.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Menu {
  std::string game;   ///< the folder
  std::string scene;  ///< the level menu's scene
  std::string cell;   ///< the cells' names: this and the level's number
  std::string pack;   ///< a button to tap first on the game's first scene ("": none)
};

const Menu kMenus[] = {
    {"rush", "menurush1", "level", "pack1"},
    {"tangram", "menutangram", "thumb", ""},
    {"memory", "nivelesmem", "tile", ""},
    {"slide", "menuslide", "thumb", ""},
    {"train", "nivelestren", "card", ""},
};

int numberOf(const std::string& id) {
  for (const auto& f : e2e::menuGames())
    if (f.id == id) return f.number;
  return 0;
}

// The app behind a pipe, played through a menu session.
class GridRun {
public:
  explicit GridRun(const std::string& screen) : m_dir(e2e::makeTempDir()), m_app((m_dir / "docs").string(), "1", screen) {
    fs::create_directories(m_dir / "docs");
    m_session.send = [this](const std::string& line) { send(line); };
    m_session.dump = [this] { return dump(); };
  }
  ~GridRun() {
    std::error_code ec;
    if (!std::getenv("LUMENO_E2E_KEEP")) fs::remove_all(m_dir, ec);
  }
  bool ok() const { return m_app.ok(); }
  void send(const std::string& line) {
    for (auto& e : m_app.send(line)) m_events.push_back(e);
  }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
  }
  std::string scene() const {
    std::string last;
    for (const auto& e : m_events)
      if (e.value("ev", "") == "scene") last = e["name"];
    return last;
  }
  e2e::MenuSession& session() {
    m_session.visible = e2e::visibleOf(m_events);
    return m_session;
  }

private:
  fs::path m_dir;
  e2e::Piped m_app;
  e2e::MenuSession m_session;
  std::vector<json> m_events;
  int m_dumps = 0;
};

// The object of `scene` named `name` in a dump, or null.
json objectOf(const json& dump, const std::string& scene, const std::string& name) {
  for (const auto& o : dump)
    if (o.value("scene", "") == scene && o.value("name", "") == name) return o;
  return nullptr;
}

void tapAt(GridRun& run, const json& o) {
  run.send("tap " + std::to_string(int(std::lround(o["x"].get<double>()))) + " " +
           std::to_string(int(std::lround(o["y"].get<double>()))));
}

using Part = std::tuple<std::string, std::string, std::string, bool>;

// What a visit of the menu shows of itself, its named objects in drawing
// order: what each shows, where and whether, in a frame at rest. The glow
// (turning) and rush's butterflies (flying) move with time and are left out.
std::vector<Part> stillParts(const json& dump, const std::string& scene) {
  std::vector<Part> out;
  for (const auto& o : dump) {
    const std::string name = o.value("name", "");
    if (o.value("scene", "") != scene || name.empty() || name == "glow" || name == "shine" ||
        name.rfind("pair", 0) == 0)
      continue;
    std::ostringstream bounds;
    for (const auto& v : o["bounds"]) bounds << std::lround(v.get<double>() * 100) << " ";
    out.emplace_back(name, o.value("asset", ""), bounds.str(), o.value("visible", false));
  }
  return out;
}

}  // namespace

// From the game menu into each level menu, back out and in again: the second
// visit's grid is the first's, object for object, and on both its first column
// starts right of the back button's touch box (a wide phone: the grid shrinks
// to the visible height first).
TEST(LevelMenus, EveryVisitOfALevelMenuBuildsTheSameGridClearOfTheBackButton) {
  const std::string screen = "2340x1080";
  for (const Menu& menu : kMenus) {
    SCOPED_TRACE(menu.game);
    const int number = numberOf(menu.game);
    ASSERT_GT(number, 0);
    GridRun run(screen);
    ASSERT_TRUE(run.ok());
    run.send("wait 5100");
    std::vector<std::vector<Part>> visits;
    for (int visit = 1; visit <= 2; ++visit) {
      if (visit == 1 || menu.pack.empty()) {
        e2e::tapLogo(run.session(), number, "wait 300\n");
        run.send("wait 2200");
      }
      if (!menu.pack.empty()) {
        const json pack = objectOf(run.dump(), run.scene(), menu.pack);
        ASSERT_TRUE(pack.is_object()) << menu.pack;
        tapAt(run, pack);
        run.send("wait 1500");
      }
      ASSERT_EQ(run.scene(), menu.scene) << "visit " << visit;
      const json d = run.dump();
      visits.push_back(stillParts(d, menu.scene));

      const json back = objectOf(d, menu.scene, "back");
      ASSERT_TRUE(back.is_object());
      const std::string first = menu.cell + "1";
      const json cell = objectOf(d, menu.scene, first);
      ASSERT_TRUE(cell.is_object()) << first;
      EXPECT_GE(cell["bounds"][0].get<double>(), back["touch"][2].get<double>() - layout::kTouching) << "visit " << visit;

      tapAt(run, back);
      run.send("wait 1500");
      ASSERT_NE(run.scene(), menu.scene);
    }
    EXPECT_GT(visits[0].size(), 20u);
    EXPECT_EQ(visits[0], visits[1]);
  }
}
