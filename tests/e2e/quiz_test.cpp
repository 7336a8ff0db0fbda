// The two drag quizzes, what they eat (scene `quecomen`) and who lives where
// (scene `quienvive`), driven end to end from the menu through a pipe: each
// question's pictures, the drop rules at their edges, the right and wrong drop
// sequences, touches that must do nothing, leaving at any time, a new deck on
// every entry, and whole games played to their end.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr double kAncho = 1136, kAlto = 640;

// The same expressions the scenes use (content area 1136 x 640, LEFT 0), so
// that a finger pressed on an item's home presses it exactly at its centre.
double homeX(int i) { return kAncho / 2 + 15 + (i - 2.5) * kAncho / 4.5; }
const double kEatItemY = (4.4 / 6) * kAlto;
const double kHabitatItemY = (4.9 / 6) * kAlto;
constexpr double kCircleX = 568, kCircleY = 144;
constexpr double kHabitatY = 192;

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

json tableOf(const std::string& game) {
  std::ifstream in(std::string(LUMENO_SOURCE_DIR) + "/games/" + game + "/data/table.json");
  return json::parse(in)["rows"];
}

int64_t t(const json& e) { return e["t"].get<int64_t>(); }

// The app behind a pipe, every event it logged, and the way to each quiz.
class QuizApp {
public:
  QuizApp() : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    m_app = std::make_unique<e2e::Piped>(m_docs.string());
  }
  ~QuizApp() {
    m_app.reset();
    if (!std::getenv("LUMENO_E2E_KEEP")) {
      std::error_code ec;
      fs::remove_all(m_dir, ec);
    }
  }
  bool ok() const { return m_app->ok(); }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done")
        m_now = e.value("t", m_now);
      else
        events.push_back(e);
    }
  }
  void wait(int64_t ms) { send("wait " + std::to_string(ms)); }
  /// Waits until engine time `at` (nothing if it has passed).
  void waitUntil(int64_t at) {
    if (at > m_now) wait(at - m_now);
  }
  int64_t now() const { return m_now; }

  /// From the start: two flings of the menu strip bring logo 9 to x 819.
  void toEat() {
    menuStrip();
    send("tap 819 320");
    waitFor("quizquestion");
  }
  /// The same, then a slow drag of 500 units that ends at rest: logo 10 at x 909.
  void toHabitat() {
    menuStrip();
    send("down 1000 320");
    for (int x = 900; x >= 500; x -= 100) send("move " + std::to_string(x) + " 320");
    for (int i = 0; i < 10; ++i) send("move 500 320");
    send("up 500 320");
    wait(1000);
    send("tap 909 320");
    waitFor("quizquestion");
  }
  /// Back in the menu (after its own fade and slide-in), launches a quiz again.
  void menuToEat() {
    wait(2000);
    toEatFromMenu();
  }

  /// Steps the clock a frame at a time until an event of a kind comes (at most 20 s).
  json waitFor(const std::string& ev) {
    const size_t from = events.size();
    for (int i = 0; i < 1200; ++i) {
      for (size_t k = from; k < events.size(); ++k)
        if (events[k].value("ev", "") == ev) return events[k];
      wait(17);
    }
    ADD_FAILURE() << "no " << ev;
    return json::object();
  }

  /// Presses item i (1..4) at its exact centre and lets go with its centre at (x, y).
  void dragItem(int i, double itemY, double x, double y, int ms = 300) {
    send("drag " + num(homeX(i)) + " " + num(itemY) + " " + num(x) + " " + num(y) + " " + std::to_string(ms));
  }

  json dump() {
    const std::string name = "d" + std::to_string(++m_dumps) + ".json";
    send("dump " + (m_dir / name).string());
    std::ifstream in(m_dir / name);
    return json::parse(in);
  }

  std::vector<json> of(const std::string& ev, int64_t from = 0) const {
    std::vector<json> out;
    for (auto& e : events)
      if (e.value("ev", "") == ev && t(e) >= from) out.push_back(e);
    return out;
  }
  std::vector<json> sounds(const std::string& file, int64_t from = 0) const {
    std::vector<json> out;
    for (auto& e : of("sound", from))
      if (e["file"] == file) out.push_back(e);
    return out;
  }
  json lastQuestion() const {
    auto q = of("quizquestion");
    return q.empty() ? json::object() : q.back();
  }

  std::vector<json> events;

