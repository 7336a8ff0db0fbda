// The two drag quizzes, what they eat (scene `quecomen`) and who lives where
// (scene `quienvive`), driven end to end from the menu through a pipe: each
// question's pictures, the drop rules at their edges, the right and wrong drop
// sequences, touches that must do nothing, leaving at any time, a new deck on
// every entry, and whole games played to their end. What the two games share
// is checked in both, over a small description of each (QuizGame).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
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

struct Point {
  double x, y;
};

// What a test needs to know of one of the two games.
struct QuizGame {
  const char* id;     ///< `game` in the events, and the table's folder
  const char* scene;  ///< the scene's name in the log and in dumps
  double itemY;       ///< the items' home y
  double logoX;       ///< where its logo rests in the menu strip, once reached
  bool slowDrag;      ///< the strip needs the slow drag after the two flings
  Point target;       ///< the right item let go here is accepted, a wrong one springs back
  Point offRest;      ///< accepted too, away from where the right item comes to rest
  Point rest;         ///< where the right item comes to rest
  const char* subjectName;  ///< the dump's picture of the row's subject (first entry)
  const char* subjectPrefix, *subjectSuffix;  ///< its asset: prefix + subject + suffix
  Point (*acceptedAt)(size_t k);  ///< an accepted drop for the right item, varying with k
  std::string subjectAsset(const std::string& subject) const { return subjectPrefix + subject + subjectSuffix; }
};

// Eat: anywhere within 128 of the circle's centre; habitat: within 128 of y 192, at any x.
const QuizGame kEat{"eat", "quecomen", kEatItemY, 819, false, {kCircleX, kCircleY}, {kCircleX - 60, kCircleY + 60},
                    {kCircleX + 128, kCircleY}, "animal", "animales/", ".png",
                    // all round the circle, 120 from its centre
                    [](size_t k) { return Point{kCircleX + 120 * std::cos(0.7 * double(k)), kCircleY + 120 * std::sin(0.7 * double(k))}; }};
