// The manifest check: every path an assets.txt names is in the generated tree, and the
// tree holds nothing that no assets.txt names (fonts/ is the engine's own and exempt);
// a game's own art draws only for that game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "assets/asset_tree.h"

namespace fs = std::filesystem;
using namespace assets_test;

TEST(BraceExpansion, ExpandsRangesListsAndProducts) {
  struct Case {
    std::string in;
    std::vector<std::string> out;
  };
  const std::vector<Case> cases = {
      {"fondo1.jpg", {"fondo1.jpg"}},
      {"logo{1..3}.png", {"logo1.png", "logo2.png", "logo3.png"}},
      {"particle{0..1}.png", {"particle0.png", "particle1.png"}},
      {"button{3,4}{,p}.png", {"button3.png", "button3p.png", "button4.png", "button4p.png"}},
      {"{en,es}/n{9..10}.mp3", {"en/n9.mp3", "en/n10.mp3", "es/n9.mp3", "es/n10.mp3"}},
      {"a{7..7}", {"a7"}},
  };
  for (const auto& c : cases) EXPECT_EQ(expandBraces(c.in), c.out) << c.in;
}

TEST(BraceExpansion, RejectsMalformedGroups) {
  for (const std::string bad : {"logo{1..}.png", "logo{.png", "logo}.png", "x{3..1}", "x{a..b}", "x{}"})
    EXPECT_THROW(expandBraces(bad), std::invalid_argument) << bad;
}

TEST(ManifestLines, AQuotedPathMayHoldBlanks) {
  const fs::path dir = makeTempDir();
  const fs::path file = dir / "assets.txt";
  {
    std::ofstream out(file);
    out << "# pictures\n\"fondo2/objeto ({1..2}).png\" soft\nplain.png size=4x2 grey pack=kids\n";
  }
  const auto e = readManifestEntries(file.string());
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[2].pack, "kids");
  EXPECT_EQ(e[1].pack, "");
  EXPECT_EQ(e[0].path, "fondo2/objeto (1).png");
  EXPECT_EQ(e[1].path, "fondo2/objeto (2).png");
  EXPECT_TRUE(e[1].soft);
  EXPECT_EQ(e[2].path, "plain.png");
  EXPECT_EQ(e[2].width, 4);
  EXPECT_TRUE(e[2].grey);
  EXPECT_FALSE(e[1].grey);
  {
    std::ofstream out(file);
    out << "\"fondo2/objeto (1).png\n";
  }
  EXPECT_THROW(readManifestEntries(file.string()), std::invalid_argument);
  fs::remove_all(dir);
}

TEST(Manifest, ShellAndCommonListsExist) {
  const auto files = manifestFiles(sourceDir());
  std::set<std::string> rel;
  for (const auto& f : files) rel.insert(fs::relative(f, sourceDir()).generic_string());
  EXPECT_TRUE(rel.count("shell/assets.txt"));
  EXPECT_TRUE(rel.count("common/assets.txt"));
}

TEST(Manifest, TreeHoldsExactlyWhatTheCodeAsksFor) {
  std::set<std::string> listed;
  for (const auto& f : manifestFiles(sourceDir())) {
    for (const auto& p : readManifest(f)) {
      EXPECT_EQ(p.find(".."), std::string::npos) << f << ": " << p;
      EXPECT_NE(p.front(), '/') << f << ": " << p;
      listed.insert(p);
    }
  }
  ASSERT_FALSE(listed.empty());
  std::set<std::string> present;
  for (const auto& p : treeFiles(treeDir()))
    if (p.rfind("fonts/", 0) != 0) present.insert(p);

  std::vector<std::string> missing, unlisted;
  for (const auto& p : listed)
    if (!present.count(p)) missing.push_back(p);
  for (const auto& p : present)
    if (!listed.count(p)) unlisted.push_back(p);
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
  };
  EXPECT_TRUE(missing.empty()) << "listed in an assets.txt but not generated:" << join(missing);
  EXPECT_TRUE(unlisted.empty()) << "generated but named by no assets.txt:" << join(unlisted);
}

// What a game's art folder draws (games/<id>/art/) only that game's lists name: a
// picture several games show is a shared recipe's (assets/recipes/), so that no game
// needs another game's folder.
TEST(Manifest, AGamesArtDrawsOnlyForThatGame) {
  const auto r = run(generator() + " list");
  ASSERT_EQ(r.status, 0) << r.output;
  // "path <tab> module.function <tab> key", one output a line.
  std::map<std::string, std::string> drawnBy;  // tree path -> id of the game whose art makes it
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    const auto a = line.find('\t');
    const auto b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos) continue;
    const std::string maker = line.substr(a + 1, b - a - 1);
    if (maker.rfind("games.", 0) == 0) drawnBy[line.substr(0, a)] = maker.substr(6, maker.find('.', 6) - 6);
  }
  ASSERT_FALSE(drawnBy.empty()) << r.output;
  for (const auto& f : manifestFiles(sourceDir())) {
    const std::string rel = fs::relative(f, sourceDir()).generic_string();
    for (const auto& p : readManifest(f)) {
      const auto it = drawnBy.find(p);
      if (it == drawnBy.end()) continue;
      EXPECT_EQ(rel.rfind("games/" + it->second + "/", 0), 0u)
          << rel << " names " << p << ", which games/" << it->second << "/art draws";
    }
  }
}