private:
  void menuStrip() {
    wait(5100);
    send("drag 1000 320 100 320 300");
    wait(1500);
    send("drag 1000 320 100 320 300");
    wait(1500);
  }
  void toEatFromMenu() {
    send("drag 1000 320 100 320 300");
    wait(1500);
    send("drag 1000 320 100 320 300");
    wait(1500);
    send("tap 819 320");
    waitFor("quizquestion");
  }

  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int64_t m_now = 0;
  int m_dumps = 0;
};

json one(const json& dump, const std::string& name) {
  const auto found = e2e::named(dump, name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.empty() ? json::object() : found[0];
}

double width(const json& o) { return o["bounds"][2].get<double>() - o["bounds"][0].get<double>(); }

// Input comes on when item 4 has grown in, 4.8 s after the question.
constexpr int64_t kInputOnMs = 4800;
constexpr int64_t kFrame = 17;
// Dumps give positions to two decimals.
constexpr double kDumpPrecision = 0.006;

// A question's event against its table row: four entries of the row (never its
// last when it has six or more), the right one where `right` says.
void expectQuestionFromTable(const json& q, const json& rows) {
  const int row = q["row"];
  ASSERT_GE(row, 1);
  ASSERT_LE(row, int(rows.size()));
  const json& r = rows[size_t(row - 1)];
  const int right = q["right"];
  ASSERT_EQ(q["items"].size(), 4u);
  EXPECT_EQ(q["items"][size_t(right - 1)], r[1]);
  std::multiset<std::string> pool;
  for (size_t j = 2; j + (r.size() >= 6 ? 1 : 0) < r.size(); ++j) pool.insert(r[j].get<std::string>());
  for (int i = 1; i <= 4; ++i) {
    if (i == right) continue;
    const std::string name = q["items"][size_t(i - 1)];
    ASSERT_TRUE(pool.count(name)) << name << " is not among row " << row << "'s wrong entries";
    pool.erase(pool.find(name));
  }
}

// The pictures on screen for a question: its four items and its subject.
void expectPictures(const json& dump, const json& q, const std::string& subject, const std::string& asset) {
  for (int i = 1; i <= 4; ++i) {
    const json item = one(dump, "item" + std::to_string(i));
    EXPECT_EQ(item["asset"], "animales/" + q["items"][size_t(i - 1)].get<std::string>() + ".png");
    EXPECT_TRUE(item["visible"].get<bool>());
    EXPECT_EQ(item["alpha"], 1.0);
  }
  EXPECT_EQ(one(dump, subject)["asset"], asset);
}

}  // namespace

// --- what they eat ----------------------------------------------------------------

TEST(QuizEat, MenuOpensTheSceneAndTheFirstQuestionComesFromTheTable) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const auto scenes = app.of("scene");
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "quecomen");
  EXPECT_EQ(scenes[2]["effect"], "crossFade");
  EXPECT_EQ(scenes[2]["ms"], 500);
  const json q = app.lastQuestion();
  EXPECT_EQ(q["game"], "eat");
  EXPECT_EQ(q["k"], 1);
  const json rows = tableOf("eat");
  expectQuestionFromTable(q, rows);
  // The music starts with the question, once, on channel 10.
  const auto music = app.sounds("mp3/intro3.mp3");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["channel"], 10);
  EXPECT_EQ(t(music[0]), t(q));

  app.waitUntil(t(q) + kInputOnMs + kFrame);
  const json d = app.dump();
  const json animal = one(d, "animal");
  EXPECT_EQ(animal["asset"], "animales/" + rows[size_t(q["row"].get<int>() - 1)][0].get<std::string>() + ".png");
  EXPECT_NEAR(animal["x"].get<double>(), kCircleX, kDumpPrecision);
  EXPECT_NEAR(animal["y"].get<double>(), kCircleY, kDumpPrecision);
  EXPECT_NEAR(width(animal), 150 * 1.3, 1e-6);
  const json target = one(d, "target");
  EXPECT_EQ(target["type"], "circle");
  EXPECT_NEAR(width(target), 200, 1e-6);
  for (int i = 1; i <= 4; ++i) {
    const json item = one(d, "item" + std::to_string(i));
    EXPECT_EQ(item["asset"], "animales/" + q["items"][size_t(i - 1)].get<std::string>() + ".png");
    EXPECT_NEAR(item["x"].get<double>(), homeX(i), kDumpPrecision);
    EXPECT_NEAR(item["y"].get<double>(), kEatItemY, kDumpPrecision);
    EXPECT_NEAR(width(item), 150 * 1.1, 1e-6);
  }
  EXPECT_EQ(one(d, "background")["asset"], "animales/0mesa.jpg");
  EXPECT_EQ(one(d, "back")["type"], "button");
  for (const auto& l : app.of("load", t(scenes[2]))) EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
}

