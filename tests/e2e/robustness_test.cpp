// The app as a command: its options parse strictly, its driver never writes
// over what is not a plain file, refuses numbers out of range, and a signal
// ends a headless run cleanly; progress that cannot be read is never lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/harness.h"
#include "e2e/menu_tour.h"

namespace {

namespace fs = std::filesystem;
using e2e::runScript;

struct Exit {
  int code = -1;
  std::string err;
};

// Runs the binary with the given options (no script unless given) and returns
// its exit code and standard error.
Exit runWith(const std::string& args) {
  const fs::path dir = e2e::makeTempDir();
  const std::string cmd = std::string("'") + e2e::appBinary() + "' --headless --assets '" + LUMENO_ASSET_DIR + "' " + args +
                          " < /dev/null > /dev/null 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  Exit e;
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  EXPECT_NE(e.code, e2e::kSanitizerExit) << "the app stopped on a sanitizer report";
  std::ifstream in(dir / "err.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  e.err = ss.str();
  fs::remove_all(dir);
  return e;
}

TEST(CommandLine, BadValuesAreRefusedWithExitTwo) {
  const fs::path dir = e2e::makeTempDir();
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--seed 12junk", "--seed"},
      {"--seed -3", "--seed"},
      {"--seed 99999999999999999999999", "--seed"},
      {"--seed ''", "--seed"},
      {"--screen 1136x640x", "--screen"},
      {"--screen +1136x640", "--screen"},
      {"--screen 99999999999x640", "--screen"},
      {"--screen 1136", "--screen"},
      {"--documents ''", "--documents"},
      {"--script '" + dir.string() + "'", "script"},
      {"--script '" + (dir / "none.txt").string() + "'", "script"},
      {"--assets '" + dir.string() + "'", "not an asset tree"},
      {"--assets '" + (dir / "none").string() + "'", "not an asset tree"},
      {"--assets ''", "not an asset tree"},
  };
  for (const auto& c : cases) {
    const Exit e = runWith(c.args + " --documents '" + (dir / "docs").string() + "'");
    // (--documents given twice in one case: the empty one still counts.)
    EXPECT_EQ(e.code, 2) << c.args;
    EXPECT_NE(e.err.find(c.says), std::string::npos) << c.args << ": " << e.err;
  }
  fs::remove_all(dir);
}

TEST(CommandLine, GoodValuesRun) {
  const fs::path dir = e2e::makeTempDir();
  std::ofstream(dir / "s.txt") << "wait 100\nquit\n";
  const Exit e = runWith("--seed 18446744073709551615 --screen 1024x768 --documents '" + (dir / "docs").string() +
                         "' --script '" + (dir / "s.txt").string() + "'");
  EXPECT_EQ(e.code, 0) << e.err;
  fs::remove_all(dir);
}

// dump and screenshot write a temp file and rename it over the target: only
// a regular file (or none) may be the target; a FIFO, a device or a folder is
// refused and left as it was.
TEST(DriverSafety, DumpsAndScreenshotsNeverReplaceWhatIsNotAPlainFile) {
  const fs::path dir = e2e::makeTempDir();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directories(dir / "folder");
  fs::create_symlink("/dev/null", dir / "link");
  const auto r = runScript("wait 100\ndump " + (dir / "fifo").string() + "\nscreenshot " + (dir / "folder").string() +
                           "\ndump " + (dir / "link").string() + "\ndump @plain.json\nquit\n");
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_FALSE(fs::exists(dir / "fifo.tmp"));
  EXPECT_NE(r.stderrText.find("will not write"), std::string::npos) << r.stderrText;
  EXPECT_TRUE(r.dump("plain.json").is_array());
  EXPECT_FALSE(r.dump("plain.json").empty());
  fs::remove_all(dir);
}

// Numbers a script cannot mean are refused with a line that says why, and the
// run goes on with the next line (the wait after them still takes its time).
TEST(DriverSafety, OutOfRangeNumbersAreRefused) {
  const auto r = runScript(
      "wait 9223372036854775807\nwait 86400001\ndrag 0 0 100 100 1e300\ntap 1e300 5\nwait 500\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  int refused = 0;
  for (size_t p = 0; (p = r.stderrText.find("script:", p)) != std::string::npos; ++p) ++refused;
  EXPECT_EQ(refused, 4) << r.stderrText;
  // The run reached the last wait: the splash's first scene change is logged at 0,
  // and engine time went on past 500 ms (the menu comes at 4000, not yet).
  EXPECT_EQ(r.of("scene").size(), 1u);
}

// SIGTERM and SIGINT end a headless run between frames, with an exit code that
// says so, instead of being ignored.
TEST(DriverSafety, ASignalEndsAHeadlessRun) {
  for (int sig : {SIGTERM, SIGINT}) {
    const fs::path dir = e2e::makeTempDir();
    std::ofstream(dir / "s.txt") << "wait 86400000\n";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const std::string docs = (dir / "docs").string(), script = (dir / "s.txt").string(),
                        log = (dir / "log.jsonl").string();
      std::freopen("/dev/null", "w", stderr);
      execl(e2e::appBinary(), e2e::appBinary(), "--headless", "--assets", LUMENO_ASSET_DIR, "--documents", docs.c_str(),
            "--script", script.c_str(), "--log", log.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The run has begun once its log holds the first event (the process needs
    // real time to start; this waits for it, at most 20 s).
    for (int i = 0; i < 400; ++i) {
      std::ifstream log(dir / "log.jsonl");
      std::string first;
      if (std::getline(log, first) && !first.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, sig);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {
      done = ::waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    EXPECT_NE(done, 0) << "signal " << sig << " was ignored";
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed it instead of ending the run";
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    }
    fs::remove_all(dir);
  }
}

// A progress table that exists but cannot be read (a FIFO in its place: a plain
// open would block on it; a folder) is left as it is: 2048 starts, plays on
// its defaults and writes nothing over it.
TEST(ProgressFiles, AnUnreadableTableIsNeverReplacedByTheDefaults) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
    const fs::path docs = e2e::makeTempDir();
    if (fifo) {
      ASSERT_EQ(::mkfifo((docs / "Tabla2048.json").c_str(), 0644), 0);
    } else {
      fs::create_directories(docs / "Tabla2048.json");
    }
    e2e::RunOptions o;
    o.documents = docs.string();
    // To 2048: the strip dragged to its end, then logo 12 tapped.
    std::string s = "wait 4500\n";
    for (int i = 0; i < 7; ++i) s += "drag 1000 320 100 320 300\nwait 300\n";
    s += "wait 1500\n";
    s += e2e::tapLogoAfter(s, 12, "1136x640", "");
    const auto r = runScript(s + "wait 2000\nkey right\nwait 500\nquit\n", o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_FALSE(r.of("scene").empty());
    EXPECT_EQ(r.of("scene").back()["name"], "2048");
    for (const auto& e : r.of("load")) {
      if (e["file"] == "Tabla2048.json") {
        EXPECT_FALSE(e["found"].get<bool>());
      }
    }
    EXPECT_EQ(fifo ? fs::is_fifo(docs / "Tabla2048.json") : fs::is_directory(docs / "Tabla2048.json"), true);
    EXPECT_NE(r.stderrText.find("cannot be read"), std::string::npos) << r.stderrText;
    fs::remove_all(docs);
  }
}

}  // namespace
