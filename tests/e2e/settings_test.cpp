// The grown-ups' settings and school mode, driven end to end: each sound
// setting's effect on the log, the clock's language, the settings screen,
// --school, the system's locked file, and the second start.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "harness.h"
#include "pipe.h"

using e2e::runScript;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The menu has finished showing (fade done at 4400) and the strip rests (5000).
const char* kAtMenu = "wait 5100\n";
// The title overlay over the menu has gone by 8.3 s.
const char* kOverlayGone = "wait 8400\n";

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

json readJson(const fs::path& p) {
  std::ifstream in(p);
  return in ? json::parse(in, nullptr, false) : json();
}

// The log without the lines that name the run (its files) or the settings in
// force, and without the `silenced` marks: what play did.
std::vector<json> play(const e2e::Run& r) {
  std::vector<json> out;
  for (json e : r.events) {
    const std::string ev = e.value("ev", "");
    if (ev == "start" || ev == "settings") continue;
    e.erase("silenced");
    out.push_back(e);
  }
  return out;
}

const json* named(const json& dump, const std::string& name) {
  for (const auto& o : dump)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

double centreX(const json& o) { return (o["bounds"][0].get<double>() + o["bounds"][2].get<double>()) / 2; }
double centreY(const json& o) { return (o["bounds"][1].get<double>() + o["bounds"][3].get<double>()) / 2; }

std::string tapOn(const json& o) {
  return "tap " + std::to_string(centreX(o)) + " " + std::to_string(centreY(o));
}

// Answers the grown-up check on screen (right or wrong) through a piped app;
// `got` takes the events of the tap and of 100 ms after it.
void answerGate(e2e::Piped& app, const fs::path& dir, bool right, std::vector<json>& got) {
  const fs::path file = dir / "gate.json";
  app.send("dump " + file.string());
  const json dump = readJson(file);
  const json* q = named(dump, "gateQuestion");
  ASSERT_NE(q, nullptr) << "no check on screen";
  int a = 0, b = 0;
  ASSERT_EQ(std::sscanf((*q)["text"].get<std::string>().c_str(), "%d + %d", &a, &b), 2);
  for (int i = 1; i <= 3; ++i) {
    const json* button = named(dump, "gateAnswer" + std::to_string(i));
    ASSERT_NE(button, nullptr);
    // The number drawn on this button.
    for (const auto& o : dump)
      if (o.value("type", "") == "text" && o.value("scene", "") == "stage" && std::abs(o["x"].get<double>() - (*button)["x"].get<double>()) < 1 &&
          std::abs(o["y"].get<double>() - (*button)["y"].get<double>()) < 1 && (o["text"] == std::to_string(a + b)) == right) {
        got = app.send(tapOn(*button));
        for (json& e : app.send("wait 100")) got.push_back(e);
        return;
      }
  }
  FAIL() << "no answer to tap";
}

std::vector<json> ofKind(const std::vector<json>& events, const std::string& ev) {
  std::vector<json> out;
  for (const auto& e : events)
    if (e.value("ev", "") == ev) out.push_back(e);
  return out;
}

}  // namespace

TEST(SoundSettings, EachSettingSilencesItsKindAndPlayGoesOnTheSame) {
  // The quiz's music, the clock's spoken prompt and time, and the clicks of
  // the clock's language button (which speaks the time again).
  const std::string script = std::string(kAtMenu) + "goto quecomen\nwait 2500\ngoto horas\nwait 5000\ntap 48 48\nwait 2500\nquit\n";
  auto isMusic = [](const std::string& f) { return f == "mp3/intro3.mp3"; };
  auto isSpeech = [](const std::string& f) { return f.rfind("en/", 0) == 0 || f.rfind("es/", 0) == 0; };
  struct Row {
    const char* file;
    std::function<bool(const std::string&)> silenced;
  };
  const Row rows[] = {
      {R"({"music": false})", isMusic},
      {R"({"speech": false})", isSpeech},
      {R"({"effects": false})", [&](const std::string& f) { return !isMusic(f) && !isSpeech(f); }},
      {R"({"music": false, "effects": false, "speech": false})", [](const std::string&) { return true; }},
  };
  const auto plain = runScript(script);
  ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
  for (const auto& s : plain.of("sound")) EXPECT_FALSE(s.contains("silenced")) << s.dump();
  EXPECT_TRUE(plain.of("settings").empty()) << "nothing set: the log is as ever";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const fs::path dir = e2e::makeTempDir();
    writeFile(dir / "settings.json", row.file);
    const auto r = runScript(script, {.extraArgs = "--settings " + quoted(dir / "settings.json")});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    int silenced = 0, heard = 0;
    for (const auto& s : r.of("sound")) {
      const std::string file = s["file"];
      EXPECT_EQ(s.value("silenced", false), row.silenced(file)) << s.dump();
      (s.value("silenced", false) ? silenced : heard)++;
    }
    EXPECT_GT(silenced, 0);
    // Unheard sounds take their time as heard ones: play is the same.
    EXPECT_EQ(json(play(r)), json(play(plain)));
    ASSERT_EQ(r.of("settings").size(), 1u);
    fs::remove_all(dir);
  }
}

