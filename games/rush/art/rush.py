"""Rush's pictures, sounds and level files (scenes `menurushlevel`, `menurush1..3`, `rush`).

A garden: the caterpillar (piece 1) must crawl out of a hedge-framed 6 x 6 bed through
the gap in the right-hand hedge, to the flower beside it. Sizes are content units at
scale 1 = pixels, laid out for the scenes:
- board "texturas/fondorush.jpg" (the bed's 90-unit cells with their top-left corner at
  (298, 50), the label plank on the left, the star plaque at (987, 50), the path to the
  flower), the hedge "seto.png" 650 x 650 centred at (568, 326) with the bed's opening
  and the exit gap (content y 221..329) cut out, the flower "flor.png" at (1046, 275);
- pieces "pieza2..12.png" 174 x 84 and "pieza13..16.png" 264 x 84, lying; the
  caterpillar's crawl "orugas.png" (4 frames of 178 x 89 in a row, head to the right)
  and its still picture "pieza1.png" (frame 1) for the thumbnails;
- butterflies, each a row of equal frames, head up: perched "mariposa0.png" 6 x (70 x 80),
  frame 3 the resting pose; wandering "mariposa1..4.png" (16 x (128 x 102), 6 x (150 x
  119), 10 x (108 x 87), 2 x (80 x 80)) with black silhouettes "mariposa1..4s.png" for
  their shadows; the big one "mariposa5.png" 8 x (223 x 165); the ladybug "ladybug.png"
  4 x (100 x 100), climbing upwards;
- the level menus' thumbnail "tablarush.png" 260 x 196 (its miniature bed is the board
  at 0.26, centred), the star "mstar.png" 64 x 64;
- buttons: packs "boton1..3(p).png" 460 x 150, the menus' back "botonat(p).png" 92 x 92,
  the board's back "botonb(p).png" 180 x 180 (shown at 0.4) and restart
  "botoninicio(p).png" 140 x 140 (shown at 0.65); the pack select "fondoniveles.jpg".
Sounds: the forest ambience "mp3/forest.mp3" (the piece grab "mp3/boton2.mp3" is a shared sound).
Levels: "rush/pack1..3.json" are the tool's copies of games/rush/data/ (keyed by their content).
"""
import math

import cairo
import numpy as np

from tool import draw as D
from tool import kit
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.recipe import recipe

# --- board geometry (content units) ------------------------------------------------------
X0, Y0, CELL, SIDE = 298, 50, 90, 540
GAP_TOP, GAP_BOTTOM = 221, 329
FLOWER = (1046, 275)
STAR_C = 987
HEDGE_C = (568, 326)
HEDGE = 650

SHORT_W, LONG_W, BLOCK_H = 174, 264, 84
CAT_W, CAT_H = 178, 89

INK = "#3b2a58"
LEAF = ["#2f8f3a", "#38a447", "#44b552", "#2a7d35", "#4cbf57", "#3a9a43", "#237030"]
SOIL = ("#f0dcae", "#e6cd98")

# --- shared drawing ------------------------------------------------------------------------


def _silhouette(canvas, colour="black"):
    """The canvas's shape in one flat colour (a shadow to draw at low opacity)."""
    return D._solid_from_alpha(canvas.alpha(), colour)


def _sheet(frames, w, h):
    """Frames side by side in one row."""
    sheet = D.Canvas(w * len(frames), h)
    for i, f in enumerate(frames):
        sheet.paste(f, i * w, 0)
    return sheet


def _grass_strokes(canvas, seed, area, count, colours, length=(6, 14), width=1.6, clip=None):
    r = seeded("grass", seed)
    x0, y0, w, h = area
    cr = canvas.cr
    cr.save()
    if clip:
        clip(cr)
        cr.clip()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(width)
    for _ in range(count):
        x, y = x0 + r.random() * w, y0 + r.random() * h
        ln = length[0] + (length[1] - length[0]) * r.random()
        lean = (r.random() - 0.5) * 0.8
        D.source(cr, D.alpha(colours[int(r.integers(len(colours)))], 0.35 + 0.4 * r.random()))
        cr.move_to(x, y)
        cr.curve_to(x + lean * ln * 0.3, y - ln * 0.5, x + lean * ln, y - ln * 0.8, x + lean * ln * 1.2, y - ln)
        cr.stroke()
    cr.restore()


def _little_flowers(canvas, seed, area, count, size=(4, 8), avoid=None):
    r = seeded("little-flowers", seed)
    x0, y0, w, h = area
    cr = canvas.cr
    for _ in range(count):
        x, y = x0 + r.random() * w, y0 + r.random() * h
        if avoid and avoid(x, y):
            continue
        s = size[0] + (size[1] - size[0]) * r.random()
        col = ["#ffffff", "#ffd23f", "#ff8fab", "#c7a8ff", "#ffffff"][int(r.integers(5))]
        for k in range(5):
            a = 2 * math.pi * k / 5 + r.random()
            D.circle(cr, x + s * 0.9 * math.cos(a), y + s * 0.9 * math.sin(a), s * 0.62)
        D.source(cr, col)
        cr.fill()
        D.circle(cr, x, y, s * 0.45)
        D.source(cr, "#ff9f1c" if col != "#ffd23f" else "#ff7f3f")
        cr.fill()


