// The end screens of the games' own flows on a 19.5:9 phone and a 4:3
// tablet: every control and part of the play of the screen that ends a game
// is inside the visible area and answers within 72 x 72 (the same rule the
// screen-shape contract test holds every scene to, e2e/layout_check.h).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/layout_check.h"
#include "harness.h"
#include "menu_tour.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const char* const kShapes[] = {"2340x1080", "1024x768"};

layout::Visible visibleOf(const e2e::Run& r) {
  const auto m = r.of("metrics");
  EXPECT_FALSE(m.empty());
  return m.empty() ? layout::Visible{} : layout::Visible::of(m.front());
}

// Candy's score screen comes up 40 s after the last sweet was made, with no
// tap at all.
TEST(EndScreens, CandysScoreScreenOnAPhoneAndATablet) {
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const auto r = e2e::runScript(e2e::startToGame(11, shape) + "wait 46000\ndump @over.json\nquit\n", {.screen = shape});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("gameover").size(), 1u);
    const json d = r.dump("over.json");
    ASSERT_FALSE(d.empty());
    EXPECT_GT(layout::held(d), 50) << "the back button and the board's cells";
    EXPECT_EQ(layout::faults(d, visibleOf(r)), std::vector<std::string>{});
    // The score screen is up, and the board it lies over is whole.
    bool finalShown = false;
    for (const auto& o : d) finalShown |= o.value("name", "") == "finalScore" && o.value("visible", false);
    EXPECT_TRUE(finalShown);
  }
}

// The two quizzes played to the end as their own flow plays them (the right
// item of each question let go on the target once input is on, e2e/quiz_test):
// the victory that ends the game, on a phone and a tablet.
struct QuizEnd {
  const char* id;
  const char* scene;
};

class QuizEndScreens : public testing::TestWithParam<QuizEnd> {};

TEST_P(QuizEndScreens, TheVictoryOnAPhoneAndATablet) {
  const QuizEnd& g = GetParam();
  int number = 0;
  for (const auto& f : e2e::menuGames())
    if (f.id == g.id) number = f.number;
  ASSERT_GT(number, 0) << g.id;
  for (const char* shape : kShapes) {
    SCOPED_TRACE(shape);
    const auto dir = e2e::makeTempDir();
    fs::create_directories(dir / "docs");
    e2e::Piped app((dir / "docs").string(), "11", shape);
    ASSERT_TRUE(app.ok());
    std::vector<json> events;
    auto send = [&](const std::string& line) {
      for (auto& e : app.send(line)) events.push_back(e);
    };
    int dumps = 0;
    auto dump = [&] {
      const std::string file = (dir / ("d" + std::to_string(++dumps) + ".json")).string();
      send("dump " + file);
      std::ifstream in(file);
      return json::parse(in, nullptr, false);
    };
    auto count = [&](const std::string& ev) {
      size_t n = 0;
      for (const auto& e : events) n += e.value("ev", "") == ev;
      return n;
    };
    auto centre = [](const json& o) {
      const auto& b = o["bounds"];
      return std::pair{(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
    };
    std::istringstream route(e2e::startToGame(number, shape));
    for (std::string line; std::getline(route, line);)
      if (!line.empty()) send(line);
    auto won = [&] {
      for (const auto& e : events)
        if (e.value("ev", "") == "sound" && e.value("file", "") == "mp3/victoria.mp3") return true;
      return false;
    };
    // Question after question until the game is won.
    int solved = 0;
    for (int k = 1; k <= 40 && !won(); ++k) {
      for (int i = 0; i < 600 && count("quizquestion") < size_t(k); ++i) send("wait 50");
      ASSERT_EQ(count("quizquestion"), size_t(k));
      send("wait 4900");  // input is on 4.8 s after the question
      json q;
      for (const auto& e : events)
        if (e.value("ev", "") == "quizquestion") q = e;
      const json d = dump();
      const auto item = e2e::named(d, "item" + std::to_string(q["right"].get<int>()));
      auto target = e2e::named(d, "target");
      if (target.empty()) target = e2e::named(d, "subject");
      ASSERT_FALSE(item.empty());
      ASSERT_FALSE(target.empty());
      const double fx = item[0]["x"].get<double>(), fy = item[0]["y"].get<double>();
      const auto [tx, ty] = centre(target[0]);
      auto n = [](double v) { return std::to_string(int(std::lround(v))); };
      send("drag " + n(fx) + " " + n(fy) + " " + n(tx) + " " + n(ty) + " 300");
      for (int i = 0; i < 200 && count("quizsolved") < size_t(k); ++i) send("wait 50");
      ASSERT_EQ(count("quizsolved"), size_t(k)) << "question " << k;
      solved = k;
    }
    ASSERT_TRUE(won());
    std::ifstream tableFile(fs::path(LUMENO_SOURCE_DIR) / "games" / g.id / "data" / "table.json");
    EXPECT_EQ(size_t(solved), json::parse(tableFile, nullptr, false)["rows"].size()) << "every row asked once";
    // The victory, 1.5 s on (its banner up, the menu 6 s away).
    send("wait 1500");
    ASSERT_EQ(count("quizend"), 0u);
    if (const char* shots = std::getenv("LUMENO_SHAPE_SHOTS"))
      send(std::string("screenshot ") + shots + "/" + shape + "-" + g.scene + "-end.png");
    const json d = dump();
    ASSERT_FALSE(d.empty());
    EXPECT_GT(layout::held(d), 0) << "the back button";
    std::vector<json> metrics;
    for (const auto& e : events)
      if (e.value("ev", "") == "metrics") metrics.push_back(e);
    ASSERT_FALSE(metrics.empty());
    EXPECT_EQ(layout::faults(d, layout::Visible::of(metrics.front())), std::vector<std::string>{});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

INSTANTIATE_TEST_SUITE_P(Quizzes, QuizEndScreens,
                         testing::Values(QuizEnd{"eat", "quecomen"}, QuizEnd{"habitat", "quienvive"}),
                         [](const testing::TestParamInfo<QuizEnd>& i) { return std::string(i.param.id); });

}  // namespace