const QuizGame kHabitat{"habitat", "quienvive", kHabitatItemY, 909, true, {kAncho / 2, kHabitatY},
                        {kAncho / 2 + 300, kHabitatY + 60}, {kAncho / 2, kHabitatY}, "habitatB", "animales/", "b.jpg",
                        // across the width by turns, 100 below the picture's centre
                        [](size_t k) { return Point{double(k % 5) * 280, kHabitatY + 100}; }};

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

  /// Opens a quiz from the menu: from the start (the menu comes at 4 s), or back
  /// in it after its own fade and slide-in. Two flings of the menu strip bring
  /// logo 9 to x 819; a slow drag of 500 units more that ends at rest brings
  /// logo 10 to x 909.
  void open(const QuizGame& g) {
    wait(m_opened ? 2000 : 5100);
    m_opened = true;
    send("drag 1000 320 100 320 300");
    wait(1500);
    send("drag 1000 320 100 320 300");
    wait(1500);
    if (g.slowDrag) {
      send("down 1000 320");
      for (int x = 900; x >= 500; x -= 100) send("move " + std::to_string(x) + " 320");
      for (int i = 0; i < 10; ++i) send("move 500 320");
      send("up 500 320");
      wait(1000);
    }
    send("tap " + num(g.logoX) + " 320");
    waitFor("quizquestion");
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
  void dragItem(int i, const QuizGame& g, Point to, int ms = 300) { dragItem(i, g.itemY, to.x, to.y, ms); }
  /// Presses at `from` and lets go at `to`.
  void drag(Point from, Point to, int ms) {
    send("drag " + num(from.x) + " " + num(from.y) + " " + num(to.x) + " " + num(to.y) + " " + std::to_string(ms));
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
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int64_t m_now = 0;
  int m_dumps = 0;
  bool m_opened = false;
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


std::string itemName(int i) { return "item" + std::to_string(i); }
Point at(const json& o) { return {o["x"].get<double>(), o["y"].get<double>()}; }
Point home(const QuizGame& g, int i) { return {homeX(i), g.itemY}; }
double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
void expectAt(const json& o, Point p) {
  EXPECT_NEAR(o["x"].get<double>(), p.x, kDumpPrecision) << o.value("name", "");
  EXPECT_NEAR(o["y"].get<double>(), p.y, kDumpPrecision) << o.value("name", "");
}

/// The subject (first entry) of the row a question shows.
std::string subjectOf(const json& q, const json& rows) { return rows[size_t(q["row"].get<int>() - 1)][0]; }

/// The first item of a question that is not its right answer, nor `skip`.
int wrongItem(const json& q, int skip = 0) {
  for (int i = 1; i <= 4; ++i)
    if (i != q["right"].get<int>() && i != skip) return i;
  return 0;
}

/// Lets the clock run until the question takes touches.
void untilInput(QuizApp& app, const json& q) { app.waitUntil(t(q) + kInputOnMs + kFrame); }

/// Solves the question on screen: its right item let go on the target once
/// input is on. Returns the `quizsolved` event.
json solveQuestion(QuizApp& app, const QuizGame& g) {
  const json q = app.lastQuestion();
  untilInput(app, q);
  app.dragItem(q["right"], g, g.target);
  return app.waitFor("quizsolved");
}

/// How many of "mp3/fallo1..6.mp3" started at or after `from`.
size_t failSounds(const QuizApp& app, int64_t from) {
  size_t n = 0;
  for (int k = 1; k <= 6; ++k) n += app.sounds("mp3/fallo" + std::to_string(k) + ".mp3", from).size();
  return n;
}

}  // namespace

// --- what they eat ----------------------------------------------------------------

TEST(QuizEat, MenuOpensTheSceneAndTheFirstQuestionComesFromTheTable) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(kEat);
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
  app.open(kEat);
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

// Picking up another food while a wrong one springs back leaves that one to
// finish its way home; a food caught on its way back stops in the finger.
TEST(QuizEat, ASpringBackCarriesOnWhileAnotherFoodIsTakenAndStopsInTheFinger) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(kEat);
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

// --- who lives where --------------------------------------------------------------

TEST(QuizHabitat, MenuOpensTheSceneWithTheHabitatAndItsHiddenSecondVersion) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(kHabitat);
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
  app.open(kHabitat);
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

// The height alone counts: the screen's left edge at y 192 is home.
TEST(QuizHabitat, AtTheScreensLeftEdgeAtTheRightHeightIsHome) {
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(kHabitat);
  const json q = app.lastQuestion();
  untilInput(app, q);
  app.dragItem(q["right"], kHabitatItemY, 0, kHabitatY);
  const auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["right"], true);
  EXPECT_EQ(drops[0]["accepted"], true);
  EXPECT_EQ(app.waitFor("quizsolved")["k"], 1);
}

// --- both games -------------------------------------------------------------------

namespace {

void PrintTo(const QuizGame* g, std::ostream* os) { *os << g->id; }

// What the two games share, run in each of them.
class QuizBoth : public testing::TestWithParam<const QuizGame*> {};

// 4.5 s into a question the fourth item is still growing in: no touch counts,
// not even the right item dropped on the target. Once it has grown, the same
// drag is accepted.
TEST_P(QuizBoth, ATouchBeforeTheFourthItemHasGrownDoesNothing) {
  const QuizGame& g = *GetParam();
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json q = app.lastQuestion();
  const int right = q["right"];
  app.waitUntil(t(q) + 4500);
  json d = app.dump();
  EXPECT_GT(std::abs(width(one(d, "item4")) - 150 * 1.1), 0.05) << "item 4 has already grown";  // still springing about its size
  EXPECT_NEAR(width(one(d, "item3")), 150 * 1.1, 1e-6);
  app.dragItem(right, g, g.target);
  EXPECT_TRUE(app.of("quizdrop").empty());
  EXPECT_TRUE(app.sounds("mp3/boton11.mp3").empty());
  EXPECT_TRUE(app.sounds("mp3/estrellas.mp3").empty());
  expectAt(one(app.dump(), itemName(right)), home(g, right));

  untilInput(app, q);
  EXPECT_NEAR(width(one(app.dump(), "item4")), 150 * 1.1, 1e-6);
  app.dragItem(right, g, g.target);
  const auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["item"], right);
  EXPECT_EQ(drops[0]["accepted"], true);
  EXPECT_EQ(app.sounds("mp3/boton11.mp3").size(), 2u);  // picked up and let go
}