def _wood(canvas, x, y, w, h, radius, colour, seed, rim="#6b3f1f"):
    """A wooden plank with grain, rounded."""
    D.shape(canvas, lambda cr: D.rounded_rect(cr, x, y, w, h, radius), rim,
            shadow={"dy": 5, "blur": 8, "opacity": 0.3})
    k = 5
    D.shape(canvas, lambda cr: D.rounded_rect(cr, x + k, y + k, w - 2 * k, h - 2 * k, radius - k),
            D.vgrad(y, y + h, [D.lighter(colour, 0.18), colour, D.darker(colour, 0.1)]), shadow=False,
            gloss=0.25, bbox=(x + k, y + k, w - 2 * k, h - 2 * k))
    r = seeded("wood", seed)
    cr = canvas.cr
    cr.save()
    D.rounded_rect(cr, x + k, y + k, w - 2 * k, h - 2 * k, radius - k)
    cr.clip()
    cr.set_line_width(2)
    horizontal = w >= h
    lines = int((h if horizontal else w) / 9)
    for i in range(lines):
        D.source(cr, D.alpha(D.darker(colour, 0.3), 0.22 + 0.15 * r.random()))
        if horizontal:
            yy = y + (i + 0.5) * h / lines
            cr.move_to(x, yy)
            for s in range(1, 9):
                cr.line_to(x + w * s / 8, yy + (r.random() - 0.5) * 4)
        else:
            xx = x + (i + 0.5) * w / lines
            cr.move_to(xx, y)
            for s in range(1, 9):
                cr.line_to(xx + (r.random() - 0.5) * 4, y + h * s / 8)
        cr.stroke()
    cr.restore()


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
    return _sheet([_butterfly_frame(w, h, o, BUTTERFLIES[n], n) for o in opens], w, h)


@recipe("texturas/mariposa{n}.png", n=[1, 2, 3, 4])
def mariposa(n):
    return _wanderer_sheet(n)


@recipe("texturas/mariposa{n}s.png", n=[1, 2, 3, 4])
def mariposa_shadow(n):
    """The butterfly's frames as a black silhouette: its shadow (drawn at 10 %)."""
    return _silhouette(_wanderer_sheet(n))


# Openness of the perched butterfly's six frames; it rests on frame 3.
PERCH_OPEN = [1.0, 0.8, 0.45, 0.22, 0.45, 0.8]


@recipe("texturas/mariposa0.png")
def mariposa0():
    return _sheet([_butterfly_frame(70, 80, o, BUTTERFLIES[0], 0) for o in PERCH_OPEN], 70, 80)


@recipe("texturas/mariposa5.png")
def mariposa5():
    return _sheet([_butterfly_frame(223, 165, _flap(k, 8), BUTTERFLIES[5], 5) for k in range(8)], 223, 165)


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
    return _sheet([_ladybug_frame(k) for k in range(4)], 100, 100)


# --- the caterpillar -----------------------------------------------------------------------------


