"""The slide puzzle's twelve living pictures, "puzles/puzle<n>/<i>.jpg", 640 x 480.

Each picture is a short loop: frame i is the scene at phase t = (i - 1) / F, and every
motion is periodic in t (bobbing with whole sine periods, turning by whole symmetries,
scrolling by whole pattern widths), so the last frame flows into the first. Every
scene is filled edge to edge with things a child can name, so that each tile of the
grid it breaks into shows a piece of something (never a patch of plain sky).

The frame counts come from the game's puzzle table (data/puzzles.json).
"""
import json
import math
import os

import cairo

from tool import draw as D
from tool import emoji
from tool.env import rng as seeded
from tool.recipe import register

W, H = 640, 480
TAU = 2 * math.pi

_TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "puzzles.json")


def _frame_counts():
    with open(_TABLE, encoding="utf-8") as f:
        return {p["n"]: p["frames"] for p in json.load(f)["puzzles"]}


# --- little helpers --------------------------------------------------------------------


def wave(t, k=1, phase=0.0):
    """sin over k whole periods of the loop."""
    return math.sin(TAU * (k * t + phase))


def sky(c, stops):
    c.cr.set_source(D.vgrad(0, H, stops))
    c.cr.paint()


def fill_path(c, path, fill, shadow=False):
    D.shape(c, path, fill, shadow=shadow)


def cloud(c, cx, cy, w, colour="white", opacity=0.95):
    layer = c.layer()
    D.cloud(layer.cr, cx, cy, w, w * 0.42)
    D.source(layer.cr, colour)
    layer.cr.fill()
    c.paste(layer, opacity=opacity, shadow={"dy": 4, "blur": 6, "opacity": 0.12, "color": "#3a6fb0"})


def sun(c, cx, cy, r, t, rays=12, turns=1):
    """A smiling sun whose rays turn by `turns` ray spacings each loop."""
    cr = c.cr
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(TAU / rays * turns * t)
    for k in range(rays):
        a = TAU * k / rays
        cr.save()
        cr.rotate(a)
        D.rounded_rect(cr, r * 1.15, -r * 0.12, r * 0.55, r * 0.24, r * 0.12)
        cr.restore()
    D.source(cr, "#ffc93c")
    cr.fill()
    cr.restore()
    D.shape(c, lambda q: D.circle(q, cx, cy, r), D.rgrad(cx - r * 0.3, cy - r * 0.3, r * 1.3, ["#fff3a0", "#ffd23f",
                                                                                              "#ffb830"]))
    face(c, cx, cy, r)


def face(c, cx, cy, r, ink="ink"):
    cr = c.cr
    D.source(cr, ink)
    for s in (-1, 1):
        D.ellipse(cr, cx + s * r * 0.32, cy - r * 0.1, r * 0.09, r * 0.13)
        cr.fill()
    cr.set_line_width(r * 0.09)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc(cx, cy + r * 0.05, r * 0.38, math.radians(30), math.radians(150))
    cr.stroke()
    D.source(cr, D.alpha("#ff6f8f", 0.6))
    for s in (-1, 1):
        D.ellipse(cr, cx + s * r * 0.55, cy + r * 0.22, r * 0.14, r * 0.09)
        cr.fill()


def hill(c, base_y, colour, amp, waves, phase, shift=0.0):
    """A band of hills; `shift` (in picture widths) slides it sideways."""
    def path(cr):
        cr.move_to(0, H)
        n = 64
        for i in range(n + 1):
            x = W * i / n
            u = i / n + shift
            y = base_y - amp * math.sin(TAU * (waves * u) + phase) - amp * 0.3 * math.sin(TAU * (2 * waves * u) + phase)
            cr.line_to(x, y)
        cr.line_to(W, H)
        cr.close_path()
    D.shape(c, path, D.vgrad(base_y - amp, H, [D.lighter(colour, 0.2), colour, D.darker(colour, 0.15)]),
            shadow=False)


def grass_band(c, y0, y1, colours, seed, count=220, shift=0.0):
    """Tufts of grass over a band; shift (units) scrolls them (period = W)."""
    r = seeded("slide-grass", seed)
    cr = c.cr
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for _ in range(count):
        x0 = r.random() * W
        y = y0 + r.random() * (y1 - y0)
        ln = 7 + 9 * r.random()
        col = colours[int(r.integers(len(colours)))]
        x = (x0 - shift) % W
        for dx in (-1.2, 0, 1.2):
            D.source(cr, D.alpha(col, 0.7))
            cr.set_line_width(2)
            cr.move_to(x + dx * 2, y)
            cr.curve_to(x + dx * 3, y - ln * 0.5, x + dx * 5, y - ln * 0.8, x + dx * 6, y - ln)
            cr.stroke()


def sticker(c, name, cx, cy, size, rotate=0.0, flip=False, shadow=True, squash=(1.0, 1.0)):
    """An emoji, optionally squashed about its bottom centre (for hops and bounces)."""
    if squash == (1.0, 1.0):
        emoji.draw_on(c, name, cx, cy, size, rotate, flip, shadow={"dy": 4, "blur": 5, "opacity": 0.25} if shadow
                      else False)
        return
    layer = c.layer()
    cr = layer.cr
    cr.save()
    cr.translate(cx, cy + size / 2)
    cr.scale(*squash)
    cr.translate(-cx, -(cy + size / 2))
    emoji.render(cr, name, cx, cy, size, rotate, flip)
    cr.restore()
    c.paste(layer, shadow={"dy": 4, "blur": 5, "opacity": 0.25} if shadow else None)


def ground_shadow(c, cx, cy, rx, ry, opacity=0.25):
    cr = c.cr
    D.ellipse(cr, cx, cy, rx, ry)
    D.source(cr, D.alpha("#1d3b1f", opacity))
    cr.fill()


def flower_row(c, y, names, seed, t, size=(34, 46), step=58, start=20, sway=7):
    r = seeded("slide-flowers", seed)
    x = start
    i = 0
    while x < W + 20:
        s = size[0] + (size[1] - size[0]) * r.random()
        sticker(c, names[i % len(names)], x + 8 * (r.random() - 0.5), y + 10 * (r.random() - 0.5), s,
                rotate=sway * wave(t, 1, r.random()), shadow=False)
        x += step * (0.8 + 0.4 * r.random())
        i += 1


def falling(c, t, seed, count, period_y, draw_one, drift=0.0, area=(0, 0, W, H), speed=1):
    """Particles that fall `speed` periods each loop; each column repeats every period_y."""
    r = seeded("slide-fall", seed)
    x0, y0, w, h = area
    for _ in range(count):
        px = x0 + r.random() * w
        py = r.random() * period_y
        ph = r.random()
        y = py + (t * speed) * period_y
        k = -1
        while True:
            yy = y0 + (y % period_y) + k * period_y
            k += 1
            if yy > y0 + h + 30:
                break
            if yy < y0 - 30:
                continue
            draw_one(px + drift * wave(t, 1, ph), yy, ph)


def _jpeg_canvas():
    return D.Canvas(W, H, bg="white")


# --- 1: a ball bouncing in the park ----------------------------------------------------


def beach_ball(c, cx, cy, r, angle, sx=1.0, sy=1.0):
    cr = c.cr
    cols = ["#ff5a5f", "#ffffff", "#3a86ff", "#ffffff", "#ffd23f", "#ffffff"]
    cr.save()
    cr.translate(cx, cy + r)
    cr.scale(sx, sy)
    cr.translate(0, -r)
    for k in range(6):
        a0 = angle + TAU * k / 6
        cr.move_to(0, 0)
        cr.arc(0, 0, r, a0, a0 + TAU / 6)
        cr.close_path()
        D.source(cr, cols[k])
        cr.fill()
    D.circle(cr, 0, 0, r * 0.16)
    D.source(cr, "#ffd23f")
    cr.fill()
    cr.set_source(D.rgrad(-r * 0.35, -r * 0.4, r * 1.3, [(0, D.alpha("white", 0.55)), (0.45, D.alpha("white", 0)),
                                                         (1, D.alpha("#1b1446", 0.3))]))
    D.circle(cr, 0, 0, r)
    cr.fill_preserve()
    D.source(cr, "#3b2a58")
    cr.set_line_width(2.5)
    cr.stroke()
    cr.restore()