// A wrong item let go on the target: a fail sound, the item springs back home
// over 500 ms, and the question goes on (the right item is still taken).
TEST_P(QuizBoth, AWrongItemOnTheTargetSpringsBackAndTheQuestionGoesOn) {
  const QuizGame& g = *GetParam();
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json q = app.lastQuestion();
  const int right = q["right"], wrong = wrongItem(q);
  untilInput(app, q);
  app.dragItem(wrong, g, g.target);
  auto drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]["item"], wrong);
  EXPECT_EQ(drops[0]["name"], q["items"][size_t(wrong - 1)]);
  EXPECT_EQ(drops[0]["right"], false);
  EXPECT_EQ(drops[0]["accepted"], false);
  EXPECT_EQ(failSounds(app, t(drops[0])), 1u);
  EXPECT_TRUE(app.sounds("mp3/estrellas.mp3").empty());
  app.wait(250);
  EXPECT_GT(distance(at(one(app.dump(), itemName(wrong))), g.target), 150);
  app.wait(300);
  expectAt(one(app.dump(), itemName(wrong)), home(g, wrong));
  app.wait(1000);
  EXPECT_TRUE(app.of("quizsolved").empty());

  app.dragItem(right, g, g.target);
  drops = app.of("quizdrop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1]["accepted"], true);
  EXPECT_EQ(app.waitFor("quizsolved")["k"], 1);
}

// After a right drop the other items fade out (300 ms) while the right one
// waits 200 ms and slides to its resting place (400 ms). Touches then, on a
// fading item before and during the slide and on the sliding item itself,
// pick nothing up and stop nothing.
TEST_P(QuizBoth, TouchingAFadingItemDuringTheSuccessSlideDoesNotStopIt) {
  const QuizGame& g = *GetParam();
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json q = app.lastQuestion();
  const int right = q["right"], a = wrongItem(q), b = wrongItem(q, a);
  untilInput(app, q);
  app.dragItem(right, g, g.offRest);
  ASSERT_EQ(app.of("quizdrop").size(), 1u);
  ASSERT_EQ(app.of("quizdrop")[0]["accepted"], true);
  const int64_t hit = t(app.of("quizdrop")[0]);

  // Before the slide: a fading, taken towards the target.
  app.waitUntil(hit + 100);
  json d = app.dump();
  EXPECT_GT(one(d, itemName(a))["alpha"].get<double>(), 0.0);
  EXPECT_LT(one(d, itemName(a))["alpha"].get<double>(), 1.0);
  expectAt(one(d, itemName(right)), g.offRest);
  app.dragItem(a, g, g.target, 100);

  // In the slide, b still fading: taken too.
  app.waitUntil(hit + 230);
  d = app.dump();
  EXPECT_GT(one(d, itemName(b))["alpha"].get<double>(), 0.0);
  EXPECT_LT(one(d, itemName(b))["alpha"].get<double>(), 1.0);
  const Point sliding = at(one(d, itemName(right)));
  EXPECT_GT(distance(sliding, g.offRest), 1.0) << "not sliding yet";
  EXPECT_GT(distance(sliding, g.rest), 1.0) << "already at rest";
  app.dragItem(b, g, g.target, 50);

  // The sliding item itself, pressed where it is and pulled away.
  const Point now = at(one(app.dump(), itemName(right)));
  EXPECT_GT(distance(now, g.rest), 1.0) << "already at rest";
  app.drag(now, {100, 100}, 100);

  EXPECT_EQ(app.of("quizdrop").size(), 1u);
  EXPECT_TRUE(app.sounds("mp3/boton11.mp3", hit + 1).empty());
  EXPECT_EQ(failSounds(app, hit), 0u);
  const json solved = app.waitFor("quizsolved");
  EXPECT_GE(t(solved), hit + 600);
  EXPECT_LE(t(solved), hit + 600 + kFrame);
  d = app.dump();
  expectAt(one(d, itemName(right)), g.rest);
  for (int i : {a, b}) {
    expectAt(one(d, itemName(i)), home(g, i));
    EXPECT_EQ(one(d, itemName(i))["alpha"], 0.0);
  }
  const json next = app.waitFor("quizquestion");
  EXPECT_EQ(next["k"], 2);
  EXPECT_GE(t(next), t(solved) + 6000);
  EXPECT_LE(t(next), t(solved) + 6000 + kFrame);
}