def _caterpillar_frame(k, frames=4):
    """Head to the right; a hump runs from the tail to the head as it crawls."""
    c = D.Canvas(CAT_W, CAT_H)
    cr = c.cr
    segs = 5
    base_y = 56
    xs = [20 + i * 24 for i in range(segs)]
    phase = 2 * math.pi * k / frames
    lift = [max(0.0, math.sin(phase - i * 1.1)) * 9 for i in range(segs)]
    # Little feet under each segment.
    for i, x in enumerate(xs):
        for dx in (-6, 6):
            D.ellipse(cr, x + dx + lift[i] * 0.3, base_y + 21 - lift[i] * 0.25, 4, 3)
            D.source(cr, "#2d6a3e")
            cr.fill()
    colours = ["#8fdc4a", "#a6e22e", "#8fdc4a", "#a6e22e", "#8fdc4a"]
    for i, x in enumerate(xs):
        y = base_y - lift[i]
        r = 19 + i * 0.6
        D.shape(c, lambda c2, x=x, y=y, r=r: D.circle(c2, x, y, r),
                D.rgrad(x - r * 0.35, y - r * 0.4, r * 1.6, [D.lighter(colours[i], 0.4), colours[i], "#4fa82f"]),
                outline="#2d6a3e", outline_w=2.2, shadow={"dy": 2, "blur": 2, "opacity": 0.25}, gloss=0.6,
                bbox=(x - r, y - r, 2 * r, 2 * r))
        # A yellow stripe dot on each segment.
        D.circle(cr, x - 2, y - r * 0.45, r * 0.22)
        D.source(cr, D.alpha("#ffe066", 0.95))
        cr.fill()
    # The head.
    hx, hy = 148, 45 - max(0.0, math.sin(phase - segs * 1.1)) * 5
    cr.set_line_width(2.6)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#2d6a3e")
    for side, (ax, ay) in ((-1, (-10, -34)), (1, (8, -36))):
        cr.move_to(hx + side * 6, hy - 18)
        cr.curve_to(hx + ax * 0.3, hy - 28, hx + ax * 0.8, hy - 32, hx + ax, hy + ay + 12)
        cr.stroke()
    for ax, ay in ((-10, -22), (8, -24)):
        D.circle(cr, hx + ax, hy + ay, 4.2)
        D.source(cr, "#ff6fb5")
        cr.fill()
    D.shape(c, lambda c2: D.circle(c2, hx, hy, 25), D.rgrad(hx - 8, hy - 10, 36, ["#d6f7a0", "#a6e22e", "#5fbf2f"]),
            outline="#2d6a3e", outline_w=2.4, shadow={"dy": 2, "blur": 2, "opacity": 0.25}, gloss=0.7,
            bbox=(hx - 25, hy - 25, 50, 50))
    for ex in (-2, 11):
        D.ellipse(cr, hx + ex, hy - 5, 5.6, 7)
        D.source(cr, "white")
        cr.fill()
        D.ellipse(cr, hx + ex + 1.8, hy - 4, 3, 4)
        D.source(cr, INK)
        cr.fill()
        D.circle(cr, hx + ex + 2.6, hy - 6, 1.1)
        D.source(cr, "white")
        cr.fill()
    D.ellipse(cr, hx - 9, hy + 7, 4.5, 3)
    D.ellipse(cr, hx + 17, hy + 6, 3.5, 2.6)
    D.source(cr, D.alpha("#ff6f9f", 0.6))
    cr.fill()
    cr.set_line_width(2.2)
    D.source(cr, INK)
    cr.arc(hx + 5, hy + 4, 8, math.radians(20), math.radians(150))
    cr.stroke()
    return c


@recipe("texturas/orugas.png")
def orugas():
    return _sheet([_caterpillar_frame(k) for k in range(4)], CAT_W, CAT_H)


@recipe("texturas/pieza1.png")
def pieza1():
    return _caterpillar_frame(0)


# --- the blocks -----------------------------------------------------------------------------------

BLOCKS = {
    2: ("#ff5a5f", "strawberry"), 3: ("#ff9f1c", "maple leaf"), 4: ("#ffd23f", "sunflower"),
    5: ("#a6e22e", "four leaf clover"), 6: ("#2ec4b6", "frog face"), 7: ("#5cc8ff", "snail"),
    8: ("#3a86ff", "tulip"), 9: ("#5e60ce", "honeybee"), 10: ("#9b5de5", "blossom"),
    11: ("#ff6fb5", "cherry blossom"), 12: ("#e8a25c", "mushroom"),
    13: ("#a0673a", "seedling"), 14: ("#8a5a34", "fallen leaf"), 15: ("#b5794a", "herb"),
    16: ("#7c4f2c", "chestnut"),
}


def _block(n):
    colour, motif = BLOCKS[n]
    w = LONG_W if n >= 13 else SHORT_W
    h = BLOCK_H
    c = D.Canvas(w, h)
    radius = 20
    # White sticker rim, then the painted (or bark) face.
    D.shape(c, lambda cr: D.rounded_rect(cr, 1, 1, w - 2, h - 4, radius), "white",
            shadow={"dy": 2, "blur": 2, "opacity": 0.35})
    k = 5
    ix, iy, iw, ih = 1 + k, 1 + k, w - 2 - 2 * k, h - 4 - 2 * k
    if n >= 13:
        _log_face(c, ix, iy, iw, ih, radius - k, colour, n)
    else:
        D.shape(c, lambda cr: D.rounded_rect(cr, ix, iy, iw, ih, radius - k),
                D.vgrad(iy, iy + ih, [D.lighter(colour, 0.35), colour, D.darker(colour, 0.12)]), shadow=False,
                gloss=0.7, rim=0.5, bbox=(ix, iy, iw, ih))
        # Soft painted dots, like a wooden toy.
        r = seeded("block-dots", n)
        cr = c.cr
        cr.save()
        D.rounded_rect(cr, ix, iy, iw, ih, radius - k)
        cr.clip()
        for _ in range(9):
            D.circle(cr, ix + r.random() * iw, iy + r.random() * ih, 3 + 4 * r.random())
            D.source(cr, D.alpha("white", 0.16 + 0.1 * r.random()))
            cr.fill()
        cr.restore()
    kit.sticker(c, motif, w / 2, h / 2 - 1, 50, rim=2.5, shadow=True)
    return c


