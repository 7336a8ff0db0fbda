#include "games/clock/rules_speech.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace games::clock {
namespace {

using Chain = std::vector<std::string>;

// File names as the examples write them: without ".mp3".
Chain stems(const Chain& files) {
  Chain out;
  for (const auto& f : files) {
    EXPECT_TRUE(f.size() > 4 && f.ends_with(".mp3")) << f;
    out.push_back(f.substr(0, f.size() - 4));
  }
  return out;
}

std::string join(const Chain& c) {
  std::string s;
  for (const auto& f : c) s += (s.empty() ? "" : ", ") + f;
  return s;
}

struct Row {
  int h, m;
  Chain en, es;
};

const std::vector<Row> kRows = {
    {0, 0, {"12_OClock", "am"}, {"12_OClock", "0_OClock"}},
    {12, 0, {"12_OClock", "pm"}, {"12_OClock", "noon"}},
    {9, 0, {"9_OClock", "am"}, {"9_OClock", "timePeriod1"}},
    {7, 15, {"quarterPast", "7_puzzle", "am"}, {"7_puzzle", "quarterPast", "timePeriod1"}},
    {15, 30, {"halfPast", "3_puzzle", "pm"}, {"3_puzzle", "halfPast", "timePeriod3"}},
    {11, 45, {"quarterTo", "12_puzzle", "am"}, {"12_puzzle", "quarterTo", "timePeriod1"}},
    {21, 45, {"quarterTo", "10_puzzle", "pm"}, {"10_puzzle", "quarterTo", "timePeriod4"}},
    {13, 20, {"1", "20", "pm"}, {"1_Hours", "past", "20", "timePeriod3"}},
    {12, 5, {"12", "5", "pm"}, {"12_Hours", "past", "5", "timePeriod3"}},
    {19, 59, {"7", "59", "pm"}, {"7_Hours", "past", "59", "timePeriod3"}},
    {20, 0, {"8_OClock", "pm"}, {"8_OClock", "timePeriod4"}},
    {0, 45, {"quarterTo", "1_puzzle", "am"}, {"1_puzzle", "quarterTo", "timePeriod1"}},
    // The clock stands at 24:00 only after turning back past midnight: midnight.
    {24, 0, {"12_OClock", "am"}, {"12_OClock", "0_OClock"}},
    // The quarter to one after noon, and the last quarter of the day.
    {12, 45, {"quarterTo", "1_puzzle", "pm"}, {"1_puzzle", "quarterTo", "timePeriod3"}},
    {23, 45, {"quarterTo", "12_puzzle", "pm"}, {"12_puzzle", "quarterTo", "timePeriod4"}},
    {0, 1, {"12", "1", "am"}, {"12_Hours", "past", "1", "timePeriod1"}},
    {11, 59, {"11", "59", "am"}, {"11_Hours", "past", "59", "timePeriod1"}},
    {12, 15, {"quarterPast", "12_puzzle", "pm"}, {"12_puzzle", "quarterPast", "timePeriod3"}},
};

TEST(SpeechChain, ExamplesAndEdgesInBothLanguages) {
  for (const Row& r : kRows) {
    EXPECT_EQ(join(stems(timeChain(kEnglish, r.h, r.m))), join(r.en)) << "en " << r.h << ":" << r.m;
    EXPECT_EQ(join(stems(timeChain(kSpanish, r.h, r.m))), join(r.es)) << "es " << r.h << ":" << r.m;
  }
}

TEST(SpeechChain, SpanishPartOfDayFollowsTheTwentyFourHourValue) {
  for (int h = 0; h < 24; ++h) {
    const Chain c = timeChain(kSpanish, h, 10);
    const std::string want = h <= 11 ? "timePeriod1.mp3" : (h <= 19 ? "timePeriod3.mp3" : "timePeriod4.mp3");
    EXPECT_EQ(c.back(), want) << h;
  }
}

TEST(SpeechChain, FoldersAndLanguages) {
  EXPECT_STREQ(languageFolder(kEnglish), "en");
  EXPECT_STREQ(languageFolder(kSpanish), "es");
  EXPECT_EQ(otherLanguage(kEnglish), kSpanish);
  EXPECT_EQ(otherLanguage(kSpanish), kEnglish);
  EXPECT_EQ(speechPath(kSpanish, "noon.mp3"), "es/noon.mp3");
}

// Every minute of the day (and 24:00): each chain names only files of its
// language's list, and the generated asset tree holds every listed file.
TEST(SpeechChain, EveryMinuteNamesOnlyFilesTheTreeHolds) {
  namespace fs = std::filesystem;
  const fs::path tree = LUMENO_ASSET_DIR;
  for (int lang : {kEnglish, kSpanish}) {
    const Chain listed = speechFiles(lang);
    const std::set<std::string> known(listed.begin(), listed.end());
    EXPECT_EQ(known.size(), listed.size()) << "duplicates in " << languageFolder(lang);
    std::set<std::string> used;
    for (int t = 0; t <= 24 * 60; ++t) {
      const Chain c = timeChain(lang, t / 60, t % 60);
      ASSERT_GE(c.size(), 2u);
      for (const auto& f : c) {
        EXPECT_TRUE(known.count(f)) << languageFolder(lang) << " " << t / 60 << ":" << t % 60 << " names " << f;
        used.insert(f);
      }
    }
    for (const auto& f : listed) {
      const fs::path p = tree / languageFolder(lang) / f;
      EXPECT_TRUE(fs::is_regular_file(p) && fs::file_size(p) > 0) << "missing " << p;
    }
    // The files no chain of either language needs stay out of both folders.
    for (const char* never : {"15.mp3", "30.mp3", "45.mp3", "timePeriod2.mp3"}) {
      EXPECT_FALSE(known.count(never)) << never;
      EXPECT_FALSE(used.count(never)) << never;
    }
  }
  EXPECT_FALSE(fs::exists(tree / "en" / "0_OClock.mp3"));
}

TEST(SpeechChain, TheListsHoldThePromptAndTheTableOfFiles) {
  const Chain en = speechFiles(kEnglish), es = speechFiles(kSpanish);
  // 1 prompt + 36 hour forms + 56 numbers + 10 words; Spanish adds midnight's "0_OClock".
  EXPECT_EQ(en.size(), 1u + 36u + 56u + 10u);
  EXPECT_EQ(es.size(), en.size() + 1);
  EXPECT_EQ(en.front(), "setTheTimeTo.mp3");
  EXPECT_EQ(std::count(es.begin(), es.end(), "0_OClock.mp3"), 1);
  EXPECT_EQ(std::count(en.begin(), en.end(), "0_OClock.mp3"), 0);
}

}  // namespace
}  // namespace games::clock