// Left during the second question and entered again: the visit starts from
// question 1 of a deck of its own (newly shuffled) and goes through every row.
TEST_P(QuizBoth, ANewEntryStartsANewDeckFromItsFirstQuestion) {
  const QuizGame& g = *GetParam();
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json rows = tableOf(g.id);
  const json first = app.lastQuestion();
  solveQuestion(app, g);
  const json second = app.waitFor("quizquestion");
  EXPECT_EQ(second["k"], 2);
  app.send("tap 40 600");
  const int64_t left = app.now();
  app.open(g);
  const auto again = app.of("quizquestion", left);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]["k"], 1);
  EXPECT_EQ(again[0]["game"], g.id);
  const auto music = app.sounds("mp3/intro3.mp3");
  ASSERT_EQ(music.size(), 2u);  // again, with the new first question
  EXPECT_EQ(t(music[1]), t(again[0]));

  std::vector<int> order;
  for (size_t k = 1; k <= rows.size(); ++k) {
    const json q = app.lastQuestion();
    ASSERT_EQ(q["k"], int(k));
    order.push_back(q["row"]);
    solveQuestion(app, g);
    if (k < rows.size()) app.waitFor("quizquestion");
  }
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), rows.size());
  // Not the first visit's deck carried on, nor replayed.
  EXPECT_FALSE(order[0] == first["row"].get<int>() && order[1] == second["row"].get<int>());
  app.waitFor("quizend");
  EXPECT_EQ(app.of("quizquestion", left).size(), rows.size());
}

// Every row once, in the deck's order, each with its pictures, then the victory
// and the menu 6000 ms later.
// With easier touch, a question answered by taps (a wrong picture, then the
// right one: each tapped, then the subject) drops as the same drags do.
TEST_P(QuizBoth, WithEasierTouchTapsDropAsDragsDo) {
  const QuizGame& g = *GetParam();
  std::vector<json> drops[2];
  size_t fails[2] = {};
  for (bool taps : {false, true}) {
    QuizApp app;
    ASSERT_TRUE(app.ok());
    if (taps) app.send("setting easierTouch on");
    app.open(g);
    const json q = app.lastQuestion();
    const int right = q["right"], wrong = wrongItem(q);
    untilInput(app, q);
    for (int item : {wrong, right}) {
      if (taps) {
        app.send("tap " + num(homeX(item)) + " " + num(g.itemY));
        app.wait(200);
        app.send("tap " + num(g.target.x) + " " + num(g.target.y));
      } else {
        app.dragItem(item, g, g.target);
      }
      app.wait(700);
    }
    ASSERT_EQ(app.of("quizsolved").size(), 1u);
    EXPECT_EQ(app.of("pick").size(), taps ? 2u : 0u);
    for (json d : app.of("quizdrop")) {
      d.erase("t");
      drops[taps].push_back(d);
    }
    fails[taps] = failSounds(app, 0);
    if (taps) {
      // The next question: a picture picked, then a tap beside the subject puts it back.
      app.waitFor("quizquestion");
      untilInput(app, app.lastQuestion());
      app.send("tap " + num(homeX(1)) + " " + num(g.itemY));
      EXPECT_EQ(e2e::named(app.dump(), "pickGlow").size(), 1u);
      app.send("tap 20 " + num(g.itemY - 120));
      EXPECT_TRUE(e2e::named(app.dump(), "pickGlow").empty());
      EXPECT_EQ(app.of("putBack").size(), 1u);
    }
  }
  ASSERT_EQ(drops[1].size(), 2u);
  EXPECT_EQ(drops[1], drops[0]);
  EXPECT_EQ(fails[1], 1u);
  EXPECT_EQ(fails[1], fails[0]);
}

