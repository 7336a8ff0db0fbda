// Find it driven end to end from the menu: the picker's slots on wide and 4:3
// screens, every thumbnail opening its picture, every picture played to the
// end by tapping the asked objects where the level table puts them, misses,
// the bare picture and found objects answering nothing, finds passing through
// found objects, quick double finds, the quiet intro,
// a fling past the pan band, and leaving during the celebration.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kCounts[] = {31, 24, 40, 26, 26, 50};
constexpr double kZoom = 1.4;

json levelTable() {
  std::ifstream in(std::string(LUMENO_SOURCE_DIR) + "/games/findit/data/levels.json");
  return json::parse(in);
}

std::string at(double x, double y) { return std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))); }

json one(const json& dump, const std::string& name) {
  const auto all = e2e::named(dump, name);
  EXPECT_EQ(all.size(), 1u) << name;
  return all.empty() ? json::object() : all[0];
}

// The app behind a pipe on a 1136 x 640 screen, with what it logged.
class FindApp {
public:
  explicit FindApp(uint64_t seed = 1) : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    m_app = std::make_unique<e2e::Piped>(m_docs.string(), std::to_string(seed));
  }
  ~FindApp() {
    m_app.reset();
    std::error_code ec;
    if (!std::getenv("LUMENO_E2E_KEEP")) fs::remove_all(m_dir, ec);
  }
  bool ok() const { return m_app->ok(); }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done") m_now = e.value("t", m_now);
      else events.push_back(e);
    }
  }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    return json::parse(in);
  }
  std::vector<json> of(const std::string& ev) const { return e2e::eventsOf(events, ev); }
  int64_t now() const { return m_now; }

  void toPicker() {
    send("wait 5100");
    send("tap 1000 320");  // logo 2 at rest
    send("wait 1200");
  }
  // Taps thumbnail k; returns when play has started (the bar is home).
  void openPicture(int k, bool settle = true) {
    m_level = k;
    const json t = one(dump(), "thumb" + std::to_string(k));
    send("tap " + at(t["x"].get<double>(), t["y"].get<double>()));
    if (settle) send("wait 6000");
  }
  // The bar's five asked objects, as the log last gave them.
  std::vector<int> slots() const {
    const auto t = of("targets");
    if (t.empty()) return {};
    return t.back()["slots"].get<std::vector<int>>();
  }
  // Where object i is on the content area now: its point in the level table,
  // through the picture layer's place and zoom (checked against the object).
  std::pair<double, double> where(const json& d, int i) {
    const json pic = one(d, "picture");
    const double scale = (pic["bounds"][2].get<double>() - pic["bounds"][0].get<double>()) / 1290;
    const json& entry = m_table[size_t(m_level - 1)];
    const double x = pic["x"].get<double>() + scale * entry["objetosx"][size_t(i - 1)].get<double>();
    const double y = pic["y"].get<double>() + scale * entry["objetosy"][size_t(i - 1)].get<double>();
    const json o = one(d, "object" + std::to_string(i));
    EXPECT_NEAR(o["x"].get<double>(), x, 0.01) << "object " << i;
    EXPECT_NEAR(o["y"].get<double>(), y, 0.01) << "object " << i;
    return {x, y};
  }
  static bool comfortable(double x, double y) {
    // Left of the bar, clear of the back button and the edges.
    return x > 40 && x < 1136 - 190 && y > 40 && y < 600 && !(x < 110 && y > 540);
  }
  // Pans until object i's centre is comfortably on screen; returns its place.
  std::pair<double, double> bringIntoView(int i) {
    for (int tries = 0; tries < 6; ++tries) {
      const json d = dump();
      auto [x, y] = where(d, i);
      if (comfortable(x, y)) return {x, y};
      const json pic = one(d, "picture");
      const double px = pic["x"].get<double>(), py = pic["y"].get<double>();
      // Aim the object at the middle of the free area, inside the bands.
      const double w = 1290 * kZoom, h = 810 * kZoom;
      const double tx = std::clamp(px + (470 - x), 1136 - w - 140 + 5, 10.0 - 5);
      const double ty = std::clamp(py + (320 - y), 640 - h + 5, 10.0 - 5);
      // Strokes of at most 400 x 250, begun and ended on the picture.
      const double dx = std::clamp(tx - px, -400.0, 400.0), dy = std::clamp(ty - py, -250.0, 250.0);
      if (std::hypot(dx, dy) < 12) return {x, y};
      const double sx = 470 - dx / 2, sy = 320 - dy / 2;
      send("drag " + at(sx, sy) + " " + at(sx + dx, sy + dy) + " 300");
      send("wait 300");
    }
    const json d = dump();
    return where(d, i);
  }
  // Taps object i where the level table puts it (after panning it into view).
  void tapObject(int i) {
    auto [x, y] = bringIntoView(i);
    EXPECT_TRUE(comfortable(x, y)) << "object " << i << " at " << x << "," << y;
    send("tap " + at(x, y));
  }
  // Finds asked objects until the picture completes; `prefer` first when asked.
  int playToEnd(int prefer = 0, int maxFinds = 60) {
    int finds = 0;
    while (of("complete").empty() && finds < maxFinds) {
      auto s = slots();
      int pick = 0;
      for (int v : s)
        if (v && v == prefer) pick = v;
      for (int v : s)
        if (!pick && v) pick = v;
      if (!pick) {
        send("wait 500");
        continue;
      }
      const size_t before = of("find").size();
      tapObject(pick);
      send("wait 50");
      const auto f = of("find");
      EXPECT_EQ(f.size(), before + 1) << "object " << pick << " was asked but not found";
      if (f.size() != before + 1) return finds;
      EXPECT_EQ(f.back()["i"], pick);
      ++finds;
    }
    return finds;
  }

  std::vector<json> events;

