// Without a sound device the app says so once, and the sound libraries'
// own complaints stay off the console.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"

namespace {

// Opens a device-mode Audio in a child process whose standard error goes to
// `errPath`, with the environment given; returns the child's exit status.
int openAudioInChild(const std::vector<std::pair<const char*, const char*>>& env, const std::string& errPath) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [k, v] : env) setenv(k, v, 1);
    const int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
    {
      eng::Clock clock;
      eng::Assets assets{nullptr, nullptr};
      eng::Audio audio(clock, nullptr, assets, false);
      // A play still runs its course in engine time, in silence.
      if (!audio.headless()) _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace

TEST(AudioDevice, NoDeviceIsOneLineAndTheLibrariesStayQuiet) {
  const std::string dir = std::filesystem::temp_directory_path() / ("lumeno-audio-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // ALSA with a card that cannot exist: the library writes its complaints to
  // standard error, and the open fails on every machine.
  const std::string err = dir + "/err.txt";
  const int status = openAudioInChild({{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:99"}}, err);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(err);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u) << [&] {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
  }();
  EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("runs without sound"), std::string::npos) << lines[0];
  std::filesystem::remove_all(dir);
}