TEST(QuizEat, RightFoodAt128SpringsBackAndAt127IsEaten) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + kInputOnMs + kFrame);

  // 128 units below the circle's centre: a wrong drop.
  app.dragItem(right, kEatItemY, kCircleX, kCircleY + 128);
  const int64_t miss = app.now();
  auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["item"], right);
  EXPECT_EQ(drops[0]["right"], true);
  EXPECT_EQ(drops[0]["accepted"], false);
  int fails = 0;
  for (int n = 1; n <= 6; ++n) fails += int(app.sounds("mp3/fallo" + std::to_string(n) + ".mp3", miss).size());
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(app.sounds("mp3/boton11.mp3").size(), 2u);  // picked up and let go
  app.wait(520);
  json d = app.dump();
  json item = one(d, "item" + std::to_string(right));
  EXPECT_NEAR(item["x"].get<double>(), homeX(right), kDumpPrecision);
  EXPECT_NEAR(item["y"].get<double>(), kEatItemY, kDumpPrecision);
  EXPECT_NEAR(width(item), 165, 1e-6);

  // 127 units to the left: eaten.
  app.dragItem(right, kEatItemY, kCircleX - 127, kCircleY);
  const int64_t hit = app.now();
  drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1]["accepted"], true);
  EXPECT_EQ(app.sounds("mp3/estrellas.mp3", hit).size(), 1u);
  // The animal jumps to 1.9 at once and springs back to 1.3 over 1000 ms.
  d = app.dump();
  EXPECT_GT(width(one(d, "animal")), 150 * 1.7);
  const json solved = app.waitFor("quizsolved");
  EXPECT_EQ(solved["k"], 1);
  EXPECT_GE(t(solved), hit + 600);
  EXPECT_LE(t(solved), hit + 600 + kFrame);
  EXPECT_EQ(app.sounds("mp3/level.mp3", hit).size(), 1u);
  app.waitUntil(hit + 1100);
  d = app.dump();
  item = one(d, "item" + std::to_string(right));
  EXPECT_NEAR(item["x"].get<double>(), kCircleX + 128, kDumpPrecision);
  EXPECT_NEAR(item["y"].get<double>(), kCircleY, kDumpPrecision);
  EXPECT_NEAR(width(one(d, "animal")), 150 * 1.3, 1e-6);
  for (int i = 1; i <= 4; ++i) {
    if (i != right) {
      EXPECT_EQ(one(d, "item" + std::to_string(i))["alpha"], 0.0);
    }
  }
  // Fireworks: ten bursts of 20 coloured particles and 20 sparkles, 150 ms apart.
  const auto particles = e2e::find(d, [](const json& o) {
    return o.value("scene", "") == "quecomen" && o.value("asset", "").rfind("particle", 0) == 0;
  });
  EXPECT_GT(particles.size(), 0u);
  // The next question 6000 ms after the solved one.
  const json next = app.waitFor("quizquestion");
  EXPECT_EQ(next["k"], 2);
  EXPECT_GE(t(next), t(solved) + 6000);
  EXPECT_LE(t(next), t(solved) + 6000 + kFrame);
}

