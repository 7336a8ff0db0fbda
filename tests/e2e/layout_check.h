// The layout every screen keeps on every screen shape, read from a display
// tree dump and the visible area (the `metrics` event): every control a child
// taps and every part of the play lies (nearly) wholly inside the visible
// area, and every control answers within a box of at least 72 x 72.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace layout {

/// The visible area in content units.
struct Visible {
  double LEFT = 0, TOP = 0, RIGHT = 1136, BOTTOM = 640;
  static Visible of(const nlohmann::json& metricsEvent) {
    return {metricsEvent["LEFT"].get<double>(), metricsEvent["TOP"].get<double>(), metricsEvent["RIGHT"].get<double>(),
            metricsEvent["BOTTOM"].get<double>()};
  }
};

/// Share of a control or a part of the play that must show.
inline constexpr double kMinInside = 0.9;
/// The menu's options button is cut by the bottom edge on purpose.
inline constexpr double kMinInsideOptions = 0.4;
/// The smallest touch box of a control, each side.
inline constexpr double kMinTouch = 72;
/// Objects smaller than this each way are growing in or shrinking away.
inline constexpr double kGrowing = 5;
/// Objects that take touches over at least this share of the content area's
/// width or height are surfaces (backdrops, pictures that pan, scroll views),
/// not controls.
inline constexpr double kSurfaceShare = 0.9;

inline double share1(double a1, double a2, double v1, double v2) {
  if (a2 - a1 <= 0.01) return (a1 >= v1 - 0.01 && a1 <= v2 + 0.01) ? 1 : 0;
  return std::max(0.0, std::min(a2, v2) - std::max(a1, v1)) / (a2 - a1);
}

/// How many objects of a dump the rule holds (controls and parts of the play).
inline int held(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& o : dump) n += o.value("visible", false) && (o.contains("touch") || o.value("playArea", false));
  return n;
}

/// A control's touch box and a piece of play that meet by no more than this
/// either way only touch (as common::kControlGap).
inline constexpr double kTouching = 4;

inline std::string name(const nlohmann::json& o) {
  return o.value("scene", "?") + " " + o.value("name", o.value("type", "?"));
}

/// Seen now: visible, not faded out, not growing in or shrinking away.
inline bool shown(const nlohmann::json& o) {
  if (!o.value("visible", false) || o.value("alpha", 0.0) < 0.05) return false;
  const auto& b = o["bounds"];
  return b[2].get<double>() - b[0].get<double>() >= kGrowing || b[3].get<double>() - b[1].get<double>() >= kGrowing;
}

inline bool isSurface(const nlohmann::json& o) {
  const auto& t = o["touch"];
  return t[2].get<double>() - t[0].get<double>() >= kSurfaceShare * 1136 ||
         t[3].get<double>() - t[1].get<double>() >= kSurfaceShare * 640;
}

/// A layer over the whole content area that takes every touch (an overlay's
/// dim): what is drawn under it cannot be reached.
inline bool takesEveryTouch(const nlohmann::json& o) {
  const auto& t = o["touch"];
  return t[2].get<double>() - t[0].get<double>() >= kSurfaceShare * 1136 &&
         t[3].get<double>() - t[1].get<double>() >= kSurfaceShare * 640;
}

