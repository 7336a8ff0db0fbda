// The app as a desktop program: its command line, the window's resizing and
// full screen, the desktop keys, the mouse wheel, and the choices it keeps
// between runs in its own settings file.
#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <regex>

#include "harness.h"
#include "menu_tour.h"

namespace {

namespace fs = std::filesystem;
using e2e::runScript;

// The menu has finished showing (fade done at 4400) and the strip rests (5000).
const char* kAtMenu = "wait 5100\n";

struct Output {
  int code = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Runs the binary through the shell: `env` goes before it (assignments and
// env -u), `args` after it.
Output runApp(const std::string& env, const std::string& args) {
  const fs::path dir = e2e::makeTempDir();
  const std::string cmd = env + " '" + e2e::appBinary() + "' " + args + " < /dev/null > '" + (dir / "out.txt").string() +
                          "' 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  Output o;
  o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.out = slurp(dir / "out.txt");
  o.err = slurp(dir / "err.txt");
  fs::remove_all(dir);
  return o;
}

struct Pixels {
  SDL_Surface* s = nullptr;
  explicit Pixels(const fs::path& png) {
    if (SDL_Surface* raw = IMG_Load(png.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Pixels() { SDL_FreeSurface(s); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  int width() const { return s ? s->w : 0; }
  int height() const { return s ? s->h : 0; }
  uint32_t at(int x, int y) const { return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF; }
  // True when a whole column is pure black (a pillarbox bar).
  bool blackColumn(int x) const {
    for (int y = 0; y < height(); ++y)
      if (at(x, y) != 0) return false;
    return true;
  }
  // True when a whole row is pure black (a letterbox bar).
  bool blackRow(int y) const {
    for (int x = 0; x < width(); ++x)
      if (at(x, y) != 0) return false;
    return true;
  }
};

nlohmann::json one(const nlohmann::json& dump, const std::string& name) {
  const auto found = e2e::named(dump, name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.empty() ? nlohmann::json::object() : found[0];
}

}  // namespace

TEST(DesktopCommandLine, HelpGivesEveryOptionOneLine) {
  const Output o = runApp("", "--help");
  ASSERT_EQ(o.code, 0) << o.err;
  const auto help = lines(o.out);
  const char* options[] = {"--fullscreen", "--screen", "--documents", "--settings", "--assets", "--headless",
                           "--script",     "--log",    "--seed",      "--renderer", "--bench",
                           "--plain-drawing", "--usage", "--version", "--help",
                           "--system-settings", "--school", "--runtime-dir"};
  for (const char* opt : options) {
    int found = 0;
    for (const auto& l : help)
      if (l.rfind(std::string("  ") + opt, 0) == 0) {
        ++found;
        // The option, then what it does, on the same line.
        EXPECT_GT(l.size(), std::string(opt).size() + 12) << l;
        EXPECT_LE(l.size(), 100u) << l;
      }
    EXPECT_EQ(found, 1) << opt;
  }
  // Every line that names an option is one the parser takes.
  for (const auto& l : help) {
    if (l.rfind("  --", 0) != 0) continue;
    std::string opt = l.substr(2, l.find(' ', 2) - 2);
    if (opt.back() == ',') opt.pop_back();  // "--help, -h"
    EXPECT_TRUE(std::find(std::begin(options), std::end(options), opt) != std::end(options)) << opt;
  }
}

TEST(DesktopCommandLine, VersionIsTheProjectsWithTheGitDescription) {
  const std::string cmake = slurp(fs::path(LUMENO_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(lumeno VERSION ([0-9.]+))")));
  const std::string version = m[1];
  const Output o = runApp("", "--version");
  ASSERT_EQ(o.code, 0) << o.err;
  const auto out = lines(o.out);
  ASSERT_EQ(out.size(), 1u) << o.out;
  const std::regex shape("lumeno " + std::regex_replace(version, std::regex(R"(\.)"), R"(\.)") +
                         R"(( \(git [0-9A-Za-z._-]+\))?)");
  EXPECT_TRUE(std::regex_match(out[0], shape)) << out[0];
  // In a git checkout the description is there.
  if (fs::exists(fs::path(LUMENO_SOURCE_DIR) / ".git") && std::system("git --version > /dev/null 2>&1") == 0) {
    EXPECT_NE(out[0].find(" (git "), std::string::npos) << out[0];
  }
}

TEST(DesktopCommandLine, AWindowWithoutADisplaySaysSoInOneLineAndFails) {
  const fs::path dir = e2e::makeTempDir();
  {
    std::ofstream(dir / "quit.txt") << "quit\n";
  }
  // Should a window open after all, the script ends the run at once (exit 0).
  const std::string args = "--documents '" + (dir / "docs").string() + "' --settings '" + (dir / "s.json").string() +
                           "' --assets '" + LUMENO_ASSET_DIR + "' --script '" + (dir / "quit.txt").string() + "'";
  const char* envs[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
  };
  for (const char* env : envs) {
    SCOPED_TRACE(env);
    const Output o = runApp(env, args);
    EXPECT_EQ(o.code, 1);
    const auto err = lines(o.err);
    ASSERT_EQ(err.size(), 1u) << o.err;
    EXPECT_NE(err[0].find("cannot open a window"), std::string::npos) << err[0];
    EXPECT_NE(err[0].find("--headless"), std::string::npos) << err[0];
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
  EXPECT_FALSE(fs::exists(dir / "s.json"));
  fs::remove_all(dir);
}

TEST(DesktopWindow, AResizeLetterboxesTheSceneUntilTheNextSceneChange) {
  const auto r = runScript(std::string(kAtMenu) +
                           "resize 1024 768\nscreenshot @boxed.png\nwait 100\nscreenshot @stillboxed.png\n"
                           "tap 500 320\nwait 1500\nscreenshot @refit.png\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto metrics = r.of("metrics");
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_DOUBLE_EQ(metrics[0]["ANCHOt"].get<double>(), 1136);
  EXPECT_DOUBLE_EQ(metrics[0]["LEFT"].get<double>(), 0);
  EXPECT_NEAR(metrics[1]["ANCHOt"].get<double>(), 853.333, 1e-3);
  EXPECT_NEAR(metrics[1]["LEFT"].get<double>(), 141.333, 1e-3);
  EXPECT_NEAR(metrics[1]["RIGHT"].get<double>(), 994.667, 1e-3);
  EXPECT_DOUBLE_EQ(metrics[1]["TOP"].get<double>(), 0);
  // The new metrics come with the first scene made after the resize.
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "nivelestren");
  EXPECT_EQ(metrics[1]["t"], scenes[2]["t"]);

  // 1136 x 640 fitted into 1024 x 768: 1024 x 577, bars of 95 above and below.
  for (const char* shot : {"boxed.png", "stillboxed.png"}) {
    SCOPED_TRACE(shot);
    const Pixels boxed(r.path(shot));
    ASSERT_EQ(boxed.width(), 1024);
    ASSERT_EQ(boxed.height(), 768);
    for (int y : {0, 50, 94, 674, 720, 767}) EXPECT_TRUE(boxed.blackRow(y)) << y;
    for (int y : {97, 384, 670}) EXPECT_FALSE(boxed.blackRow(y)) << y;
    EXPECT_NE(boxed.at(2, 384), 0u);     // the content reaches the left edge
    EXPECT_NE(boxed.at(1021, 384), 0u);  // and the right
  }
  const Pixels refit(r.path("refit.png"));
  ASSERT_EQ(refit.width(), 1024);
  for (int y : {0, 50, 384, 720, 767}) EXPECT_FALSE(refit.blackRow(y)) << y;
}

TEST(DesktopWindow, AWiderWindowGetsBarsAtTheSidesThenTheNewMetrics) {
  // 4:3 metrics (853.33 x 640 visible) in a 1600 x 600 window: 800 x 600 in
  // the middle, bars of 400 on either side.
  const auto r = runScript(std::string(kAtMenu) + "resize 1600 600\nscreenshot @boxed.png\n"
                           "tap 500 320\nwait 1500\nscreenshot @refit.png\nquit\n",
                           {.screen = "1024x768"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const Pixels boxed(r.path("boxed.png"));
  ASSERT_EQ(boxed.width(), 1600);
  ASSERT_EQ(boxed.height(), 600);
  for (int x : {0, 200, 398, 1201, 1400, 1599}) EXPECT_TRUE(boxed.blackColumn(x)) << x;
  for (int x : {402, 800, 1197}) EXPECT_FALSE(boxed.blackColumn(x)) << x;
  const auto metrics = r.of("metrics");
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_NEAR(metrics[0]["ANCHOt"].get<double>(), 853.333, 1e-3);
  // 1600 x 600: scale 1600 / 1136, the height cut.
  EXPECT_DOUBLE_EQ(metrics[1]["ANCHOt"].get<double>(), 1136);
  EXPECT_NEAR(metrics[1]["ALTOt"].get<double>(), 426, 1e-9);
  EXPECT_NEAR(metrics[1]["TOP"].get<double>(), 107, 1e-9);
  const Pixels refit(r.path("refit.png"));
  for (int x : {0, 200, 1400, 1599}) EXPECT_FALSE(refit.blackColumn(x)) << x;
}

TEST(DesktopKeys, EscapeAndEnterAnswerAnOpenAlertElseEscapeIsTheBackKey) {
  struct Row {
    const char* name;
    std::string script;
    int alerts;
    std::vector<int> closedWith;
    bool quits;
    std::string lastScene;
  };
  const std::string game = std::string(kAtMenu) + "tap 500 320\nwait 1500\n";
  const Row rows[] = {
      {"escape cancels", std::string(kAtMenu) + "key back\nwait 100\nkey escape\nwait 500\n", 1, {1}, false, "intro"},
      {"enter takes the last button", std::string(kAtMenu) + "key back\nwait 100\nkey enter\nwait 100\n", 1, {2}, true,
       "intro"},
      {"escape on the menu asks", std::string(kAtMenu) + "key escape\nwait 100\nkey escape\nwait 100\n", 1, {1}, false,
       "intro"},
      {"enter without an alert", std::string(kAtMenu) + "key enter\nwait 100\n", 0, {}, false, "intro"},
      {"escape in a game goes back", game + "key escape\nwait 1000\n", 0, {}, false, "intro"},
      {"held escape then enter", std::string(kAtMenu) + "keydown escape\nwait 100\nkeyup escape\nwait 100\nkey enter\n",
       1, {2}, true, "intro"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto r = runScript(row.script + "quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(int(r.of("alert").size()), row.alerts);
    std::vector<int> closed;
    for (const auto& e : r.of("alertclosed")) closed.push_back(e["button"].get<int>());
    EXPECT_EQ(closed, row.closedWith);
    EXPECT_EQ(!r.of("quit").empty(), row.quits);
    EXPECT_EQ(r.of("scene").back()["name"], row.lastScene);
  }
}

TEST(DesktopKeys, CtrlQAsksTheExitQuestionOnTheMenuAndInAGame) {
  const std::string game = std::string(kAtMenu) + "tap 500 320\nwait 1500\n";
  for (const std::string& at : {std::string(kAtMenu), game}) {
    const auto cancelled = runScript(at + "key ctrl+q\nwait 100\nkey escape\nwait 500\nquit\n");
    ASSERT_EQ(cancelled.of("alert").size(), 1u);
    EXPECT_EQ(cancelled.of("alert")[0]["title"], "Exit Game");
    EXPECT_EQ(cancelled.of("alert")[0]["buttons"], (nlohmann::json{"Cancel", "OK"}));
    EXPECT_TRUE(cancelled.of("quit").empty());
    // The question changes no scene, in a game too.
    const auto before = runScript(at + "quit\n");
    EXPECT_EQ(cancelled.of("scene").size(), before.of("scene").size());
    const auto ok = runScript(at + "key ctrl+q\nwait 100\nalert 2\nwait 100\nquit\n");
    EXPECT_EQ(ok.of("quit").size(), 1u);
  }
  // Half a press asks nothing.
  const auto half = runScript(std::string(kAtMenu) + "keydown ctrl+q\nwait 500\nquit\n");
  EXPECT_TRUE(half.of("alert").empty());
}

TEST(DesktopSettings, FullScreenAndMuteAreRememberedBetweenRuns) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path file = dir / "config" / "settings.json";
  const std::string args = "--settings '" + file.string() + "'";
  const auto first = runScript("key f11\nkey m\nwait 100\nquit\n", {.extraArgs = args});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  ASSERT_EQ(first.of("fullscreen").size(), 1u);
  EXPECT_EQ(first.of("fullscreen")[0]["on"], true);
  ASSERT_EQ(first.of("mute").size(), 1u);
  EXPECT_EQ(first.of("mute")[0]["on"], true);
  {
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(j, (nlohmann::json{{"fullscreen", true}, {"muted", true}})) << j.dump();
  }
  // The next run starts with both on: the keys turn them off.
  const auto second = runScript("key m\nwait 100\nkey f11\nquit\n", {.extraArgs = args});
  ASSERT_EQ(second.of("mute").size(), 1u);
  EXPECT_EQ(second.of("mute")[0]["on"], false);
  ASSERT_EQ(second.of("fullscreen").size(), 1u);
  EXPECT_EQ(second.of("fullscreen")[0]["on"], false);
  std::ifstream in(file);
  EXPECT_EQ(nlohmann::json::parse(in, nullptr, false), (nlohmann::json{{"fullscreen", false}, {"muted", false}}));
  // Nothing else was written next to it, and no progress file holds them.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
  for (const auto& e : fs::directory_iterator(second.documents))
    EXPECT_EQ(slurp(e.path()).find("fullscreen"), std::string::npos) << e.path();
  fs::remove_all(dir);
}

TEST(DesktopSettings, ADamagedOrForeignFileReadsAsTheDefaultsAndKeepsUnknownKeys) {
  struct Row {
    const char* text;
    bool fullscreenAfterF11;
    nlohmann::json kept;  // keys besides ours that must survive
  };
  const Row rows[] = {
      {"not json at all", true, nlohmann::json::object()},
      {"[true, true]", true, nlohmann::json::object()},
      {R"({"fullscreen": "yes"})", true, nlohmann::json::object()},
      {R"({"fullscreen": true, "windowSize": [800, 600]})", false, {{"windowSize", {800, 600}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const fs::path dir = e2e::makeTempDir();
    const fs::path file = dir / "settings.json";
    std::ofstream(file) << row.text;
    const auto r = runScript("key f11\nquit\n", {.extraArgs = "--settings '" + file.string() + "'"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("fullscreen").size(), 1u);
    EXPECT_EQ(r.of("fullscreen")[0]["on"], row.fullscreenAfterF11);
    std::ifstream in(file);
    nlohmann::json expected = row.kept;
    expected["fullscreen"] = row.fullscreenAfterF11;
    expected["muted"] = false;
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, false), expected);
    fs::remove_all(dir);
  }
}

TEST(DesktopMouse, TheWheelScrollsTheMenuWithinItsLimits) {
  // One notch: a fifth of the content's width.
  constexpr double kNotch = 1136.0 / 5;
  struct Row {
    std::string wheel;
    double shift;  // of logo 1, from its resting place
  };
  const Row rows[] = {
      {"wheel 568 320 3\n", -3 * kNotch},
      {"wheel 568 320 3\nwheel 568 320 -1\n", -2 * kNotch},
      {"wheel 568 320 -2\n", 0},                  // already at the start
      // Stops at the end of the strip: a 500 pitch a game and half of one after the last.
      {"wheel 568 320 1000\n", 1136 - (e2e::gameCount() + 0.5) * 500},
      {"wheel 568 320 0.5\n", -0.5 * kNotch},     // a touchpad's fraction
      {"key back\nwheel 568 320 3\n", 0},         // the alert is modal
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wheel);
    const auto r = runScript(std::string(kAtMenu) + row.wheel + "wait 200\ndump @d.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NEAR(one(r.dump("d.json"), "logo1")["x"].get<double>(), 500 + row.shift, 0.01);
  }
  // Scrolled by the wheel, a logo launches its game with a tap.
  const auto r = runScript(std::string(kAtMenu) + "wheel 568 320 13\nwait 200\ntap 546 320\nwait 1500\nquit\n");
  EXPECT_EQ(r.of("scene").back()["name"], "menuslide");
}

TEST(DesktopMouse, TheWheelScrollsALevelMenu) {
  // The slide puzzle's picture menu: five columns of 276, 244 past the screen
  // and as far again as the columns start right of the back button.
  constexpr double kNotch = 1136.0 / 5;
  const std::string toMenu = std::string(kAtMenu) + "wheel 568 320 13\nwait 200\ntap 546 320\nwait 1500\n";
  const auto rest = runScript(toMenu + "dump @d.json\nquit\n");
  ASSERT_EQ(rest.of("scene").back()["name"], "menuslide");
  const double x0 = one(rest.dump("d.json"), "thumb1")["x"].get<double>();
  const double past = 244 + (x0 - 0.7 * 276);
  EXPECT_GT(past, 244);
  struct Row {
    std::string wheel;
    double shift;
  };
  const Row rows[] = {
      {"wheel 568 320 1\n", -kNotch},
      {"wheel 568 320 2\n", -past},
      {"wheel 568 320 2\nwheel 568 320 -5\n", 0},
      {"wheel -500 320 1\n", 0},  // outside the view: nothing moves
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wheel);
    const auto r = runScript(toMenu + row.wheel + "wait 200\ndump @d.json\nquit\n");
    EXPECT_NEAR(one(r.dump("d.json"), "thumb1")["x"].get<double>(), x0 + row.shift, 0.01);
  }
}

TEST(DesktopSettings, AFolderOrAFifoInTheFilesPlaceIsLeftAloneAndTheRunGoesOn) {
  const fs::path dir = e2e::makeTempDir();
  fs::create_directories(dir / "folder");
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& p : {dir / "folder", fs::path(fifo)}) {
    SCOPED_TRACE(p.string());
    // A FIFO read or written would block the run for good.
    const auto r = runScript("key f11\nkey m\nwait 100\nquit\n", {.extraArgs = "--settings '" + p.string() + "'"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.of("fullscreen").size(), 1u);
    EXPECT_EQ(r.of("mute").size(), 1u);
    EXPECT_NE(r.stderrText.find("will not write"), std::string::npos) << r.stderrText;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(dir);
}

// The settings file is read within the limits every JSON file of the app is:
// nested too deep or too long, it is moved aside (its bytes kept) and the
// defaults are used; it is written back compact, one line.
TEST(DesktopSettings, ADeepOrHugeFileIsMovedAsideAndTheFileIsWrittenCompact) {
  const std::string deep = "{\"x\": " + std::string(3000, '[') + std::string(3000, ']') + "}";
  std::string huge = "{\"x\": [";
  while (huge.size() < (size_t(4) << 20) + 100) huge += "1e9,";
  huge += "1]}";
  const struct {
    const char* what;
    std::string text;
    bool movedAside;
  } rows[] = {
      {"3000 nested lists", deep, true},
      {"over 4 MiB", huge, true},
      {"a key of another version", R"({"fullscreen": false, "keep": {"a": [1, 2, {"b": null}]}})", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const fs::path dir = e2e::makeTempDir();
    const fs::path file = dir / "settings.json";
    std::ofstream(file) << row.text;
    const auto r = runScript("key m\nquit\n", {.extraArgs = "--settings '" + file.string() + "'"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(fs::exists(dir / "settings.json.bad"), row.movedAside);
    if (row.movedAside) {
      EXPECT_EQ(slurp(dir / "settings.json.bad"), row.text);
    }
    const std::string written = slurp(file);
    nlohmann::json expected = row.movedAside ? nlohmann::json::object() : nlohmann::json::parse(row.text);
    expected["fullscreen"] = false;
    expected["muted"] = true;
    EXPECT_EQ(written, expected.dump() + "\n");
    fs::remove_all(dir);
  }
}