def park(t):
    c = _jpeg_canvas()
    sky(c, ["#67c6ff", "#bfeaff"])
    sun(c, 78, 72, 40, t)
    for cx, cy, w, ph in ((250, 60, 150, 0.0), (430, 100, 120, 0.3), (585, 52, 130, 0.6)):
        cloud(c, cx + 8 * wave(t, 1, ph), cy + 3 * wave(t, 1, ph + 0.25), w)
    hill(c, 268, "#7fd86b", 22, 1.5, 0.4)
    hill(c, 300, "#55c25a", 16, 2.2, 1.7)
    # Trees behind the lawn.
    sticker(c, "deciduous tree", 70, 232, 150, rotate=2 * wave(t, 1))
    sticker(c, "evergreen tree", 590, 238, 120, rotate=1.5 * wave(t, 1, 0.3))
    sticker(c, "house with garden", 460, 250, 92)
    # The lawn.
    c.cr.set_source(D.vgrad(300, H, ["#6fd35c", "#43a94a"]))
    c.cr.rectangle(0, 318, W, H)
    c.cr.fill()
    grass_band(c, 330, 470, ["#2f8f3a", "#3fae48", "#8be07a"], "park")
    # A path across the lawn.
    D.shape(c, lambda cr: (cr.move_to(0, 440), cr.curve_to(200, 400, 420, 470, W, 420), cr.line_to(W, 470),
                           cr.curve_to(420, 520, 200, 440, 0, 480), cr.close_path()),
            D.vgrad(400, 480, ["#f5deb0", "#e7c58b"]), shadow=False)
    # The ball: up and down once a loop, squashed where it meets the ground.
    ground = 392
    r = 44
    u = t
    height = 190 * 4 * u * (1 - u)
    squash = max(0.0, 1 - height / 22)
    sx, sy = 1 + 0.18 * squash, 1 - 0.22 * squash
    ground_shadow(c, 300, ground + 4, r * (1.05 - height / 420), 10 * (1 - height / 380), 0.3)
    beach_ball(c, 300, ground - r - height, r, TAU * t, sx, sy)
    # The puppy watches, its head following the ball.
    sticker(c, "dog", 505, 360, 128, rotate=-4 * math.cos(TAU * t), flip=True)
    # Flowers in front.
    flower_row(c, 452, ["tulip", "blossom", "sunflower", "hibiscus"], "park", t, step=72, start=24)
    sticker(c, "butterfly", 170 + 30 * wave(t, 1), 180 + 14 * wave(t, 2), 44, rotate=10 * wave(t, 2))
    return c


# --- 2: a fish swimming among the weeds ------------------------------------------------


def bubble(c, x, y, r):
    cr = c.cr
    D.circle(cr, x, y, r)
    D.source(cr, D.alpha("white", 0.22))
    cr.fill_preserve()
    D.source(cr, D.alpha("white", 0.8))
    cr.set_line_width(1.8)
    cr.stroke()
    D.circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25)
    D.source(cr, D.alpha("white", 0.85))
    cr.fill()


def seaweed(c, x, base, height, t, phase, colour):
    cr = c.cr
    pts = []
    n = 14
    for i in range(n + 1):
        u = i / n
        pts.append((x + 16 * u * wave(t, 1, phase + u * 0.6), base - height * u))
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, col in ((20, D.darker(colour, 0.25)), (13, colour)):
        cr.set_line_width(width)
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        D.source(cr, col)
        cr.stroke()
    # Leaves along the stem.
    for i in range(2, n, 3):
        px, py = pts[i]
        s = -1 if i % 2 else 1
        D.ellipse(cr, px + s * 14, py, 14, 6)
        D.source(cr, D.lighter(colour, 0.1))
        cr.fill()


def sea(t):
    c = _jpeg_canvas()
    sky(c, ["#38c3e8", "#1f8fd0", "#1761a8"])
    # Light from above, swaying.
    cr = c.cr
    for i, x in enumerate((80, 230, 390, 540)):
        dx = 20 * wave(t, 1, i * 0.2)
        cr.move_to(x - 30 + dx, 0)
        cr.line_to(x + 30 + dx, 0)
        cr.line_to(x + 110 + dx * 2, H)
        cr.line_to(x + 20 + dx * 2, H)
        cr.close_path()
        D.source(cr, D.alpha("white", 0.08))
        cr.fill()
    # Sand.
    D.shape(c, lambda q: (q.move_to(0, 400), q.curve_to(160, 380, 330, 420, 480, 395), q.curve_to(560, 385, 610, 392,
                                                                                                   W, 398),
                          q.line_to(W, H), q.line_to(0, H), q.close_path()),
            D.vgrad(380, H, ["#ffe7a8", "#f2c978"]), shadow=False)
    rs = seeded("slide-sand")
    for _ in range(90):
        D.circle(cr, rs.random() * W, 405 + rs.random() * 75, 1.5 + 2 * rs.random())
        D.source(cr, D.alpha("#c99a4a", 0.5))
        cr.fill()
    seaweed(c, 40, 430, 300, t, 0.0, "#2fbf71")
    seaweed(c, 95, 440, 220, t, 0.3, "#4cd68a")
    seaweed(c, 560, 430, 330, t, 0.5, "#2fbf71")
    seaweed(c, 612, 445, 210, t, 0.8, "#6ee0a0")
    seaweed(c, 250, 420, 120, t, 0.1, "#4cd68a")
    sticker(c, "coral", 420, 385, 110)
    sticker(c, "spiral shell", 175, 445, 54, rotate=-10)
    sticker(c, "crab", 330 + 16 * wave(t, 1), 440, 70, rotate=5 * wave(t, 2))
    sticker(c, "octopus", 520, 350 + 8 * wave(t, 1, 0.2), 96, rotate=6 * wave(t, 1))
    # Small fish circling.
    sticker(c, "fish", 140 + 30 * math.cos(TAU * t), 110 + 14 * math.sin(TAU * t), 64, flip=True)
    sticker(c, "blowfish", 520 + 14 * wave(t, 1, 0.5), 120 + 10 * wave(t, 2), 78)
    # The big fish swims in a loop in the middle, its body wiggling.
    fx = 320 + 46 * math.cos(TAU * t)
    fy = 235 + 22 * math.sin(TAU * 2 * t)
    facing_left = math.sin(TAU * t) > 0  # x = 320 + 46 cos: it moves left while sin > 0
    sticker(c, "tropical fish", fx, fy, 170, rotate=7 * wave(t, 2), flip=not facing_left)
    # Bubbles rising (one 160-unit column period a loop).
    falling(c, 1 - t, "bubbles", 14, 160, lambda x, y, ph: bubble(c, x, y, 5 + 7 * ph), drift=6,
            area=(0, 0, W, 400))
    return c


# --- 3: a windmill turning in the fields -----------------------------------------------