private:
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
  int m_level = 1;
  json m_table = levelTable();
};

// --- the picker -----------------------------------------------------------------------

void expectSlots(const std::string& screen) {
  const auto r = e2e::runScript("wait 5100\ntap " + std::string(screen == "1136x640" ? "1000" : "990") +
                                    " 320\nwait 1500\ndump @d.json\nquit\n",
                                {.screen = screen});
  const auto m = r.of("metrics").at(0);
  const double left = m["LEFT"].get<double>(), w = m["ANCHOt"].get<double>();
  const auto d = r.dump("d.json");
  ASSERT_FALSE(r.of("scene").empty());
  EXPECT_EQ(r.of("scene").back()["name"], "introfindit");
  for (int k = 1; k <= 6; ++k) {
    const int row = (k - 1) / 3 + 1, col = (k - 1) % 3 + 1;
    const json slot = one(d, "slot" + std::to_string(k));
    EXPECT_NEAR(slot["x"].get<double>(), (col - 0.5) * w / 3 + left, 0.01) << screen << " slot " << k;
    EXPECT_NEAR(slot["y"].get<double>(), (row - 0.5) * 320, 0.01) << screen << " slot " << k;
    const json thumb = one(d, "thumb" + std::to_string(k));
    EXPECT_EQ(thumb["asset"], "fondo" + std::to_string(k) + "/diapos.jpg");
    EXPECT_NEAR(thumb["x"].get<double>(), slot["x"].get<double>(), 0.01);
    // Every framed thumbnail lies within the visible width.
    const json frame = one(d, "frame" + std::to_string(k));
    EXPECT_GE(frame["bounds"][0].get<double>(), left - 0.5) << screen << " slot " << k;
    EXPECT_LE(frame["bounds"][2].get<double>(), left + w + 0.5) << screen << " slot " << k;
  }
  // The more-apps button sits in the visible corner.
  const json more = one(d, "moreApps");
  EXPECT_NEAR(more["x"].get<double>(), 1136 - left - 64, 0.01);
  EXPECT_NEAR(more["y"].get<double>(), 640 - 64, 0.01);
}

