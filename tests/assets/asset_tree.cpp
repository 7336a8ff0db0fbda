#include "assets/asset_tree.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>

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

std::vector<std::string> readManifest(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    const auto b = line.find_first_not_of(" \t\r");
    if (b == std::string::npos || line[b] == '#') continue;
    const auto e = line.find_last_not_of(" \t\r");
    for (auto& p : expandBraces(line.substr(b, e - b + 1))) out.push_back(p);
  }
  return out;
}

std::vector<std::string> manifestFiles(const std::string& sourceRoot) {
  std::vector<std::string> out;
  const fs::path root(sourceRoot);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const auto name = it->path().filename().string();
    if (it->is_directory()) {
      const bool skip = name.rfind("build", 0) == 0 || name == "node_modules" || name == ".git" ||
                        (it.depth() == 0 && name == "tests");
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