TEST(QuizEat, ATouchBeforeTheLastFoodHasGrownDoesNothingAndAWrongFoodSpringsBack) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  // 4.5 s: the fourth food is still growing.
  app.waitUntil(t(q) + 4500);
  app.dragItem(right, kEatItemY, kCircleX, kCircleY);
  EXPECT_TRUE(app.of("quizdrop").empty());
  EXPECT_TRUE(app.sounds("mp3/boton11.mp3").empty());
  json d = app.dump();
  EXPECT_NEAR(one(d, "item" + std::to_string(right))["x"].get<double>(), homeX(right), kDumpPrecision);

  // Once grown, a wrong food dropped right on the animal springs back.
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  const int wrong = right == 1 ? 2 : 1;
  app.dragItem(wrong, kEatItemY, kCircleX, kCircleY);
  const auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["item"], wrong);
  EXPECT_EQ(drops[0]["right"], false);
  EXPECT_EQ(drops[0]["accepted"], false);
  app.wait(250);
  d = app.dump();
  const json halfway = one(d, "item" + std::to_string(wrong));
  EXPECT_GT(std::hypot(halfway["x"].get<double>() - kCircleX, halfway["y"].get<double>() - kCircleY), 150);
  app.wait(300);
  d = app.dump();
  EXPECT_NEAR(one(d, "item" + std::to_string(wrong))["x"].get<double>(), homeX(wrong), kDumpPrecision);
  EXPECT_NEAR(one(d, "item" + std::to_string(wrong))["y"].get<double>(), kEatItemY, kDumpPrecision);
  EXPECT_TRUE(app.of("quizsolved").empty());
}

// Picking up another food while a wrong one springs back leaves that one to
// finish its way home; a food caught on its way back stops in the finger.
TEST(QuizEat, ASpringBackCarriesOnWhileAnotherFoodIsTakenAndStopsInTheFinger) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  const int a = right == 1 ? 2 : 1, b = right == 4 ? 3 : 4;
  app.dragItem(a, kEatItemY, kCircleX, kCircleY);
  app.send("down " + num(homeX(b)) + " " + num(kEatItemY));  // b taken while a is on its way
  app.wait(600);
  json d = app.dump();
  EXPECT_NEAR(one(d, "item" + std::to_string(a))["x"].get<double>(), homeX(a), kDumpPrecision);
  EXPECT_NEAR(one(d, "item" + std::to_string(a))["y"].get<double>(), kEatItemY, kDumpPrecision);
  EXPECT_NEAR(width(one(d, "item" + std::to_string(b))), 150 * 1.5, 1e-6);  // held, at 1.5
  app.send("up " + num(homeX(b)) + " " + num(kEatItemY));
  app.wait(600);

  // a dropped again, and caught 100 ms into its spring-back: it follows the finger from there.
  app.dragItem(a, kEatItemY, kCircleX, kCircleY);
  app.wait(100);
  d = app.dump();
  const double cx = one(d, "item" + std::to_string(a))["x"].get<double>();
  const double cy = one(d, "item" + std::to_string(a))["y"].get<double>();
  app.send("down " + num(cx) + " " + num(cy));
  app.send("move " + num(cx + 10) + " " + num(cy - 10));
  app.wait(600);
  d = app.dump();
  EXPECT_NEAR(one(d, "item" + std::to_string(a))["x"].get<double>(), cx + 10, 0.5);
  EXPECT_NEAR(one(d, "item" + std::to_string(a))["y"].get<double>(), cy - 10, 0.5);
  EXPECT_EQ(app.of("quizdrop").size(), 3u);  // a, b's release at home, a again
}

TEST(QuizEat, TouchingAFadingFoodDuringTheSlideDoesNotStopIt) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  app.dragItem(right, kEatItemY, kCircleX, kCircleY);
  const int64_t hit = app.now();
  const int other = right == 4 ? 3 : 4;
  // During the 200 ms before the slide, and again during it.
  app.dragItem(other, kEatItemY, kCircleX, kCircleY, 100);
  app.send("drag " + num(kCircleX) + " " + num(kCircleY) + " 100 100 100");  // the sliding food itself
  EXPECT_EQ(app.of("quizdrop").size(), 1u);
  EXPECT_EQ(app.sounds("mp3/boton11.mp3", hit + 1).size(), 0u);
  const json solved = app.waitFor("quizsolved");
  EXPECT_LE(t(solved), hit + 600 + kFrame);
  const json d = app.dump();
  EXPECT_NEAR(one(d, "item" + std::to_string(right))["x"].get<double>(), kCircleX + 128, kDumpPrecision);
  EXPECT_NEAR(one(d, "item" + std::to_string(other))["x"].get<double>(), homeX(other), kDumpPrecision);
  EXPECT_EQ(app.waitFor("quizquestion")["k"], 2);
}