TEST_P(QuizBoth, PlayedToTheEndTheMenuReturns6000AfterTheVictory) {
  const QuizGame& g = *GetParam();
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json rows = tableOf(g.id);
  std::set<int> seen;
  for (size_t k = 1; k <= rows.size(); ++k) {
    const json q = app.lastQuestion();
    ASSERT_EQ(q["k"], int(k));
    EXPECT_EQ(q["game"], g.id);
    expectQuestionFromTable(q, rows);
    seen.insert(q["row"].get<int>());
    untilInput(app, q);
    expectPictures(app.dump(), q, g.subjectName, g.subjectAsset(subjectOf(q, rows)));
    app.dragItem(q["right"], g, g.acceptedAt(k));
    const auto drops = app.of("quizdrop");
    ASSERT_EQ(drops.back()["accepted"], true) << "question " << k;
    app.waitFor("quizsolved");
    if (k < rows.size()) app.waitFor("quizquestion");
  }
  EXPECT_EQ(seen.size(), rows.size());
  EXPECT_EQ(app.of("quizdrop").size(), rows.size());
  for (const auto& l : app.of("load", t(app.of("quizquestion").front())))
    EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
  const json last = app.of("quizsolved").back();
  EXPECT_EQ(last["k"], int(rows.size()));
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

INSTANTIATE_TEST_SUITE_P(BothGames, QuizBoth, testing::Values(&kEat, &kHabitat),
                         [](const testing::TestParamInfo<const QuizGame*>& info) { return std::string(info.param->id); });

// --- leaving, in both games, at any time ---------------------------------------------

enum class Moment { SetUp, Holding, SpringBack, Slide, Fireworks, Pause, LastPause };
enum class Way { Button, Key };

struct BackCase {
  const QuizGame* game;
  Way way;
  Moment moment;
};

std::string backCaseName(const BackCase& c) {
  static const char* const moments[] = {"setUp", "holding", "springBack", "slide", "fireworks", "pause", "lastPause"};
  return std::string(c.game->id) + (c.way == Way::Button ? "_button_" : "_key_") + moments[int(c.moment)];
}

void PrintTo(const BackCase& c, std::ostream* os) { *os << backCaseName(c); }

std::vector<BackCase> backCases() {
  std::vector<BackCase> out;
  for (const QuizGame* g : {&kEat, &kHabitat})
    for (Way w : {Way::Button, Way::Key})
      for (Moment m : {Moment::SetUp, Moment::Holding, Moment::SpringBack, Moment::Slide, Moment::Fireworks,
                       Moment::Pause, Moment::LastPause})
        // One finger: the button cannot be pressed while it holds an item.
        if (!(w == Way::Button && m == Moment::Holding)) out.push_back({g, w, m});
  return out;
}

class QuizBack : public testing::TestWithParam<BackCase> {};

// The back button (fade 500) or the back key (cross-fade 400) while the
// pictures grow in, while an item is held, while a wrong one springs back,
// during the right one's slide, the fireworks, the pause before the next
// question or the one before the menu: the menu comes on the next frame, every
// channel stops, and nothing of the quiz follows (no event, no sound, a held
// item let go afterwards drops nothing).
TEST_P(QuizBack, LeavesAtOnceAndNothingFiresLater) {
  const BackCase c = GetParam();
  const QuizGame& g = *c.game;
  QuizApp app;
  ASSERT_TRUE(app.ok());
  app.open(g);
  const json rows = tableOf(g.id);
  const json q = app.lastQuestion();
  Point finger{};
  switch (c.moment) {
    case Moment::SetUp:
      app.waitUntil(t(q) + 2500);
      break;
    case Moment::Holding: {
      untilInput(app, q);
      const int w = wrongItem(q);
      finger = home(g, w);
      app.send("down " + num(finger.x) + " " + num(finger.y));
      for (int s = 0; s < 3; ++s) {
        finger.y -= 40;
        app.send("move " + num(finger.x) + " " + num(finger.y));
      }
      const json held = one(app.dump(), itemName(w));
      EXPECT_NEAR(width(held), 150 * 1.5, 1e-6);
      expectAt(held, finger);
      break;
    }
    case Moment::SpringBack:
      untilInput(app, q);
      app.dragItem(wrongItem(q), g, g.target);
      ASSERT_EQ(app.of("quizdrop").size(), 1u);
      app.wait(100);
      break;
    case Moment::Slide:
      untilInput(app, q);
      app.dragItem(q["right"], g, g.offRest);
      ASSERT_EQ(app.of("quizdrop").size(), 1u);
      ASSERT_EQ(app.of("quizdrop")[0]["accepted"], true);
      app.waitUntil(t(app.of("quizdrop")[0]) + 300);
      break;
    case Moment::Fireworks:
      app.waitUntil(t(solveQuestion(app, g)) + 400);
      break;
    case Moment::Pause:
      app.waitUntil(t(solveQuestion(app, g)) + 3000);
      ASSERT_EQ(app.of("quizquestion").size(), 1u);
      break;
    case Moment::LastPause:
      for (size_t k = 1; k < rows.size(); ++k) {
        solveQuestion(app, g);
        app.waitFor("quizquestion");
      }
      ASSERT_EQ(app.lastQuestion()["k"], int(rows.size()));
      app.waitUntil(t(solveQuestion(app, g)) + 3000);
      ASSERT_EQ(app.sounds("mp3/victoria.mp3").size(), 1u);
      break;
  }
  const size_t dropsBefore = app.of("quizdrop").size();
  const int64_t before = app.now();
  app.send(c.way == Way::Button ? "tap 40 600" : "key back");
  const int64_t back = app.now();
  app.wait(kFrame);  // the change is logged on the frame after the release
  if (c.moment == Moment::Holding) app.send("up " + num(finger.x) + " " + num(finger.y));

  auto scenes = app.of("scene", before + 1);
  ASSERT_EQ(scenes.size(), 1u);
  const int64_t left = t(scenes[0]);
  EXPECT_LE(left, back + kFrame);
  EXPECT_EQ(scenes[0]["name"], "intro");
  EXPECT_EQ(scenes[0]["effect"], c.way == Way::Button ? "fade" : "crossFade");
  EXPECT_EQ(scenes[0]["ms"], c.way == Way::Button ? 500 : 400);
  const auto stops = app.of("stop", left);
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops[0]["channel"], "all");
  EXPECT_EQ(t(stops[0]), left);

  // Longer than any of the quiz's timers: set-up, slide, fireworks, the pause.
  app.wait(12000);
  EXPECT_EQ(app.of("scene", before + 1).size(), 1u);
  EXPECT_EQ(app.of("quizdrop").size(), dropsBefore);
  for (const char* ev : {"quizquestion", "quizdrop", "quizsolved", "quizend", "sound"}) {
    const auto later = app.of(ev, left);
    EXPECT_TRUE(later.empty()) << ev << " after leaving: " << later.front().dump();
  }
  const json d = app.dump();
  EXPECT_TRUE(e2e::find(d, [&](const json& o) { return o.value("scene", "") == g.scene; }).empty());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothGames, QuizBack, testing::ValuesIn(backCases()),
                         [](const testing::TestParamInfo<BackCase>& info) { return backCaseName(info.param); });