TEST(SoundSettings, TheClockSpeaksTheLanguageChosenOnTheSettingsScreen) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path file = dir / "config" / "settings.json";
  const std::string args = "--settings " + quoted(file);
  // On the screen: tap "Español"; the file keeps it at once, and the clock
  // speaks Spanish from its first prompt.
  const auto first = runScript(std::string(kOverlayGone) + "goto cornersettings\nwait 800\ndump @before.json\n" +
                                   "tap 997 401\nwait 100\ngoto horas\nwait 4000\nquit\n",
                               {.extraArgs = args});
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  const json before = first.dump("before.json");
  const json* es = named(before, "language_es");
  ASSERT_NE(es, nullptr);
  EXPECT_NEAR(centreX(*es), 997, 30);
  EXPECT_NEAR(centreY(*es), 401, 30);
  ASSERT_EQ(first.of("setting").size(), 1u);
  EXPECT_EQ(first.of("setting")[0]["key"], "speechLanguage");
  EXPECT_EQ(first.of("setting")[0]["value"], "es");
  EXPECT_EQ(readJson(file)["speechLanguage"], "es");
  ASSERT_FALSE(first.of("chain").empty());
  for (const auto& c : first.of("chain")) EXPECT_EQ(c["files"][0].get<std::string>().substr(0, 3), "es/") << c.dump();

  // The next run starts in Spanish; without the file, in English.
  for (bool withFile : {true, false}) {
    const auto r = runScript(std::string(kAtMenu) + "goto horas\nwait 4000\nquit\n", {.extraArgs = withFile ? args : ""});
    ASSERT_FALSE(r.of("chain").empty());
    EXPECT_EQ(r.of("chain")[0]["files"][0], withFile ? "es/setTheTimeTo.mp3" : "en/setTheTimeTo.mp3");
  }
  fs::remove_all(dir);
}

TEST(SettingsScreen, SwitchesChangeAndKeepTheSettingsAndBackReturns) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path file = dir / "settings.json";
  // Every switch once, from the screen's own dump; then the back button.
  const auto look = runScript(std::string(kOverlayGone) + "goto cornersettings\nwait 800\ndump @d.json\nquit\n");
  const json d = look.dump("d.json");
  std::string taps;
  for (const char* key : {"music", "effects", "speech", "school"}) {
    const json* sw = named(d, key);
    ASSERT_NE(sw, nullptr) << key;
    EXPECT_GE((*sw)["touch"][2].get<double>() - (*sw)["touch"][0].get<double>(), 72) << key << ": a big control";
    taps += tapOn(*sw) + "\nwait 100\n";
  }
  const auto r = runScript(std::string(kOverlayGone) + "goto cornersettings\nwait 800\n" + taps +
                               "dump @after.json\ntap 50 590\nwait 1000\nquit\n",
                           {.extraArgs = "--settings " + quoted(file)});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> changed;
  for (const auto& s : r.of("setting")) changed.push_back(s["key"].get<std::string>() + "=" + s["value"].dump());
  EXPECT_EQ(changed, (std::vector<std::string>{"music=false", "effects=false", "speech=false", "school=true"}));
  EXPECT_EQ(readJson(file), (json{{"fullscreen", false}, {"muted", false}, {"music", false}, {"effects", false},
                                  {"speech", false}, {"school", true}}));
  const json after = r.dump("after.json");
  const json* state = named(after, "musicState");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ((*state)["text"], "Off");
  // Back to the scene it came from.
  ASSERT_FALSE(r.of("scene").empty());
  EXPECT_EQ(r.of("scene").back()["name"], "intro");
  fs::remove_all(dir);
}