def _log_face(c, x, y, w, h, radius, colour, n):
    """A log lying on its side: bark with furrows, a cut end with rings on the left."""
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, w, h, radius),
            D.vgrad(y, y + h, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.25)]), shadow=False, gloss=0.3,
            rim=0.6, bbox=(x, y, w, h))
    r = seeded("bark", n)
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, x, y, w, h, radius)
    cr.clip()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(7):
        yy = y + (i + 0.6) * h / 7.5
        cr.set_line_width(2 + 1.5 * r.random())
        D.source(cr, D.alpha(D.darker(colour, 0.45), 0.45))
        xs = x + 30 + r.random() * 20
        cr.move_to(xs, yy)
        steps = 10
        for s in range(1, steps + 1):
            cr.line_to(xs + (w - 50 - (xs - x)) * s / steps, yy + (r.random() - 0.5) * 5)
        cr.stroke()
    cr.restore()
    # The cut end.
    ex, ey, erx, ery = x + 22, y + h / 2, 17, h / 2 - 3
    D.shape(c, lambda cr2: D.ellipse(cr2, ex, ey, erx, ery), "#f3d49b", outline=D.darker(colour, 0.3), outline_w=3,
            shadow=False)
    cr.set_line_width(1.6)
    for k in (0.7, 0.45, 0.22):
        D.ellipse(cr, ex, ey, erx * k, ery * k)
        D.source(cr, D.alpha("#b9824a", 0.8))
        cr.stroke()


@recipe("texturas/pieza{n}.png", n=range(2, 17))
def pieza(n):
    return _block(n)


# --- the star --------------------------------------------------------------------------------------


@recipe("texturas/mstar.png")
def mstar():
    c = D.Canvas(64, 64)
    kit.glossy_star(c, 32, 33, 26, colour="yellow", rim="white", rim_w=3.5)
    return c


# --- the hedge and the flower ---------------------------------------------------------------------


def _hedge_band(cr, ox, oy):
    """The hedge's area: around the bed, open at the exit gap (image coordinates)."""
    hx, hy = X0 - ox, Y0 - oy
    D.rounded_rect(cr, 6, 4, HEDGE - 12, HEDGE - 8, 60)
    # The opening (even-odd), joined with the gap on the right.
    cr.move_to(hx, hy)
    cr.line_to(hx, hy + SIDE)
    cr.line_to(hx + SIDE, hy + SIDE)
    cr.line_to(hx + SIDE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE - 6, GAP_BOTTOM - oy)
    cr.line_to(HEDGE - 6, GAP_TOP - oy)
    cr.line_to(hx + SIDE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, hy)
    cr.close_path()


@recipe("texturas/seto.png", cost=3)
def seto():
    ox, oy = HEDGE_C[0] - HEDGE / 2, HEDGE_C[1] - HEDGE / 2  # content x, y of the image's corner
    c = D.Canvas(HEDGE, HEDGE)
    band = c.layer()
    band.cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _hedge_band(band.cr, ox, oy)
    D.source(band.cr, "#2a7d35")
    band.cr.fill()
    mask = band.alpha()
    # Leaf clumps over the band: darker inside, lighter on top, bumpy outer rim.
    leaves = c.layer()
    r = seeded("hedge")
    cr = leaves.cr
    cr.save()
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.rectangle(0, 0, HEDGE, HEDGE)
    hx, hy = X0 - ox, Y0 - oy
    cr.move_to(hx, hy)
    cr.line_to(hx, hy + SIDE)
    cr.line_to(hx + SIDE, hy + SIDE)
    cr.line_to(hx + SIDE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE, GAP_BOTTOM - oy)
    cr.line_to(HEDGE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, GAP_TOP - oy)
    cr.line_to(hx + SIDE, hy)
    cr.close_path()
    cr.clip()
    D.source(cr, "#2a7d35")
    cr.paint_with_alpha(0)
    placed = 0
    while placed < 2600:
        x, y = r.random() * HEDGE, r.random() * HEDGE
        if mask[int(y), int(x)] < 0.5:
            continue
        placed += 1
        layer_t = placed / 2600
        rad = 9 + 9 * r.random()
        col = D.lighter(LEAF[int(r.integers(len(LEAF)))], 0.12 * layer_t)
        D.circle(cr, x, y, rad)
        cr.set_source(D.rgrad(x - rad * 0.3, y - rad * 0.4, rad * 1.3, [D.lighter(col, 0.2), col,
                                                                         D.darker(col, 0.3)]))
        cr.fill()
    # Tiny white and pink blossoms.
    for _ in range(60):
        x, y = r.random() * HEDGE, r.random() * HEDGE
        if mask[int(y), int(x)] < 0.5:
            continue
        s = 2.5 + 2 * r.random()
        for k in range(5):
            a = 2 * math.pi * k / 5
            D.circle(cr, x + s * math.cos(a), y + s * math.sin(a), s * 0.7)
        D.source(cr, ["#ffffff", "#ffd6e8", "#fff3a0"][int(r.integers(3))])
        cr.fill()
        D.circle(cr, x, y, s * 0.5)
        D.source(cr, "#ffb000")
        cr.fill()
    cr.restore()
    c.paste(band, shadow={"dy": 6, "blur": 9, "opacity": 0.35})
    c.paste(leaves)
    # A soft inner shade along the bed's edge, so the hedge stands above it.
    shade = c.layer()
    sc = shade.cr
    sc.set_line_width(6)
    D.source(sc, D.alpha("#143d1b", 0.45))
    sc.rectangle(hx - 1, hy - 1, SIDE + 2, SIDE + 2)
    sc.stroke()
    shade_px = shade.pixels()
    hole = np.zeros(mask.shape, bool)
    hole[int(hy):int(hy + SIDE), int(hx):int(hx + SIDE)] = True
    gap = np.zeros(mask.shape, bool)
    gap[int(GAP_TOP - oy):int(GAP_BOTTOM - oy), int(hx + SIDE):] = True
    shade_px[hole | gap] = 0
    shade.surface.mark_dirty()
    c.paste(shade)
    return c


