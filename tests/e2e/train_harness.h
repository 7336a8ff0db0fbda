// Drives the circus train through the real app behind a pipe: reaching a level
// from the grid, reading where the pieces lie, panning the world and dragging
// pieces by touch the way a child would, launching, and waiting for the ride's
// outcome in engine time.
#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "pipe.h"

namespace train {

using nlohmann::json;
namespace fs = std::filesystem;

inline json readJson(const std::string& rel) {
  std::ifstream in(std::string(LUMENO_SOURCE_DIR) + "/" + rel);
  return json::parse(in);
}
inline const json& levels() {
  static const json j = readJson("games/train/data/levels.json")["levels"];
  return j;
}
inline const json& level(int n) { return levels()[size_t(n - 1)]; }

/// A piece's centre of mass from its picture's centre, at rotation 0.
inline std::pair<double, double> centroidOffset(int kind) {
  static const json pieces = readJson("games/train/data/pieces.json")["pieces"];
  const json& p = pieces[size_t(kind - 1)];
  if (p.value("shape", "") != "poly") return {0, 0};
  const json& pts = p["points"];
  double a = 0, cx = 0, cy = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const double x1 = pts[i][0], y1 = pts[i][1], x2 = pts[(i + 1) % pts.size()][0], y2 = pts[(i + 1) % pts.size()][1];
    const double c = x1 * y2 - x2 * y1;
    a += c;
    cx += (x1 + x2) * c;
    cy += (y1 + y2) * c;
  }
  a /= 2;
  return {cx / (6 * a) - p["w"].get<double>() / 2, cy / (6 * a) - p["h"].get<double>() / 2};
}

/// How far above its centre of mass a piece is held, so that it hangs upright from the
/// finger (0 for balls, which have no upright).
inline double holdAbove(int kind) {
  static const json pieces = readJson("games/train/data/pieces.json")["pieces"];
  const json& p = pieces[size_t(kind - 1)];
  if (p.value("shape", "") == "ball") return 0;
  const double h = p["h"];
  if (p.value("shape", "") == "rect") return h / 2 - 4;
  // A shaped piece is held inside its outline: below its top edge over the centre of mass.
  const auto [ox, oy] = centroidOffset(kind);
  const double cx = p["w"].get<double>() / 2 + ox, cy = h / 2 + oy;
  const json& pts = p["points"];
  double top = cy;
  for (size_t i = 0; i < pts.size(); ++i) {
    const double x1 = pts[i][0], y1 = pts[i][1], x2 = pts[(i + 1) % pts.size()][0], y2 = pts[(i + 1) % pts.size()][1];
    if ((x1 - cx) * (x2 - cx) > 0 || x1 == x2) continue;
    top = std::min(top, y1 + (y2 - y1) * (cx - x1) / (x2 - x1));
  }
  return std::max(0.0, std::min({h / 3, 14.0, cy - top - 4}));
}

/// "TablaTrain.json" with levels 1..done completed.
inline std::string recordsUpTo(int done) {
  std::vector<bool> r(1000, false);
  for (int i = 0; i < done; ++i) r[size_t(i)] = true;
  return json{{"records", r}}.dump();
}

struct PieceView {
  double x = 0, y = 0, rotation = 0;  ///< content position of the picture's centre
  bool found = false;
};

class TrainApp {
public:
  explicit TrainApp(const std::string& records = "", const std::string& seed = "1")
      : m_dir(e2e::makeTempDir()), m_docs(m_dir / "docs") {
    fs::create_directories(m_docs);
    if (!records.empty()) std::ofstream(m_docs / "TablaTrain.json") << records;
    m_app = std::make_unique<e2e::Piped>(m_docs.string(), seed);
  }
  ~TrainApp() {
    m_app.reset();
    if (!std::getenv("LUMENO_E2E_KEEP")) {
      std::error_code ec;
      fs::remove_all(m_dir, ec);
    }
  }
  bool ok() const { return m_app->ok(); }
  const fs::path& dir() const { return m_dir; }

  void send(const std::string& line) {
    for (auto& e : m_app->send(line)) {
      if (e.value("ev", "") == "done") m_now = e.value("t", m_now);
      else events.push_back(e);
    }
  }
  void wait(int ms) { send("wait " + std::to_string(ms)); }
  json dump() {
    const std::string file = (m_dir / ("d" + std::to_string(++m_dumps) + ".json")).string();
    send("dump " + file);
    std::ifstream in(file);
    json d = json::parse(in);
    fs::remove(file);
    return d;
  }
  void screenshot(const std::string& file) { send("screenshot " + file); }
  json table() const {
    std::ifstream in(m_docs / "TablaTrain.json");
    if (!in) return nullptr;
    return json::parse(in, nullptr, false);
  }
  std::vector<json> of(const std::string& ev, int64_t since = 0) const {
    std::vector<json> out;
    for (const auto& e : events)
      if (e.value("ev", "") == ev && e.value("t", int64_t(0)) >= since) out.push_back(e);
    return out;
  }
  int64_t now() const { return m_now; }