TEST(QuizEat, BackDuringTheFireworksLeavesAtOnceAndNothingFollows) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json q = app.lastQuestion();
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  app.dragItem(q["right"], kEatItemY, kCircleX, kCircleY);
  const json solved = app.waitFor("quizsolved");
  app.wait(400);  // two of the ten bursts have gone off
  app.send("tap 40 600");
  const int64_t back = app.now();
  app.wait(kFrame);  // the change is logged on the frame after the release
  const auto scenes = app.of("scene", back - kFrame);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_LE(t(scenes[0]), back + kFrame);
  EXPECT_EQ(scenes[0]["name"], "intro");
  EXPECT_EQ(scenes[0]["effect"], "fade");
  EXPECT_EQ(scenes[0]["ms"], 500);
  EXPECT_FALSE(app.of("stop", back - kFrame).empty());
  app.wait(12000);
  EXPECT_TRUE(app.of("quizquestion", back).empty());
  EXPECT_TRUE(app.of("quizsolved", back).empty());
  EXPECT_TRUE(app.of("quizend").empty());
  for (const char* s : {"mp3/level.mp3", "mp3/victoria.mp3", "mp3/estrellas.mp3", "mp3/intro3.mp3"})
    EXPECT_TRUE(app.sounds(s, back).empty()) << s;
  const json d = app.dump();
  EXPECT_TRUE(e2e::find(d, [](const json& o) { return o.value("scene", "") == "quecomen"; }).empty());
  (void)solved;
}

TEST(QuizEat, ANewEntryStartsANewDeckFromItsFirstQuestion) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  json q = app.lastQuestion();
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  app.dragItem(q["right"], kEatItemY, kCircleX, kCircleY);
  q = app.waitFor("quizquestion");
  EXPECT_EQ(q["k"], 2);
  const int64_t first = t(app.of("quizquestion").front());
  app.send("tap 40 600");
  app.menuToEat();
  const auto again = app.of("quizquestion", app.now() - 2000);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["k"], 1);
  EXPECT_GT(t(again[0]), first);
  EXPECT_EQ(app.sounds("mp3/intro3.mp3").size(), 2u);
}

// Every row once, in the deck's order, then the victory and the menu 6000 ms later.
TEST(QuizEat, PlayedToTheEndTheMenuReturns6000AfterTheVictory) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toEat();
  const json rows = tableOf("eat");
  std::set<int> seen;
  for (size_t k = 1; k <= rows.size(); ++k) {
    const json q = app.lastQuestion();
    ASSERT_EQ(q["k"], int(k));
    expectQuestionFromTable(q, rows);
    seen.insert(q["row"].get<int>());
    app.waitUntil(t(q) + kInputOnMs + kFrame);
    expectPictures(app.dump(), q, "animal", "animales/" + rows[size_t(q["row"].get<int>() - 1)][0].get<std::string>() + ".png");
    app.dragItem(q["right"], kEatItemY, kCircleX + 60, kCircleY + 60);
    app.waitFor("quizsolved");
    if (k < rows.size()) app.waitFor("quizquestion");
  }
  EXPECT_EQ(seen.size(), rows.size());
  for (const auto& l : app.of("load", t(app.of("quizquestion").front())))
    EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
  const json last = app.of("quizsolved").back();
  const auto victory = app.sounds("mp3/victoria.mp3");
  ASSERT_EQ(victory.size(), 1u);
  EXPECT_EQ(t(victory[0]), t(last));
  EXPECT_EQ(app.sounds("mp3/level.mp3").size(), rows.size() - 1);
  const json end = app.waitFor("quizend");
  EXPECT_GE(t(end), t(victory[0]) + 6000);
  EXPECT_LE(t(end), t(victory[0]) + 6000 + kFrame);
  const auto scenes = app.of("scene", t(end));
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "intro");
  EXPECT_EQ(scenes[0]["effect"], "fade");
  EXPECT_EQ(scenes[0]["ms"], 500);
  EXPECT_EQ(t(scenes[0]), t(end));
}

// --- who lives where --------------------------------------------------------------

