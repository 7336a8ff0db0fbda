// The clock game (scene `horas`), driven end to end from the menu: questions,
// turning the hands, the answer check, the spoken chains and leaving.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "harness.h"
#include "pipe.h"

using e2e::runScript;
using nlohmann::json;

namespace {

constexpr double kCx = 440, kCy = 320;  // the clock centre on a 1136 x 640 screen
constexpr double kMinuteRadius = 190;   // beyond the hour hand's tip
constexpr double kHourRadius = 110;

// From the start to scene `horas`: two slow drags of the menu strip that end at
// rest put logo 5 at x 695, then a tap on it.
std::string toClock() {
  std::string s = "wait 5100\n";
  for (int k = 0; k < 2; ++k) {
    s += "down 1100 320\n";
    for (int x = 1000; x >= 100; x -= 100) s += "move " + std::to_string(x) + " 320\n";
    for (int i = 0; i < 12; ++i) s += "move 100 320\n";
    s += "up 100 320\nwait 100\n";
  }
  return s + "wait 300\ntap 695 320\n";
}

// The same from the menu after coming back to it (it shows, then its strip slides in).
std::string menuToClock() {
  std::string s = toClock();
  return "wait 1700\n" + s.substr(s.find('\n') + 1);
}

std::string point(double deg, double r) {
  char buf[64];
  const double a = deg * M_PI / 180;
  std::snprintf(buf, sizeof buf, "%.3f %.3f", kCx + r * std::cos(a), kCy + r * std::sin(a));
  return buf;
}

// A finger on the clock at radius r turning from one angle to another (degrees,
// clockwise, 0 at 3 o'clock) in steps of about `step` degrees, one frame each.
std::string turn(double fromDeg, double toDeg, double r, double step = 5) {
  const int n = std::max(1, int(std::lround(std::fabs(toDeg - fromDeg) / step)));
  std::string s = "down " + point(fromDeg, r) + "\n";
  for (int i = 1; i <= n; ++i) s += "move " + point(fromDeg + (toDeg - fromDeg) * i / n, r) + "\n";
  return s + "up " + point(toDeg, r) + "\n";
}

// The clock's centre is where the panel waits after posing: 6.5 s + 0.5 s after
// the question, which comes about 3.5 s after the scene starts.
const char* kUntilCorner = "wait 11000\n";

std::string hhmm(int h, int m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
  return buf;
}

int64_t t(const json& e) { return e["t"].get<int64_t>(); }

json one(const json& dump, const std::string& name) {
  const auto found = e2e::named(dump, name);
  EXPECT_EQ(found.size(), 1u) << name;
  return found.empty() ? json::object() : found[0];
}

std::vector<json> chains(const e2e::Run& r) { return r.of("chain"); }

// The events of a run after (and including) the first of a kind.
size_t indexOf(const e2e::Run& r, const std::string& ev, size_t from = 0) {
  for (size_t i = from; i < r.events.size(); ++i)
    if (r.events[i].value("ev", "") == ev) return i;
  return r.events.size();
}

// The first question of a run that only reaches the clock: same seed, same
// path, so later runs see the same question.
json firstQuestion() {
  const auto r = runScript(toClock() + "wait 4500\nquit\n");
  const auto q = r.of("question");
  EXPECT_EQ(q.size(), 1u) << r.stderrText;
  return q.empty() ? json::object() : q[0];
}

}  // namespace