TEST(FindItPicker, SlotsSpreadOverTheVisibleWidth) { expectSlots("1136x640"); }
TEST(FindItPicker, ColumnsCloseUpOnAFourByThreeScreen) { expectSlots("1024x768"); }

TEST(FindItPicker, MoreAppsOpensTheStoreListOnlyThroughTheGrownUpCheck) {
  const std::string toGate = "wait 5100\ntap 1000 320\nwait 1500\ntap 1072 576\nwait 500\n";
  const auto r = e2e::runScript(toGate + "dump @g.json\nquit\n");
  ASSERT_FALSE(r.of("gate").empty());
  EXPECT_EQ(r.of("gate")[0]["shown"], true);
  EXPECT_TRUE(r.of("url").empty()) << "no address opens without the grown-up's answer";
  // The right answer opens the list; the picker stays on screen.
  const auto d = r.dump("g.json");
  const std::string q = one(d, "gateQuestion")["text"];
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf(q.c_str(), "%d + %d", &a, &b), 2);
  std::string answer;
  for (int i = 1; i <= 3; ++i) {
    const auto button = one(d, "gateAnswer" + std::to_string(i));
    for (auto& o : d)
      if (o.value("text", "") == std::to_string(a + b) && std::abs(o["x"].get<double>() - button["x"].get<double>()) < 1)
        answer = at(button["x"].get<double>(), button["y"].get<double>());
  }
  ASSERT_FALSE(answer.empty());
  const auto passed = e2e::runScript(toGate + "tap " + answer + "\nwait 500\nquit\n");
  ASSERT_EQ(passed.of("url").size(), 1u);
  EXPECT_EQ(passed.of("url")[0]["url"].get<std::string>().rfind("https://", 0), 0u);
  EXPECT_EQ(passed.of("scene").back()["name"], "introfindit");
  const auto wrong = e2e::runScript(toGate + "tap 100 100\nwait 500\nquit\n");
  EXPECT_TRUE(wrong.of("url").empty());
}

TEST(FindItPicker, ADragAcrossAThumbnailOpensNothing) {
  const auto r = e2e::runScript("wait 5100\ntap 1000 320\nwait 1500\ndrag 150 160 250 160 200\nwait 800\n"
                                "drag 568 480 568 470 100\nwait 800\nquit\n");
  EXPECT_EQ(r.of("scene").back()["name"], "introfindit");
  const auto tap = e2e::runScript("wait 5100\ntap 1000 320\nwait 1500\ndrag 568 480 568 472 100\nwait 800\nquit\n");
  EXPECT_EQ(tap.of("scene").back()["name"], "findit") << "a touch that moves less than 10 units is a tap";
}

TEST(FindItPicker, BackButtonFadesToTheMenu) {
  const auto r = e2e::runScript("wait 5100\ntap 1000 320\nwait 1500\ntap 50 590\nwait 800\nquit\n");
  const auto s = r.of("scene");
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s.back()["name"], "intro");
  EXPECT_EQ(s.back()["effect"], "fade");
  EXPECT_EQ(s.back()["ms"], 500);
}

TEST(FindItPicker, EveryThumbnailOpensItsPictureAndBackReturns) {
  FindApp app;
  ASSERT_TRUE(app.ok());
  app.toPicker();
  for (int k : {3, 1, 6, 2, 5, 4}) {
    app.openPicture(k, false);
    app.send("wait 800");
    const auto s = app.of("scene");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back()["name"], "findit");
    EXPECT_EQ(s.back()["effect"], "zoomInOut");
    EXPECT_EQ(s.back()["ms"], 400);
    const json d = app.dump();
    EXPECT_EQ(one(d, "pictureImage")["asset"], "fondo" + std::to_string(k) + "/fondo.jpg");
    int objects = 0;
    for (const auto& o : d) objects += o.value("name", "").rfind("object", 0) == 0;
    EXPECT_EQ(objects, kCounts[k - 1]) << "picture " << k;
    EXPECT_EQ(one(d, "object1")["asset"], "fondo" + std::to_string(k) + "/objeto (1).png");
    // The back button works during the intro.
    app.send("tap 40 600");
    app.send("wait 700");
    EXPECT_EQ(app.of("scene").back()["name"], "introfindit");
    EXPECT_EQ(app.of("scene").back()["ms"], 300);
  }
}

