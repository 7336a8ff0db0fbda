// Drives the real app through pipes (`--script - --log -`), one line at a
// time: each send() returns once the app reports the line done.
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/harness.h"

namespace e2e {

class Piped {
public:
  /// `screen` "WxH", or "" for the app's default; `extra`: more options.
  explicit Piped(const std::string& docs, const std::string& seed = "1", const std::string& screen = "",
                 const std::vector<std::string>& extra = {}) {
    // An app may end by itself (a quit it was driven to): writing to it then
    // must fail, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      std::vector<const char*> argv = {e2e::appBinary(), "--headless", "--seed", seed.c_str(), "--assets",
                                       LUMENO_ASSET_DIR, "--documents", docs.c_str(), "--script", "-", "--log", "-"};
      if (!screen.empty()) argv.insert(argv.end(), {"--screen", screen.c_str()});
      for (const std::string& a : extra) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      execv(argv[0], const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_to = fdopen(in[1], "w");
    m_from = fdopen(out[0], "r");
  }
  ~Piped() {
    if (m_to) {
      std::fprintf(m_to, "quit\n");
      fclose(m_to);
    }
    if (m_from) fclose(m_from);
    int status = 0;
    if (m_pid > 0) waitpid(m_pid, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == e2e::kSanitizerExit) << "a sanitizer report";
  }
  Piped(const Piped&) = delete;
  Piped& operator=(const Piped&) = delete;

  bool ok() const { return m_to && m_from; }
  /// Sends one line; returns the events logged until it was done, the
  /// closing `done` event last.
  std::vector<nlohmann::json> send(const std::string& line) {
    std::fprintf(m_to, "%s\n", line.c_str());
    std::fflush(m_to);
    std::vector<nlohmann::json> got;
    char buf[1 << 16];
    while (std::fgets(buf, sizeof buf, m_from)) {
      auto j = nlohmann::json::parse(buf, nullptr, false);
      if (j.is_discarded()) continue;
      got.push_back(j);
      if (j.value("ev", "") == "done" && j.value("line", "") == line) break;
    }
    return got;
  }

private:
  pid_t m_pid = -1;
  FILE* m_to = nullptr;
  FILE* m_from = nullptr;
};

}  // namespace e2e
