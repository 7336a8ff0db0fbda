#include "assets/asset_tree.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game_folders.h"

namespace fs = std::filesystem;

namespace assets_test {

std::string treeDir() { return LUMENO_ASSET_DIR; }
std::string sourceDir() { return LUMENO_SOURCE_DIR; }

std::vector<std::string> expandBraces(const std::string& pattern) {
  const auto open = pattern.find('{');
  if (open == std::string::npos) {
    if (pattern.find('}') != std::string::npos) throw std::invalid_argument("stray '}' in " + pattern);
    return {pattern};
  }
  const auto close = pattern.find('}', open);
  if (close == std::string::npos) throw std::invalid_argument("unclosed '{' in " + pattern);
  const std::string body = pattern.substr(open + 1, close - open - 1);
  const std::string head = pattern.substr(0, open);
  std::vector<std::string> choices;
  if (const auto dots = body.find(".."); dots != std::string::npos) {
    const std::string a = body.substr(0, dots), b = body.substr(dots + 2);
    auto isNumber = [](const std::string& s) {
      return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    if (!isNumber(a) || !isNumber(b)) throw std::invalid_argument("bad range {" + body + "} in " + pattern);
    const int lo = std::stoi(a), hi = std::stoi(b);
    if (lo > hi) throw std::invalid_argument("empty range {" + body + "} in " + pattern);
    for (int i = lo; i <= hi; ++i) choices.push_back(std::to_string(i));
  } else {
    size_t start = 0;
    while (true) {
      const auto comma = body.find(',', start);
      choices.push_back(body.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (choices.size() < 2 && choices[0].empty()) throw std::invalid_argument("empty {} in " + pattern);
  }
  std::vector<std::string> out;
  const auto tails = expandBraces(pattern.substr(close + 1));
  for (const auto& c : choices)
    for (const auto& tail : tails) out.push_back(head + c + tail);
  return out;
}

namespace {

void readPair(const std::string& v, int& a, int& b, const std::string& line) {
  const auto x = v.find('x');
  try {
    if (x == std::string::npos) throw std::invalid_argument("no x");
    a = std::stoi(v.substr(0, x));
    b = std::stoi(v.substr(x + 1));
  } catch (const std::exception&) {
    throw std::invalid_argument("bad size in: " + line);
  }
  if (a <= 0 || b <= 0) throw std::invalid_argument("bad size in: " + line);
}

}  // namespace

std::vector<int> gameNumbers(const std::string& sourceRoot) {
  std::vector<int> out;
  for (const auto& g : test_games::menuFolders(sourceRoot))
    if (g.number != 0) out.push_back(g.number);
  return out;
}

std::vector<ManifestEntry> readManifestEntries(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<ManifestEntry> out;
  std::string line;
  while (std::getline(in, line)) {
    const auto b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos || line[b] == '#') continue;
    // "{games}" stands for the menu numbers of every game (their game.json).
    for (size_t g; (g = line.find("{games}")) != std::string::npos;) {
      std::string list;
      for (int n : gameNumbers(sourceDir())) list += (list.empty() ? "" : ",") + std::to_string(n);
      line.replace(g, 7, "{" + list + "}");
    }
    // A path in double quotes may hold blanks ("fondo1/objeto (1).png").
    std::string pattern, w, rest = line.substr(b);
    if (rest[0] == '"') {
      const auto close = rest.find('"', 1);
      if (close == std::string::npos) throw std::invalid_argument("unclosed quote in: " + line);
      pattern = rest.substr(1, close - 1);
      rest = rest.substr(close + 1);
    }
    std::istringstream words(rest);
    if (pattern.empty()) words >> pattern;
    ManifestEntry facts;
    while (words >> w) {
      const auto eq = w.find('=');
      const std::string key = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
      if (key == "size") {
        readPair(value, facts.width, facts.height, line);
      } else if (key == "frame") {
        readPair(value, facts.frameWidth, facts.frameHeight, line);
      } else if (key == "soft" && eq == std::string::npos) {
        facts.soft = true;
      } else if (key == "grey" && eq == std::string::npos) {
        facts.grey = true;
      } else if (key == "pack" && !value.empty()) {
        facts.pack = value;
      } else if (key == "frames") {
        try {
          facts.frames = std::stoi(value);
        } catch (const std::exception&) {
          throw std::invalid_argument("bad frames in: " + line);
        }
      } else {
        throw std::invalid_argument("unknown statement \"" + w + "\" in: " + line);
      }
    }
    if ((facts.frames > 0) != (facts.frameWidth > 0)) throw std::invalid_argument("frame= and frames= go together: " + line);
    for (auto& p : expandBraces(pattern)) {
      ManifestEntry e = facts;
      e.path = p;
      out.push_back(e);
    }
  }
  return out;
}

std::vector<std::string> readManifest(const std::string& file) {
  std::vector<std::string> out;
  for (auto& e : readManifestEntries(file)) out.push_back(e.path);
  return out;
}

std::vector<std::string> manifestFiles(const std::string& sourceRoot) {
  std::vector<std::string> out;
  const fs::path root(sourceRoot);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const auto name = it->path().filename().string();
    if (it->is_directory()) {
      // The game template's folder (games/starter, "menu": false) is not built into the tree.
      const bool skip = name.rfind("build", 0) == 0 || name == "node_modules" || name == ".git" ||
                        (it.depth() == 0 && name == "tests") ||
                        (it.depth() == 1 && it->path().parent_path().filename() == "games" &&
                         test_games::isTemplate(it->path()));
      if (skip) it.disable_recursion_pending();
      continue;
    }
    if (name == "assets.txt") out.push_back(it->path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> treeFiles(const std::string& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

RunResult run(const std::string& command) {
  RunResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string generator() { return "/usr/bin/python3 " + sourceDir() + "/assets/generate.py"; }

void useDummyDrivers() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
}

std::string makeTempDir() {
  std::string templ = (fs::temp_directory_path() / "lumeno-asset-test-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

}  // namespace assets_test