// --- the intro ----------------------------------------------------------------------------

TEST(FindIt, IntroShowsTheWholePictureThenZoomsAndSlidesTheBarIn) {
  FindApp app;
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(1, false);
  app.send("wait 100");
  ASSERT_FALSE(app.of("targets").empty());
  const int64_t start = app.of("targets")[0]["t"];  // laid out
  // Five asked objects, all different, drawn from the picture.
  const auto s = app.slots();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 5u);
  for (int v : s) EXPECT_TRUE(v >= 1 && v <= 31);
  app.send("wait 2000");
  json d = app.dump();
  const json pic = one(d, "picture");
  // The fit scale shows the whole width: the picture spans the content area.
  EXPECT_NEAR(pic["bounds"][0].get<double>(), 0, 0.5);
  EXPECT_NEAR(pic["bounds"][2].get<double>(), 1136, 0.5);
  const json bar = one(d, "bar");
  EXPECT_NEAR(bar["x"].get<double>(), 160, 0.01);
  // Taps and drags before play starts do nothing.
  const auto table = levelTable();
  const double fit = 1136.0 / 1290;
  for (int i = 1; i <= 5; ++i) {
    const int v = s[size_t(i - 1)];
    app.send("tap " + at(table[0]["objetosx"][size_t(v - 1)].get<double>() * fit,
                         table[0]["objetosy"][size_t(v - 1)].get<double>() * fit));
  }
  app.send("drag 500 300 300 200 300");
  app.send("wait " + std::to_string(start + 4600 - app.now()));
  // Zooming about the top-left corner.
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["bounds"][0].get<double>(), 0, 0.5);
  EXPECT_NEAR(one(d, "picture")["bounds"][1].get<double>(), 0, 0.5);
  EXPECT_GT(one(d, "picture")["bounds"][2].get<double>(), 1136 + 50);
  app.send("drag 500 300 300 200 300");
  app.send("tap " + at(table[0]["objetosx"][size_t(s[0] - 1)].get<double>() * kZoom,
                       table[0]["objetosy"][size_t(s[0] - 1)].get<double>() * kZoom));
  app.send("wait " + std::to_string(start + 5400 - app.now()));
  app.send("drag 500 300 300 200 200");
  EXPECT_TRUE(app.of("find").empty());
  EXPECT_TRUE(app.of("miss").empty());
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), 0, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), 0, 0.01);
  app.send("wait " + std::to_string(start + 5520 - app.now()));
  d = app.dump();
  EXPECT_NEAR(one(d, "bar")["x"].get<double>(), 0, 0.01);
  EXPECT_NEAR(one(d, "picture")["bounds"][2].get<double>(), 1290 * kZoom, 0.5);
  // The slots sit at p x 128 - 64, 78 in from the right, fitted into 112 x 112.
  for (int p = 1; p <= 5; ++p) {
    const json t = one(d, "slot" + std::to_string(p));
    EXPECT_NEAR(t["x"].get<double>(), 1136 - 78, 0.01);
    EXPECT_NEAR(t["y"].get<double>(), p * 128 - 64, 0.01);
    const double w = t["bounds"][2].get<double>() - t["bounds"][0].get<double>();
    const double h = t["bounds"][3].get<double>() - t["bounds"][1].get<double>();
    EXPECT_NEAR(std::max(w, h), 112, 0.5) << "slot " << p;
    EXPECT_EQ(t["asset"], "fondo1/objeto (" + std::to_string(s[size_t(p - 1)]) + ").png");
  }
  // Now a tap counts.
  app.tapObject(s[0]);
  ASSERT_EQ(app.of("find").size(), 1u);
  EXPECT_EQ(app.of("find")[0]["i"], s[0]);
  EXPECT_EQ(app.of("find")[0]["found"], 1);
}