@recipe("texturas/flor.png")
def flor():
    c = D.Canvas(220, 220)
    cx, cy = 110, 110
    # Leaves behind.
    for ang, col in ((200, "#3ec46d"), (-20, "#2fae5a"), (110, "#48c774")):
        a = math.radians(ang)
        lx, ly = cx + 60 * math.cos(a), cy + 60 * math.sin(a)

        def leaf(cr, lx=lx, ly=ly, a=a):
            cr.save()
            cr.translate(lx, ly)
            cr.rotate(a)
            cr.move_to(-45, 0)
            cr.curve_to(-20, -26, 20, -26, 40, 0)
            cr.curve_to(20, 26, -20, 26, -45, 0)
            cr.close_path()
            cr.restore()
        D.shape(c, leaf, D.vgrad(ly - 30, ly + 30, [D.lighter(col, 0.3), col]), outline="#1f7a3e", outline_w=2.5)
    # Petals.
    for k in range(12):
        a = 2 * math.pi * k / 12

        def petal(cr, a=a):
            cr.save()
            cr.translate(cx, cy)
            cr.rotate(a)
            D.ellipse(cr, 52, 0, 38, 19)
            cr.restore()
        D.shape(c, petal, D.rgrad(cx, cy, 92, [(0, "#ffffff"), (0.5, "#ffd6ec"), (1, "#ff8fc8")]),
                outline="#e0559b", outline_w=2, shadow={"dy": 3, "blur": 4, "opacity": 0.25})
    D.shape(c, lambda cr: D.circle(cr, cx, cy, 30), D.rgrad(cx - 8, cy - 8, 40, ["#fff3a0", "#ffd23f", "#ff9f1c"]),
            outline="#c26a00", outline_w=2.5, gloss=0.6, bbox=(cx - 30, cy - 30, 60, 60))
    r = seeded("flower-seeds")
    cr = c.cr
    for _ in range(26):
        a, d = r.random() * 2 * math.pi, 22 * math.sqrt(r.random())
        D.circle(cr, cx + d * math.cos(a), cy + d * math.sin(a), 1.8)
        D.source(cr, D.alpha("#b35c00", 0.7))
        cr.fill()
    return c


# --- backgrounds -------------------------------------------------------------------------------------


def _meadow(c, seed, top="#8fe06a", bottom="#5fbf4f"):
    c.cr.set_source(D.vgrad(0, c.h, [top, bottom]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 250, 700, [(0, D.alpha("#fffbd0", 0.35)), (1, D.alpha("#fffbd0", 0))]))
    c.cr.paint()
    _grass_strokes(c, seed, (0, 0, c.w, c.h + 14), 2600, ["#3f9e3a", "#2f8a33", "#b8f08a", "#7ed35c"])


