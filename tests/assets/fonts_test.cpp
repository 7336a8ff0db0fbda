// fonts/fonts.json names a file for every font the games use, each opens with SDL_ttf
// and has the letters the app writes (Spanish included); each comes with its licence.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "assets/asset_tree.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

nlohmann::json fontTable() {
  std::ifstream in(treeDir() + "/fonts/fonts.json");
  return nlohmann::json::parse(in);
}

class FontTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

}  // namespace

TEST_F(FontTest, TableNamesEveryFontTheGamesUse) {
  const auto table = fontTable();
  for (const char* name : {"GROBOLD", "JellyBelly", "DS-Digital", "Eraser", "system", "systemBold"}) {
    ASSERT_TRUE(table.contains(name)) << name;
    EXPECT_TRUE(fs::is_regular_file(treeDir() + "/fonts/" + table[name].get<std::string>())) << name;
  }
}

TEST_F(FontTest, EveryFontOpensAndHasItsLetters) {
  // The clock font only ever shows times; the others show words in English and Spanish.
  const std::u32string words = U"AZaz09ñÑáéíóú¡¿!?";
  const std::u32string digits = U"0123456789:";
  const auto table = fontTable();
  for (const auto& [name, file] : table.items()) {
    TTF_Font* f = TTF_OpenFont((treeDir() + "/fonts/" + file.get<std::string>()).c_str(), 32);
    ASSERT_NE(f, nullptr) << name << ": " << TTF_GetError();
    for (char32_t ch : name == "DS-Digital" ? digits : words)
      EXPECT_NE(TTF_GlyphIsProvided32(f, ch), 0) << name << " lacks U+" << std::hex << uint32_t(ch);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(f, name == "DS-Digital" ? "12:45" : "¡Niño!", &w, &h), 0) << name;
    EXPECT_GT(w, 0) << name;
    TTF_CloseFont(f);
  }
}

TEST_F(FontTest, EachFontHasItsLicence) {
  for (const char* lic : {"LICENSE-Fredoka.txt", "LICENSE-CherryBomb.txt", "LICENSE-DSEG.txt",
                          "LICENSE-CabinSketch.txt", "LICENSE-Andika.txt"}) {
    std::ifstream in(treeDir() + "/fonts/" + lic);
    ASSERT_TRUE(in) << lic;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Open Font License"), std::string::npos) << lic;
  }
}