// --- whole pictures ---------------------------------------------------------------------

void playPicture(int k) {
  FindApp app(uint64_t(10 + k));
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(k);
  const int finds = app.playToEnd();
  EXPECT_EQ(finds, kCounts[k - 1] - 5) << "picture " << k;
  ASSERT_EQ(app.of("complete").size(), 1u);
  EXPECT_EQ(app.of("complete")[0]["level"], k);
  EXPECT_EQ(app.of("find").back()["found"], kCounts[k - 1] - 5);
  EXPECT_TRUE(app.of("miss").empty()) << "every tap on an asked object's table point found it";
  // No object was asked twice, and every one was asked at some time.
  std::set<int> asked;
  for (const auto& t : app.of("targets"))
    for (int v : t["slots"].get<std::vector<int>>())
      if (v) asked.insert(v);
  const int64_t done = app.of("complete")[0]["t"];
  app.send("wait 1600");
  for (const auto& t : app.of("targets"))
    for (int v : t["slots"].get<std::vector<int>>())
      if (v) asked.insert(v);
  EXPECT_EQ(int(asked.size()), kCounts[k - 1]) << "the last object comes in as the last find fades";
  // After completion taps and drags do nothing.
  app.send("tap 400 300");
  app.send("drag 500 300 300 200 300");
  app.send("wait 400");
  EXPECT_EQ(app.of("find").size(), size_t(kCounts[k - 1] - 5));
  EXPECT_TRUE(app.of("miss").empty());
  // The view is back to the fit scale at (0, 0) by 4 s.
  app.send("wait " + std::to_string(done + 4100 - app.now()));
  const json d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), 0, 0.01);
  EXPECT_NEAR(one(d, "picture")["bounds"][2].get<double>(), 1136, 0.5);
  EXPECT_NEAR(one(d, "bar")["x"].get<double>(), 300, 0.01);
  // The banner at 8 s, showing the picture's number, then the picker at 14 s.
  app.send("wait " + std::to_string(done + 11500 - app.now()));
  const json b = app.dump();
  EXPECT_EQ(one(b, "levelBanner").is_object(), true);
  bool number = false;
  for (const auto& o : b)
    if (o.value("type", "") == "text" && o.value("text", "") == std::to_string(k) && o["alpha"].get<double>() > 0.9)
      number = true;
  EXPECT_TRUE(number) << "the banner shows " << k;
  app.send("wait " + std::to_string(done + 14100 - app.now()));
  const auto sc = app.of("scene");
  ASSERT_FALSE(sc.empty());
  EXPECT_EQ(sc.back()["name"], "introfindit");
  EXPECT_EQ(sc.back()["effect"], "fade");
  EXPECT_EQ(sc.back()["ms"], 300);
  EXPECT_NEAR(sc.back()["t"].get<double>(), done + 14000, 17);
}

TEST(FindIt, FarmPlaysToTheEnd) { playPicture(1); }
TEST(FindIt, SeasidePlaysToTheEndAfterNineteenFinds) { playPicture(2); }
TEST(FindIt, ToyRoomPlaysToTheEnd) { playPicture(3); }
TEST(FindIt, TownPlaysToTheEnd) { playPicture(4); }
TEST(FindIt, ForestPlaysToTheEnd) { playPicture(5); }
TEST(FindIt, KitchenPlaysToTheEndAfterFortyFiveFinds) { playPicture(6); }

// --- taps -------------------------------------------------------------------------------