@recipe("texturas/fondorush.jpg", cost=2)
def fondorush():
    c = D.Canvas(1136, 640)
    _meadow(c, "board")
    _little_flowers(c, "board", (0, 0, 1136, 640), 140,
                    avoid=lambda x, y: (X0 - 60 < x < X0 + SIDE + 60 and y < 650) or x < 250)
    cr = c.cr
    # The path from the gap to the flower.
    path = c.layer()
    pc = path.cr
    D.rounded_rect(pc, X0 + SIDE, GAP_TOP + 10, FLOWER[0] - (X0 + SIDE), GAP_BOTTOM - GAP_TOP - 20, 40)
    D.source(pc, "#d9b97a")
    pc.fill()
    c.paste(path, shadow={"dy": 2, "blur": 4, "opacity": 0.25})
    r = seeded("path-pebbles")
    for _ in range(26):
        x = X0 + SIDE + r.random() * (FLOWER[0] - X0 - SIDE - 30)
        y = GAP_TOP + 16 + r.random() * (GAP_BOTTOM - GAP_TOP - 32)
        D.ellipse(cr, x, y, 3 + 3 * r.random(), 2 + 2 * r.random())
        D.source(cr, D.alpha(["#b8955a", "#efd9a8", "#a58350"][int(r.integers(3))], 0.8))
        cr.fill()
    # The bed: 36 cells of soft soil in a checker.
    bed = c.layer()
    bc = bed.cr
    bc.rectangle(X0 - 4, Y0 - 4, SIDE + 8, SIDE + 8)
    D.source(bc, "#c9a86c")
    bc.fill()
    for row in range(6):
        for col in range(6):
            x, y = X0 + col * CELL, Y0 + row * CELL
            fill = SOIL[(row + col) % 2]
            D.rounded_rect(bc, x + 2, y + 2, CELL - 4, CELL - 4, 12)
            bc.set_source(D.vgrad(y, y + CELL, [D.lighter(fill, 0.25), fill]))
            bc.fill()
    rr = seeded("soil")
    for _ in range(500):
        x, y = X0 + rr.random() * SIDE, Y0 + rr.random() * SIDE
        D.circle(bc, x, y, 0.8 + 1.6 * rr.random())
        D.source(bc, D.alpha(["#b3915a", "#fff3d0", "#caa66a"][int(rr.integers(3))], 0.45))
        bc.fill()
    c.paste(bed)
    # The row the caterpillar leaves by: a faint arrow of dots towards the gap.
    for k in range(3):
        x = X0 + SIDE - 60 + k * 18
        D.polygon(cr, [(x, GAP_TOP + 40), (x + 12, (GAP_TOP + GAP_BOTTOM) / 2), (x, GAP_BOTTOM - 40)])
        D.source(cr, D.alpha("#b3915a", 0.45))
        cr.fill()
    # The plank for the labels on the left, and the plaque for the stars.
    _wood(c, 14, 8, 222, 515, 26, "#b7793f", "labels")
    for y in (132, 312):
        D.rounded_rect(cr, 34, y, 182, 3, 1.5)
        D.source(cr, D.alpha("#6b3f1f", 0.35))
        cr.fill()
    _wood(c, STAR_C - 90, 12, 180, 76, 30, "#c98a4b", "stars")
    for k in (-1, 0, 1):
        x = STAR_C + 50 * k
        D.star(cr, x, 50, 20, 10, round_=0.6)
        D.source(cr, D.alpha("#6b3f1f", 0.3))
        cr.fill()
    return c


@recipe("texturas/fondoniveles.jpg", cost=2)
def fondoniveles():
    c = D.Canvas(1136, 640)
    kit.sky(c, "#62c6ff", "#d5f3ff")
    kit.sunburst(c, 980, 80, rays=18, colours=(D.alpha("white", 0.22), D.alpha("white", 0.0)), fade=True, turn=7)
    c.cr.set_source(D.rgrad(980, 80, 200, [(0, D.alpha("#fff6b0", 0.95)), (0.35, D.alpha("#ffe066", 0.6)),
                                          (1, D.alpha("#ffe066", 0))]))
    c.cr.paint()
    kit.clouds(c, "packs", count=4, y_range=(0.06, 0.26), size=(140, 220))
    kit.hills(c, 470, "#9be27a", amp=30, waves=1.2, phase=0.3)
    kit.hills(c, 540, "#6fcf57", amp=22, waves=2.0, phase=1.7)
    kit.hills(c, 600, "#4fb548", amp=14, waves=2.7, phase=3.1)
    _grass_strokes(c, "packs", (0, 470, 1136, 184), 900, ["#3f9e3a", "#b8f08a", "#2f8a33"])
    _little_flowers(c, "packs", (0, 520, 1136, 120), 70, size=(4, 9))
    # Bushes at the sides, with a caterpillar and a sunflower peeking out.
    for bx, by, s in ((90, 560, 1.0), (1060, 570, 1.15), (210, 600, 0.7), (930, 610, 0.7)):
        for dx, dy, rad in ((-50, 10, 50), (0, -15, 62), (55, 8, 48), (20, 30, 45), (-25, 32, 42)):
            x, y, rr = bx + dx * s, by + dy * s, rad * s
            D.shape(c, lambda cr, x=x, y=y, rr=rr: D.circle(cr, x, y, rr),
                    D.rgrad(x - rr * 0.3, y - rr * 0.4, rr * 1.4, ["#6fdc6a", "#38a447", "#2a7d35"]),
                    shadow={"dy": 4, "blur": 6, "opacity": 0.2})
    kit.sticker(c, "sunflower", 1070, 470, 110, rotate=8)
    worm = _scaled(_caterpillar_frame(1), 0.8)
    c.paste(worm, 60, 470, shadow={"dy": 3, "blur": 4, "opacity": 0.3})
    return c