TEST(Clock, MenuOpensTheSceneAndTheOwlAsksTheFirstQuestion) {
  // The question comes at about 10.0 s and its time takes about 1.3 s to say.
  std::string s = toClock() + "wait 3700\n";
  for (int i = 0; i < 6; ++i) s += "dump @talk" + std::to_string(i) + ".json\nwait 100\n";
  const auto r = runScript(s + "wait 2500\ndump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "horas");
  // The beak moves while the owl speaks and rests on frame 1 when it is done.
  std::set<int> frames;  // places in the sequence, from 1
  for (int i = 0; i < 6; ++i) frames.insert(one(r.dump("talk" + std::to_string(i) + ".json"), "beak")["frame"].get<int>());
  EXPECT_GT(frames.size(), 1u);
  EXPECT_EQ(one(r.dump("a.json"), "beak")["frame"], 1);
  EXPECT_EQ(one(r.dump("a.json"), "beak")["sequence"], "pico");
  EXPECT_EQ(scenes[2]["effect"], "zoomInOutFade");
  EXPECT_EQ(scenes[2]["ms"], 500);
  const auto c = chains(r);
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0]["files"], json({"en/setTheTimeTo.mp3"}));
  EXPECT_EQ(c[0]["channel"], 10);
  EXPECT_EQ(t(c[0]), t(scenes[2]) + 500 + 2000);  // 2 s after the scene is on screen
  const auto q = r.of("question");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0]["n"], 1);
  EXPECT_EQ(q[0]["m"], 0);
  const int h = q[0]["h"];
  EXPECT_GE(h, 0);
  EXPECT_LE(h, 11);
  EXPECT_EQ(c[1]["files"], h == 0 ? json({"en/12_OClock.mp3", "en/am.mp3"})
                                  : json({"en/" + std::to_string(h) + "_OClock.mp3", "en/am.mp3"}));
  const auto d = r.dump("a.json");
  EXPECT_EQ(one(d, "target")["text"], hhmm(h, 0));
  EXPECT_EQ(one(d, "panel")["bounds"][0].get<double>(), 0);  // still at home, covering the clock
  EXPECT_EQ(e2e::named(d, "face").size(), 1u);
  EXPECT_TRUE(e2e::find(d, [](const json& o) { return o.value("asset", "") == "relojes/aguja1a.png"; }).size() == 1);
  // Nothing the scene loads is missing.
  for (const auto& l : r.of("load")) {
    if (t(l) >= t(scenes[2])) {
      EXPECT_TRUE(l["found"].get<bool>()) << l.dump();
    }
  }
}