TEST(FindIt, AnObjectNotInTheBarIsAMissEvenIfAskedLater) {
  FindApp app(3);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(2);
  const auto s = app.slots();
  int other = 0;
  for (int i = 1; i <= 24 && !other; ++i)
    if (std::find(s.begin(), s.end(), i) == s.end()) other = i;
  app.tapObject(other);
  ASSERT_EQ(app.of("miss").size(), 1u);
  EXPECT_EQ(app.of("miss")[0]["i"], other);
  EXPECT_TRUE(app.of("find").empty());
  const auto sounds = app.of("sound");
  ASSERT_FALSE(sounds.empty());
  const std::string miss = sounds.back()["file"];
  EXPECT_EQ(miss.rfind("mp3/fallo", 0), 0u) << miss;
  // Play on: once it is asked, the same object is a find.
  app.playToEnd(other);
  bool asked = false;
  for (const auto& t : app.of("targets")) {
    if (t["t"].get<int64_t>() > app.of("complete")[0]["t"].get<int64_t>()) break;
    for (int v : t["slots"].get<std::vector<int>>()) asked = asked || v == other;
  }
  ASSERT_TRUE(asked) << "with this seed object " << other << " is asked before the end";
  bool found = false;
  for (const auto& f : app.of("find")) found = found || f["i"] == other;
  EXPECT_TRUE(found);
}

// Whether any object other than `except` covers the point (dump bounds).
bool covered(const json& d, int n, double x, double y, int except = 0) {
  for (int i = 1; i <= n; ++i) {
    if (i == except) continue;
    const json o = one(d, "object" + std::to_string(i));
    const auto& b = o["bounds"];
    if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) return true;
  }
  return false;
}

TEST(FindIt, TheBarePictureAndAFoundObjectPlayNothingAndAreNoMiss) {
  FindApp app(4);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(2);
  // The top-left corner of the seaside holds no object.
  ASSERT_FALSE(covered(app.dump(), 24, 40, 40)) << "an object lies at 40,40";
  size_t from = app.events.size();
  app.send("tap 40 40");
  app.send("wait 100");
  for (size_t k = from; k < app.events.size(); ++k) {
    const std::string ev = app.events[k].value("ev", "");
    EXPECT_NE(ev, "miss") << app.events[k].dump();
    EXPECT_NE(ev, "sound") << app.events[k].dump();
    EXPECT_NE(ev, "find") << app.events[k].dump();
  }
  // An asked object with nothing else under its centre: found once, then a
  // tap there reaches only the bare picture.
  int pick = 0;
  for (int v : app.slots()) {
    if (pick || !v) continue;
    const json d = app.dump();
    const json o = one(d, "object" + std::to_string(v));
    if (!covered(d, 24, o["x"].get<double>(), o["y"].get<double>(), v)) pick = v;
  }
  ASSERT_NE(pick, 0) << "with this seed an asked object stands alone";
  app.tapObject(pick);
  ASSERT_EQ(app.of("find").size(), 1u);
  app.send("wait 400");
  from = app.events.size();
  app.tapObject(pick);
  app.send("wait 100");
  for (size_t k = from; k < app.events.size(); ++k) {
    const std::string ev = app.events[k].value("ev", "");
    EXPECT_TRUE(ev != "miss" && ev != "find" && ev != "sound") << app.events[k].dump();
  }
  EXPECT_TRUE(app.of("miss").empty());
}