def windmill(c, cx, base, t):
    cr = c.cr
    top = base - 250
    # Tower.
    D.shape(c, lambda q: D.polygon(q, [(cx - 62, base), (cx - 38, top), (cx + 38, top), (cx + 62, base)]),
            D.vgrad(top, base, ["#fff3dc", "#f0d6a8"]), shadow={"dy": 5, "blur": 8, "opacity": 0.25})
    # Brick lines.
    cr.set_line_width(1.2)
    D.source(cr, D.alpha("#c9a46a", 0.6))
    for y in range(int(top) + 20, int(base), 22):
        k = (y - top) / (base - top)
        half = 38 + 24 * k
        cr.move_to(cx - half + 4, y)
        cr.line_to(cx + half - 4, y)
        cr.stroke()
    # Roof.
    D.shape(c, lambda q: (q.move_to(cx - 52, top + 4), q.curve_to(cx - 44, top - 58, cx + 44, top - 58, cx + 52,
                                                                   top + 4), q.close_path()),
            D.vgrad(top - 50, top, ["#ff7a7f", "#e0444b"]), shadow=False)
    # Door and window.
    D.shape(c, lambda q: D.rounded_rect(q, cx - 18, base - 60, 36, 60, 16), "#8a5a32", shadow=False)
    D.shape(c, lambda q: D.circle(q, cx, top + 70, 15), "#7fd3ff", outline="#8a5a32", outline_w=5, shadow=False)
    # The sails: four, a quarter turn each loop.
    hub = (cx, top - 8)
    blades = c.layer()
    b = blades.cr
    b.translate(*hub)
    b.rotate(TAU / 4 * t + 0.3)
    for k in range(4):
        b.save()
        b.rotate(TAU * k / 4)
        D.rounded_rect(b, -5, -170, 10, 170, 4)
        D.source(b, "#8a5a32")
        b.fill()
        D.rounded_rect(b, 6, -165, 34, 120, 5)
        D.source(b, "#fffaf0")
        b.fill_preserve()
        D.source(b, "#c9a46a")
        b.set_line_width(2)
        b.stroke()
        b.set_line_width(1.5)
        for yy in range(-150, -50, 20):
            b.move_to(6, yy)
            b.line_to(40, yy)
        b.stroke()
        b.restore()
    c.paste(blades, shadow={"dy": 5, "blur": 6, "opacity": 0.2})
    D.shape(c, lambda q: D.circle(q, *hub, 14), "#ffd23f", outline="#8a5a32", outline_w=4, shadow=False)


def fields(t):
    c = _jpeg_canvas()
    sky(c, ["#5fc0ff", "#d6f3ff"])
    for cx, cy, w, ph in ((90, 70, 130, 0.1), (520, 60, 160, 0.5), (380, 140, 90, 0.8)):
        cloud(c, cx + 7 * wave(t, 1, ph), cy + 3 * wave(t, 1, ph + 0.3), w)
    hill(c, 250, "#9be27c", 18, 1.3, 0.3)
    # Striped fields of flowers, far to near.
    cr = c.cr
    stripes = ["#ff6f91", "#ffd23f", "#ff9f1c", "#c77dff", "#ff5a5f", "#ffffff"]
    for i in range(6):
        y0 = 262 + i * 22 + i * i * 2.2
        cr.move_to(0, y0)
        cr.curve_to(W * 0.3, y0 - 8, W * 0.7, y0 + 8, W, y0 - 4)
        cr.line_to(W, y0 + 22 + i * 4)
        cr.curve_to(W * 0.7, y0 + 30 + i * 4, W * 0.3, y0 + 14 + i * 4, 0, y0 + 22 + i * 4)
        cr.close_path()
        D.source(cr, stripes[i])
        cr.fill()
        cr.move_to(0, y0 + 22 + i * 4)
        cr.curve_to(W * 0.3, y0 + 14 + i * 4, W * 0.7, y0 + 30 + i * 4, W, y0 + 22 + i * 4)
        cr.line_to(W, y0 + 30 + i * 5)
        cr.curve_to(W * 0.7, y0 + 38 + i * 5, W * 0.3, y0 + 22 + i * 5, 0, y0 + 30 + i * 5)
        cr.close_path()
        D.source(cr, "#4cbf57")
        cr.fill()
    c.cr.set_source(D.vgrad(400, H, ["#5fcf5a", "#3f9f45"]))
    c.cr.rectangle(0, 410, W, H)
    c.cr.fill()
    windmill(c, 250, 330, t)
    sticker(c, "deciduous tree", 560, 230, 110, rotate=2 * wave(t, 1))
    sticker(c, "sheep", 470, 400 + 2 * wave(t, 2), 80, rotate=3 * wave(t, 1))
    sticker(c, "bird", 470 + 20 * wave(t, 1), 170 + 8 * wave(t, 2), 40, rotate=8 * wave(t, 2))
    sticker(c, "bird", 90 + 14 * wave(t, 1, 0.5), 190 + 6 * wave(t, 2, 0.3), 32, rotate=8 * wave(t, 2, 0.5))
    flower_row(c, 452, ["tulip", "tulip", "rose", "blossom"], "fields", t, size=(38, 50), step=60, start=22)
    return c


# --- 4: a frog hopping on its lily pad -------------------------------------------------


def ripple(c, cx, cy, t, phase, reach):
    u = (t + phase) % 1
    a = math.sin(math.pi * u)
    cr = c.cr
    D.ellipse(cr, cx, cy, 20 + reach * u, (20 + reach * u) * 0.3)
    D.source(cr, D.alpha("white", 0.55 * a))
    cr.set_line_width(3)
    cr.stroke()


def lily_pad(c, cx, cy, r, colour="#3ec46d", turn=0.0):
    def path(q):
        q.move_to(cx, cy)
        q.arc(cx, cy, r, math.radians(turn + 20), math.radians(turn + 360 - 20))
        q.close_path()
    layer = c.layer()
    q = layer.cr
    q.save()
    q.translate(cx, cy)
    q.scale(1, 0.42)
    q.translate(-cx, -cy)
    path(q)
    q.restore()
    q.set_source(D.rgrad(cx, cy, r, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.12)]))
    q.fill()
    q.save()
    q.translate(cx, cy)
    q.scale(1, 0.42)
    q.set_line_width(2)
    D.source(q, D.alpha(D.darker(colour, 0.3), 0.5))
    for k in range(7):
        a = math.radians(turn + 40 + k * 42)
        q.move_to(0, 0)
        q.line_to(r * 0.85 * math.cos(a), r * 0.85 * math.sin(a))
    q.stroke()
    q.restore()
    c.paste(layer, shadow={"dy": 4, "blur": 5, "opacity": 0.2, "color": "#0b3a5a"})


def reed(c, x, base, height, t, phase):
    cr = c.cr
    tipx = x + 8 * wave(t, 1, phase)
    cr.set_line_width(5)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.move_to(x, base)
    cr.curve_to(x, base - height * 0.5, tipx, base - height * 0.8, tipx, base - height)
    D.source(cr, "#3f9a3a")
    cr.stroke()
    D.rounded_rect(cr, tipx - 8, base - height - 4, 16, 46, 8)
    D.source(cr, "#8a5a32")
    cr.fill()
    # A leaf.
    cr.move_to(x, base)
    cr.curve_to(x - 30, base - height * 0.4, x - 36 + 6 * wave(t, 1, phase), base - height * 0.6,
                x - 44 + 8 * wave(t, 1, phase), base - height * 0.75)
    cr.curve_to(x - 20, base - height * 0.5, x - 10, base - height * 0.3, x, base)
    D.source(cr, "#57c24f")
    cr.fill()