  /// From the start to the level grid, fully shown.
  void toGrid() {
    wait(5100);
    send("tap 500 320");
    wait(1200);
  }

  static std::optional<json> one(const json& dump, const std::string& name) {
    for (const auto& o : dump)
      if (o.value("name", "") == name) return o;
    return std::nullopt;
  }

  /// Taps card n on the grid, scrolling it into view first. Returns the time of the tap.
  int64_t tapCard(int n) {
    for (int i = 0; i < 6; ++i) {
      const auto card = one(dump(), "card" + std::to_string(n));
      if (!card) return -1;
      const double x = (*card)["x"], y = (*card)["y"];
      if (x > 80 && x < 1056) {
        send("tap " + std::to_string(int(std::lround(x))) + " " + std::to_string(int(std::lround(y))));
        return m_now;
      }
      const int dx = x >= 1056 ? -700 : 700;
      send("drag 568 600 " + std::to_string(568 + dx) + " 600 300");
      wait(1500);
    }
    return -1;
  }

  /// The world offset and the pieces of the level in play.
  double worldOffset(const json& d) const {
    const auto w = one(d, "world");
    return w ? (*w)["x"].get<double>() : 0;
  }
  PieceView piece(const json& d, int i) const {
    const auto p = one(d, "piece" + std::to_string(i));
    if (!p) return {};
    return {(*p)["x"].get<double>(), (*p)["y"].get<double>(), (*p)["rotation"].get<double>(), true};
  }

  /// Waits (in 250 ms steps, up to maxMs) until no piece moves by more than 0.5 units.
  void settle(int count, int maxMs = 8000) {
    std::vector<PieceView> last;
    for (int t = 0; t < maxMs; t += 250) {
      const json d = dump();
      std::vector<PieceView> now;
      for (int i = 1; i <= count; ++i) now.push_back(piece(d, i));
      bool still = last.size() == now.size();
      for (size_t k = 0; still && k < now.size(); ++k)
        still = std::abs(now[k].x - last[k].x) < 0.5 && std::abs(now[k].y - last[k].y) < 0.5;
      if (still) return;
      last = now;
      wait(250);
    }
  }

  /// Pans the world by touch on the sky so that its offset comes near `target`.
  void panTo(double target) {
    for (int k = 0; k < 6; ++k) {
      const double o = worldOffset(dump());
      double dx = target - o;
      if (std::abs(dx) < 8) return;
      dx = std::clamp(dx, -1000.0, 1000.0);
      const double x1 = dx > 0 ? 68 : 1068, x2 = x1 + dx;
      send("down " + std::to_string(int(x1)) + " 60");
      const int steps = std::max(4, int(std::abs(dx) / 25));
      for (int s = 1; s <= steps; ++s) send("move " + std::to_string(int(std::lround(x1 + dx * s / steps))) + " 60");
      send("up " + std::to_string(int(std::lround(x2))) + " 60");
      wait(400);
    }
  }

  /// A finger carrying a grab point along a path of content points, a few units a
  /// frame, resting `pauses[k]` ms after leg k and `holdMs` at the end before lifting.
  void carry(double x0, double y0, const std::vector<std::pair<double, double>>& path,
             const std::vector<int>& pauses, int holdMs) {
    send("down " + fmt(x0) + " " + fmt(y0));
    double x = x0, y = y0;
    for (size_t k = 0; k < path.size(); ++k) {
      const auto [tx, ty] = path[k];
      const double d = std::hypot(tx - x, ty - y);
      // Lowering goes slower than carrying.
      const int steps = std::max(1, int(d / (ty > y ? 2.5 : 4)));
      for (int s = 1; s <= steps; ++s)
        send("move " + fmt(x + (tx - x) * s / steps) + " " + fmt(y + (ty - y) * s / steps));
      x = tx;
      y = ty;
      // A still finger lets the piece stop swinging before the next leg.
      wait(k < pauses.size() ? pauses[k] : 400);
    }
    wait(holdMs);
    send("up " + fmt(x) + " " + fmt(y));
  }