TEST(FindIt, AFoundObjectPassesTheTapToWhatLiesBeneath) {
  // Finds objects until one that lies over an earlier one has been found, then
  // taps where the two overlap: the earlier one (or the picture) takes the tap.
  FindApp app(5);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(6);
  const json d0 = app.dump();
  auto box = [&](int i) { return one(d0, "object" + std::to_string(i))["bounds"]; };
  const int n = 50;
  std::map<int, std::pair<int, std::pair<double, double>>> over;  // later -> (earlier, a shared point)
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      const auto ba = box(a), bb = box(b);
      const double x0 = std::max(ba[0].get<double>(), bb[0].get<double>()), x1 = std::min(ba[2].get<double>(), bb[2].get<double>());
      const double y0 = std::max(ba[1].get<double>(), bb[1].get<double>()), y1 = std::min(ba[3].get<double>(), bb[3].get<double>());
      if (x1 - x0 > 6 && y1 - y0 > 6 && !over.count(b)) over[b] = {a, {(x0 + x1) / 2, (y0 + y1) / 2}};
    }
  ASSERT_FALSE(over.empty()) << "the kitchen has objects tucked over others";
  int later = 0;
  for (int guard = 0; guard < 45 && !later; ++guard) {
    int pick = 0;
    for (int v : app.slots())
      if (v && over.count(v)) pick = v;
    for (int v : app.slots())
      if (!pick && v) pick = v;
    ASSERT_NE(pick, 0);
    app.tapObject(pick);
    app.send("wait 50");
    if (over.count(pick)) later = pick;
  }
  ASSERT_NE(later, 0);
  // The shared point, where it is on screen now.
  const auto [earlier, p] = over[later];
  app.bringIntoView(earlier);
  const json d = app.dump();
  const json pic = one(d, "picture");
  const double px = pic["x"].get<double>(), py = pic["y"].get<double>();
  const double ox = one(d0, "picture")["x"].get<double>(), oy = one(d0, "picture")["y"].get<double>();
  const double x = p.first - ox + px, y = p.second - oy + py;
  // What should take it: the topmost object there not yet found.
  std::set<int> found;
  for (const auto& f : app.of("find")) found.insert(f["i"].get<int>());
  int expect = 0;
  for (int i = n; i >= 1 && !expect; --i) {
    if (found.count(i)) continue;
    const auto b = one(d, "object" + std::to_string(i))["bounds"];
    if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) expect = i;
  }
  ASSERT_TRUE(FindApp::comfortable(x, y)) << x << "," << y;
  const size_t finds = app.of("find").size(), misses = app.of("miss").size();
  const auto bar = app.slots();
  const bool asked = std::count(bar.begin(), bar.end(), expect) > 0;
  app.send("tap " + at(x, y));
  if (asked && expect) {
    ASSERT_EQ(app.of("find").size(), finds + 1);
    EXPECT_EQ(app.of("find").back()["i"], expect);
  } else if (expect) {
    ASSERT_EQ(app.of("miss").size(), misses + 1);
    EXPECT_EQ(app.of("miss").back()["i"], expect);
  } else {
    // Only the bare picture lies beneath: nothing at all.
    EXPECT_EQ(app.of("find").size(), finds);
    EXPECT_EQ(app.of("miss").size(), misses);
  }
  EXPECT_NE(expect, later);
}

TEST(FindIt, TwoQuickFindsBothCountAndEachSlotRefills) {
  FindApp app(6);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(3);
  const auto s = app.slots();
  app.tapObject(s[1]);
  const int64_t first = app.of("find").at(0)["t"];
  app.tapObject(s[3]);
  ASSERT_EQ(app.of("find").size(), 2u);
  const int64_t second = app.of("find")[1]["t"];
  EXPECT_LT(second - first, 1500);
  EXPECT_EQ(app.of("find")[1]["found"], 2);
  // Both slots stand empty while their targets fade ...
  EXPECT_EQ(app.slots()[1], 0);
  EXPECT_EQ(app.slots()[3], 0);
  EXPECT_EQ(app.slots()[0], s[0]);
  app.send("wait 1600");
  // ... and each takes the next object of the order 1.5 s after its own find.
  std::vector<json> refills;
  for (const auto& t : app.of("targets"))
    if (t["t"].get<int64_t>() > second) refills.push_back(t);
  ASSERT_EQ(refills.size(), 2u);
  EXPECT_NEAR(refills[0]["t"].get<double>(), first + 1500, 17);
  EXPECT_NEAR(refills[1]["t"].get<double>(), second + 1500, 17);
  const auto a = refills[0]["slots"].get<std::vector<int>>(), b = refills[1]["slots"].get<std::vector<int>>();
  EXPECT_NE(a[1], 0);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(b[1], a[1]);
  EXPECT_NE(b[3], 0);
  const std::set<int> now(b.begin(), b.end());
  EXPECT_EQ(now.size(), 5u);
  for (int old : {s[1], s[3]}) EXPECT_EQ(now.count(old), 0u);
  const json d = app.dump();
  EXPECT_EQ(one(d, "slot2")["asset"], "fondo3/objeto (" + std::to_string(b[1]) + ").png");
  EXPECT_EQ(one(d, "slot4")["asset"], "fondo3/objeto (" + std::to_string(b[3]) + ").png");
}