def pond(t):
    c = _jpeg_canvas()
    sky(c, ["#7fd3ff", "#d9f4ff"])
    cloud(c, 120 + 6 * wave(t, 1), 44, 130)
    cloud(c, 470 + 6 * wave(t, 1, 0.5), 34, 150)
    sun(c, 590, 58, 30, t, rays=10)
    hill(c, 130, "#6fcf5a", 16, 1.6, 0.8)
    sticker(c, "deciduous tree", 60, 110, 110, rotate=2 * wave(t, 1))
    sticker(c, "evergreen tree", 330, 100, 90, rotate=1.5 * wave(t, 1, 0.4))
    sticker(c, "deciduous tree", 430, 112, 100, rotate=2 * wave(t, 1, 0.2))
    # The water.
    D.shape(c, lambda q: (q.move_to(0, 150), q.curve_to(200, 138, 420, 160, W, 146), q.line_to(W, H), q.line_to(0, H),
                          q.close_path()),
            D.vgrad(145, H, ["#5ad0f0", "#2aa6de", "#1b7fc4"]), shadow=False)
    cr = c.cr
    rw = seeded("slide-pond")
    for _ in range(26):
        x, y = rw.random() * W, 170 + rw.random() * 300
        ww = 30 + 50 * rw.random()
        dx = 10 * wave(t, 1, rw.random())
        cr.move_to(x - ww / 2 + dx, y)
        cr.line_to(x + ww / 2 + dx, y)
        D.source(cr, D.alpha("white", 0.35))
        cr.set_line_width(2.5)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    lily_pad(c, 110, 260, 60, turn=30)
    lily_pad(c, 520, 230, 54, "#4cd68a", turn=200)
    lily_pad(c, 560, 420, 70, turn=120)
    lily_pad(c, 80, 420, 56, "#4cd68a", turn=300)
    sticker(c, "lotus", 110, 240, 56)
    sticker(c, "lotus", 560, 396, 60)
    sticker(c, "duck", 520 + 10 * wave(t, 1), 205 + 3 * wave(t, 2), 70, flip=True)
    reed(c, 20, 300, 150, t, 0.0)
    reed(c, 620, 320, 170, t, 0.4)
    reed(c, 600, 330, 120, t, 0.7)
    # The frog's pad, with ripples each time it lands.
    padx, pady = 320, 360
    ripple(c, padx, pady + 6, t, 0.0, 150)
    ripple(c, padx, pady + 6, t, 0.5, 150)
    lily_pad(c, padx, pady, 100, turn=80)
    # A hop in the first 60 % of the loop, then a rest with a little breathing.
    hop = 0.6
    if t < hop:
        u = t / hop
        lift = 140 * 4 * u * (1 - u)
        squash = (1.0, 1.0) if 0.15 < u < 0.85 else (1.12, 0.88)
    else:
        u = (t - hop) / (1 - hop)
        lift = 0
        b = 0.04 * math.sin(math.pi * u)
        squash = (1 + b, 1 - b)
    ground_shadow(c, padx, pady + 4, 56 * (1 - lift / 400), 14 * (1 - lift / 400), 0.3)
    sticker(c, "frog face", padx, pady - 62 - lift, 140, squash=squash)
    sticker(c, "lady beetle", 30 + 0 * t, 180, 34, rotate=20)
    sticker(c, "butterfly", 250 + 40 * wave(t, 1), 190 + 16 * wave(t, 2), 42, rotate=12 * wave(t, 3))
    return c


# --- 5: a rocket flying past the planets -----------------------------------------------


def space(t):
    c = _jpeg_canvas()
    sky(c, ["#1a1150", "#2b1f7a", "#3d2a8f"])
    cr = c.cr
    # Stars stream down one period (240) a loop: the rocket climbs.
    rs = seeded("slide-stars")
    for layer, (count, size, speed) in enumerate(((60, 1.6, 1), (26, 3.2, 2))):
        for _ in range(count):
            x, y0 = rs.random() * W, rs.random() * 240
            tw = 0.6 + 0.4 * wave(t, 1, rs.random())
            for k in (-1, 0, 1):
                y = (y0 + t * 240 * speed) % 240 + k * 240 + 240 * 0
                for yy in (y, y + 240):
                    if -10 < yy < H + 10:
                        if layer:
                            D.star(cr, x, yy, size * 2.2, size, round_=0.4)
                        else:
                            D.circle(cr, x, yy, size)
                        D.source(cr, D.alpha("#fff6c0", tw))
                        cr.fill()
    # Planets turning gently in place.
    sticker(c, "ringed planet", 110, 110, 150, rotate=6 * wave(t, 1))
    sticker(c, "full moon with face", 560, 380, 120, rotate=-8 * wave(t, 1))
    sticker(c, "earth globe americas", 560, 80, 80, rotate=5 * wave(t, 1, 0.3))
    sticker(c, "flying saucer", 120 + 24 * wave(t, 1), 380 + 10 * wave(t, 2), 96, rotate=8 * wave(t, 1))
    sticker(c, "comet", 470, 220 + 6 * wave(t, 1), 70)
    # The rocket: pointing up, a little wobble, a flickering flame and puffs.
    rx, ry = 310 + 6 * wave(t, 1), 210 + 8 * wave(t, 2)
    for k in range(5):
        u = (t + k / 5) % 1
        pr = 14 + 26 * u
        D.circle(cr, rx + 10 * wave(u, 1, k * 0.3) - 4, ry + 110 + u * 190, pr)
        D.source(cr, D.alpha("#e8e4ff", 0.55 * (1 - u)))
        cr.fill()
    flick = 1 + 0.25 * wave(t, 3) + 0.1 * wave(t, 5, 0.2)
    fx, fy = rx - 4, ry + 86
    for col, s in (("#ff7a1c", 1.0), ("#ffd23f", 0.66), ("#fff6c0", 0.36)):
        D.shape(c, lambda q, s=s: (q.move_to(fx - 24 * s, fy), q.curve_to(fx - 26 * s, fy + 40 * s * flick, fx,
                                                                           fy + 90 * s * flick, fx, fy + 96 * s * flick),
                                   q.curve_to(fx, fy + 90 * s * flick, fx + 26 * s, fy + 40 * s * flick, fx + 24 * s, fy),
                                   q.close_path()), col, shadow=False)
    sticker(c, "rocket", rx, ry, 210, rotate=-45 + 3 * wave(t, 1))
    return c


# --- 6: rain and a rainbow over a duck pond --------------------------------------------


def rainbow(c, cx, cy, r, band):
    cr = c.cr
    cols = ["#ff5a5f", "#ff9f1c", "#ffd23f", "#3ec46d", "#5cc8ff", "#5e60ce", "#9b5de5"]
    cr.set_line_width(band)
    for i, col in enumerate(cols):
        cr.new_path()
        cr.arc(cx, cy, r - i * band, math.pi, 2 * math.pi)
        D.source(cr, col)
        cr.stroke()


def rain(t):
    c = _jpeg_canvas()
    sky(c, ["#8fb8e8", "#c9e6ff"])
    rainbow(c, 430, 330, 250, 15)
    sun(c, 580, 80, 36, t)
    cloud(c, 520 + 6 * wave(t, 1), 270, 120, opacity=0.9)
    hill(c, 300, "#7fd86b", 14, 1.2, 0.2)
    sticker(c, "house with garden", 540, 270, 90)
    sticker(c, "deciduous tree", 360, 262, 90, rotate=2 * wave(t, 1))
    # The pond.
    c.cr.set_source(D.vgrad(300, H, ["#6fd35c", "#4cb54f"]))
    c.cr.rectangle(0, 312, W, H)
    c.cr.fill()
    grass_band(c, 318, 470, ["#2f8f3a", "#8be07a"], "rain", count=120)
    D.shape(c, lambda q: D.ellipse(q, 300, 405, 250, 60), D.vgrad(345, 465, ["#7fd8ff", "#3aa6e8"]), shadow=False)
    # The rain cloud, raining on the pond.
    cr = c.cr

    def drop(x, y, ph):
        cr.move_to(x, y)
        cr.curve_to(x - 5, y + 10, x - 6, y + 16, x, y + 18)
        cr.curve_to(x + 6, y + 16, x + 5, y + 10, x, y)
        D.source(cr, D.alpha("#3a86ff", 0.75))
        cr.fill()
    cr.save()
    cr.rectangle(0, 100, 440, H)
    cr.clip()
    falling(c, t, "raindrops", 46, 120, drop, area=(20, 100, 400, 340), speed=2)
    cr.restore()
    for i, (x, y) in enumerate(((160, 400), (300, 430), (420, 395), (230, 385))):
        ripple(c, x, y, t, i * 0.25, 40)
    cloud(c, 130 + 5 * wave(t, 1), 100, 220, colour="#a9b6cc")
    cloud(c, 320 + 5 * wave(t, 1, 0.4), 80, 200, colour="#b9c4d8")
    sticker(c, "cloud with rain", 62 + 4 * wave(t, 1, 0.2), 52, 96)
    sticker(c, "bird", 235 + 12 * wave(t, 1), 34 + 5 * wave(t, 2), 40, rotate=10 * wave(t, 2))
    # The duck family, with an umbrella for the big one.
    dx = 12 * wave(t, 1)
    sticker(c, "duck", 250 + dx, 390 + 3 * wave(t, 2), 90)
    sticker(c, "umbrella with rain drops", 240 + dx, 310 + 3 * wave(t, 2), 80, rotate=-10 + 3 * wave(t, 1))
    sticker(c, "baby chick", 340 + dx, 412 + 3 * wave(t, 2, 0.3), 46)
    sticker(c, "baby chick", 390 + dx, 418 + 3 * wave(t, 2, 0.6), 42)
    flower_row(c, 458, ["tulip", "blossom", "hibiscus", "sunflower"], "rain", t, size=(32, 42), step=70)
    sticker(c, "snail", 580, 430, 56)
    return c


