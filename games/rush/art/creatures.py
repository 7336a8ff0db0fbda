"""Rush's butterflies and ladybug, each a row of equal frames, head up: perched
"mariposa0.png" 6 x (70 x 80), frame 3 the resting pose; wandering "mariposa1..4.png"
(16 x (128 x 102), 6 x (150 x 119), 10 x (108 x 87), 2 x (80 x 80)) with black
silhouettes "mariposa1..4s.png" for their shadows; the big one "mariposa5.png"
8 x (223 x 165); the ladybug "ladybug.png" 4 x (100 x 100), climbing upwards.
"""
import math

import cairo

from tool import draw as D
from tool.recipe import recipe

from games.rush.art._garden import silhouette, sheet

# --- butterflies -----------------------------------------------------------------------------

# Wing outlines of the right side, fully open, in halves of the frame (x right of the
# body, y down); the left side mirrors them. Openness squeezes them towards the body.
UPPER = [(0.04, -0.12), (0.30, -0.72), (0.70, -0.96), (0.97, -0.82), (0.93, -0.42), (0.62, -0.08), (0.08, 0.04)]
LOWER = [(0.06, 0.02), (0.52, 0.04), (0.80, 0.28), (0.74, 0.64), (0.46, 0.86), (0.20, 0.72), (0.05, 0.32)]

BUTTERFLIES = {
    0: dict(inner="#b8fff0", outer="#19a99b", edge="#0b4a45", spot="#ffffff", eye="#ff9f1c"),
    1: dict(inner="#ffb347", outer="#ff7a00", edge="#3a1d0a", spot="#ffffff", eye="#3a1d0a"),
    2: dict(inner="#9be7ff", outer="#3a86ff", edge="#1b2d6b", spot="#e8fbff", eye="#ffd23f"),
    3: dict(inner="#ffc2e2", outer="#ff5fa8", edge="#7a1f52", spot="#ffffff", eye="#9b5de5"),
    4: dict(inner="#fff3a0", outer="#ffd23f", edge="#7a5a00", spot="#ffffff", eye="#ff9f1c"),
    5: dict(inner="#c7f9ff", outer="#9b5de5", edge="#3b1f6e", spot="#ffffff", eye="#ffd23f", rainbow=True),
}


def _wing(cr, pts, cx, cy, hw, hh, side, open_):
    D.smooth_closed(cr, [(cx + side * (0.05 + (px - 0.05) * open_) * hw, cy + py * hh) for px, py in pts], 0.55)


def _butterfly(canvas, cx, cy, w, h, open_, look, seed):
    """A butterfly seen from above, head up, wings open by open_ (0 closed .. 1 flat)."""
    hw, hh = w / 2 * 0.96, h / 2 * 0.92
    edge_w = max(1.5, w * 0.025)
    for side in (-1, 1):
        for pts, lower in ((LOWER, True), (UPPER, False)):
            wx = cx + side * hw * 0.6 * open_
            wy = cy + (0.45 if lower else -0.5) * hh
            if look.get("rainbow"):
                fill = D.rgrad(cx, cy, max(hw, hh) * 1.1,
                               [(0, "#fff7c2"), (0.35, "#5cc8ff"), (0.65, "#9b5de5"), (1, "#ff6fb5")])
            else:
                fill = D.rgrad(cx, cy, max(hw * open_, hh) * 1.05, [(0, look["inner"]), (1, look["outer"])])
            D.shape(canvas, lambda cr, p=pts, s=side: _wing(cr, p, cx, cy, hw, hh, s, open_), fill,
                    outline=look["edge"], outline_w=edge_w, shadow=False)
            cr = canvas.cr
            cr.save()
            _wing(cr, pts, cx, cy, hw, hh, side, open_)
            cr.clip()
            # Spots along the edge and an eye on the lower wing.
            if lower:
                D.ellipse(cr, wx, wy + hh * 0.05, hw * 0.16 * open_ + 1, hh * 0.13)
                D.source(cr, look["eye"])
                cr.fill()
                D.ellipse(cr, wx, wy + hh * 0.05, hw * 0.07 * open_ + 0.5, hh * 0.06)
                D.source(cr, look["edge"])
                cr.fill()
            else:
                for k, (px, py) in enumerate([(0.72, -0.80), (0.86, -0.62), (0.84, -0.45), (0.5, -0.7)]):
                    r = (0.07 if k < 3 else 0.1) * min(hw, hh)
                    D.ellipse(cr, cx + side * (0.05 + (px - 0.05) * open_) * hw, cy + py * hh, r * max(open_, 0.25),
                              r)
                    D.source(cr, D.alpha(look["spot"], 0.9))
                    cr.fill()
            cr.restore()
    cr = canvas.cr
    # Body, head and antennae.
    bw = max(2.5, w * 0.05)
    D.shape(canvas, lambda c2: D.ellipse(c2, cx, cy + hh * 0.12, bw, hh * 0.58), D.vgrad(cy - hh, cy + hh,
            ["#5b4a7a", "#2b1f3d"]), shadow=False)
    D.shape(canvas, lambda c2: D.circle(c2, cx, cy - hh * 0.52, bw * 1.25), "#3b2a58", shadow=False)
    cr.set_line_width(max(1.2, w * 0.016))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#3b2a58")
    for side in (-1, 1):
        cr.move_to(cx + side * bw * 0.5, cy - hh * 0.58)
        cr.curve_to(cx + side * hw * 0.12, cy - hh * 0.8, cx + side * hw * 0.2, cy - hh * 0.9,
                    cx + side * hw * 0.26, cy - hh * 0.96)
        cr.stroke()
        D.circle(cr, cx + side * hw * 0.26, cy - hh * 0.96, max(1.5, w * 0.022))
        cr.fill()


