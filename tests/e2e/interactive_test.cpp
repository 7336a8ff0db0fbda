// `--script -`: a program drives the app through pipes, line by line.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "harness.h"

namespace {

struct Piped {
  pid_t pid = -1;
  FILE* toApp = nullptr;
  FILE* fromApp = nullptr;

  explicit Piped(const std::string& docs) {
    int in[2], out[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      execl(LUMENO_BIN, LUMENO_BIN, "--headless", "--seed", "1", "--assets", LUMENO_ASSET_DIR, "--documents",
            docs.c_str(), "--script", "-", "--log", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toApp = fdopen(in[1], "w");
    fromApp = fdopen(out[0], "r");
  }
  ~Piped() {
    if (toApp) fclose(toApp);
    if (fromApp) fclose(fromApp);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
  }
  /// Sends a line and reads the log until it is done; returns what came meanwhile.
  std::vector<nlohmann::json> send(const std::string& line) {
    std::fprintf(toApp, "%s\n", line.c_str());
    std::fflush(toApp);
    std::vector<nlohmann::json> got;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, fromApp)) {
      auto j = nlohmann::json::parse(buf, nullptr, false);
      if (j.is_discarded()) continue;
      got.push_back(j);
      if (j.value("ev", "") == "done" && j.value("line", "") == line) break;
    }
    return got;
  }
};

}  // namespace

TEST(Interactive, EachLineCompletesBeforeTheNextIsRead) {
  const auto dir = e2e::makeTempDir();
  Piped app((dir / "docs").string());
  auto first = app.send("wait 4000");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back()["t"], 4000);
  const std::string dump = (dir / "d.json").string();
  auto second = app.send("dump " + dump);
  ASSERT_FALSE(second.empty());
  // The file is whole the moment the line is reported done.
  std::ifstream in(dump);
  ASSERT_TRUE(in.good());
  const auto tree = nlohmann::json::parse(in);
  EXPECT_TRUE(tree.is_array());
  EXPECT_FALSE(tree.empty());
  auto third = app.send("tap 500 320");
  EXPECT_EQ(third.back()["t"], 4016);  // press at 4000, release one frame later
  std::fprintf(app.toApp, "quit\n");
  std::fflush(app.toApp);
}