# --- 7: a big wheel at the fair ---------------------------------------------------------


def big_wheel(c, cx, cy, r, t):
    cr = c.cr
    # Legs.
    cr.set_line_width(12)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#5e60ce")
    cr.move_to(cx - 110, cy + r + 90)
    cr.line_to(cx, cy)
    cr.line_to(cx + 110, cy + r + 90)
    cr.stroke()
    # Half a turn a loop: the cabins' colours repeat every second cabin and
    # their riders every fourth, so the loop closes.
    angle = TAU / 2 * t
    # Rim and spokes.
    cr.set_line_width(8)
    D.source(cr, "#ff6fb5")
    D.circle(cr, cx, cy, r)
    cr.stroke()
    cr.set_line_width(4)
    D.source(cr, "#ffffff")
    D.circle(cr, cx, cy, r * 0.72)
    cr.stroke()
    for k in range(8):
        a = angle + TAU * k / 8
        cr.move_to(cx, cy)
        cr.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
    D.source(cr, "#ffffff")
    cr.set_line_width(4)
    cr.stroke()
    # Lights on the rim: they take turns every frame pair.
    for k in range(24):
        a = angle + TAU * k / 24
        on = (k + int(t * 8)) % 2 == 0
        D.circle(cr, cx + r * math.cos(a), cy + r * math.sin(a), 6)
        D.source(cr, "#fff3a0" if on else "#ff9f1c")
        cr.fill()
    # Cabins, always hanging down.
    riders = ["cat face", "rabbit face", "bear face", "panda face"]
    for k in range(8):
        a = angle + TAU * k / 8
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        col = "#ff5a5f" if k % 2 == 0 else "#3a86ff"
        cr.set_line_width(3)
        D.source(cr, "#ffffff")
        cr.move_to(px, py)
        cr.line_to(px, py + 18)
        cr.stroke()
        sticker(c, riders[k % 4], px, py + 28, 34, shadow=False)
        D.shape(c, lambda q, px=px, py=py: (q.move_to(px - 30, py + 36), q.line_to(px + 30, py + 36),
                                             q.line_to(px + 24, py + 62), q.line_to(px - 24, py + 62), q.close_path()),
                col, shadow=False)
        D.shape(c, lambda q, px=px, py=py: D.rounded_rect(q, px - 32, py + 14, 64, 8, 4), "#ffd23f", shadow=False)
    D.shape(c, lambda q: D.circle(q, cx, cy, 22), "#ffd23f", outline="#5e60ce", outline_w=5, shadow=False)


def fair(t):
    c = _jpeg_canvas()
    sky(c, ["#ff9ec7", "#ffc9a8", "#fff0c2"])
    for cx, cy, w, ph in ((80, 60, 120, 0.0), (560, 90, 130, 0.4)):
        cloud(c, cx + 5 * wave(t, 1, ph), cy, w, opacity=0.85)
    # Bunting across the top.
    cr = c.cr
    for row, (y0, sag) in enumerate(((18, 40), (40, 30))):
        cols = ["#ff5a5f", "#ffd23f", "#3ec46d", "#3a86ff", "#9b5de5"]
        cr.set_line_width(2)
        D.source(cr, "#7a4a2a")
        cr.move_to(0, y0)
        cr.curve_to(W / 3, y0 + sag, 2 * W / 3, y0 + sag, W, y0)
        cr.stroke()
        for k in range(15):
            u = (k + 0.5 + row * 0.5) / 15
            x = u * W
            y = y0 + sag * 4 * u * (1 - u) * 0.75 + 2
            sw = 4 * wave(t, 1, u + row * 0.3)
            D.polygon(cr, [(x - 12, y), (x + 12, y), (x + sw, y + 26)])
            D.source(cr, cols[(k + row * 2) % len(cols)])
            cr.fill()
    c.cr.set_source(D.vgrad(380, H, ["#8fe06a", "#5fbf4f"]))
    c.cr.rectangle(0, 390, W, H)
    c.cr.fill()
    grass_band(c, 395, 475, ["#2f8f3a", "#3fae48"], "fair", count=90)
    big_wheel(c, 240, 210, 150, t)
    sticker(c, "circus tent", 520, 300, 170)
    sticker(c, "carousel horse", 470 + 0 * t, 400 - 12 * abs(wave(t, 1)), 80)
    sticker(c, "lollipop", 590, 420, 60, rotate=10 * wave(t, 1))
    # Balloons on strings, bobbing.
    for i, (bx, by, col) in enumerate(((80, 280, "balloon"), (110, 250, "balloon"), (600, 200, "balloon"))):
        sticker(c, col, bx + 6 * wave(t, 1, i * 0.3), by + 8 * wave(t, 1, i * 0.3 + 0.25), 70,
                rotate=6 * wave(t, 1, i * 0.3))
    sticker(c, "teddy bear", 70, 420, 80, rotate=4 * wave(t, 1))
    sticker(c, "popcorn", 380, 440, 56)
    return c


# --- 8: a butterfly and a bee in the flowers -------------------------------------------


def flapping(c, name, cx, cy, size, t, flaps, rotate=0.0):
    """An emoji whose wings beat: squeezed sideways `flaps` times a loop."""
    k = 0.35 + 0.65 * abs(math.cos(math.pi * flaps * t))
    layer = c.layer()
    cr = layer.cr
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.radians(rotate))
    cr.scale(k, 1)
    emoji.render(cr, name, 0, 0, size)
    cr.restore()
    c.paste(layer, shadow={"dy": 5, "blur": 6, "opacity": 0.25})


def meadow(t):
    c = _jpeg_canvas()
    sky(c, ["#8fd8ff", "#e6f7ff"])
    sun(c, 70, 60, 34, t, rays=8)
    cloud(c, 300 + 5 * wave(t, 1), 50, 140)
    cloud(c, 540 + 5 * wave(t, 1, 0.5), 80, 120)
    hill(c, 170, "#a6e26e", 20, 1.4, 0.5)
    hill(c, 210, "#7fd36b", 16, 2.0, 1.9)
    c.cr.set_source(D.vgrad(210, H, ["#6fd35c", "#3f9f45"]))
    c.cr.rectangle(0, 225, W, H)
    c.cr.fill()
    grass_band(c, 230, 475, ["#2f8f3a", "#3fae48", "#8be07a"], "meadow", count=260)
    # Big flowers all over the meadow, swaying.
    names = ["sunflower", "tulip", "hibiscus", "blossom", "rose", "cherry blossom"]
    rf = seeded("slide-meadow")
    spots = [(60, 250), (170, 300), (280, 250), (400, 290), (520, 250), (600, 310), (90, 370), (220, 400),
             (350, 380), (480, 400), (590, 420), (40, 460), (300, 465), (440, 470), (150, 470)]
    for i, (x, y) in enumerate(spots):
        s = 54 + 26 * rf.random()
        # Stem.
        cr = c.cr
        cr.set_line_width(5)
        D.source(cr, "#2f8f3a")
        sway = 6 * wave(t, 1, i * 0.13)
        cr.move_to(x, y + 60)
        cr.curve_to(x, y + 30, x + sway, y + 20, x + sway, y)
        cr.stroke()
        sticker(c, names[i % len(names)], x + sway, y, s, rotate=sway, shadow=False)
    sticker(c, "lady beetle", 410 + 0 * t, 330, 40, rotate=-20)
    sticker(c, "snail", 530, 450, 60)
    # The butterfly on a figure of eight, the bee on a ring.
    bx = 330 + 130 * math.sin(TAU * t)
    by = 150 + 50 * math.sin(TAU * 2 * t)
    flapping(c, "butterfly", bx, by, 120, t, 4, rotate=12 * math.cos(TAU * t))
    ex = 470 + 80 * math.cos(TAU * t)
    ey = 180 + 40 * math.sin(TAU * t)
    flapping(c, "honeybee", ex, ey, 80, t, 8, rotate=-10 * math.sin(TAU * t))
    return c