TEST(QuizHabitat, MenuOpensTheSceneWithTheHabitatAndItsHiddenSecondVersion) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toHabitat();
  const auto scenes = app.of("scene");
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "quienvive");
  EXPECT_EQ(scenes[2]["effect"], "crossFade");
  EXPECT_EQ(scenes[2]["ms"], 500);
  const json q = app.lastQuestion();
  EXPECT_EQ(q["game"], "habitat");
  EXPECT_EQ(q["k"], 1);
  const json rows = tableOf("habitat");
  expectQuestionFromTable(q, rows);
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  const json d = app.dump();
  const std::string h = rows[size_t(q["row"].get<int>() - 1)][0];
  const json pic = one(d, "habitat");
  const json second = one(d, "habitatB");
  EXPECT_EQ(pic["asset"], "animales/" + h + ".jpg");
  EXPECT_EQ(second["asset"], "animales/" + h + "b.jpg");
  EXPECT_EQ(second["alpha"], 0.0);
  EXPECT_NEAR(pic["x"].get<double>(), kAncho / 2, kDumpPrecision);
  EXPECT_NEAR(pic["y"].get<double>(), kHabitatY, kDumpPrecision);
  EXPECT_EQ(pic["alpha"], 1.0);
  const json tray = one(d, "tray");
  EXPECT_EQ(tray["type"], "roundedRect");
  EXPECT_NEAR(tray["alpha"].get<double>(), 0.5, kDumpPrecision);
  EXPECT_NEAR(tray["y"].get<double>(), 520, kDumpPrecision);
  for (int i = 1; i <= 4; ++i) {
    const json item = one(d, "item" + std::to_string(i));
    EXPECT_EQ(item["asset"], "animales/" + q["items"][size_t(i - 1)].get<std::string>() + ".png");
    EXPECT_NEAR(item["x"].get<double>(), homeX(i), kDumpPrecision);
    EXPECT_NEAR(item["y"].get<double>(), kHabitatItemY, kDumpPrecision);
  }
  EXPECT_EQ(one(d, "background")["asset"], "animales/0fondo.jpg");
  for (const auto& l : app.of("load", t(scenes[2]))) EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
}

TEST(QuizHabitat, OnlyTheHeightCounts320SpringsBack319IsHome) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toHabitat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  app.dragItem(right, kHabitatItemY, kAncho / 2, 320);
  auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["right"], true);
  EXPECT_EQ(drops[0]["accepted"], false);
  app.wait(520);
  EXPECT_NEAR(one(app.dump(), "item" + std::to_string(right))["y"].get<double>(), kHabitatItemY, kDumpPrecision);

  app.dragItem(right, kHabitatItemY, kAncho / 2 + 300, 319);
  const int64_t hit = app.now();
  drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1]["accepted"], true);
  // The second version fades in over 1000 ms; the animal slides into the picture's centre.
  app.waitUntil(hit + 500);
  json d = app.dump();
  const double a = one(d, "habitatB")["alpha"].get<double>();
  EXPECT_GT(a, 0.4);
  EXPECT_LT(a, 0.6);
  const json solved = app.waitFor("quizsolved");
  EXPECT_LE(t(solved), hit + 600 + kFrame);
  app.waitUntil(hit + 1000 + kFrame);
  d = app.dump();
  EXPECT_EQ(one(d, "habitatB")["alpha"], 1.0);
  const json item = one(d, "item" + std::to_string(right));
  EXPECT_NEAR(item["x"].get<double>(), kAncho / 2, kDumpPrecision);
  EXPECT_NEAR(item["y"].get<double>(), kHabitatY, kDumpPrecision);
  EXPECT_EQ(app.sounds("mp3/level.mp3", hit).size(), 1u);
}

TEST(QuizHabitat, FarLeftAtTheRightHeightIsHomeAndAWrongAnimalOnThePictureSpringsBack) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toHabitat();
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + kInputOnMs + kFrame);
  const int wrong = right == 4 ? 1 : 4;
  app.dragItem(wrong, kHabitatItemY, kAncho / 2, kHabitatY);
  app.wait(520);
  const json back = one(app.dump(), "item" + std::to_string(wrong));
  EXPECT_NEAR(back["x"].get<double>(), homeX(wrong), kDumpPrecision);
  EXPECT_NEAR(back["y"].get<double>(), kHabitatItemY, kDumpPrecision);
  app.dragItem(right, kHabitatItemY, 0, kHabitatY);  // the screen's left edge
  const auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0]["accepted"], false);
  EXPECT_EQ(drops[0]["right"], false);
  EXPECT_EQ(drops[1]["accepted"], true);
  EXPECT_EQ(app.waitFor("quizsolved")["k"], 1);
}