TEST(Clock, MinuteHandClockwisePastTwelveMovesTheHourOn) {
  // 10:50; the minute hand (at -150 degrees) turns 93 degrees clockwise: 11:05 and a half.
  const auto r = runScript(toClock() + "clock 10:50\n" + kUntilCorner + turn(-150, -57, kMinuteRadius) +
                           "wait 1800\ndump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto grabs = r.of("grab");
  ASSERT_EQ(grabs.size(), 1u);
  EXPECT_EQ(grabs[0]["hand"], "minute");
  const auto answers = r.of("answer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["h"], 11);
  EXPECT_EQ(answers[0]["m"], 5);
  // The spoken time of the release, and the speech channel stopped while the hand moved.
  const auto c = chains(r);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.back()["files"], json({"en/11.mp3", "en/5.mp3", "en/am.mp3"}));
  EXPECT_EQ(t(c.back()), t(answers[0]));
  bool stopped = false;
  for (const auto& s : r.of("stop"))
    stopped |= s["channel"] == 10 && t(s) > t(grabs[0]) && t(s) < t(answers[0]);
  EXPECT_TRUE(stopped);
  const auto d = r.dump("a.json");
  EXPECT_NEAR(one(d, "hourHand")["rotation"].get<double>(), -90 + 11 * 30 + 2.5, 1e-6);
  EXPECT_NEAR(one(d, "minuteHand")["rotation"].get<double>(), -90 + 5 * 6, 1e-6);
  EXPECT_NEAR(one(d, "disc")["rotation"].get<double>(), 180 + 11 * 15 + 1.25, 1e-6);
  EXPECT_EQ(one(d, "readoutText")["text"], "11:05");
}

TEST(Clock, EachMovementOfAHandSkipsOneWordOfTheSpokenTime) {
  // The release speaks "eleven, five, A.M."; the hand is grabbed again at once
  // and moved twice: each stop of the speech channel moves the chain on a word.
  const auto r = runScript(toClock() + "clock 10:50\n" + kUntilCorner + turn(-150, -57, kMinuteRadius) +
                           "down " + point(-57, kMinuteRadius) + "\nwait 50\nmove " + point(-56, kMinuteRadius) +
                           "\nwait 50\nmove " + point(-55, kMinuteRadius) + "\nwait 3000\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto answers = r.of("answer");
  ASSERT_EQ(answers.size(), 1u);
  std::vector<std::string> speech;  // what channel 10 did after the release
  for (const auto& e : r.events) {
    if (t(e) < t(answers[0])) continue;
    if (e["ev"] == "sound" && e["channel"] == 10) speech.push_back(e["file"]);
    if (e["ev"] == "stop" && e["channel"] == 10) speech.push_back("stop");
  }
  EXPECT_EQ(speech, (std::vector<std::string>{"en/11.mp3", "stop", "en/5.mp3", "stop", "en/am.mp3"}));
  EXPECT_EQ(r.of("grab").size(), 2u);
}

TEST(Clock, TurningBackPastMidnightShowsTwentyFour) {
  // 00:02; the minute hand (at -78 degrees) turns 15 degrees back: past 00:00.
  const auto r = runScript(toClock() + "clock 00:02\n" + kUntilCorner + turn(-78, -93, kMinuteRadius) +
                           "wait 600\ndump @a.json\nwait 1200\ndump @b.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto answers = r.of("answer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["h"], 24);
  EXPECT_EQ(answers[0]["m"], 0);
  // Spoken as midnight.
  EXPECT_EQ(chains(r).back()["files"], json({"en/12_OClock.mp3", "en/am.mp3"}));
  EXPECT_EQ(one(r.dump("a.json"), "readoutText")["text"], "PM");  // hour 24 counts as after 11
  const auto b = r.dump("b.json");
  EXPECT_EQ(one(b, "readoutText")["text"], "24:00");
  EXPECT_NEAR(one(b, "hourHand")["rotation"].get<double>(), -90 + 24 * 30, 1e-6);
  EXPECT_TRUE(r.of("victory").empty());
}

TEST(Clock, DeviceTimeOnTheAskedTimeIsTakenWithinFiftyOneFrames) {
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  const auto r = runScript(toClock() + "clock " + hhmm(h, 0) + "\nwait 6500\ndump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto qs = r.of("question");
  ASSERT_EQ(qs.size(), 1u);
  EXPECT_EQ(qs[0], q);
  const auto v = r.of("victory");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_GT(t(v[0]), t(qs[0]));
  EXPECT_LE(t(v[0]) - t(qs[0]), 51 * 1000 / 60);
  EXPECT_TRUE(r.of("grab").empty());
  EXPECT_EQ(one(r.dump("a.json"), "readoutText")["text"], hhmm(h, 0));
  // All sound stops; the star sparkle on the gear channel, then the chime.
  const size_t iv = indexOf(r, "victory");
  const size_t istop = indexOf(r, "stop", iv);
  ASSERT_LT(istop, r.events.size());
  EXPECT_EQ(r.events[istop]["channel"], "all");
  std::vector<std::string> after;
  for (size_t i = iv; i < r.events.size(); ++i)
    if (r.events[i]["ev"] == "sound" && r.events[i]["file"].get<std::string>().starts_with("mp3/"))
      after.push_back(r.events[i]["file"].get<std::string>() + "@" +
                                                     std::to_string(r.events[i]["channel"].get<int>()));
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "mp3/estrellas.mp3@11");
  EXPECT_EQ(after[1].substr(0, 13), "mp3/bien.mp3@");
}

TEST(Clock, TheMorningAskedAtTheSameAfternoonPositionNeedsAFullTurnOfTheHourHand) {
  // The hands already stand on the asked hour, twelve hours off: the readout
  // says PM and the answer waits until the hour hand has gone round once.
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  const double at = -90 + 30 * h;
  const auto r = runScript(toClock() + "clock " + hhmm(h + 12, 0) + "\n" + kUntilCorner + "wait 3000\n" +
                           "dump @a.json\n" + turn(at, at - 360 + 0.25, kHourRadius, 10) + "wait 1500\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto grabs = r.of("grab");
  ASSERT_EQ(grabs.size(), 1u);
  EXPECT_EQ(grabs[0]["hand"], "hour");
  EXPECT_EQ(one(r.dump("a.json"), "readoutText")["text"], hhmm(h + 12, 0));
  const auto answers = r.of("answer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["h"], h);
  EXPECT_EQ(answers[0]["m"], 0);
  const auto v = r.of("victory");
  ASSERT_EQ(v.size(), 1u);  // not before the turn: seven seconds of checks passed on the wrong half of the day
  EXPECT_GE(t(v[0]), t(answers[0]));
  EXPECT_LE(t(v[0]) - t(answers[0]), 51 * 1000 / 60);
}

TEST(Clock, LanguageButtonStopsThePromptAndTheQuestionIsStillPosed) {
  // While the owl panel is home it covers the language button. A question taken
  // at once (the device's time is the asked time) leaves the panel to go to its
  // corner during the victory's pause, so the button can be pressed during the
  // prompt that follows, about 8.0 s after the victory (19.0 s from the start).
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  const auto r = runScript(toClock() + "clock " + hhmm(h, 0) + "\nwait 12800\ntap 48 48\nwait 3000\ndump @a.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto v = r.of("victory");
  ASSERT_EQ(v.size(), 1u);
  const auto c = chains(r);
  ASSERT_GE(c.size(), 4u);
  const json prompt = c[2];
  EXPECT_EQ(prompt["files"], json({"en/setTheTimeTo.mp3"}));
  EXPECT_NEAR(double(t(prompt) - t(v[0])), 8000, 17);
  const auto lang = r.of("language");
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0]["language"], "es");
  EXPECT_GT(t(lang[0]), t(prompt));
  // The release stops everything; the stopped prompt leads to its question at once,
  // before the prompt would have ended.
  const size_t ilang = indexOf(r, "language");
  const size_t istop = indexOf(r, "stop", ilang);
  ASSERT_LT(istop, r.events.size());
  EXPECT_EQ(r.events[istop]["channel"], "all");
  const auto qs = r.of("question");
  ASSERT_EQ(qs.size(), 2u);
  EXPECT_EQ(qs[1]["n"], 2);
  EXPECT_GE(t(qs[1]), t(r.events[istop]));
  EXPECT_LE(t(qs[1]) - t(r.events[istop]), 34);  // within two frames
  EXPECT_LT(t(qs[1]), t(prompt) + 900);
  // The question speaks Spanish, and it is the last chain.
  const int h2 = qs[1]["h"];
  const json want = h2 == 0 ? json({"es/12_OClock.mp3", "es/0_OClock.mp3"})
                            : json({"es/" + std::to_string(h2) + "_OClock.mp3", "es/timePeriod1.mp3"});
  EXPECT_EQ(c.back()["files"], want);
  EXPECT_EQ(t(c.back()), t(qs[1]));
  const auto d = r.dump("a.json");
  EXPECT_EQ(one(d, "flag1")["alpha"].get<double>(), 0);
  EXPECT_EQ(one(d, "flag2")["alpha"].get<double>(), 1);
  EXPECT_EQ(one(d, "target")["text"], hhmm(h2, 0));
}

// While the owl panel is home it is drawn over the flag, but the flag's place
// is still the language button's: during the first prompt of a visit a tap
// there switches the language, stops the prompt and the question is posed at
// once, in the new language; with the question posed and the panel still home,
// it switches the language and never repeats the question.
TEST(Clock, LanguageButtonWorksWhileTheOwlPanelIsHome) {
  const auto during = runScript(toClock() + "wait 2750\ntap 48 48\nwait 2500\ndump @a.json\nquit\n");
  ASSERT_EQ(during.exitCode, 0) << during.stderrText;
  const auto c = chains(during);
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0]["files"], json({"en/setTheTimeTo.mp3"}));
  const auto lang = during.of("language");
  ASSERT_EQ(lang.size(), 1u);
  EXPECT_EQ(lang[0]["language"], "es");
  EXPECT_GT(t(lang[0]), t(c[0]));
  EXPECT_TRUE(during.of("repeat").empty());
  const size_t istop = indexOf(during, "stop", indexOf(during, "language"));
  ASSERT_LT(istop, during.events.size());
  const auto qs = during.of("question");
  ASSERT_EQ(qs.size(), 1u);
  EXPECT_LE(t(qs[0]) - t(during.events[istop]), 34);  // posed at once
  EXPECT_EQ(c.back()["files"][0].get<std::string>().rfind("es/", 0), 0u) << c.back().dump();
  EXPECT_EQ(one(during.dump("a.json"), "flag2")["alpha"].get<double>(), 1);

  const auto posed = runScript(toClock() + "wait 6000\ntap 48 48\nwait 2500\nquit\n");
  ASSERT_EQ(posed.exitCode, 0) << posed.stderrText;
  ASSERT_EQ(posed.of("question").size(), 1u);
  EXPECT_LT(t(posed.of("question")[0]), t(posed.of("language").at(0)));
  EXPECT_TRUE(posed.of("repeat").empty());
  EXPECT_EQ(posed.of("language").size(), 1u);
  EXPECT_EQ(chains(posed).back()["files"][0].get<std::string>().rfind("es/", 0), 0u) << chains(posed).back().dump();
}

TEST(Clock, LeavingDuringTheVictoryPauseAndComingBackGoesOnWithTheNextQuestion) {
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  // Answered with the minute hand, as in a whole question; the back button 1.5 s later.
  const auto r = runScript(toClock() + "clock " + hhmm(h, 20) + "\n" + kUntilCorner + turn(30, -87, kMinuteRadius) +
                           "wait 1500\ntap 40 600\n" + menuToClock() + "wait 5000\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto scenes = r.of("scene");
  ASSERT_EQ(scenes.size(), 5u) << r.stderrText;
  EXPECT_EQ(scenes[3]["name"], "intro");
  EXPECT_EQ(scenes[3]["effect"], "fade");
  EXPECT_EQ(scenes[4]["name"], "horas");
  const auto v = r.of("victory");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_LT(t(v[0]), t(scenes[3]));
  EXPECT_LT(t(scenes[3]) - t(v[0]), 8000);  // left within the victory's pause
  // Nothing is spoken, asked or played by the clock between leaving and coming back.
  for (const auto& e : r.events) {
    if (t(e) < t(scenes[3]) || t(e) > t(scenes[4])) continue;
    EXPECT_NE(e["ev"], "chain") << e.dump();
    EXPECT_NE(e["ev"], "question") << e.dump();
    if (e["ev"] == "sound") {
      const std::string f = e["file"];
      EXPECT_FALSE(f.starts_with("en/") || f.starts_with("es/") || f == "mp3/bien.mp3" ||
                   f.starts_with("mp3/clockTick") || f == "mp3/gearMoving.mp3")
          << f;
    }
  }
  // The next visit: its own prompt 2 s after it is on screen, then question 2.
  const auto c = chains(r);
  const auto qs = r.of("question");
  ASSERT_EQ(qs.size(), 2u);
  EXPECT_EQ(qs[1]["n"], 2);
  json firstAfter;
  for (const auto& e : c)
    if (t(e) > t(scenes[4])) {
      firstAfter = e;
      break;
    }
  ASSERT_FALSE(firstAfter.is_null());
  EXPECT_EQ(firstAfter["files"], json({"en/setTheTimeTo.mp3"}));
  EXPECT_EQ(t(firstAfter), t(scenes[4]) + 500 + 2000);
}

TEST(Clock, AWholeQuestionInTheEventLog) {
  // The hands start at h:20; the minute hand turns back to half a minute past h.
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  const auto r = runScript(toClock() + "clock " + hhmm(h, 20) + "\n" + kUntilCorner +
                           turn(30, -87, kMinuteRadius) + "wait 12000\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // prompt, question 1 and its time, grab, answer and its time, victory, star
  // sparkle and chime, then after 8 s the next prompt and question 2.
  std::vector<std::string> seen;
  for (const auto& e : r.events) {
    const std::string ev = e["ev"];
    if (ev == "chain") {
      std::string files;
      for (const auto& f : e["files"]) files += (files.empty() ? "" : ",") + f.get<std::string>();
      seen.push_back("chain " + files);
    } else if (ev == "question" || ev == "victory") {
      seen.push_back(ev + " " + std::to_string(e["n"].get<int>()));
    } else if (ev == "answer") {
      seen.push_back("answer " + hhmm(e["h"], e["m"]));
    } else if (ev == "grab") {
      seen.push_back("grab " + e["hand"].get<std::string>());
    } else if (ev == "sound" && (e["file"] == "mp3/estrellas.mp3" || e["file"] == "mp3/bien.mp3")) {
      seen.push_back(e["file"].get<std::string>());
    }
  }
  const std::string hourWords = h == 0 ? "en/12_OClock.mp3,en/am.mp3" : "en/" + std::to_string(h) + "_OClock.mp3,en/am.mp3";
  ASSERT_GE(seen.size(), 10u);
  const std::vector<std::string> head(seen.begin(), seen.begin() + 10);
  EXPECT_EQ(head, (std::vector<std::string>{"chain en/setTheTimeTo.mp3", "question 1", "chain " + hourWords,
                                            "grab minute", "answer " + hhmm(h, 0), "chain " + hourWords, "victory 1",
                                            "mp3/estrellas.mp3", "mp3/bien.mp3", "chain en/setTheTimeTo.mp3"}));
  ASSERT_GE(seen.size(), 12u);
  EXPECT_EQ(seen[10], "question 2");
  EXPECT_EQ(seen[11].substr(0, 9), "chain en/");
  const auto v = r.of("victory");
  const auto c = chains(r);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NEAR(double(t(c[3]) - t(v[0])), 8000, 17);  // the next prompt
}

TEST(Clock, TouchingTheOwlRepeatsTheQuestion) {
  // The panel still covers the clock 2 s after the question.
  const auto r = runScript(toClock() + "wait 5500\ntap 700 250\nwait 1000\ndump @a.json\nwait 7000\ndump @b.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto rep = r.of("repeat");
  ASSERT_EQ(rep.size(), 1u);
  EXPECT_EQ(rep[0]["n"], 1);
  const auto q = r.of("question");
  ASSERT_EQ(q.size(), 1u);
  const auto c = chains(r);
  ASSERT_EQ(c.size(), 4u);
  // The prompt on any free channel, then the time once the panel is home (1300 ms).
  EXPECT_EQ(c[2]["files"], json({"en/setTheTimeTo.mp3"}));
  EXPECT_EQ(c[2]["channel"], 0);
  EXPECT_EQ(t(c[2]), t(rep[0]));
  EXPECT_EQ(c[3]["files"], c[1]["files"]);
  EXPECT_EQ(c[3]["channel"], 10);
  EXPECT_NEAR(double(t(c[3]) - t(rep[0])), 1300, 17);
  EXPECT_EQ(one(r.dump("a.json"), "panel")["bounds"][0].get<double>(), 0);
  // 6.5 s + 0.5 s after the touch the panel is small in its corner.
  const auto panel = one(r.dump("b.json"), "panel");
  EXPECT_GT(panel["bounds"][0].get<double>(), 700);
}

TEST(Clock, AfterARightAnswerTheNextQuestionShowsTheTimeNotTheHalfOfTheDay) {
  // Answered at once (the device's time is the asked time), so the panel goes
  // on to its corner during the victory's pause and question 2 is posed with
  // the clock in view. No hand has been touched since the answer: the readout
  // shows the time from the start, not AM or PM.
  const json q = firstQuestion();
  const int h = q.value("h", 0);
  const auto dir = e2e::makeTempDir();
  e2e::Piped app((dir / "docs").string());
  ASSERT_TRUE(app.ok());
  std::istringstream nav(toClock() + "clock " + hhmm(h, 0));
  for (std::string line; std::getline(nav, line);) app.send(line);
  int64_t victoryAt = -1, question2At = -1, now = 0;
  for (int i = 0; i < 200 && question2At < 0; ++i) {
    for (const auto& e : app.send("wait 100")) {
      now = std::max(now, e.value("t", int64_t(0)));
      if (e.value("ev", "") == "victory") victoryAt = t(e);
      if (e.value("ev", "") == "question" && e["n"] == 2) question2At = t(e);
    }
  }
  ASSERT_GE(victoryAt, 0);
  ASSERT_GE(question2At, 0);
  int64_t dumpAt = now;
  for (const auto& e : app.send("wait 300")) dumpAt = std::max(dumpAt, e.value("t", int64_t(0)));
  ASSERT_LT(dumpAt - question2At, 100 * 1000 / 60);  // within the 100 frames AM/PM would last
  const std::string file = (dir / "a.json").string();
  app.send("dump " + file);
  std::ifstream in(file);
  const json d = json::parse(in);
  EXPECT_GT(one(d, "panel")["bounds"][0].get<double>(), 700);  // in its corner: the readout is in view
  EXPECT_NEAR(one(d, "readout")["alpha"].get<double>(), 1, 1e-6);
  EXPECT_EQ(one(d, "readoutText")["text"], hhmm(h, 0));
}

// A whole turn of the minute hand from 8:00, in small steps either way, let go
// exactly on the twelve: the hour moves on (or back) by one and the minutes
// read 00, however the steps add up.
TEST(Clock, AWholeTurnOfTheMinuteHandLetGoOnTheTwelveReadsTheWholeHour) {
  struct Case { double step; int turn; int h; };
  const Case cases[] = {{1, 1, 9}, {3, 1, 9}, {7, 1, 9}, {1, -1, 7}, {3, -1, 7}, {7, -1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << " degree steps, turn " << c.turn);
    const auto r = runScript(toClock() + "clock 08:00\n" + kUntilCorner +
                             turn(-90, -90 + 360 * c.turn, kMinuteRadius, c.step) + "wait 1800\ndump @a.json\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto answers = r.of("answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["h"], c.h);
    EXPECT_EQ(answers[0]["m"], 0);
    EXPECT_EQ(one(r.dump("a.json"), "readoutText")["text"], hhmm(c.h, 0));
  }
}
