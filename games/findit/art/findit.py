"""Find it: six busy pictures with their objects, the target bar and the thumbnail frame.

Every object is a Twemoji picture, drawn at the size and place that
games/findit/data/objects.json and levels.json give it, so the art and the
level table cannot disagree. The backgrounds draw the scenery around the zones
named in objects.json (the pond, the shelves, the road ...), plus a soft
ground shadow under every object that stands on something.
"""
import json
import math
import os

import cairo
import numpy as np

from tool import draw as D
from tool import emoji, kit
from tool.env import rng as seeded
from tool.recipe import recipe, register

DATA_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")
THUMB_W, THUMB_H = 236, 148
BAR_W, BAR_H = 160, 640
# Zones whose objects fly, hang or peek out: no ground shadow under them.
FLOATING = {"sky", "air", "crown", "loft", "canopy", "window", "wall", "wall2", "far", "palm", "sea"}


def _load(name):
    with open(os.path.join(DATA_DIR, name)) as f:
        return json.load(f)


OBJECTS = _load("objects.json")
LEVELS = _load("levels.json")


# --- objects ----------------------------------------------------------------------------

def object_picture(name, size):
    """The emoji at size px, cropped to what it draws (plus room for its soft shadow)."""
    pad = 6
    full = int(size + 2 * pad)
    c = D.Canvas(full, full)
    layer = c.layer()
    emoji.render(layer.cr, name, full / 2, full / 2, size)
    c.paste(layer, shadow={"dx": 0, "dy": 2, "blur": 2.5, "opacity": 0.3})
    a = c.alpha()
    ys, xs = np.nonzero(a > 0.02)
    x0, x1, y0, y1 = xs.min(), xs.max() + 1, ys.min(), ys.max() + 1
    # Keep the emoji's own centre at the picture's centre (the table gives centres).
    cx = cy = full / 2
    hw = max(cx - x0, x1 - cx)
    hh = max(cy - y0, y1 - cy)
    out = D.Canvas(int(math.ceil(2 * hw)), int(math.ceil(2 * hh)))
    out.cr.set_source_surface(c.surface, out.w / 2 - cx, out.h / 2 - cy)
    out.cr.paint()
    return out


def objeto(name, size):
    return object_picture(name, size)


# --- scenery helpers ----------------------------------------------------------------------

def _rect(cr, x0, y0, x1, y1):
    cr.rectangle(x0, y0, x1 - x0, y1 - y0)


def _fill_rect(c, x0, y0, x1, y1, fill):
    _rect(c.cr, x0, y0, x1, y1)
    D.set_fill(c.cr, fill)
    c.cr.fill()


def _blob_tree(c, cx, cy, r, colour, seed, count=9):
    """A leafy crown of overlapping circles with lighter tops."""
    rnd = seeded("crown", seed)
    bumps = []
    for k in range(count):
        a = 2 * math.pi * k / count + rnd.random() * 0.4
        d = r * (0.45 + 0.25 * rnd.random())
        bumps.append((cx + d * math.cos(a), cy + d * 0.8 * math.sin(a), r * (0.45 + 0.15 * rnd.random())))
    bumps.append((cx, cy, r * 0.65))

    def path(cr):
        for bx, by, br in bumps:
            D.circle(cr, bx, by, br)
    D.shape(c, path, D.vgrad(cy - r, cy + r, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.2)]),
            shadow={"dy": 8, "blur": 10, "opacity": 0.2})
    cr = c.cr
    for bx, by, br in bumps[:-1]:
        D.circle(cr, bx - br * 0.2, by - br * 0.3, br * 0.35)
        D.source(cr, D.alpha(D.lighter(colour, 0.4), 0.45))
        cr.fill()


def _sun(c, cx, cy, r):
    cr = c.cr
    cr.set_source(D.rgrad(cx, cy, r * 2.6, [(0, D.alpha("#fff7c0", 0.9)), (0.4, D.alpha("#ffe27a", 0.45)),
                                             (1, D.alpha("#ffe27a", 0))]))
    cr.paint()
    D.circle(cr, cx, cy, r)
    cr.set_source(D.rgrad(cx - r * 0.3, cy - r * 0.3, r * 1.3, ["#fffbd8", "#ffe066", "#ffc93a"]))
    cr.fill()


def _grass_tufts(c, seed, area, count, colour, length=(8, 16)):
    rnd = seeded("tufts", seed)
    cr = c.cr
    x0, y0, x1, y1 = area
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(count):
        x, y = x0 + rnd.random() * (x1 - x0), y0 + rnd.random() * (y1 - y0)
        ln = length[0] + (length[1] - length[0]) * rnd.random()
        cr.set_line_width(2.2)
        D.source(cr, D.alpha(colour, 0.55 + 0.3 * rnd.random()))
        for dx in (-0.5, 0, 0.5):
            cr.move_to(x, y)
            cr.curve_to(x + dx * ln * 0.3, y - ln * 0.5, x + dx * ln * 0.6, y - ln * 0.8, x + dx * ln * 0.8, y - ln)
            cr.stroke()