TEST(QuizHabitat, PlayedToTheEndTheMenuReturns6000AfterTheVictory) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toHabitat();
  const json rows = tableOf("habitat");
  std::set<int> seen;
  for (size_t k = 1; k <= rows.size(); ++k) {
    const json q = app.lastQuestion();
    ASSERT_EQ(q["k"], int(k));
    expectQuestionFromTable(q, rows);
    seen.insert(q["row"].get<int>());
    app.waitUntil(t(q) + kInputOnMs + kFrame);
    expectPictures(app.dump(), q, "habitatB", "animales/" + rows[size_t(q["row"].get<int>() - 1)][0].get<std::string>() + "b.jpg");
    // Anywhere along the picture's height will do: across the width by turns.
    app.dragItem(q["right"], kHabitatItemY, double(k % 5) * 280, kHabitatY + 100);
    app.waitFor("quizsolved");
    if (k < rows.size()) app.waitFor("quizquestion");
  }
  EXPECT_EQ(seen.size(), rows.size());
  for (const auto& l : app.of("load", t(app.of("quizquestion").front())))
    EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
  const auto victory = app.sounds("mp3/victoria.mp3");
  ASSERT_EQ(victory.size(), 1u);
  EXPECT_EQ(t(victory[0]), t(app.of("quizsolved").back()));
  const json end = app.waitFor("quizend");
  EXPECT_GE(t(end), t(victory[0]) + 6000);
  EXPECT_LE(t(end), t(victory[0]) + 6000 + kFrame);
  const auto scenes = app.of("scene", t(end));
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "intro");
}

// The device's back key while the pictures are still growing in: straight to
// the menu, and nothing of the question (input, grow-ins, the next question) after.
TEST(QuizHabitat, BackKeyDuringTheSetUpLeavesAtOnceAndNothingFollows) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.toHabitat();
  const json q = app.lastQuestion();
  app.waitUntil(t(q) + 2500);
  app.send("key back");
  const int64_t back = app.now();
  app.wait(kFrame);
  const auto scenes = app.of("scene", back - 2 * kFrame);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "intro");
  EXPECT_EQ(scenes[0]["effect"], "crossFade");
  app.wait(9000);
  EXPECT_EQ(app.of("quizquestion").size(), 1u);
  EXPECT_TRUE(app.of("quizdrop").empty());
  EXPECT_TRUE(app.sounds("mp3/intro3.mp3", back).empty());
  const json d = app.dump();
  EXPECT_TRUE(e2e::find(d, [](const json& o) { return o.value("scene", "") == "quienvive"; }).empty());
}

// On a 4:3 screen (1024 x 768: ANCHOt 853.33, LEFT 141.33) the background is
// squeezed to the visible width and the pictures spread over it.
TEST(QuizLayout, OnA4To3ScreenBothQuizzesFitTheVisibleWidth) {
  const double anchoT = 1024 / 1.2;  // scale 1.2 = 768 / 640
  const std::string strip = "wait 5100\ndrag 1000 320 100 320 300\nwait 1500\ndrag 1000 320 100 320 300\nwait 1500\n";
  {
    const auto r = e2e::runScript(strip + "tap 819 320\nwait 5500\ndump @eat.json\nquit\n", {.screen = "1024x768"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("quizquestion").size(), 1u);
    const json d = r.dump("eat.json");
    EXPECT_NEAR(width(one(d, "background")), anchoT, 0.02);
    for (int i = 1; i <= 4; ++i)
      EXPECT_NEAR(one(d, "item" + std::to_string(i))["x"].get<double>(), 583 + (i - 2.5) * anchoT / 4.5, 0.01);
    EXPECT_GT(one(d, "item1")["bounds"][0].get<double>(), 1136 / 2.0 - anchoT / 2);  // inside the visible area
    EXPECT_LT(one(d, "item4")["bounds"][2].get<double>(), 1136 / 2.0 + anchoT / 2);
  }
  {
    std::string slow = "down 1000 320\n";
    for (int x = 900; x >= 500; x -= 100) slow += "move " + std::to_string(x) + " 320\n";
    for (int i = 0; i < 10; ++i) slow += "move 500 320\n";
    const auto r = e2e::runScript(strip + slow + "up 500 320\nwait 1000\ntap 909 320\nwait 5500\ndump @hab.json\nquit\n",
                                  {.screen = "1024x768"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("quizquestion").size(), 1u);
    const json d = r.dump("hab.json");
    EXPECT_NEAR(width(one(d, "tray")), 0.9 * anchoT, 0.02);
    EXPECT_NEAR(one(d, "item4")["x"].get<double>(), 583 + 1.5 * anchoT / 4.5, 0.01);
  }
}
