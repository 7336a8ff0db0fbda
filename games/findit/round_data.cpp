#include "games/findit/round_data.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "games/findit/rules.h"

namespace games::findit {

namespace {

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool readList(const nlohmann::json& entry, const char* key, std::vector<int>& out, std::string* error) {
  if (!entry.contains(key) || !entry[key].is_array()) return fail(error, std::string("no list ") + key);
  for (const auto& v : entry[key]) {
    if (!v.is_number_integer()) return fail(error, std::string(key) + " holds a value that is not a whole number");
    out.push_back(v.get<int>());
  }
  return true;
}

}  // namespace

std::optional<std::vector<Picture>> levelsFromJson(const nlohmann::json& j, std::string* error) {
  if (j.is_discarded() || !j.is_array() || j.empty()) {
    fail(error, "not a JSON array of pictures");
    return std::nullopt;
  }
  std::vector<Picture> out;
  for (size_t k = 0; k < j.size(); ++k) {
    Picture p;
    const std::string where = "picture " + std::to_string(k + 1) + ": ";
    std::string why;
    if (!j[k].is_object() || !readList(j[k], "objetosx", p.objetosx, &why) ||
        !readList(j[k], "objetosy", p.objetosy, &why)) {
      fail(error, where + (why.empty() ? "not an object" : why));
      return std::nullopt;
    }
    if (p.objetosx.size() != p.objetosy.size()) {
      fail(error, where + "objetosx and objetosy differ in length");
      return std::nullopt;
    }
    if (p.count() <= kLeftOver) {
      fail(error, where + "needs more than " + std::to_string(kLeftOver) + " objects");
      return std::nullopt;
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<std::vector<Picture>> parseLevels(const std::string& text, std::string* error) {
  return levelsFromJson(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false), error);
}

std::optional<std::vector<Picture>> loadLevels(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    fail(error, "cannot read " + path);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parseLevels(ss.str(), error);
}

}  // namespace games::findit