def _flowers(c, seed, area, count, colours=("white", "yellow", "pink", "red", "sky"), size=(3, 6), avoid=()):
    rnd = seeded("flowers", seed)
    cr = c.cr
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = x0 + rnd.random() * (x1 - x0), y0 + rnd.random() * (y1 - y0)
        if any(a[0] < x < a[2] and a[1] < y < a[3] for a in avoid):
            continue
        s = size[0] + (size[1] - size[0]) * rnd.random()
        col = colours[int(rnd.integers(len(colours)))]
        for k in range(5):
            a = 2 * math.pi * k / 5
            D.circle(cr, x + s * 0.8 * math.cos(a), y + s * 0.8 * math.sin(a), s * 0.6)
        D.source(cr, D.alpha(col, 0.9))
        cr.fill()
        D.circle(cr, x, y, s * 0.45)
        D.source(cr, "#ffb020")
        cr.fill()


def _planks(c, x0, y0, x1, y1, colour, pitch, vertical=False, seed=0):
    _fill_rect(c, x0, y0, x1, y1, D.vgrad(y0, y1, [D.lighter(colour, 0.1), colour]))
    cr = c.cr
    rnd = seeded("planks", seed)
    cr.set_line_width(2)
    D.source(cr, D.alpha(D.darker(colour, 0.35), 0.6))
    if vertical:
        x = x0
        while x < x1:
            cr.move_to(x, y0)
            cr.line_to(x, y1)
            x += pitch
    else:
        y = y0
        while y < y1:
            cr.move_to(x0, y)
            cr.line_to(x1, y)
            # staggered joints
            jx = x0 + rnd.random() * 200
            while jx < x1:
                cr.move_to(jx, y)
                cr.line_to(jx, min(y + pitch, y1))
                jx += 240 + rnd.random() * 160
            y += pitch
    cr.stroke()


def _shelf(c, x0, x1, y, colour="#c98a4b", depth=16):
    D.shape(c, lambda cr: D.rounded_rect(cr, x0, y, x1 - x0, depth, 4),
            D.vgrad(y, y + depth, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.2)]),
            shadow={"dy": 7, "blur": 6, "opacity": 0.3})
    for bx in (x0 + 30, x1 - 46):
        D.shape(c, lambda cr, bx=bx: D.polygon(cr, [(bx, y + depth), (bx + 16, y + depth), (bx + 16, y + depth + 28)]),
                D.darker(colour, 0.2), shadow=False)


def _window(c, x0, y0, x1, y1, seed, frame="white", curtains=None):
    D.shape(c, lambda cr: D.rounded_rect(cr, x0 - 12, y0 - 12, x1 - x0 + 24, y1 - y0 + 24, 14), frame,
            shadow={"dy": 5, "blur": 7, "opacity": 0.25})
    inner = D.Canvas(c.w, c.h)
    kit.sky(inner, "#6cc6ff", "#d6f1ff")
    kit.clouds(inner, ("window", seed), count=3, y_range=(y0 / c.h + 0.03, y1 / c.h - 0.08), size=(70, 120))
    kit.hills(inner, y1 - (y1 - y0) * 0.18, "#7ed36b", amp=10, waves=1.2, phase=seed, shadow=False)
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 6)
    cr.clip()
    cr.set_source_surface(inner.surface)
    cr.paint()
    cr.restore()
    # Window bars.
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    _fill_rect(c, mx - 5, y0, mx + 5, y1, frame)
    _fill_rect(c, x0, my - 5, x1, my + 5, frame)
    if curtains:
        for side in (-1, 1):
            ex = x0 - 24 if side < 0 else x1 + 24
            ix = x0 + (x1 - x0) * 0.18 if side < 0 else x1 - (x1 - x0) * 0.18

            def drape(cr, ex=ex, ix=ix):
                cr.move_to(ex, y0 - 24)
                cr.line_to(ix, y0 - 24)
                cr.curve_to(ix, y0 + (y1 - y0) * 0.3, ex + (ix - ex) * 0.2, y0 + (y1 - y0) * 0.55,
                            ex + (ix - ex) * 0.35, y1 + 10)
                cr.line_to(ex, y1 + 10)
                cr.close_path()
            D.shape(c, drape, D.vgrad(y0, y1, [D.lighter(curtains, 0.2), curtains]),
                    shadow={"dy": 4, "blur": 6, "opacity": 0.25})
        _fill_rect(c, x0 - 34, y0 - 30, x1 + 34, y0 - 20, D.darker(curtains, 0.3))


def _ground_shadows(c, index):
    pic = OBJECTS[index]
    lv = LEVELS[index]
    layer = c.layer()
    cr = layer.cr
    for k, o in enumerate(pic["objects"]):
        if o["zone"] in FLOATING:
            continue
        x, y, s = lv["objetosx"][k], lv["objetosy"][k], o["size"]
        D.ellipse(cr, x, y + s * 0.42, s * 0.4, s * 0.09)
        D.source(cr, "#2a1850")
        cr.fill()
    blurred = D.shadow_of(layer, 4, "#2a1850", 0.22)
    c.paste(blurred)


# --- the six backgrounds ---------------------------------------------------------------

