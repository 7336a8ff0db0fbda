#include "shell/progress_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/store/table_store.h"
#include "shell/children.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr int kFormat = 1;

bool isTableName(const std::string& n) {
  static const std::regex re("Tabla[A-Za-z0-9]{1,40}\\.json");
  return std::regex_match(n, re);
}

bool isTableValue(const nlohmann::json& v) {
  if (v.is_number() || v.is_boolean()) return true;
  if (!v.is_array()) return false;
  return std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number() || e.is_boolean(); });
}

bool isTable(const nlohmann::json& t) {
  if (!t.is_object()) return false;
  return std::all_of(t.begin(), t.end(), [](const nlohmann::json& v) { return isTableValue(v); });
}

// The child's tables as they stand: every readable "Tabla*.json" of their folder.
std::map<std::string, nlohmann::json> tablesOf(const std::string& dir) {
  std::map<std::string, nlohmann::json> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (!isTableName(n)) continue;
    eng::JsonRead r = eng::readJsonFile(e.path().string());
    if (r.ok() && r.value.is_object()) out[n] = std::move(r.value);
    else eng::log("export: %s left out: %s", n.c_str(), r.ok() ? "not a table" : r.why.c_str());
  }
  return out;
}

ProgressFileResult refused(std::string why) {
  eng::log("import: refused: %s", why.c_str());
  return {.ok = false, .tables = 0, .why = std::move(why)};
}

}  // namespace

std::string progressFilePath(const Children& children) {
  return eng::TableStore(children.root(), nullptr).pathOf(kProgressFile);
}

ProgressFileResult exportProgress(const Children& children, int n) {
  const Child* c = children.child(n);
  if (!c || c->removed) return {.ok = false, .tables = 0, .why = "no such child"};
  nlohmann::json tables = nlohmann::json::object();
  for (auto& [name, t] : tablesOf(children.dirOf(n))) tables[name] = std::move(t);
  const int count = int(tables.size());
  const eng::Table file(nlohmann::json{{"lumenoProgress", kFormat}, {"picture", c->picture}, {"name", c->name}, {"tables", std::move(tables)}});
  eng::TableStore store(children.root(), nullptr);
  if (!store.save(file, kProgressFile)) return {.ok = false, .tables = 0, .why = "the file cannot be written"};
  return {.ok = true, .tables = count, .why = ""};
}

ProgressFileResult importProgress(const Children& children, int n) {
  const Child* c = children.child(n);
  if (!c || c->removed) return refused("no such child");
  eng::JsonRead r = eng::readJsonFile(progressFilePath(children));
  if (r.status == eng::JsonRead::Missing) return refused("there is no file to bring in");
  if (!r.ok()) return refused("the file is damaged (" + r.why + ")");
  const nlohmann::json& j = r.value;
  const bool form = j.is_object() && j.contains("lumenoProgress") && j["lumenoProgress"].is_number_integer() &&
                    j["lumenoProgress"].get<int64_t>() == kFormat && j.contains("tables") && j["tables"].is_object();
  if (!form)
    return refused("the file is damaged (not a progress file)");
  for (const auto& [name, t] : j["tables"].items()) {
    if (!isTableName(name)) return refused("the file is damaged (a table named \"" + name + "\")");
    if (!isTable(t)) return refused("the file is damaged (" + name + " is not a table)");
  }
  // Everything checked: each table goes first to a staged file beside its
  // place, whole and on disk; only when all are there do they take their
  // places, so a failure midway leaves the child's tables as they were.
  const std::string dir = children.dirOf(n);
  eng::TableStore store(dir, nullptr);
  std::vector<std::string> staged;
  auto unstage = [&] {
    std::error_code ec;
    for (const std::string& s : staged) fs::remove(store.pathOf(s + ".import"), ec);
  };
  for (const auto& [name, t] : j["tables"].items()) {
    if (!store.save(eng::Table(t), name + ".import")) {
      unstage();
      return refused("the child's folder cannot be written");
    }
    staged.push_back(name);
  }
  for (const std::string& s : staged) {
    std::error_code ec;
    fs::rename(store.pathOf(s + ".import"), store.pathOf(s), ec);
    if (ec) eng::log("import: %s not put in place: %s", s.c_str(), ec.message().c_str());
  }
  eng::savedWhole();  // the browser keeps the tables in their places too
  return {.ok = true, .tables = int(staged.size()), .why = ""};
}

}  // namespace shell