# --- 9: a little train in the hills ----------------------------------------------------


def wheel(c, cx, cy, r, turn):
    cr = c.cr
    D.circle(cr, cx, cy, r)
    D.source(cr, "#3b2a58")
    cr.fill()
    D.circle(cr, cx, cy, r * 0.72)
    D.source(cr, "#ffd23f")
    cr.fill()
    cr.set_line_width(r * 0.16)
    D.source(cr, "#3b2a58")
    for k in range(4):
        a = turn + TAU * k / 4
        cr.move_to(cx, cy)
        cr.line_to(cx + r * 0.7 * math.cos(a), cy + r * 0.7 * math.sin(a))
    cr.stroke()
    D.circle(cr, cx, cy, r * 0.2)
    cr.fill()


def train(c, x0, rail, t):
    cr = c.cr
    bump = 2 * abs(wave(t, 2))
    turn = TAU / 4 * t * 2
    # Wagons with animal passengers.
    wagons = [(x0 + 250, "#3a86ff", ["panda face", "rabbit face"]), (x0 + 410, "#3ec46d", ["bear face", "cat face"])]
    for wx, col, riders in wagons:
        for i, name in enumerate(riders):
            sticker(c, name, wx + 38 + i * 64, rail - 92 - bump, 58, rotate=5 * wave(t, 1, i * 0.5), shadow=False)
        D.shape(c, lambda q, wx=wx: D.rounded_rect(q, wx, rail - 80 - bump, 150, 56, 10),
                D.vgrad(rail - 80, rail - 24, [D.lighter(col, 0.25), col]), shadow={"dy": 4, "blur": 5,
                                                                                      "opacity": 0.25})
        D.shape(c, lambda q, wx=wx: D.rounded_rect(q, wx + 10, rail - 70 - bump, 130, 10, 5), D.alpha("white", 0.5),
                shadow=False)
        for k in (0, 1):
            wheel(c, wx + 36 + k * 78, rail - 16, 18, turn)
        cr.set_line_width(6)
        D.source(cr, "#3b2a58")
        cr.move_to(wx - 12, rail - 40)
        cr.line_to(wx, rail - 40)
        cr.stroke()
    # The engine.
    D.shape(c, lambda q: D.rounded_rect(q, x0, rail - 150 - bump, 90, 126, 12),
            D.vgrad(rail - 150, rail - 24, ["#ff8a8f", "#e0444b"]), shadow={"dy": 4, "blur": 5, "opacity": 0.25})
    D.shape(c, lambda q: D.rounded_rect(q, x0 + 14, rail - 136 - bump, 62, 44, 8), "#bfeaff", outline="#ffffff",
            outline_w=5, shadow=False)
    face(c, x0 + 45, rail - 114 - bump, 20)
    D.shape(c, lambda q: D.rounded_rect(q, x0 + 80, rail - 100 - bump, 150, 76, 30),
            D.vgrad(rail - 100, rail - 24, ["#ffd86b", "#ff9f1c"]), shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, x0 + 180, rail - 140 - bump, 30, 48, 6), "#3b2a58", shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, x0 + 172, rail - 150 - bump, 46, 14, 6), "#5e60ce", shadow=False)
    D.shape(c, lambda q: D.circle(q, x0 + 230, rail - 62 - bump, 10), "#fff3a0", shadow=False)
    for k, r in ((0, 26), (1, 18), (2, 18)):
        wheel(c, x0 + 40 + k * 70, rail - 8 - (r - 18), r, turn)
    # Puffs of smoke drifting back and up.
    for k in range(4):
        u = (t + k / 4) % 1
        D.circle(cr, x0 + 195 - u * 260, rail - 170 - u * 120, 16 + 26 * u)
        D.source(cr, D.alpha("white", 0.85 * (1 - u)))
        cr.fill()


def hills_train(t):
    c = _jpeg_canvas()
    sky(c, ["#6cc9ff", "#d6f3ff"])
    sun(c, 580, 60, 32, t, rays=8)
    # Everything behind the train slides left, far things slowly and near things
    # fast, each by whole repeats of its pattern a loop; the clouds only drift.
    for cx, cy, w, ph in ((90, 60, 120, 0.0), (330, 40, 150, 0.4), (520, 120, 90, 0.7)):
        cloud(c, cx + 6 * wave(t, 1, ph), cy, w)
    hill(c, 200, "#a6e26e", 26, 5, 0.3, shift=t / 5)
    hill(c, 260, "#6fcf5a", 22, 3, 1.1, shift=t / 3)
    for k in range(6):
        for name, dx, size in (("evergreen tree", 0, 80), ("deciduous tree", 64, 70)):
            x = (k * 128 + dx - 256 * t) % (6 * 128) - 64
            sticker(c, name, x, 262 - size / 2 + 10, size, shadow=False)
    c.cr.set_source(D.vgrad(300, H, ["#7fd86b", "#4cb54f"]))
    c.cr.rectangle(0, 300, W, H)
    c.cr.fill()
    grass_band(c, 305, 470, ["#2f8f3a", "#8be07a"], "train", count=160, shift=W * t)
    # The track and the flowers pass with the grass: a whole width a loop.
    rail = 380
    cr = c.cr
    for k in range(-1, 18):
        x = k * 40 - (W * t) % 40
        D.rounded_rect(cr, x, rail - 4, 24, 16, 3)
        D.source(cr, "#8a5a32")
        cr.fill()
    cr.rectangle(0, rail - 2, W, 5)
    D.source(cr, "#6b6f86")
    cr.fill()
    train(c, 30, rail, t)
    for k in range(4):
        for x in ((k * 160 + 40 - W * t) % W, (k * 160 + 40 - W * t) % W - W):
            sticker(c, ["tulip", "sunflower", "blossom", "mushroom"][k], x, 440, 52, shadow=False)
            sticker(c, ["hibiscus", "tulip", "rose", "sunflower"][k], x + 80, 462, 44, shadow=False)
    return c


# --- 10: a birthday cake with candles ---------------------------------------------------


def flame(c, x, y, t, phase):
    k = 1 + 0.22 * wave(t, 1, phase) + 0.1 * wave(t, 2, phase * 2)
    lean = 4 * wave(t, 1, phase + 0.25)
    cr = c.cr
    cr.set_source(D.rgrad(x, y - 10, 30, [(0, D.alpha("#fff3a0", 0.7)), (1, D.alpha("#fff3a0", 0))]))
    D.circle(cr, x, y - 10, 30)
    cr.fill()
    for col, s in (("#ff7a1c", 1.0), ("#ffd23f", 0.62)):
        cr.move_to(x - 9 * s, y)
        cr.curve_to(x - 10 * s, y - 14 * s * k, x + lean, y - 26 * s * k, x + lean, y - 32 * s * k)
        cr.curve_to(x + lean, y - 26 * s * k, x + 10 * s, y - 14 * s * k, x + 9 * s, y)
        cr.curve_to(x + 6 * s, y + 6 * s, x - 6 * s, y + 6 * s, x - 9 * s, y)
        D.source(cr, col)
        cr.fill()