def _farm(c, z):
    kit.sky(c, "#62c2ff", "#dff5ff")
    _sun(c, 1150, 100, 58)
    kit.clouds(c, "farm", count=5, y_range=(0.05, 0.22), size=(120, 210))
    kit.hills(c, 330, "#9be07a", amp=26, waves=1.6, phase=0.4)
    kit.hills(c, 380, "#6fcf5a", amp=18, waves=2.3, phase=1.7)
    _fill_rect(c, 0, 385, c.w, c.h, D.vgrad(385, c.h, ["#7fd864", "#55b94a"]))
    _grass_tufts(c, "farm", (0, 400, c.w, c.h), 300, "#3e9c3c")
    _flowers(c, "farm", (0, 410, c.w, c.h), 110)
    # Soil beds of the garden.
    gx0, gy0, gx1, gy1 = z["garden"]
    D.shape(c, lambda cr: D.rounded_rect(cr, gx0 - 10, gy0 - 6, gx1 - gx0 + 20, gy1 - gy0 + 10, 26),
            D.vgrad(gy0, gy1, ["#b07a4a", "#8c5a33"]), shadow=False)
    cr = c.cr
    cr.set_line_width(5)
    for k in range(6):
        y = gy0 + 20 + k * (gy1 - gy0 - 30) / 5
        cr.move_to(gx0 + 10, y)
        cr.line_to(gx1 - 10, y)
        D.source(cr, D.alpha("#6e4426", 0.55))
        cr.stroke()
    # A path from the barn door.
    def path(cr):
        cr.move_to(250, 520)
        cr.curve_to(230, 600, 380, 680, 330, 815)
        cr.line_to(430, 815)
        cr.curve_to(470, 690, 320, 600, 330, 520)
        cr.close_path()
    D.shape(c, path, "#e8c98f", shadow=False)
    # The pond.
    px0, py0, px1, py1 = z["pond"]
    pcx, pcy, prx, pry = (px0 + px1) / 2, (py0 + py1) / 2 + 4, (px1 - px0) / 2 + 40, (py1 - py0) / 2 + 26
    D.shape(c, lambda cr: D.ellipse(cr, pcx, pcy, prx + 10, pry + 8), "#a8e08a", shadow=False)
    D.shape(c, lambda cr: D.ellipse(cr, pcx, pcy, prx, pry),
            D.vgrad(pcy - pry, pcy + pry, ["#5cc8ff", "#2e8fe0"]), shadow=False)
    for k in range(4):
        D.ellipse(cr, pcx - 60 + 45 * k, pcy - 10 + (k % 2) * 22, 22, 4)
        D.source(cr, D.alpha("white", 0.45))
        cr.fill()
    # Reeds by the pond.
    cr.set_line_width(4)
    for k in range(7):
        rx = pcx + prx - 30 + k * 7
        cr.move_to(rx, pcy + 10)
        cr.line_to(rx + (k - 3) * 2, pcy - 50 - 6 * (k % 3))
        D.source(cr, "#3b9b3f")
        cr.stroke()
    # The big tree.
    D.shape(c, lambda cr: D.polygon(cr, [(738, 520), (744, 300), (726, 250), (794, 250), (778, 300), (786, 520)]),
            D.vgrad(250, 520, ["#b07a4a", "#7d4e2a"]), shadow={"dy": 6, "blur": 6, "opacity": 0.25})
    _blob_tree(c, 760, 160, 125, "#46b94f", "farm-tree", count=11)
    # The barn.
    bx0, bx1, by0, by1 = 150, 420, 215, 525
    D.shape(c, lambda cr: _rect(cr, bx0, by0, bx1, by1),
            D.vgrad(by0, by1, ["#ff6b5e", "#d9443c"]), shadow={"dy": 8, "blur": 10, "opacity": 0.3})
    cr.set_line_width(2)
    D.source(cr, D.alpha("#9c2a25", 0.5))
    for x in range(bx0 + 18, bx1, 18):
        cr.move_to(x, by0)
        cr.line_to(x, by1)
    cr.stroke()
    D.shape(c, lambda cr: D.polygon(cr, [(bx0 - 22, by0 + 12), (bx0 + 40, 160), (285, 128), (bx1 - 40, 160),
                                          (bx1 + 22, by0 + 12)]),
            D.vgrad(128, by0, ["#8a5a3c", "#5e3a25"]), shadow={"dy": 5, "blur": 6, "opacity": 0.3})
    lx0, ly0, lx1, ly1 = z["loft"]
    D.shape(c, lambda cr: D.rounded_rect(cr, lx0 - 14, ly0 - 14, lx1 - lx0 + 28, ly1 - ly0 + 28, 8), "white",
            shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, lx0 - 6, ly0 - 6, lx1 - lx0 + 12, ly1 - ly0 + 12, 5), "#4a2c1e",
            shadow=False)
    # Barn doors with the white cross.
    dx0, dx1, dy0 = 205, 365, 385
    D.shape(c, lambda cr: _rect(cr, dx0, dy0, dx1, by1), "#b8332d", outline="white", outline_w=8, shadow=False)
    cr.set_line_width(8)
    D.source(cr, "white")
    for xa, xb in ((dx0, (dx0 + dx1) / 2), ((dx0 + dx1) / 2, dx1)):
        cr.move_to(xa, dy0)
        cr.line_to(xb, by1)
        cr.move_to(xb, dy0)
        cr.line_to(xa, by1)
    cr.move_to((dx0 + dx1) / 2, dy0)
    cr.line_to((dx0 + dx1) / 2, by1)
    cr.stroke()
    # A hay bale by the barn.
    D.shape(c, lambda cr: D.rounded_rect(cr, 40, 470, 100, 62, 14), D.vgrad(470, 532, ["#ffe08a", "#e6b84a"]),
            shadow={"dy": 5, "blur": 5, "opacity": 0.25})
    # The fence round the pasture.
    fx0, fy0, fx1, fy1 = z["fence"]
    wood = "#f4efe6"
    for y in (fy1 + 8, fy1 + 38):
        D.shape(c, lambda cr, y=y: D.rounded_rect(cr, fx0, y, c.w - fx0, 10, 4), wood,
                shadow={"dy": 3, "blur": 3, "opacity": 0.2})
    for x in range(int(fx0), c.w, 70):
        D.shape(c, lambda cr, x=x: D.rounded_rect(cr, x, fy1 - 6, 14, 70, 4), wood,
                shadow={"dy": 3, "blur": 3, "opacity": 0.25})