TEST(SchoolMode, NoWayOutWithoutAGrownUp) {
  const fs::path dir = e2e::makeTempDir();
  // The back key on the menu offers no exit; the options overlay no links.
  const auto r = runScript(std::string(kAtMenu) + "key back\nwait 200\ntap 1072 589\nwait 800\ndump @options.json\n" +
                               "tap 568 320\nwait 200\ntap 568 420\nwait 600\nkey f11\ngoto introfindit\nwait 1500\n" +
                               "dump @picker.json\nquit\n",
                           {.extraArgs = "--school"});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.of("alert").empty());
  const json options = r.dump("options.json");
  for (const char* link : {"rate", "moreApps"}) {
    const json* b = named(options, link);
    ASSERT_NE(b, nullptr) << link;
    EXPECT_FALSE((*b)["visible"].get<bool>()) << link;
  }
  EXPECT_TRUE(r.of("gate").empty()) << "a tap where a link was opens nothing";
  const json picker = r.dump("picker.json");
  EXPECT_EQ(named(picker, "moreApps"), nullptr) << "nor has find it's picker a link out";
  EXPECT_TRUE(r.of("fullscreen").empty()) << "full screen is kept";
  ASSERT_EQ(r.of("settings").size(), 1u);
  EXPECT_EQ(r.of("settings")[0]["locked"], (json{{"school", "commandLine"}}));
  // Without --school the same taps behave as ever.
  const auto plain = runScript(std::string(kAtMenu) + "key back\nwait 200\nalert 1\ntap 1072 589\nwait 800\n" +
                               "dump @options.json\ntap 100 100\nwait 600\ngoto introfindit\nwait 1500\ndump @picker.json\nquit\n");
  EXPECT_EQ(plain.of("alert").size(), 1u);
  const json plainOptions = plain.dump("options.json"), plainPicker = plain.dump("picker.json");
  EXPECT_TRUE((*named(plainOptions, "rate"))["visible"].get<bool>());
  EXPECT_NE(named(plainPicker, "moreApps"), nullptr);

  // The quit key and the window's close ask the grown-up check first.
  e2e::Piped app((dir / "docs").string(), "1", "", {"--school"});
  ASSERT_TRUE(app.ok());
  app.send("wait 5100");
  auto ev = app.send("key ctrl+q");
  EXPECT_EQ(ofKind(ev, "gate").size(), 1u);
  EXPECT_TRUE(ofKind(ev, "alert").empty());
  ev = app.send("key ctrl+q");
  EXPECT_TRUE(ofKind(ev, "gate").empty()) << "one check at a time";
  answerGate(app, dir, /*right=*/true, ev);
  ASSERT_EQ(ofKind(ev, "alert").size(), 1u) << "then the exit question";
  app.send("alert 1");
  ev = app.send("close");
  EXPECT_EQ(ofKind(ev, "close").size(), 1u);
  EXPECT_EQ(ofKind(ev, "gate").size(), 1u);
  answerGate(app, dir, /*right=*/false, ev);
  EXPECT_TRUE(ofKind(ev, "quit").empty()) << "a wrong answer keeps the app";
  app.send("close");
  answerGate(app, dir, /*right=*/true, ev);
  EXPECT_EQ(ofKind(ev, "quit").size(), 1u);
  fs::remove_all(dir);
}

TEST(SchoolMode, WithoutItTheWindowsCloseEndsTheRunAtOnce) {
  const auto r = runScript(std::string(kAtMenu) + "close\nwait 1000\ndump @late.json\nquit\n");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.of("close").size(), 1u);
  EXPECT_TRUE(r.of("gate").empty());
  EXPECT_FALSE(fs::exists(r.path("late.json"))) << "the run ended at the close";
}

