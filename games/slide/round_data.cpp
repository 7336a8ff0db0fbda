#include "games/slide/round_data.h"

#include <nlohmann/json.hpp>

namespace games::slide {

namespace {

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

bool readGrid(const nlohmann::json& g, Grid& out, std::string* why) {
  if (!g.is_object() || !g.contains("rows") || !g.contains("cols") || !g["rows"].is_number_integer() ||
      !g["cols"].is_number_integer())
    return fail(why, "a class needs whole `rows` and `cols`");
  out.rows = g["rows"].get<int>();
  out.cols = g["cols"].get<int>();
  if (out.rows < 2 || out.cols < 2 || out.rows > 8 || out.cols > 8) return fail(why, "a grid is 2..8 by 2..8");
  return true;
}

}  // namespace

std::optional<std::vector<PuzzleInfo>> puzzlesFromJson(const nlohmann::json& j, std::string* why) {
  if (!j.is_object() || !j.contains("classes") || !j.contains("puzzles") || !j["classes"].is_object() ||
      !j["puzzles"].is_array()) {
    fail(why, "expected an object with `classes` and `puzzles`");
    return std::nullopt;
  }
  std::vector<PuzzleInfo> out;
  for (const auto& p : j["puzzles"]) {
    PuzzleInfo info;
    if (!p.is_object() || !p.value("n", nlohmann::json()).is_number_integer() ||
        !p.value("frames", nlohmann::json()).is_number_integer() ||
        !p.value("speed", nlohmann::json()).is_number() ||
        !p.value("class", nlohmann::json()).is_number_integer()) {
      fail(why, "puzzle " + std::to_string(out.size() + 1) + " needs whole `n`, `frames`, `class` and a `speed`");
      return std::nullopt;
    }
    info.n = p["n"].get<int>();
    info.frames = p["frames"].get<int>();
    info.speed = p["speed"].get<double>();
    info.puzzleClass = p["class"].get<int>();
    if (info.n != int(out.size()) + 1) {
      fail(why, "puzzles must be listed in order from 1 (found " + std::to_string(info.n) + ")");
      return std::nullopt;
    }
    if (info.frames < 1 || info.frames > 60 || info.speed <= 0 || info.speed > 3) {
      fail(why, "puzzle " + std::to_string(info.n) + ": frames 1..60 and a speed above 0 up to 3");
      return std::nullopt;
    }
    const std::string key = std::to_string(info.puzzleClass);
    if (!j["classes"].contains(key)) {
      fail(why, "puzzle " + std::to_string(info.n) + ": unknown class " + key);
      return std::nullopt;
    }
    if (!readGrid(j["classes"][key], info.grid, why)) return std::nullopt;
    out.push_back(info);
  }
  if (int(out.size()) != kPuzzleCount) {
    fail(why, "expected " + std::to_string(kPuzzleCount) + " puzzles, found " + std::to_string(out.size()));
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<PuzzleInfo>> parsePuzzles(const std::string& text, std::string* why) {
  return puzzlesFromJson(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false), why);
}

double clipFps(double speed) { return speed * 20.0; }

std::string picturePath(int n, int i) {
  return "puzles/puzle" + std::to_string(n) + "/" + std::to_string(i) + ".jpg";
}

}  // namespace games::slide