# --- thumbnail board ----------------------------------------------------------------------------------

THUMB_W, THUMB_H = 260, 196
MINI = 0.26


def _mini(x, y):
    """A board point (content units) on the thumbnail picture (pixels from its corner)."""
    return THUMB_W / 2 - 148 + MINI * x, THUMB_H / 2 - 84 + MINI * y


@recipe("texturas/tablarush.png")
def tablarush():
    c = D.Canvas(THUMB_W, THUMB_H)
    # A leafy card.
    D.shape(c, lambda cr: D.rounded_rect(cr, 3, 3, THUMB_W - 6, THUMB_H - 9, 26), "white",
            shadow={"dy": 4, "blur": 5, "opacity": 0.3})
    D.shape(c, lambda cr: D.rounded_rect(cr, 8, 8, THUMB_W - 16, THUMB_H - 19, 22),
            D.vgrad(8, THUMB_H, ["#b8f08a", "#7ed35c", "#5fbf4f"]), shadow=False)
    _grass_strokes(c, "thumb", (8, 14, THUMB_W - 16, THUMB_H - 22), 160, ["#3f9e3a", "#d8ffb0"], length=(4, 8),
                   width=1.2, clip=lambda cr: D.rounded_rect(cr, 8, 8, THUMB_W - 16, THUMB_H - 19, 22))
    x1, y1 = _mini(X0, Y0)
    x2, y2 = _mini(X0 + SIDE, Y0 + SIDE)
    g = 12  # the hedge, G at 0.26
    gy1, gy2 = _mini(0, GAP_TOP)[1], _mini(0, GAP_BOTTOM)[1]
    # The path and the flower beside the gap.
    fx, fy = _mini(*FLOWER)
    cr = c.cr
    D.rounded_rect(cr, x2, gy1 + 3, min(fx, THUMB_W - 24) - x2, gy2 - gy1 - 6, 8)
    D.source(cr, "#d9b97a")
    cr.fill()
    hedge = c.layer()
    hc = hedge.cr
    hc.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.rounded_rect(hc, x1 - g, y1 - g, x2 - x1 + 2 * g, y2 - y1 + 2 * g, 10)
    hc.rectangle(x1, y1, x2 - x1, y2 - y1)
    hc.set_source(D.vgrad(y1 - g, y2 + g, ["#51c25c", "#2f8f3a"]))
    hc.fill()
    hc.set_fill_rule(cairo.FILL_RULE_WINDING)
    hc.set_operator(cairo.OPERATOR_CLEAR)
    hc.rectangle(x2 - 1, gy1, g + 4, gy2 - gy1)
    hc.fill()
    hc.set_operator(cairo.OPERATOR_OVER)
    r = seeded("thumb-hedge")
    for _ in range(90):
        side = int(r.integers(4))
        t = r.random()
        if side == 0:
            x, y = x1 - g / 2 + t * (x2 - x1 + g), y1 - g / 2
        elif side == 1:
            x, y = x1 - g / 2 + t * (x2 - x1 + g), y2 + g / 2
        elif side == 2:
            x, y = x1 - g / 2, y1 - g / 2 + t * (y2 - y1 + g)
        else:
            x, y = x2 + g / 2, y1 - g / 2 + t * (y2 - y1 + g)
            if gy1 - 3 < y < gy2 + 3:
                continue
        D.circle(hc, x, y, 3 + 2.5 * r.random())
        D.source(hc, D.alpha(D.lighter(LEAF[int(r.integers(len(LEAF)))], 0.2), 0.9))
        hc.fill()
    c.paste(hedge, shadow={"dy": 2, "blur": 3, "opacity": 0.3})
    for row in range(6):
        for col in range(6):
            ax, ay = _mini(X0 + col * CELL, Y0 + row * CELL)
            D.rounded_rect(cr, ax + 0.6, ay + 0.6, CELL * MINI - 1.2, CELL * MINI - 1.2, 3)
            D.source(cr, SOIL[(row + col) % 2])
            cr.fill()
    kit.sticker(c, "hibiscus", min(fx, THUMB_W - 24), fy, 28, rim=1.5)
    return c


# --- buttons ----------------------------------------------------------------------------------------


PACKS = {1: ("green", 1), 2: ("orange", 2), 3: ("purple", 3)}