def _seaside(c, z):
    kit.sky(c, "#54bfff", "#e2f6ff")
    kit.clouds(c, "sea", count=4, y_range=(0.05, 0.2), size=(130, 220))
    horizon = 300
    _fill_rect(c, 0, horizon, c.w, 560, D.vgrad(horizon, 560, ["#1f7fd6", "#35b6e8", "#5fdbe0"]))
    cr = c.cr
    rnd = seeded("waves")
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(40):
        x, y = rnd.random() * c.w, horizon + 15 + rnd.random() * 220
        w = 20 + 30 * rnd.random()
        cr.set_line_width(3)
        cr.move_to(x, y)
        cr.curve_to(x + w * 0.3, y - 6, x + w * 0.7, y - 6, x + w, y)
        D.source(cr, D.alpha("white", 0.5))
        cr.stroke()
    # Sand, wet sand and the foam line.
    def sand(cr, top, wob):
        cr.move_to(0, c.h)
        for i in range(0, c.w + 20, 20):
            cr.line_to(i, top + wob * math.sin(i / 70.0) + wob * 0.5 * math.sin(i / 23.0))
        cr.line_to(c.w, c.h)
        cr.close_path()
    D.shape(c, lambda cr: sand(cr, 540, 8), "white", shadow=False)
    D.shape(c, lambda cr: sand(cr, 552, 8), "#e7c98f", shadow=False)
    D.shape(c, lambda cr: sand(cr, 575, 10), D.vgrad(575, c.h, ["#ffe7ad", "#f7d08a"]), shadow=False)
    rnd = seeded("pebbles")
    for _ in range(140):
        x, y = rnd.random() * c.w, 600 + rnd.random() * 210
        D.ellipse(cr, x, y, 2 + 2 * rnd.random(), 1.5 + rnd.random())
        D.source(cr, D.alpha("#c9a060", 0.5))
        cr.fill()
    # Rocks at the left of the shore.
    for rx, ry, rr in ((70, 545, 46), (130, 560, 30)):
        D.shape(c, lambda cr, rx=rx, ry=ry, rr=rr: D.ellipse(cr, rx, ry, rr, rr * 0.62),
                D.vgrad(ry - rr, ry + rr, ["#b9b6c8", "#807c96"]), shadow={"dy": 4, "blur": 4, "opacity": 0.3})
    # The palm tree.
    def trunk(cr):
        cr.move_to(1185, 810)
        cr.curve_to(1200, 600, 1140, 420, 1165, 265)
        cr.line_to(1190, 268)
        cr.curve_to(1172, 420, 1235, 600, 1225, 810)
        cr.close_path()
    D.shape(c, trunk, D.vgrad(260, 810, ["#c28a55", "#8f5d33"]), shadow={"dy": 6, "blur": 6, "opacity": 0.25})
    cr.set_line_width(3)
    D.source(cr, D.alpha("#6b4020", 0.5))
    for k in range(14):
        y = 300 + k * 36
        cr.move_to(1168 + (y - 265) * 0.08 - 6, y)
        cr.line_to(1196 + (y - 265) * 0.07 + 4, y + 6)
    cr.stroke()
    for a in (-160, -120, -75, -30, 10, 200, 240):
        ang = math.radians(a)

        def frond(cr, ang=ang):
            cx, cy = 1176, 262
            ex, ey = cx + 150 * math.cos(ang), cy + 90 * math.sin(ang) + 40
            nx, ny = -math.sin(ang), math.cos(ang)
            cr.move_to(cx, cy)
            cr.curve_to(cx + (ex - cx) * 0.4 + nx * 30, cy + (ey - cy) * 0.4 + ny * 30 - 30,
                        ex + nx * 10, ey + ny * 10, ex, ey)
            cr.curve_to(ex - nx * 6, ey - ny * 6, cx + (ex - cx) * 0.4 - nx * 10, cy + (ey - cy) * 0.4 - 20, cx, cy)
            cr.close_path()
        D.shape(c, frond, D.vgrad(180, 360, ["#5fd86a", "#2f9f45"]), shadow={"dy": 4, "blur": 4, "opacity": 0.2})


