// Runs the real app headless with a script and reads back what it did: the
// event log (one JSON object a line), dumps and the documents folder.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/app_binary.h"

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

/// The events of one kind in a log, in order.
inline std::vector<json> eventsOf(const std::vector<json>& events, const std::string& ev) {
  std::vector<json> out;
  for (const auto& e : events)
    if (e.value("ev", "") == ev) out.push_back(e);
  return out;
}

struct RunOptions {
  std::string screen = "1136x640";
  uint64_t seed = 1;
  std::string documents;  ///< "" = a fresh empty folder
  std::string extraArgs;  ///< more options for the app, as written on a command line
};

struct Run {
  fs::path dir;                ///< the run's own temp folder (dumps, screenshots)
  fs::path documents;          ///< the documents folder the app used
  std::vector<json> events;    ///< the log, in order
  int exitCode = -1;
  std::string stderrText;

  /// Events of one kind, in order.
  std::vector<json> of(const std::string& ev) const { return eventsOf(events, ev); }
  /// Scene changes, as "name@t".
  std::vector<std::string> sceneChanges() const {
    std::vector<std::string> out;
    for (auto& e : of("scene")) out.push_back(e["name"].get<std::string>() + "@" + std::to_string(e["t"].get<int64_t>()));
    return out;
  }
  /// A dump the script wrote (name relative to the run folder).
  json dump(const std::string& name) const {
    std::ifstream in(dir / name);
    if (!in) return json::array();
    return json::parse(in);
  }
  /// A file of the documents folder, parsed (null when missing).
  json table(const std::string& name) const {
    std::ifstream in(documents / name);
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  fs::path path(const std::string& name) const { return dir / name; }

  /// Removes the run's folder when the last copy of the run goes (set
  /// LUMENO_E2E_KEEP=1 to keep it for a look).
  std::shared_ptr<void> cleanup;
};

/// The exit code of a process stopped by an ASan, UBSan or LSan report (set
/// in the sanitizer check's ASAN_OPTIONS and UBSAN_OPTIONS).
inline constexpr int kSanitizerExit = 86;

inline fs::path makeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "lumeno-e2e-XXXXXX").string();
  char* d = mkdtemp(tmpl.data());
  return d ? fs::path(d) : fs::path();
}

/// Runs `script`; "@" in the script stands for the run folder (for dumps).
inline Run runScript(std::string script, const RunOptions& opt = {}) {
  Run r;
  r.dir = makeTempDir();
  if (!std::getenv("LUMENO_E2E_KEEP"))
    r.cleanup = std::shared_ptr<void>(nullptr, [d = r.dir](void*) {
      std::error_code ec;
      fs::remove_all(d, ec);
    });
  r.documents = opt.documents.empty() ? r.dir / "docs" : fs::path(opt.documents);
  fs::create_directories(r.documents);
  for (size_t p; (p = script.find('@')) != std::string::npos;) script.replace(p, 1, r.dir.string() + "/");
  {
    std::ofstream s(r.dir / "script.txt");
    s << script;
  }
  const std::string cmd = std::string("'") + e2e::appBinary() + "' --headless --screen " + opt.screen + " --seed " +
                          std::to_string(opt.seed) + " --assets '" + LUMENO_ASSET_DIR + "' --documents '" +
                          r.documents.string() + "' --script '" + (r.dir / "script.txt").string() + "' --log '" +
                          (r.dir / "log.jsonl").string() + "' " + opt.extraArgs + " 2> '" + (r.dir / "stderr.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Under the sanitizer check (make check-sanitize) a report ends the app with this code.
  EXPECT_NE(r.exitCode, kSanitizerExit) << "the app stopped on a sanitizer report";
  std::ifstream log(r.dir / "log.jsonl");
  for (std::string line; std::getline(log, line);)
    if (!line.empty()) r.events.push_back(json::parse(line));
  std::ifstream err(r.dir / "stderr.txt");
  std::stringstream ss;
  ss << err.rdbuf();
  r.stderrText = ss.str();
  return r;
}

/// Objects of a dump matching a predicate.
template <class Pred>
std::vector<json> find(const json& dump, Pred pred) {
  std::vector<json> out;
  for (auto& o : dump)
    if (pred(o)) out.push_back(o);
  return out;
}

/// Objects of a dump showing a given asset.
inline std::vector<json> withAsset(const json& dump, const std::string& asset) {
  return find(dump, [&](const json& o) { return o.value("asset", "") == asset; });
}

/// Objects of a dump with a given name.
inline std::vector<json> named(const json& dump, const std::string& name) {
  return find(dump, [&](const json& o) { return o.value("name", "") == name; });
}

}  // namespace e2e