  /// Drags piece i (of `kind`) so that its centre of mass is released at world (wx, wy):
  /// lifted, carried over the ground, lowered and held still before letting go. The world
  /// is panned first so that the piece and its target are both on screen; a target too
  /// far away is reached in hops. Returns false if the touch never took the piece.
  bool dragPiece(int i, int kind, double wx, double wy) {
    const auto [cx, cy0] = centroidOffset(kind);
    // Held a little above the centre of mass, the piece swings upright under the finger.
    const double above = holdAbove(kind);
    wy -= above;
    for (int hop = 0; hop < 6; ++hop) {
      json d = dump();
      PieceView p = piece(d, i);
      if (!p.found) return false;
      // How far it lies from upright; a block upside down is held by its other side.
      double tilt = std::remainder(p.rotation, 360.0);
      const bool symmetric = holdAbove(kind) > 0 && centroidOffset(kind) == std::pair<double, double>{0, 0};
      double cy = cy0 - above, cxg = cx;
      bool turning = false;
      if (symmetric && std::abs(tilt) > 90) {
        cy = cy0 + above;
        tilt = std::remainder(tilt + 180, 360.0);
      } else if (above > 0 && std::abs(tilt) > 100) {
        // Upside down a piece balances on its hold: held off to one side it turns
        // most of the way, is put down, and is picked up again to finish.
        cxg = cx + 14;
        turning = true;
      }
      double o = worldOffset(d);
      const double rad = p.rotation * M_PI / 180;
      const double gx = p.x + cxg * std::cos(rad) - cy * std::sin(rad);
      const double pieceWorld = gx - o;
      const double lo = std::min(pieceWorld, wx), hi = std::max(pieceWorld, wx);
      const bool fits = hi - lo < 900;
      const double want = fits ? 568 - (lo + hi) / 2 : (wx > pieceWorld ? 120 - pieceWorld : 1016 - pieceWorld);
      const double clamped = std::clamp(want, -1470.0, 470.0);
      if (std::abs(clamped - o) > 8) {
        panTo(clamped);
        d = dump();
        p = piece(d, i);
        o = worldOffset(d);
      }
      const double rad2 = p.rotation * M_PI / 180;
      const double sx = p.x + cxg * std::cos(rad2) - cy * std::sin(rad2), sy = p.y + cxg * std::sin(rad2) + cy * std::cos(rad2);
      double tx = wx + o, ty = wy;
      bool last = !turning;
      if (turning) ty = wy - 40;
      if (tx < 40 || tx > 1096) {
        tx = std::clamp(tx, 60.0, 1076.0);
        ty = 120;
        last = false;
      }
      // A piece drawn over the grab point would take the touch: it is set aside first.
      if (!parking && !kinds.empty()) {
        bool moved = false;
        for (int j = int(kinds.size()); j > i; --j) {
          const auto q = one(d, "piece" + std::to_string(j));
          if (!q) continue;
          const auto& b = (*q)["bounds"];
          if (sx < b[0].get<double>() || sx > b[2].get<double>() || sy < b[1].get<double>() || sy > b[3].get<double>())
            continue;
          parking = true;
          const double spot = 600 + 360 * (j % 2);
          dragPiece(j, kinds[size_t(j - 1)], spot, 640 - levelH - 120);
          parking = false;
          moved = true;
          break;
        }
        if (moved) continue;
      }
      const size_t before = of("piece").size();
      const double lift = std::min({sy, ty, 140.0}) - 40;
      const int righting = above > 0 ? std::min(2600, 300 + int(30 * std::abs(tilt))) : 300;
      carry(sx, sy, {{sx, lift}, {tx, lift}, {tx, ty}}, {righting, 900, 600}, 400);
      const auto released = of("piece");
      if (released.size() != before + 1 || released.back()["i"].get<int>() != i) return false;
      wait(last ? 700 : 1200);
      if (last) return true;
    }
    return false;
  }

  /// The kinds of the level's pieces and its terrain height (for setting pieces aside).
  std::vector<int> kinds;
  double levelH = 200;

  /// True if piece i's centre of mass lies within a few units below (wx, wy) and upright.
  bool restsAt(int i, int kind, double wx, double wy) {
    const json d = dump();
    const PieceView p = piece(d, i);
    if (!p.found) return false;
    const auto [cx, cy] = centroidOffset(kind);
    const double rad = p.rotation * M_PI / 180;
    const double gx = p.x + cx * std::cos(rad) - cy * std::sin(rad) - worldOffset(d);
    const double gy = p.y + cx * std::sin(rad) + cy * std::cos(rad);
    double tilt = std::abs(std::remainder(p.rotation, 360.0));
    const bool symmetric = holdAbove(kind) > 0 && centroidOffset(kind) == std::pair<double, double>{0, 0};
    if (symmetric || holdAbove(kind) == 0) tilt = std::min(tilt, std::abs(180 - tilt));
    if (holdAbove(kind) == 0) tilt = 0;
    return std::abs(gx - wx) < 8 && gy > wy - 4 && gy < wy + 36 && tilt < 6;
  }

  /// Taps the play button.
  void play() { send("tap 1084 598"); }

  /// Waits up to maxMs of engine time for a win or a loss of level n after `since`;
  /// returns "win", "tip", "stall" or "" (neither came).
  std::string outcome(int n, int64_t since, int maxMs = 60000) {
    for (int t = 0; t <= maxMs; t += 500) {
      for (const auto& e : of("trainwin", since))
        if (e["n"] == n) return "win";
      for (const auto& e : of("trainloss", since))
        if (e["n"] == n) return e["cause"].get<std::string>();
      wait(500);
    }
    return "";
  }

  std::vector<json> events;

private:
  static std::string fmt(double v) { return std::to_string(int(std::lround(v))); }
  fs::path m_dir, m_docs;
  std::unique_ptr<e2e::Piped> m_app;
  int m_dumps = 0;
  int64_t m_now = 0;
  bool parking = false;
};

}  // namespace train