def cake_layer(c, cx, top, w, h, colour, icing):
    D.shape(c, lambda q: D.rounded_rect(q, cx - w / 2, top, w, h, 14),
            D.vgrad(top, top + h, [D.lighter(colour, 0.2), colour]), shadow={"dy": 5, "blur": 6, "opacity": 0.22})

    def drips(q):
        q.move_to(cx - w / 2, top + 12)
        n = 8
        for i in range(n):
            x0 = cx - w / 2 + w * i / n
            x1 = cx - w / 2 + w * (i + 1) / n
            q.curve_to(x0 + (x1 - x0) * 0.2, top + 26 + 10 * (i % 2), x0 + (x1 - x0) * 0.8, top + 26 + 10 * (i % 2), x1,
                       top + 12)
        q.line_to(cx + w / 2, top + 8)
        q.arc_negative(cx + w / 2 - 10, top + 10, 10, 0, -math.pi / 2)
        q.line_to(cx - w / 2 + 10, top)
        q.arc_negative(cx - w / 2 + 10, top + 10, 10, -math.pi / 2, -math.pi)
        q.close_path()
    D.shape(c, drips, icing, shadow=False)


def party(t):
    c = _jpeg_canvas()
    sky(c, ["#ffe0f0", "#fff4d6"])
    cr = c.cr
    rd = seeded("slide-wall")
    for _ in range(60):
        D.circle(cr, rd.random() * W, rd.random() * 330, 6 + 10 * rd.random())
        D.source(cr, D.alpha(["#ffb3d1", "#ffd97a", "#a8e0ff", "#c8b6ff"][int(rd.integers(4))], 0.55))
        cr.fill()
    # Bunting.
    cols = ["#ff5a5f", "#ffd23f", "#3ec46d", "#3a86ff", "#9b5de5"]
    cr.set_line_width(2)
    D.source(cr, "#7a4a2a")
    cr.move_to(0, 14)
    cr.curve_to(W / 3, 60, 2 * W / 3, 60, W, 14)
    cr.stroke()
    for k in range(13):
        u = (k + 0.5) / 13
        x = u * W
        y = 14 + 46 * 4 * u * (1 - u) * 0.75 + 2
        sw = 4 * wave(t, 1, u)
        D.polygon(cr, [(x - 14, y), (x + 14, y), (x + sw, y + 30)])
        D.source(cr, cols[k % 5])
        cr.fill()
    # The table.
    D.shape(c, lambda q: D.rounded_rect(q, -20, 360, W + 40, 140, 10), D.vgrad(360, H, ["#c98a5a", "#a0673a"]),
            shadow=False)
    D.shape(c, lambda q: (q.move_to(-10, 352), q.line_to(W + 10, 352), q.line_to(W + 10, 400),
                          q.curve_to(W * 0.75, 420, W * 0.25, 380, -10, 410), q.close_path()),
            "#ffffff", shadow=False)
    for k in range(22):
        x = 14 + k * 30
        y = 430 + 14 * ((k * 7) % 3)
        D.circle(cr, x, y, 6)
        D.source(cr, D.alpha(cols[k % 5], 0.35))
        cr.fill()
    # Balloons bobbing up and down.
    for i, (bx, by, size) in enumerate(((70, 150, 110), (150, 110, 90), (560, 140, 110), (490, 100, 86))):
        sticker(c, "balloon", bx + 5 * wave(t, 1, i * 0.25), by + 10 * wave(t, 1, i * 0.25), size,
                rotate=6 * wave(t, 1, i * 0.25 + 0.1))
    # The cake: three layers, four candles.
    cx = 320
    D.shape(c, lambda q: D.ellipse(q, cx, 392, 200, 26), "#e6e6f0", shadow={"dy": 4, "blur": 6, "opacity": 0.2})
    cake_layer(c, cx, 300, 330, 92, "#ff8fab", "#fff6e0")
    cake_layer(c, cx, 222, 250, 84, "#b39ddb", "#ffffff")
    cake_layer(c, cx, 158, 170, 70, "#ffd86b", "#ff6fb5")
    rs = seeded("slide-sprinkles")
    for _ in range(60):
        x = cx - 150 + rs.random() * 300
        y = 320 + rs.random() * 60
        cr.save()
        cr.translate(x, y)
        cr.rotate(rs.random() * math.pi)
        D.rounded_rect(cr, -5, -1.8, 10, 3.6, 1.8)
        cr.restore()
        D.source(cr, cols[int(rs.integers(5))])
        cr.fill()
    for k, x in enumerate((cx - 60, cx - 20, cx + 20, cx + 60)):
        D.shape(c, lambda q, x=x: D.rounded_rect(q, x - 7, 108, 14, 54, 5),
                ["#3a86ff", "#ff5a5f", "#3ec46d", "#ffd23f"][k], shadow=False)
        cr.set_line_width(3)
        D.source(cr, D.alpha("white", 0.8))
        for yy in (118, 134, 150):
            cr.move_to(x - 7, yy)
            cr.line_to(x + 7, yy - 6)
        cr.stroke()
        flame(c, x, 104, t, k * 0.25)
    sticker(c, "wrapped present", 80, 380, 110, rotate=-6)
    sticker(c, "wrapped present", 565, 392, 90, rotate=8)
    sticker(c, "party popper", 565, 300, 70, rotate=-10 + 6 * wave(t, 1))
    sticker(c, "teddy bear", 80, 280, 90, rotate=4 * wave(t, 1))
    sticker(c, "cupcake", 190, 440, 60)
    sticker(c, "cupcake", 450, 445, 56)
    sticker(c, "candy", 318, 446, 52, rotate=-15 + 8 * wave(t, 1))
    # Confetti drifting down.
    def bit(x, y, ph):
        cr.save()
        cr.translate(x, y)
        cr.rotate(TAU * (ph + t))
        D.rounded_rect(cr, -6, -3, 12, 6, 2)
        cr.restore()
        D.source(cr, cols[int(ph * 5) % 5])
        cr.fill()
    falling(c, t, "confetti", 30, 120, bit, drift=8, area=(0, 60, W, 300))
    return c


# --- 11: a sailing boat on the waves ----------------------------------------------------


def wave_band(c, y, amp, length, shift, colour, foam=True):
    """A band of sea whose crests slide `shift` units (one length repeats)."""
    def path(q):
        q.move_to(0, H)
        n = 80
        for i in range(n + 1):
            x = W * i / n
            q.line_to(x, y - amp * math.sin(TAU * (x + shift) / length))
        q.line_to(W, H)
        q.close_path()
    D.shape(c, path, D.vgrad(y - amp, H, [D.lighter(colour, 0.15), colour, D.darker(colour, 0.2)]), shadow=False)
    if foam:
        cr = c.cr
        for k in range(-1, int(W / length) + 2):
            x = k * length - shift + length * 0.25
            D.circle(cr, x, y - amp + 3, 5)
            D.circle(cr, x + 9, y - amp + 5, 4)
            D.source(cr, D.alpha("white", 0.85))
            cr.fill()