def _butterfly_frame(w, h, open_, look, seed):
    c = D.Canvas(w, h)
    _butterfly(c, w / 2, h / 2, w * 0.94, h * 0.94, open_, look, seed)
    return c


def _flap(k, frames):
    """Openness of frame k (0-based) of a flap cycle: open at 0, closed half-way."""
    return 0.16 + 0.84 * (0.5 + 0.5 * math.cos(2 * math.pi * k / frames))


WANDERERS = {1: (128, 102, 16), 2: (150, 119, 6), 3: (108, 87, 10), 4: (80, 80, 2)}


def _wanderer_sheet(n):
    w, h, frames = WANDERERS[n]
    if frames == 2:
        opens = [1.0, 0.25]
    else:
        opens = [_flap(k, frames) for k in range(frames)]
    return sheet([_butterfly_frame(w, h, o, BUTTERFLIES[n], n) for o in opens], w, h)


@recipe("texturas/mariposa{n}.png", n=[1, 2, 3, 4])
def mariposa(n):
    return _wanderer_sheet(n)


@recipe("texturas/mariposa{n}s.png", n=[1, 2, 3, 4])
def mariposa_shadow(n):
    """The butterfly's frames as a black silhouette: its shadow (drawn at 10 %)."""
    return silhouette(_wanderer_sheet(n))


# Openness of the perched butterfly's six frames; it rests on frame 3.
PERCH_OPEN = [1.0, 0.8, 0.45, 0.22, 0.45, 0.8]


@recipe("texturas/mariposa0.png")
def mariposa0():
    return sheet([_butterfly_frame(70, 80, o, BUTTERFLIES[0], 0) for o in PERCH_OPEN], 70, 80)


@recipe("texturas/mariposa5.png")
def mariposa5():
    return sheet([_butterfly_frame(223, 165, _flap(k, 8), BUTTERFLIES[5], 5) for k in range(8)], 223, 165)


# --- the ladybug -----------------------------------------------------------------------------


def _ladybug_frame(k):
    c = D.Canvas(100, 100)
    cr = c.cr
    cx, cy = 50, 56
    # Legs: three a side, the two tripods swinging in turn.
    swing = [0, 1, 0, -1][k]
    cr.set_line_width(3.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    D.source(cr, "#231a2e")
    for side in (-1, 1):
        for i, (ly, reach) in enumerate(((-16, 0.9), (2, 1.0), (20, 0.9))):
            tripod = (i % 2 == 0) == (side < 0)
            d = 7 * swing * (1 if tripod else -1)
            x1 = cx + side * 22
            y1 = cy + ly
            cr.move_to(x1, y1)
            cr.line_to(cx + side * 34 * reach, y1 + d * 0.4 - 3)
            cr.line_to(cx + side * 40 * reach, y1 + d - 8 + i * 6)
            cr.stroke()
    # Antennae and head.
    cr.set_line_width(2.4)
    for side in (-1, 1):
        cr.move_to(cx + side * 5, cy - 36)
        cr.curve_to(cx + side * 8, cy - 44, cx + side * 12, cy - 47, cx + side * 15, cy - 48)
        cr.stroke()
        D.circle(cr, cx + side * 15, cy - 48, 2.6)
        cr.fill()
    D.shape(c, lambda c2: D.ellipse(c2, cx, cy - 29, 15, 12), "#2b2236", shadow=False)
    for side in (-1, 1):
        D.circle(cr, cx + side * 7, cy - 33, 3.4)
        D.source(cr, "white")
        cr.fill()
        D.circle(cr, cx + side * 7.5, cy - 34, 1.6)
        D.source(cr, "#231a2e")
        cr.fill()
    # Shell: two red halves with black spots.
    D.shape(c, lambda c2: D.ellipse(c2, cx, cy + 2, 27, 31), D.rgrad(cx - 8, cy - 10, 40, ["#ff7b6b", "#e8283a",
                                                                                          "#b5121f"]),
            outline="#3a0a10", outline_w=2.5, shadow={"dy": 3, "blur": 3, "opacity": 0.3}, gloss=0.7,
            bbox=(cx - 27, cy - 29, 54, 62))
    cr.set_line_width(2.5)
    D.source(cr, "#3a0a10")
    cr.move_to(cx, cy - 27)
    cr.line_to(cx, cy + 33)
    cr.stroke()
    for sx, sy, sr in ((-13, -12, 5.5), (13, -12, 5.5), (-15, 8, 6.5), (15, 8, 6.5), (-8, 22, 4.5), (8, 22, 4.5)):
        D.circle(cr, cx + sx, cy + sy, sr)
        D.source(cr, "#231a2e")
        cr.fill()
    return c


@recipe("texturas/ladybug.png")
def ladybug():
    return sheet([_ladybug_frame(k) for k in range(4)], 100, 100)