TEST(SchoolMode, TheSystemFileLocksWhatItSets) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path system = dir / "etc" / "settings.json", user = dir / "user" / "settings.json";
  writeFile(system, R"({"school": true, "music": false, "speechLanguage": 7, "color": "red"})");
  writeFile(user, R"({"music": true, "effects": false})");
  const std::string script = std::string(kOverlayGone) + "key back\nwait 200\ngoto cornersettings\nwait 800\n" +
                             "dump @d.json\nsetting music on\nsetting school off\ntap 1001 166\ntap 1001 262\n" +
                             "wait 100\nquit\n";
  // By option, and by the environment variable (for a headless run too).
  for (bool byOption : {true, false}) {
    SCOPED_TRACE(byOption ? "--system-settings" : "LUMENO_SYSTEM_SETTINGS");
    writeFile(user, R"({"music": true, "effects": false})");
    if (!byOption) ::setenv("LUMENO_SYSTEM_SETTINGS", system.c_str(), 1);
    const auto r = runScript(script, {.extraArgs = "--settings " + quoted(user) +
                                                   (byOption ? " --system-settings " + quoted(system) : "")});
    ::unsetenv("LUMENO_SYSTEM_SETTINGS");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.of("settings").size(), 1u);
    const json s = r.of("settings")[0];
    EXPECT_EQ(s["locked"], (json{{"music", "system"}, {"school", "system"}})) << "only valid keys lock";
    EXPECT_EQ(s["music"], false);
    EXPECT_EQ(s["effects"], false) << "the user's own value where the system sets none";
    EXPECT_TRUE(r.of("alert").empty()) << "school mode from the system's file";
    // Shown locked; only the unlocked switch answered (effects back on).
    const json d = r.dump("d.json");
    for (const char* key : {"music", "school"}) {
      EXPECT_NE(named(d, std::string(key) + "Lock"), nullptr) << key;
      EXPECT_EQ((*named(d, std::string(key) + "Note"))["text"], "Locked by the administrator");
    }
    EXPECT_EQ(named(d, "effectsLock"), nullptr);
    std::vector<std::string> changed;
    for (const auto& c : r.of("setting")) changed.push_back(c["key"]);
    EXPECT_EQ(changed, (std::vector<std::string>{"effects"}));
    // The user's file keeps the user's music; the system's values are not copied into it.
    EXPECT_EQ(readJson(user), (json{{"fullscreen", false}, {"muted", false}}));
  }
  fs::remove_all(dir);
}

namespace {

// Writes `word` on the running app's socket in `dir` as another program would.
bool sendRaw(const fs::path& dir, const std::string& word) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  const std::string path = (dir / "lumeno.sock").string();
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                  ::write(s, word.data(), word.size()) == ssize_t(word.size());
  ::close(s);
  return ok;
}

}  // namespace

TEST(SchoolMode, ASecondStartBringsTheRunningOneToTheFront) {
  const fs::path dir = e2e::makeTempDir();
  const fs::path runtime = dir / "run";
  fs::create_directories(runtime);
  const std::string args = "--runtime-dir " + quoted(runtime / "lumeno");
  {
    e2e::Piped first((dir / "docs").string(), "1", "", {"--school", "--runtime-dir", (runtime / "lumeno").string()});
    ASSERT_TRUE(first.ok());
    first.send("wait 100");
    EXPECT_EQ(fs::status(runtime / "lumeno").permissions() & fs::perms::all, fs::perms::owner_all);
    // The second start (in school mode or not) opens nothing: it ends at once.
    for (const char* extra : {"", " --school"}) {
      const auto second = runScript("wait 1000\nquit\n", {.extraArgs = args + extra});
      EXPECT_EQ(second.exitCode, 0);
      EXPECT_TRUE(second.events.empty()) << "no second app ran";
    }
    auto ev = first.send("wait 100");
    EXPECT_GE(ofKind(ev, "raise").size(), 1u);
    // The socket does nothing else: other words, or more than the word, are dropped.
    for (const char* word : {"quit", "raise raise", "rais", "RAISE\n"}) EXPECT_TRUE(sendRaw(runtime / "lumeno", word)) << word;
    ev = first.send("wait 200");
    EXPECT_TRUE(ofKind(ev, "raise").empty());
    EXPECT_TRUE(ofKind(ev, "quit").empty());
    EXPECT_TRUE(sendRaw(runtime / "lumeno", "raise\n"));
    ev = first.send("wait 100");
    EXPECT_EQ(ofKind(ev, "raise").size(), 1u);
  }
  // Once it has ended, a start runs as ever; and an app not in school mode
  // holds no lock: a second one runs beside it.
  const auto after = runScript("quit\n", {.extraArgs = args});
  EXPECT_FALSE(after.of("start").empty());
  {
    e2e::Piped plain((dir / "docs2").string(), "1", "", {"--runtime-dir", (runtime / "lumeno").string()});
    plain.send("wait 100");
    const auto beside = runScript("quit\n", {.extraArgs = args});
    EXPECT_FALSE(beside.of("start").empty());
  }
  fs::remove_all(dir);
}