/// One fault, as "scene name: what" (the name is the object's, or its type).
inline std::vector<std::string> faults(const nlohmann::json& dump, const Visible& v) {
  std::vector<std::string> out;
  for (const auto& o : dump) {
    if (!o.value("visible", false) || o.value("alpha", 0.0) < 0.05) continue;
    const bool control = o.contains("touch");
    const bool play = o.value("playArea", false);
    if (!control && !play) continue;
    const std::string who = o.value("scene", "?") + " " + o.value("name", o.value("type", "?"));
    const auto& b = o["bounds"];
    const double x1 = b[0], y1 = b[1], x2 = b[2], y2 = b[3];
    // Not yet grown in (or shrunk away): nothing a child can see or tap.
    if (x2 - x1 < kGrowing && y2 - y1 < kGrowing) continue;
    bool checkPlace = play;
    if (control) {
      const auto& t = o["touch"];
      const double tw = t[2].get<double>() - t[0].get<double>(), th = t[3].get<double>() - t[1].get<double>();
      const bool surface = tw >= kSurfaceShare * 1136 || th >= kSurfaceShare * 640;
      if (!surface) {
        checkPlace = true;
        if (!play && (tw < kMinTouch - 0.01 || th < kMinTouch - 0.01))
          out.push_back(who + ": touch box " + std::to_string(int(tw)) + " x " + std::to_string(int(th)));
      }
    }
    if (!checkPlace) continue;
    // Inside a scroll view, only the height is held: the scroll brings the
    // rest into view.
    const double sx = o.value("scrolled", false) ? 1.0 : share1(x1, x2, v.LEFT, v.RIGHT);
    const double sy = share1(y1, y2, v.TOP, v.BOTTOM);
    const double need = o.value("name", "") == "options" && o.value("scene", "") == "intro" ? kMinInsideOptions : kMinInside;
    if (sx * sy < need - 1e-6)
      out.push_back(who + ": " + std::to_string(int(sx * sy * 100)) + " % inside");
  }
  // A control a child must see and hit alone: no part of the play (a board, a
  // cell, a target, a card or a thumbnail of a scroll view) drawn over its
  // touch box, and none answering a tap in the same place. What lies under a
  // layer that takes every touch (an overlay's dim) is out of reach, not in
  // the way.
  // Two boxes meet by more than kTouching each way; an object the dump marks
  // `round` is the disc in its box (turned, its box is the square's), met by
  // more than kTouching deep.
  auto overlaps = [](const nlohmann::json& a, const nlohmann::json& b) {
    const double w = std::min(a[2].get<double>(), b[2].get<double>()) - std::max(a[0].get<double>(), b[0].get<double>());
    const double h = std::min(a[3].get<double>(), b[3].get<double>()) - std::max(a[1].get<double>(), b[1].get<double>());
    return w > kTouching && h > kTouching;
  };
  // A shape of the dump: a box, or (marked `round`) the disc inscribed in it.
  struct Shape {
    double x1, y1, x2, y2;
    bool round;
    double cx() const { return (x1 + x2) / 2; }
    double cy() const { return (y1 + y2) / 2; }
    double r() const { return std::min(x2 - x1, y2 - y1) / 2; }
  };
  auto shape = [](const nlohmann::json& o, const char* key) {
    const auto& a = o[key];
    return Shape{a[0].get<double>(), a[1].get<double>(), a[2].get<double>(), a[3].get<double>(),
                 o.value("round", false) && o.value("rotation", 0.0) == 0.0};
  };
  // Two shapes meet by more than kTouching: boxes each way, a disc that deep.
  auto meets = [&](const nlohmann::json& p, const char* pKey, const nlohmann::json& c) {
    const Shape a = shape(p, pKey), b = shape(c, "touch");
    const nlohmann::json ja = {a.x1, a.y1, a.x2, a.y2}, jb = {b.x1, b.y1, b.x2, b.y2};
    if (!overlaps(ja, jb)) return false;
    if (a.round && b.round) return a.r() + b.r() - std::hypot(a.cx() - b.cx(), a.cy() - b.cy()) > kTouching;
    if (!a.round && !b.round) return true;
    const Shape& disc = a.round ? a : b;
    const Shape& box = a.round ? b : a;
    const double nx = std::clamp(disc.cx(), box.x1, box.x2), ny = std::clamp(disc.cy(), box.y1, box.y2);
    return disc.r() - std::hypot(nx - disc.cx(), ny - disc.cy()) > kTouching;
  };
  std::vector<size_t> layers;  // objects that take every touch, as drawn
  for (size_t k = 0; k < dump.size(); ++k)
    if (shown(dump[k]) && dump[k].contains("touch") && takesEveryTouch(dump[k])) layers.push_back(k);
  auto apart = [&](size_t a, size_t b) {
    for (size_t k : layers)
      if (k > std::min(a, b) && k <= std::max(a, b)) return true;
    return false;
  };
  for (size_t i = 0; i < dump.size(); ++i) {
    const auto& c = dump[i];
    if (!shown(c) || !c.contains("touch") || c.value("playArea", false) || isSurface(c)) continue;
    for (size_t j = 0; j < dump.size(); ++j) {
      const auto& p = dump[j];
      if (j == i || !shown(p) || apart(i, j)) continue;
      const bool card = p.contains("touch") && p.value("scrolled", false) && !isSurface(p);
      if (!p.value("playArea", false) && !card) continue;
      const std::string what = name(c) + ": ";
      if (j > i && meets(p, "bounds", c)) out.push_back(what + "covered by " + name(p));
      if (p.contains("touch") && !isSurface(p) && meets(p, "touch", c))
        out.push_back(what + "tap shared with " + name(p));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace layout
