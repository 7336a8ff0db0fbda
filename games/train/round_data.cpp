#include "games/train/round_data.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace games::train {

namespace {

using nlohmann::json;

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

bool readPoints(const json& arr, std::vector<std::pair<double, double>>& out) {
  if (!arr.is_array()) return false;
  for (const json& p : arr) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    out.emplace_back(p[0].get<double>(), p[1].get<double>());
  }
  return true;
}

bool readLevel(const json& j, int expected, LevelRecord& lv, std::string* why) {
  const std::string at = "level " + std::to_string(expected) + ": ";
  if (!j.is_object()) return fail(why, at + "not an object");
  lv.n = j.value("n", 0);
  if (lv.n != expected) return fail(why, at + "n is " + std::to_string(lv.n));
  if (!j.contains("pieces") || !j["pieces"].is_array() || j["pieces"].empty()) return fail(why, at + "no pieces");
  for (const json& k : j["pieces"]) {
    if (!k.is_number_integer() || k.get<int>() < 1 || k.get<int>() > kPieceKinds)
      return fail(why, at + "a piece kind outside 1..44");
    lv.pieces.push_back(k.get<int>());
  }
  lv.h = j.value("h", 0);
  if (lv.h < 40 || lv.h > 600) return fail(why, at + "terrain height outside 40..600");
  if (!j.contains("ground") || !readPoints(j["ground"], lv.ground) || lv.ground.size() < 2)
    return fail(why, at + "no ground profile");
  if (lv.ground.front().first != 0 || lv.ground.back().first != kTerrainWidth)
    return fail(why, at + "the ground must run from x 0 to x 2048");
  if (lv.ground.front().second != 0 || lv.ground.back().second != 0)
    return fail(why, at + "the ground must start and end at depth 0");
  for (size_t i = 0; i < lv.ground.size(); ++i) {
    if (i > 0 && lv.ground[i].first < lv.ground[i - 1].first) return fail(why, at + "ground x goes back");
    if (lv.ground[i].second < 0 || lv.ground[i].second > lv.h - 8)
      return fail(why, at + "ground deeper than the terrain picture");
  }
  if (!j.contains("solution") || !j["solution"].is_array()) return fail(why, at + "no solution");
  std::set<int> seen;
  for (const json& d : j["solution"]) {
    if (!d.is_object() || !d.contains("piece") || !d.contains("x") || !d.contains("y"))
      return fail(why, at + "a solution drag without piece, x and y");
    SolutionDrag s{d["piece"].get<int>(), d["x"].get<double>(), d["y"].get<double>()};
    if (s.piece < 1 || s.piece > int(lv.pieces.size()) || !seen.insert(s.piece).second)
      return fail(why, at + "solution pieces must be each piece once");
    lv.solution.push_back(s);
  }
  if (seen.size() != lv.pieces.size()) return fail(why, at + "the solution leaves a piece out");
  return true;
}

std::optional<json> readFile(const std::string& file, std::string* why) {
  std::ifstream in(file);
  if (!in) {
    fail(why, "cannot open " + file);
    return std::nullopt;
  }
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    fail(why, file + " is not JSON");
    return std::nullopt;
  }
  return j;
}

}  // namespace

double ballRadius(int kind) {
  switch (kind) {
    case 40: return 24;
    case 41: return 32;
    case 42: return 48;
    case 43: return 64;
    case 44: return 96;
    default: return 0;
  }
}

std::optional<std::vector<LevelRecord>> parseLevels(const json& j, std::string* why) {
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    fail(why, "no levels list");
    return std::nullopt;
  }
  std::vector<LevelRecord> out;
  for (const json& lj : j["levels"]) {
    LevelRecord lv;
    if (!readLevel(lj, int(out.size()) + 1, lv, why)) return std::nullopt;
    out.push_back(std::move(lv));
  }
  if (out.empty()) {
    fail(why, "no levels");
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<LevelRecord>> loadLevels(const std::string& file, std::string* why) {
  auto j = readFile(file, why);
  return j ? parseLevels(*j, why) : std::nullopt;
}

std::optional<std::vector<PieceShape>> parsePieces(const json& j, std::string* why) {
  if (!j.is_object() || !j.contains("pieces") || !j["pieces"].is_array()) {
    fail(why, "no pieces list");
    return std::nullopt;
  }
  std::vector<PieceShape> out;
  for (const json& pj : j["pieces"]) {
    PieceShape p;
    p.kind = pj.value("kind", 0);
    const std::string at = "piece " + std::to_string(out.size() + 1) + ": ";
    if (p.kind != int(out.size()) + 1) {
      fail(why, at + "kinds must run 1, 2, 3 ...");
      return std::nullopt;
    }
    const std::string shape = pj.value("shape", "");
    const char* want = p.kind < kFirstShaped ? "rect" : p.kind < kFirstBall ? "poly" : "ball";
    if (shape != want) {
      fail(why, at + "shape must be " + want);
      return std::nullopt;
    }
    if (shape == "ball") {
      p.shape = PieceShape::Kind::Ball;
      p.r = pj.value("r", 0.0);
      p.w = p.h = 2 * p.r;
      if (p.r != ballRadius(p.kind)) {
        fail(why, at + "wrong ball radius");
        return std::nullopt;
      }
    } else {
      p.shape = shape == "rect" ? PieceShape::Kind::Rect : PieceShape::Kind::Poly;
      p.w = pj.value("w", 0.0);
      p.h = pj.value("h", 0.0);
      if (p.w <= 0 || p.h <= 0) {
        fail(why, at + "no size");
        return std::nullopt;
      }
      if (p.shape == PieceShape::Kind::Poly && (!pj.contains("points") || !readPoints(pj["points"], p.points) ||
                                                p.points.size() < 3)) {
        fail(why, at + "no outline");
        return std::nullopt;
      }
    }
    out.push_back(std::move(p));
  }
  if (out.size() != size_t(kPieceKinds)) {
    fail(why, "there must be 44 piece kinds");
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<PieceShape>> loadPieces(const std::string& file, std::string* why) {
  auto j = readFile(file, why);
  return j ? parsePieces(*j, why) : std::nullopt;
}

}  // namespace games::train