def _toyroom(c, z):
    _fill_rect(c, 0, 0, c.w, 545, D.vgrad(0, 545, ["#fff1c9", "#ffe3a8"]))
    cr = c.cr
    # Wallpaper: soft stripes and little stars.
    for x in range(0, c.w, 64):
        _fill_rect(c, x, 0, x + 28, 545, D.alpha("#ffd98a", 0.35))
    rnd = seeded("wallstars")
    for _ in range(60):
        x, y = rnd.random() * c.w, rnd.random() * 520
        D.star(cr, x, y, 7, 3.4, rot=rnd.random() * 72, round_=0.5)
        D.source(cr, D.alpha("white", 0.7))
        cr.fill()
    # Skirting board and floor boards.
    _planks(c, 0, 545, c.w, c.h, "#d99a5b", 44, seed="toyfloor")
    _fill_rect(c, 0, 530, c.w, 550, D.vgrad(530, 550, ["white", "#e9dfcf"]))
    # A round rug.
    for k, col in enumerate(("#9b5de5", "#ff6fb5", "#ffd23f", "#5cc8ff")):
        D.shape(c, lambda cr, k=k: D.ellipse(cr, 640, 690, 470 - 70 * k, 104 - 17 * k), col,
                shadow={"dy": 3, "blur": 4, "opacity": 0.2} if k == 0 else False)
    # Window with curtains.
    sx0, sy0, sx1, sy1 = z["sill"]
    _window(c, sx0 + 20, 80, sx1 - 20, sy1 - 30, 3, curtains="#ff8fab")
    _shelf(c, sx0 - 10, sx1 + 10, sy1, colour="#f4efe6", depth=14)
    # Shelves.
    for key in ("shelf1", "shelf2"):
        x0, y0, x1, y1 = z[key]
        _shelf(c, x0 - 20, x1 + 20, y1)
    # The little table.
    tx0, ty0, tx1, ty1 = z["table"]
    for lx in (tx0 + 10, tx1 - 30):
        D.shape(c, lambda cr, lx=lx: D.rounded_rect(cr, lx, ty1 + 10, 20, 110, 6), "#3a86ff",
                shadow={"dy": 4, "blur": 4, "opacity": 0.25})
    D.shape(c, lambda cr: D.rounded_rect(cr, tx0 - 20, ty1, tx1 - tx0 + 40, 22, 8),
            D.vgrad(ty1, ty1 + 22, ["#ffe27a", "#ffb020"]), shadow={"dy": 8, "blur": 8, "opacity": 0.3})
    # Hooks on the wall for the hanging toys.
    for key in ("wall", "wall2"):
        x0, y0, x1, y1 = z[key]
        D.circle(cr, (x0 + x1) / 2, y0 + 4, 5)
        D.source(cr, "#a0673a")
        cr.fill()