// On a 4:3 screen (1024 x 768: ANCHOt 853.33, LEFT 141.33) the background is
// squeezed to the visible width and the pictures spread over it, the row
// moved right just clear of the back button's touch box (x 141.33 .. 241.33,
// which they may meet by 4 units).
TEST(QuizLayout, OnA4To3ScreenBothQuizzesFitTheVisibleWidth) {
  const double anchoT = 1024 / 1.2;  // scale 1.2 = 768 / 640
  const double rowDx = 241.33 - 4 - (583 - 1.5 * anchoT / 4.5 - 150 * 1.1 / 2);
  const std::string strip = "wait 5100\ndrag 1000 320 100 320 300\nwait 1500\ndrag 1000 320 100 320 300\nwait 1500\n";
  {
    const auto r = e2e::runScript(strip + "tap 819 320\nwait 5500\ndump @eat.json\nquit\n", {.screen = "1024x768"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("quizquestion").size(), 1u);
    const json d = r.dump("eat.json");
    EXPECT_NEAR(width(one(d, "background")), anchoT, 0.02);
    for (int i = 1; i <= 4; ++i)
      EXPECT_NEAR(one(d, "item" + std::to_string(i))["x"].get<double>(), 583 + rowDx + (i - 2.5) * anchoT / 4.5, 0.01);
    EXPECT_NEAR(one(d, "item1")["bounds"][0].get<double>(), 241.33 - 4, 0.01);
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
    EXPECT_NEAR(one(d, "item4")["x"].get<double>(), 583 + rowDx + 1.5 * anchoT / 4.5, 0.01);
  }
}
