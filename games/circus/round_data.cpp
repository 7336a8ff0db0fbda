#include "games/circus/round_data.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace games::circus {

namespace {

using nlohmann::json;

bool readSize(const json& doc, const char* key, Size* out, std::string* why) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    if (why) *why = std::string("\"") + key + "\" is not [width, height]";
    return false;
  }
  const double w = (*it)[0].get<double>(), h = (*it)[1].get<double>();
  if (!(w > 0) || !(h > 0)) {
    if (why) *why = std::string("\"") + key + "\" has a size that is not positive";
    return false;
  }
  *out = {w, h};
  return true;
}

}  // namespace

std::optional<PictureSizes> pictureSizesFromJson(const nlohmann::json& doc, std::string* why) {
  if (!doc.is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  PictureSizes s;
  const auto ppu = doc.find("pixelsPerUnit");
  if (ppu == doc.end() || !ppu->is_number_integer() || ppu->get<int>() < 1) {
    if (why) *why = "\"pixelsPerUnit\" is not a whole number >= 1";
    return std::nullopt;
  }
  s.pixelsPerUnit = ppu->get<int>();
  const std::pair<const char*, Size*> keys[] = {{"tent", &s.tent},
                                                {"door", &s.door},
                                                {"tentFigure", &s.tentFigure},
                                                {"askedFigure", &s.askedFigure},
                                                {"ready", &s.ready},
                                                {"medal", &s.medal}};
  for (const auto& [key, size] : keys)
    if (!readSize(doc, key, size, why)) return std::nullopt;
  return s;
}

std::optional<PictureSizes> parsePictureSizes(std::string_view jsonText, std::string* why) {
  return pictureSizesFromJson(nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false), why);
}

std::optional<PictureSizes> loadPictureSizes(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parsePictureSizes(text.str(), why);
}

}  // namespace games::circus