@recipe("texturas/boton{n}{p}.png", n=[1, 2, 3], p=["", "p"])
def pack_button(n, p):
    colour, count = PACKS[n]
    pressed = p == "p"
    w, h = 460, 150
    c = kit.pill_button(w, h, colour, pressed=pressed)
    dy = 5 if pressed else 0
    # A little board on the left, then one caterpillar a step of difficulty.
    bx, by, bs = 58, 30 + dy, 78
    D.shape(c, lambda cr: D.rounded_rect(cr, bx, by, bs, bs, 12), "#2f8f3a", outline="white", outline_w=4,
            shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    for row in range(3):
        for col in range(3):
            D.rounded_rect(c.cr, bx + 7 + col * 22, by + 7 + row * 22, 20, 20, 4)
            D.source(c.cr, SOIL[(row + col) % 2])
            c.cr.fill()
    D.rounded_rect(c.cr, bx + 7, by + 29, 42, 20, 8)
    D.source(c.cr, "#8fdc4a")
    c.cr.fill()
    # Our own caterpillar, one more for each harder pack.
    worm = _caterpillar_frame(0)
    scale = {1: 0.85, 2: 0.72, 3: 0.6}[count]
    small = _scaled(worm, scale)
    span = 270
    for i in range(count):
        x = 160 + span * (i + 0.5) / count - small.w / 2
        y = h / 2 - small.h / 2 - 6 + dy + (8 if i % 2 else -4) * (count > 1)
        c.paste(small, x, y, shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    return c


def _scaled(canvas, k):
    out = D.Canvas(math.ceil(canvas.w * k), math.ceil(canvas.h * k))
    out.cr.scale(k, k)
    out.cr.set_source_surface(canvas.surface, 0, 0)
    out.cr.paint()
    return out


def _arrow_back(cr, cx, cy, r):
    kit.arrow_left(cr, cx - r * 0.05, cy, r * 0.9)


def _restart_icon(cr, cx, cy, r):
    cr.save()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(r * 0.26)
    D.source(cr, "white")
    rad = r * 0.5
    cr.arc(cx, cy, rad, math.radians(-60), math.radians(230))
    cr.stroke()
    a = math.radians(-60)
    tx, ty = cx + rad * math.cos(a), cy + rad * math.sin(a)
    D.polygon(cr, [(tx - r * 0.38, ty - r * 0.08), (tx + r * 0.22, ty - r * 0.3), (tx + r * 0.1, ty + r * 0.32)])
    cr.fill()
    cr.restore()


@recipe("texturas/botonat{p}.png", p=["", "p"])
def botonat(p):
    return kit.round_button(92, "green", pressed=p == "p", icon=_arrow_back)


@recipe("texturas/botonb{p}.png", p=["", "p"])
def botonb(p):
    return kit.round_button(180, "orange", pressed=p == "p", icon=_arrow_back)


@recipe("texturas/botoninicio{p}.png", p=["", "p"])
def botoninicio(p):
    return kit.round_button(140, "sky", pressed=p == "p", icon=_restart_icon)


# --- sounds -------------------------------------------------------------------------------------------


def _chirp(r, f0):
    """One bird call: two to four quick rising-falling whistles."""
    parts = []
    t = 0.0
    for _ in range(int(r.integers(2, 5))):
        d = 0.06 + 0.08 * r.random()
        n = S.samples(d)
        rise = f0 * (1 + 0.35 * r.random())
        f = np.concatenate([S.glide(f0, rise, n // 2), S.glide(rise, f0 * 0.9, n - n // 2)])
        parts.append((t, S.sine(f, n) * S.adsr(n, 0.005, 0.02, 0.7, d * 0.4) * (0.5 + 0.5 * r.random())))
        t += d + 0.03 + 0.05 * r.random()
    return S.mix(t + 0.1, parts)


@recipe("mp3/forest.mp3", cost=4)
def forest():
    """The garden's air: a soft breeze that swells and settles, leaves, and birds near and far.

    Kept within the eight seconds the asset checks allow a sound that is not music."""
    r = seeded("forest")
    seconds = 7.8
    n = S.samples(seconds)
    t = np.arange(n) / S.RATE
    swell = 0.55 + 0.3 * np.sin(2 * np.pi * t / 7.0) + 0.15 * np.sin(2 * np.pi * t / 2.9 + 1.0)
    wind_l = S.filtered(S.noise(n, r), lo=120, hi=900) * swell * 0.35
    wind_r = S.filtered(S.noise(n, r), lo=120, hi=900) * swell[::-1] * 0.35
    leaves = S.filtered(S.noise(n, r), lo=2500, hi=7000) * (swell ** 3) * 0.05
    parts = []
    at = 0.4
    while at < seconds - 1.5:
        call = _chirp(r, 2200 + 2200 * r.random())
        gain = 0.12 + 0.25 * r.random()
        pos = r.random() * 2 - 1
        parts.append((at, S.pan(call * gain, pos)))
        at += 0.5 + 1.6 * r.random()
    birds = S.mix(seconds, parts, stereo=True)
    x = np.stack([wind_l + leaves, wind_r + leaves], axis=1) + birds
    x = S.reverb(x, r, 1.4, 0.3)[:n]
    return Sound(S.fade(x, 1.0, 1.8), kind="music")