def seaside(t):
    c = _jpeg_canvas()
    sky(c, ["#48b8ff", "#bfe9ff", "#fff0d0"])
    sun(c, 540, 80, 42, t)
    for cx, cy, w, ph in ((100, 70, 140, 0.0), (330, 50, 120, 0.3)):
        cloud(c, cx + 6 * wave(t, 1, ph), cy, w)
    # A little island with a palm tree (drawn, so there is one sun in the sky).
    D.shape(c, lambda q: D.ellipse(q, 568, 268, 70, 16), D.vgrad(252, 284, ["#ffe7a8", "#f2c978"]), shadow=False)
    sticker(c, "palm tree", 575, 205, 120, rotate=3 * wave(t, 1))
    kx, ky = 66 + 8 * wave(t, 1), 178 + 10 * wave(t, 1, 0.25)
    cr = c.cr
    cr.set_line_width(2)
    D.source(cr, D.alpha("#3b2a58", 0.6))
    cr.move_to(kx + 10, ky + 24)
    cr.curve_to(kx + 30, ky + 60, kx - 10, ky + 80, kx + 20, ky + 110)
    cr.stroke()
    sticker(c, "kite", kx, ky, 70, rotate=10 * wave(t, 1))
    sticker(c, "bird", 200 + 10 * wave(t, 1), 140, 46, rotate=12 * wave(t, 2))
    sticker(c, "bird", 270 + 8 * wave(t, 1, 0.4), 170, 36, rotate=12 * wave(t, 2, 0.4), flip=True)
    sticker(c, "small airplane", 430 + 14 * wave(t, 1), 150 + 6 * wave(t, 1, 0.25), 64, rotate=-8 + 4 * wave(t, 1))
    sticker(c, "sailboat", 470, 262 + 3 * wave(t, 1, 0.5), 46, rotate=4 * wave(t, 1))
    wave_band(c, 280, 8, 160, 160 * t, "#3aa6e8")
    sticker(c, "spouting whale", 110, 280 + 4 * wave(t, 1), 110)
    # A red and white buoy rocking on the swell.
    bx0, by0 = 196, 326 + 5 * wave(t, 1, 0.3)
    cr = c.cr
    cr.save()
    cr.translate(bx0, by0)
    cr.rotate(math.radians(8 * wave(t, 1, 0.55)))
    for k, col in enumerate(("#ff5a5f", "#ffffff", "#ff5a5f")):
        D.rounded_rect(cr, -14 + k * 2, -44 + k * 14, 28 - k * 4, 14, 4)
        D.source(cr, col)
        cr.fill()
    D.circle(cr, 0, -50, 6)
    D.source(cr, "#ffd23f")
    cr.fill()
    cr.restore()
    wave_band(c, 320, 10, 213.33333333333334, 213.33333333333334 * t * 2, "#2a92da")
    # The boat rocks on the waves.
    bx, by = 320, 300 + 8 * wave(t, 1)
    sticker(c, "sailboat", bx, by, 190, rotate=6 * wave(t, 1, 0.25))
    wave_band(c, 380, 12, 320, -320 * t, "#1f7fc8")
    sticker(c, "dolphin", 500, 380 - 26 * max(0.0, wave(t, 1)), 90, rotate=-20 * wave(t, 1, 0.25))
    wave_band(c, 420, 12, 213.33333333333334, 213.33333333333334 * t, "#1a6fb8")
    sticker(c, "tropical fish", 150, 450 + 5 * wave(t, 1), 54)
    sticker(c, "turtle", 262 + 10 * wave(t, 1), 440 + 4 * wave(t, 2), 64, rotate=-10)
    sticker(c, "seal", 600, 372 + 4 * wave(t, 1, 0.6), 70)
    sticker(c, "crab", 600, 455, 48)
    sticker(c, "spiral shell", 40, 455, 44)
    sticker(c, "fish", 380 + 20 * wave(t, 1), 458, 46, flip=True)
    return c


# --- 12: a snowman in the falling snow --------------------------------------------------


def snowflake(c, x, y, r):
    cr = c.cr
    D.circle(cr, x, y, r)
    D.source(cr, D.alpha("white", 0.92))
    cr.fill()


def winter(t):
    c = _jpeg_canvas()
    sky(c, ["#2b3f8f", "#5a79c9", "#a9c4f0"])
    cr = c.cr
    sticker(c, "crescent moon", 560, 70, 80, rotate=-20)
    rs = seeded("slide-winter-stars")
    for _ in range(30):
        x, y = rs.random() * W, rs.random() * 200
        D.star(cr, x, y, 5, 2.2, round_=0.3)
        D.source(cr, D.alpha("#fff6c0", 0.5 + 0.4 * wave(t, 1, rs.random())))
        cr.fill()
    hill(c, 250, "#e8f1ff", 26, 1.2, 0.7)
    sticker(c, "evergreen tree", 60, 210, 120)
    sticker(c, "Christmas tree", 150, 225, 100)
    sticker(c, "evergreen tree", 600, 220, 110)
    # A house with warm windows and smoke.
    for k in range(4):
        u = (t + k / 4) % 1
        D.circle(cr, 480 + 20 * wave(u, 1), 150 - u * 120, 10 + 16 * u)
        D.source(cr, D.alpha("#e8eef8", 0.8 * (1 - u)))
        cr.fill()
    sticker(c, "house with garden", 470, 230, 130)
    D.shape(c, lambda q: (q.move_to(0, 300), q.curve_to(200, 270, 420, 320, W, 280), q.line_to(W, H), q.line_to(0, H),
                          q.close_path()),
            D.vgrad(270, H, ["#ffffff", "#dbe8ff"]), shadow=False)
    # Snowman: three snowballs, a hat, a scarf, waving a stick arm.
    sx, sy = 300, 0
    D.shape(c, lambda q: D.circle(q, sx, 380, 80), D.rgrad(sx - 25, 350, 110, ["#ffffff", "#e4ecfa", "#c9d6f0"]),
            shadow={"dy": 6, "blur": 8, "opacity": 0.2})
    D.shape(c, lambda q: D.circle(q, sx, 268, 60), D.rgrad(sx - 20, 245, 80, ["#ffffff", "#e4ecfa", "#c9d6f0"]),
            shadow=False)
    D.shape(c, lambda q: D.circle(q, sx, 180, 46), D.rgrad(sx - 15, 165, 64, ["#ffffff", "#e4ecfa", "#c9d6f0"]),
            shadow=False)
    face(c, sx, 180, 40)
    D.shape(c, lambda q: (q.move_to(sx - 4, 184), q.line_to(sx + 36, 190), q.line_to(sx - 4, 194), q.close_path()),
            "#ff9f1c", shadow=False)
    for yy in (250, 280, 310):
        D.circle(cr, sx, yy, 7)
        D.source(cr, "#3b2a58")
        cr.fill()
    D.shape(c, lambda q: D.rounded_rect(q, sx - 50, 214, 100, 22, 11), "#ff5a5f", shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, sx + 18, 220, 22, 60, 8), "#e0444b", shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, sx - 52, 132, 104, 14, 6), "#3b2a58", shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, sx - 34, 84, 68, 54, 8), "#3b2a58", shadow=False)
    D.shape(c, lambda q: D.rounded_rect(q, sx - 34, 118, 68, 10, 3), "#ff5a5f", shadow=False)
    # Arms: the right one waves once a loop.
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_width(7)
    D.source(cr, "#7a4a2a")
    cr.move_to(sx - 56, 260)
    cr.line_to(sx - 130, 220)
    cr.move_to(sx - 110, 232)
    cr.line_to(sx - 124, 204)
    cr.stroke()
    a = math.radians(-35 + 25 * wave(t, 1))
    ex, ey = sx + 56 + 80 * math.cos(a), 260 + 80 * math.sin(a)
    cr.move_to(sx + 56, 260)
    cr.line_to(ex, ey)
    cr.stroke()
    # A red mitten at the end of the waving arm, and twigs for fingers on the other.
    D.shape(c, lambda q: D.circle(q, ex, ey, 13), "#ff5a5f", shadow=False)
    D.shape(c, lambda q: D.ellipse(q, ex - 9 * math.sin(a), ey + 9 * math.cos(a) - 8, 6, 8), "#e0444b",
            shadow=False)
    sticker(c, "penguin", 500 + 30 * wave(t, 1), 400, 90, rotate=8 * wave(t, 2), flip=wave(t, 1, 0.25) < 0)
    sticker(c, "penguin", 120, 410, 70, rotate=-6 * wave(t, 2))
    sticker(c, "wrapped present", 590, 440, 60)
    sticker(c, "sled", 376, 452, 66)
    # Snow falls one period (160) a loop, swaying.
    falling(c, t, "snow", 70, 160, lambda x, y, ph: snowflake(c, x, y, 2.5 + 4 * ph), drift=10)
    return c


SCENES = {1: park, 2: sea, 3: fields, 4: pond, 5: space, 6: rain, 7: fair, 8: meadow, 9: hills_train, 10: party,
          11: seaside, 12: winter}


def picture(n, i, frames):
    """Frame i (1..frames) of puzzle n."""
    return SCENES[n]((i - 1) / frames)


for _n, _f in _frame_counts().items():
    for _i in range(1, _f + 1):
        register(f"puzles/puzle{_n}/{_i}.jpg", picture, cost=1.5, n=_n, i=_i, frames=_f)
