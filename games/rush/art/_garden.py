"""Rush's art, the parts every recipe file shares: the board's geometry in content
units (the bed's 90-unit cells with their top-left corner at (298, 50), the exit gap
in the right-hand hedge at content y 221..329), the pieces' sizes, the garden's
colours, drawing helpers, and the caterpillar (piece 1), which the pack select and
its buttons show too. Not a recipe file (its name starts with "_"): the others import it.
"""
import math

import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded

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


def silhouette(canvas, colour="black"):
    """The canvas's shape in one flat colour (a shadow to draw at low opacity)."""
    return D._solid_from_alpha(canvas.alpha(), colour)


def sheet(frames, w, h):
    """Frames side by side in one row."""
    sheet = D.Canvas(w * len(frames), h)
    for i, f in enumerate(frames):
        sheet.paste(f, i * w, 0)
    return sheet


def grass_strokes(canvas, seed, area, count, colours, length=(6, 14), width=1.6, clip=None):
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


def little_flowers(canvas, seed, area, count, size=(4, 8), avoid=None):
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


def wood(canvas, x, y, w, h, radius, colour, seed, rim="#6b3f1f"):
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


# --- the caterpillar -----------------------------------------------------------------------------


def caterpillar_frame(k, frames=4):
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


def scaled(canvas, k):
    out = D.Canvas(math.ceil(canvas.w * k), math.ceil(canvas.h * k))
    out.cr.scale(k, k)
    out.cr.set_source_surface(canvas.surface, 0, 0)
    out.cr.paint()
    return out



def arrow_back(cr, cx, cy, r):
    kit.arrow_left(cr, cx - r * 0.05, cy, r * 0.9)