// --- panning --------------------------------------------------------------------------

TEST(FindIt, AFlingPastTheBandSpringsBackWhenTheFingerLifts) {
  FindApp app(7);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(5);
  const double w = 1290 * kZoom, h = 810 * kZoom;
  // Right and down, past the top-left corner: held there while the finger stays.
  app.send("down 300 200");
  for (int k = 1; k <= 6; ++k) app.send("move " + at(300 + 60 * k, 200 + 40 * k));
  json d = app.dump();
  EXPECT_GE(one(d, "picture")["x"].get<double>(), 10);
  EXPECT_GE(one(d, "picture")["y"].get<double>(), 10);
  EXPECT_LT(one(d, "picture")["x"].get<double>(), 80) << "x stops once out of its band";
  app.send("up 660 440");
  app.send("wait 300");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), 0, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), 0, 0.01);
  // Left and up, past the far corner, in a few big strokes.
  app.send("down 900 600");
  app.send("move 700 450");
  app.send("move 500 300");
  app.send("move 300 150");
  app.send("move 100 20");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), -800, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), -580, 0.01);
  // Judged before the move: x (still inside its band) follows past it, y
  // (already out of its band) stays ...
  app.send("move 50 10");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), -850, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), -580, 0.01);
  // ... and from there on neither axis follows, even back towards the band.
  app.send("move 150 100");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), -850, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), -580, 0.01);
  app.send("up 150 100");
  app.send("wait 300");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), 1136 - w - 138, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), 640 - h + 2, 0.01);
  // Inside the bands a drag stays where it was left.
  app.send("drag 400 300 700 400 300");
  app.send("wait 300");
  d = app.dump();
  EXPECT_NEAR(one(d, "picture")["x"].get<double>(), 1136 - w - 138 + 300, 0.01);
  EXPECT_NEAR(one(d, "picture")["y"].get<double>(), 640 - h + 2 + 100, 0.01);
  EXPECT_TRUE(app.of("find").empty());
  EXPECT_TRUE(app.of("miss").empty()) << "a drag is never a tap";
}

// --- leaving during the celebration ------------------------------------------------------

void leaveDuringCelebration(const std::string& how) {
  FindApp app(8);
  ASSERT_TRUE(app.ok());
  app.toPicker();
  app.openPicture(2);
  app.playToEnd();
  ASSERT_EQ(app.of("complete").size(), 1u);
  const int64_t done = app.of("complete")[0]["t"];
  app.send("wait " + std::to_string(done + 9000 - app.now()));
  const size_t scenes = app.of("scene").size();
  app.send(how);
  app.send("wait 1000");
  ASSERT_EQ(app.of("scene").size(), scenes + 1);
  const std::string to = app.of("scene").back()["name"];
  app.send("wait 8000");
  EXPECT_EQ(app.of("scene").size(), scenes + 1) << "nothing of the celebration acts after leaving";
  EXPECT_EQ(app.of("scene").back()["name"], to);
}

TEST(FindIt, BackKeyDuringTheCelebrationLeavesForGood) { leaveDuringCelebration("key back"); }
TEST(FindIt, BackButtonDuringTheCelebrationLeavesForGood) { leaveDuringCelebration("tap 40 600"); }

}  // namespace
