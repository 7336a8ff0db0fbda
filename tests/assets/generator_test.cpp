// The generator itself: repeatable to the byte, incremental, the speech step, and the
// size budget of the whole tree.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "assets/asset_tree.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

// One of each kind of recipe: JPEG and PNG art, emoji, text, noise, jingle, music, fonts.
const char* kSample =
    "fondointro.jpg,logojuegos/logo1.png,logojuegos/logo7.png,logo/l6.png,globos/globo3.png,"
    "texturas/fondobrillos.png,mp3/boton1.mp3,mp3/aplausos2.mp3,mp3/level5.mp3,mp3/intro3.mp3,"
    "fonts/fonts.json,fonts/Fredoka-Bold.woff2";

std::string speechSamples() { return sourceDir() + "/tests/assets/speech"; }

struct TempDir {
  std::string path = makeTempDir();
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

TEST(Generator, TwoGenerationsGiveIdenticalFiles) {
  // Made twice from scratch in fresh folders, and compared with the build's own tree.
  const auto r = run(generator() + " check-determinism --only '" + kSample + "' --against " + treeDir());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("12 of 12 files identical"), std::string::npos) << r.output;
}

TEST(Generator, RemakesOnlyWhatIsStaleOrGone) {
  TempDir tmp;
  const std::string build = generator() + " build --quiet --only 'particle*' --out " + tmp.path + "/data --work " +
                            tmp.path + "/work";
  auto r = run(build);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("made 5 files"), std::string::npos) << r.output;
  r = run(build);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("all 5 files up to date"), std::string::npos) << r.output;
  fs::remove(tmp.path + "/data/particle2.png");
  r = run(build);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("made 1 files"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(tmp.path + "/data/particle2.png"));
}

TEST(Generator, RefusesAWordsTableWithoutAVoice) {
  TempDir tmp;
  fs::create_directories(tmp.path + "/speech");
  {
    std::FILE* f = std::fopen((tmp.path + "/speech/xx.tsv").c_str(), "w");
    std::fputs("hello\thello\n", f);
    std::fclose(f);
  }
  // A words table in a language without a voice stops the run before anything is made.
  const auto r = run(generator() + " build --quiet --only 'particle0.png' --speech-dir " + tmp.path +
                     "/speech --out " + tmp.path + "/data --work " + tmp.path + "/work");
  EXPECT_NE(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("no voice for language 'xx'"), std::string::npos) << r.output;
}

TEST(Speech, WordsBecomeTrimmedRepeatableRecordings) {
  auto r = run(generator() + " check-determinism --only 'en/*,es/*' --speech-dir " + speechSamples());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("4 of 4 files identical"), std::string::npos) << r.output;

  TempDir tmp;
  r = run(generator() + " build --quiet --only 'en/*,es/*' --speech-dir " + speechSamples() + " --out " +
          tmp.path + "/data --work " + tmp.path + "/work");
  ASSERT_EQ(r.status, 0) << r.output;

  useDummyDrivers();
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  for (const char* p : {"en/hello.mp3", "en/five.mp3", "es/hola.mp3", "es/cinco.mp3"}) {
    Mix_Chunk* c = Mix_LoadWAV((tmp.path + "/data/" + p).c_str());
    ASSERT_NE(c, nullptr) << p << ": " << Mix_GetError();
    const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
    const size_t n = c->alen / 2;
    int peak = 0;
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
    // Silence before and after the words is cut (what is left is the encoder's delay).
    const int floor = peak / 30;
    size_t first = 0, last = n;
    while (first < n && std::abs(int(s[first])) < floor) ++first;
    while (last > first && std::abs(int(s[last - 1])) < floor) --last;
    EXPECT_LT(first / 44100.0, 0.12) << p;
    EXPECT_LT((n - last) / 44100.0, 0.15) << p;
    EXPECT_GT(peak, 16000) << p << " is too quiet";
    EXPECT_GT(n / 44100.0, 0.25) << p;
    Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}

TEST(Tree, StaysUnderTheSizeBudget) {
  uintmax_t total = 0;
  for (const auto& p : treeFiles(treeDir())) total += fs::file_size(treeDir() + "/" + p);
  EXPECT_LT(total, 60u * 1024 * 1024) << "the asset tree holds " << total / (1024 * 1024) << " MB";
  EXPECT_GT(total, 1u * 1024 * 1024);
}