def _town(c, z):
    kit.sky(c, "#6ccaff", "#e4f6ff")
    kit.clouds(c, "town", count=5, y_range=(0.03, 0.16), size=(110, 190))
    cr = c.cr
    # Distant buildings.
    rnd = seeded("skyline")
    x = 0
    while x < c.w:
        w = 60 + 70 * rnd.random()
        h = 120 + 120 * rnd.random()
        _fill_rect(c, x, 420 - h - 60, x + w, 440, D.alpha("#b7c9ee", 0.9))
        x += w + 6
    # The row of houses and shops.
    houses = [(0, 200, 260, "#ff9f80"), (200, 360, 230, "#ffd23f"), (360, 560, 215, "#7fd3a8"),
              (560, 760, 250, "#ff8fab"), (760, 930, 225, "#9bb7ff"), (930, 1110, 240, "#ffb86b"),
              (1110, 1290, 215, "#c3a6ff")]
    wx0, wy0, wx1, wy1 = z["window"]
    for k, (x0, x1, top, col) in enumerate(houses):
        D.shape(c, lambda cr, x0=x0, x1=x1, top=top: _rect(cr, x0, top, x1, 445),
                D.vgrad(top, 445, [D.lighter(col, 0.15), col]), shadow={"dy": 4, "blur": 6, "opacity": 0.2})
        D.shape(c, lambda cr, x0=x0, x1=x1, top=top: D.rounded_rect(cr, x0 - 6, top - 14, x1 - x0 + 12, 18, 6),
                D.darker(col, 0.3), shadow=False)
        # Windows in two rows, the cat's window among them.
        for row in range(2):
            wy = top + 40 + row * 90
            if wy + 56 > 400:
                continue
            for kx in range(2):
                wx = x0 + (x1 - x0) * (0.28 + 0.44 * kx)
                wy2 = wy
                if abs(wx - (wx0 + wx1) / 2) < 75 and abs(wy + 28 - (wy0 + wy1) / 2) < 75:
                    continue
                D.shape(c, lambda cr, wx=wx, wy2=wy2: D.rounded_rect(cr, wx - 30, wy2, 60, 56, 6), "white",
                        shadow=False)
                D.shape(c, lambda cr, wx=wx, wy2=wy2: D.rounded_rect(cr, wx - 24, wy2 + 6, 48, 44, 4),
                        D.vgrad(wy2, wy2 + 56, ["#bfe8ff", "#7cc4f0"]), shadow=False)
                _fill_rect(c, wx - 2, wy2 + 6, wx + 2, wy2 + 50, "white")
        # A shop awning at street level.
        ax0, ax1 = x0 + 12, x1 - 12
        stripes = int((ax1 - ax0) // 24)
        for s in range(stripes):
            _fill_rect(c, ax0 + s * 24, 395, ax0 + s * 24 + 24, 420, "white" if s % 2 else D.darker(col, 0.15))
        for s in range(stripes):
            D.circle(cr, ax0 + s * 24 + 12, 420, 12)
            D.source(cr, "white" if s % 2 else D.darker(col, 0.15))
            cr.fill()
        D.shape(c, lambda cr, x0=x0, x1=x1: D.rounded_rect(cr, (x0 + x1) / 2 - 26, 430, 52, 15, 3),
                D.darker(col, 0.4), shadow=False)
    # The round window the cat looks out of.
    wcx, wcy = (wx0 + wx1) / 2, (wy0 + wy1) / 2
    D.shape(c, lambda cr: D.circle(cr, wcx, wcy, 40), "white", shadow={"dy": 3, "blur": 4, "opacity": 0.25})
    D.shape(c, lambda cr: D.circle(cr, wcx, wcy, 33), D.vgrad(wcy - 33, wcy + 33, ["#fff4c2", "#ffd98a"]),
            shadow=False)
    # Pavement, kerb, road with its lines, far pavement and a flowerbed.
    _fill_rect(c, 0, 440, c.w, 540, D.vgrad(440, 540, ["#e9e4ee", "#d3ccdc"]))
    cr.set_line_width(2)
    D.source(cr, D.alpha("#a79fb8", 0.6))
    for x in range(0, c.w, 60):
        cr.move_to(x, 440)
        cr.line_to(x - 20, 540)
    cr.move_to(0, 490)
    cr.line_to(c.w, 490)
    cr.stroke()
    _fill_rect(c, 0, 535, c.w, 548, "#b4abc6")
    _fill_rect(c, 0, 548, c.w, 690, D.vgrad(548, 690, ["#6f6a80", "#5a5670"]))
    for x in range(20, c.w, 110):
        _fill_rect(c, x, 616, x + 60, 624, "white")
    _fill_rect(c, 0, 690, c.w, 702, "#b4abc6")
    _fill_rect(c, 0, 702, c.w, 740, "#d3ccdc")
    _fill_rect(c, 0, 740, c.w, c.h, D.vgrad(740, c.h, ["#7fd864", "#4fae45"]))
    for x in range(40, c.w, 160):
        _blob_tree(c, x + 40, 770, 40, "#3ea84a", ("bush", x), count=6)
    _flowers(c, "town", (0, 745, c.w, c.h), 60, size=(4, 7))
    # Street lamps.
    for lx in (120, 700, 1000):
        _fill_rect(c, lx - 4, 300, lx + 4, 470, "#4a4560")
        D.shape(c, lambda cr, lx=lx: D.ellipse(cr, lx, 296, 16, 12), "#fff3a6", shadow=False)


def _forest(c, z):
    kit.sky(c, "#8ed8ff", "#e9fbe9")
    cr = c.cr
    # Far trees.
    rnd = seeded("far-trees")
    for k in range(26):
        x = k * 52 + rnd.random() * 20
        h = 180 + 80 * rnd.random()
        D.shape(c, lambda cr, x=x, h=h: D.polygon(cr, [(x, 450 - h), (x - 42, 450), (x + 42, 450)]),
                D.alpha("#6fbf8a", 0.8), shadow=False)
    # Ground.
    _fill_rect(c, 0, 420, c.w, c.h, D.vgrad(420, c.h, ["#8ad36a", "#5aa84a", "#4a9640"]))
    # The sunny glade.
    gx0, gy0, gx1, gy1 = z["glade"]
    c.cr.set_source(D.rgrad((gx0 + gx1) / 2, gy1, 320, [(0, D.alpha("#fff6b0", 0.8)), (1, D.alpha("#fff6b0", 0))]))
    c.cr.paint()
    # Light rays.
    for k in range(5):
        x = 560 + k * 90
        cr.move_to(x, 0)
        cr.line_to(x + 40, 0)
        cr.line_to(x + 160, 460)
        cr.line_to(x + 90, 460)
        cr.close_path()
        D.source(cr, D.alpha("white", 0.12))
        cr.fill()
    # The stream.
    sx0, sy0, sx1, sy1 = z["stream"]

    def stream(cr):
        cr.move_to(-20, sy0 - 10)
        cr.curve_to(150, sy0 - 30, 300, sy0 + 10, sx1 + 60, sy0 - 20)
        cr.curve_to(sx1 + 200, sy0 - 40, sx1 + 220, sy1 + 30, sx1 + 40, sy1 + 10)
        cr.curve_to(300, sy1, 160, sy1 + 40, -20, sy1 + 20)
        cr.close_path()
    D.shape(c, stream, "#a9d88b", shadow=False)
    cr.save()
    cr.translate(0, 10)
    cr.scale(1, 0.92)
    D.shape(c, stream, D.vgrad(sy0, sy1, ["#64c9f5", "#3a97e0"]), shadow=False)
    cr.restore()
    for k in range(8):
        D.ellipse(cr, 60 + k * 65, sy0 + 30 + (k % 3) * 25, 18, 3)
        D.source(cr, D.alpha("white", 0.5))
        cr.fill()
    # Trunks.
    for tx, tw in ((20, 60), (300, 52), (500, 40), (1030, 56), (1240, 64)):
        D.shape(c, lambda cr, tx=tx, tw=tw: D.polygon(cr, [(tx - tw / 2, 520), (tx - tw / 2 + 6, 120),
                                                            (tx + tw / 2 - 6, 120), (tx + tw / 2, 520)]),
                D.vgrad(100, 520, ["#9a6a40", "#6d4526"]), shadow={"dy": 6, "blur": 8, "opacity": 0.25})
        D.ellipse(cr, tx, 520, tw * 0.8, 10)
        D.source(cr, D.alpha("#3e7a32", 0.5))
        cr.fill()
    # Branches for the birds.
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(14)
    D.source(cr, "#7d5230")
    for x0, y0, x1, y1 in ((20, 200, 240, 150), (300, 230, 120, 110), (500, 190, 700, 120), (1030, 210, 860, 140),
                           (1240, 200, 1100, 90)):
        cr.move_to(x0, y0)
        cr.curve_to((x0 + x1) / 2, y0 - 10, (x0 + x1) / 2, y1 + 20, x1, y1)
        cr.stroke()
    # The canopy.
    for k in range(12):
        cx = k * 115 + 20
        _blob_tree(c, cx, 20 + (k % 3) * 18, 95, ["#3aa655", "#4dbb5f", "#2f9a4b"][k % 3], ("canopy", k), count=8)
    # Bushes, ferns and flowers on the forest floor.
    for bx, by in ((110, 480), (420, 470), (980, 470), (1200, 470), (700, 790), (1150, 790)):
        _blob_tree(c, bx, by, 48, "#3f9f48", ("bush", bx), count=6)
    _grass_tufts(c, "forest", (0, 440, c.w, c.h), 240, "#2f7f35", length=(10, 20))
    _flowers(c, "forest", (0, 450, c.w, c.h), 70, colours=("white", "pink", "yellow", "purple"),
             avoid=[(sx0 - 30, sy0 - 30, sx1 + 200, sy1 + 40)])


def _kitchen(c, z):
    _fill_rect(c, 0, 0, c.w, 445, D.vgrad(0, 445, ["#fff8ec", "#ffeccc"]))
    cr = c.cr
    # Tiles behind the counter.
    for y in range(300, 445, 36):
        for x in range(0, c.w, 36):
            D.rounded_rect(cr, x + 2, y + 2, 32, 32, 5)
            D.source(cr, D.alpha("#bfe6ff" if (x // 36 + y // 36) % 2 else "white", 0.8))
            cr.fill()
    # Window.
    wx0, wy0, wx1, wy1 = z["sill"]
    _window(c, wx0 + 10, 70, wx1 - 10, wy0 - 20, 5, curtains="#ffcf5c")
    _shelf(c, wx0 - 10, wx1 + 10, wy1, colour="#f4efe6", depth=12)
    for key in ("shelfTL", "shelfTR", "shelfL", "shelfR"):
        x0, y0, x1, y1 = z[key]
        _shelf(c, x0 - 14, x1 + 14, y1, colour="#c98a4b")
    # Cabinets under the counter, and the counter top.
    _fill_rect(c, 0, 450, c.w, 712, D.vgrad(450, 712, ["#7ec8a8", "#5aae8c"]))
    for x in range(0, c.w, 160):
        D.shape(c, lambda cr, x=x: D.rounded_rect(cr, x + 12, 480, 136, 210, 12), "#8fd6b6",
                outline="#4f9c7c", outline_w=3, shadow=False)
        D.circle(cr, x + 130, 585, 7)
        D.source(cr, "#f4efe6")
        cr.fill()
    D.shape(c, lambda cr: D.rounded_rect(cr, -10, 438, c.w + 20, 22, 6),
            D.vgrad(438, 460, ["#ffe2b8", "#e8b47a"]), shadow={"dy": 6, "blur": 6, "opacity": 0.3})
    # A checked floor.
    for y in range(712, c.h, 40):
        for x in range(0, c.w, 40):
            _fill_rect(c, x, y, x + 40, y + 40, "#ffffff" if (x // 40 + y // 40) % 2 else "#ffb6c8")
    # The table in front, with a cloth.
    tx0, ty0, tx1, ty1 = z["table"]
    for lx in (tx0 + 10, tx1 - 34):
        D.shape(c, lambda cr, lx=lx: D.rounded_rect(cr, lx, ty1 + 20, 24, 170, 6), "#c98a4b",
                shadow={"dy": 4, "blur": 4, "opacity": 0.25})
    D.shape(c, lambda cr: D.rounded_rect(cr, tx0 - 30, ty1 - 4, tx1 - tx0 + 60, 44, 10), "white",
            shadow={"dy": 8, "blur": 8, "opacity": 0.3})
    for k in range(int((tx1 - tx0 + 60) // 22)):
        if k % 2 == 0:
            _fill_rect(c, tx0 - 30 + k * 22, ty1 - 4, tx0 - 8 + k * 22, ty1 + 40, D.alpha("#ff5a5f", 0.7))


SCENERY = {"farm": _farm, "seaside": _seaside, "toyroom": _toyroom, "town": _town, "forest": _forest,
           "kitchen": _kitchen}


def background(index):
    pic = OBJECTS[index]
    c = D.Canvas(pic["width"], pic["height"])
    zones = {k: tuple(v) for k, v in pic["zones"].items()}
    SCENERY[pic["theme"]](c, zones)
    _ground_shadows(c, index)
    return c


def fondo(level, data):
    return background(level - 1)


def composed(index):
    """The picture as the child sees it: the background with every object on it."""
    c = background(index)
    lv = LEVELS[index]
    for k, o in enumerate(OBJECTS[index]["objects"]):
        p = object_picture(o["emoji"], o["size"])
        c.paste(p, lv["objetosx"][k] - p.w / 2, lv["objetosy"][k] - p.h / 2)
    return c


def diapos_thumb(level, data):
    full = composed(level - 1)
    out = D.Canvas(THUMB_W, THUMB_H)
    out.cr.scale(THUMB_W / full.w, THUMB_H / full.h)
    out.cr.set_source_surface(full.surface)
    out.cr.get_source().set_filter(cairo.FILTER_GOOD)
    out.cr.paint()
    return out


for _i, _pic in enumerate(OBJECTS):
    _L = _i + 1
    _data = json.dumps([_pic, LEVELS[_i]], sort_keys=True)
    register(f"fondo{_L}/fondo.jpg", fondo, cost=4.0, level=_L, data=_data)
    register(f"fondo{_L}/diapos.jpg", diapos_thumb, cost=6.0, level=_L, data=_data)
    for _k, _o in enumerate(_pic["objects"]):
        register(f"fondo{_L}/objeto ({_k + 1}).png", objeto, cost=0.3, name=_o["emoji"], size=_o["size"])


# --- the target bar and the thumbnail frame -------------------------------------------------

@recipe("barrav.png")
def barrav():
    """The side bar: a soft panel with five round wells for the asked objects."""
    c = D.Canvas(BAR_W, BAR_H)
    D.shape(c, lambda cr: D.rounded_rect(cr, 8, -30, BAR_W + 30, BAR_H + 60, 34),
            D.vgrad(0, BAR_H, ["#fff3d6", "#ffe0a3", "#ffd08a"]), outline="white", outline_w=6,
            shadow={"dx": -4, "dy": 0, "blur": 8, "opacity": 0.3})
    for p in range(5):
        cx, cy = BAR_W - 78, 64 + 128 * p
        D.shape(c, lambda cr, cx=cx, cy=cy: D.rounded_rect(cr, cx - 60, cy - 60, 120, 120, 26),
                D.vgrad(cy - 60, cy + 60, ["#ffffff", "#fff7e8"]), outline="#ffc46b", outline_w=4,
                shadow={"dy": 3, "blur": 4, "opacity": 0.2})
    return c


@recipe("diapos.png")
def diapos():
    """The frame a picture's thumbnail sits in on the picker (narrow enough for three on a 4:3 screen)."""
    w, h = THUMB_W + 40, THUMB_H + 50
    c = D.Canvas(w, h)
    m = 10  # room for the shadow; the frame stays centred on the picture's centre
    D.shape(c, lambda cr: D.rounded_rect(cr, m, m, w - 2 * m, h - 2 * m, 26),
            D.vgrad(m, h - m, [D.lighter("orange", 0.25), "orange", D.darker("orange", 0.1)]),
            shadow={"dy": 4, "blur": 5, "opacity": 0.3}, gloss=0.5, bbox=(m, m, w - 2 * m, h - 2 * m))
    D.shape(c, lambda cr: D.rounded_rect(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16, 18), "white", shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, (w - THUMB_W) / 2 - 2, (h - THUMB_H) / 2 - 2, THUMB_W + 4, THUMB_H + 4, 8),
            "#e9e1f5", shadow=False)
    return c


@recipe("fondo.jpg", cost=2.0)
def picker_background():
    """The picker's backdrop: a sunny sky with soft rays, clouds, confetti and hills."""
    c = D.Canvas(1136, 640)
    kit.sky(c, "#7fd3ff", "#e3f7ff")
    kit.sunburst(c, 568, 300, rays=20, colours=(D.alpha("white", 0.28), D.alpha("white", 0.0)), reach=900)
    kit.clouds(c, "picker", count=5, y_range=(0.04, 0.5), size=(120, 220), opacity=0.8)
    kit.hills(c, 560, "#9be07a", amp=22, waves=1.4, phase=0.6)
    kit.hills(c, 600, "#6fcf5a", amp=14, waves=2.2, phase=2.0)
    kit.confetti_dots(c, "picker", count=70, opacity=0.55, size=(4, 9))
    return c
