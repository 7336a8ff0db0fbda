"""Candy's pictures and sounds (scene `candy`).

A sweet shop: nine columns of six shiny sweets on a striped candy board.
Sizes are content units at scale 1 = pixels, laid out for the scene:
- the sweets "images/gem1..7.png": sheets of 20 frames of 64 x 64 (5 across, 4
  down, read left to right); each kind has its own colour AND its own shape, so
  that children who do not tell colours apart can still match them: 1 a red
  round drop, 2 an orange square toffee, 3 a green triangle, 4 a blue diamond,
  5 a purple star, 6 a pink heart, 7 a yellow wrapped sweet. The loop: a soft
  squash-and-stretch wobble with a shine that slides across and a twinkle;
- the background "images/fondocrush.jpg" 1136 x 640: candy stripes and sweets
  around the board's place (the board shows 1.3 x enlarged: columns from about
  172 to 965, rows from 95 to 624). The score label is painted with this same
  picture, so it is bright all over;
- the frame "images/marco.png" 1136 x 640: a candy-cane rim around the board
  with a chocolate plaque at the top behind the score and record texts;
- the record paint "images/texturabrillos3.jpg" 512 x 512, minty gold glitter;
- praise "images/well1..4.png" 640 x 260: "Great!", "Super!", "Wow!", "Yummy!".
Sounds: the clearing sounds "mp3/sound1..5.mp3", sweet pops with a rising chime.
"""
import math

import cairo
import numpy as np

from tool import draw as D
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.recipe import recipe

FRAME = 64
FRAMES = 20
SHEET_COLS = 5

# Board place on screen (content units): the gems' outer edges.
BOARD = (172, 95, 965, 624)

# kind -> (colour, deep edge, shape)
GEMS = {
    1: ("#ff4f5e", "#b3142a", "drop"),
    2: ("#ff9a1f", "#b45500", "square"),
    3: ("#4fd65a", "#16802a", "triangle"),
    4: ("#3f8cff", "#1a3fb0", "diamond"),
    5: ("#b06cff", "#5b22b8", "star"),
    6: ("#ff6fc0", "#b8227a", "heart"),
    7: ("#ffd93a", "#b88a00", "wrapped"),
}


# --- the sweets ----------------------------------------------------------------------------


def _gem_path(shape, cr, cx, cy, s):
    """Outline of one sweet of half-size s centred on (cx, cy)."""
    if shape == "drop":
        D.circle(cr, cx, cy, s * 0.92)
    elif shape == "square":
        D.rounded_rect(cr, cx - s * 0.82, cy - s * 0.82, s * 1.64, s * 1.64, s * 0.36)
    elif shape == "triangle":
        pts = [(cx, cy - s * 0.98), (cx + s * 0.98, cy + s * 0.78), (cx - s * 0.98, cy + s * 0.78)]
        D.smooth_closed(cr, _rounded_poly(pts, 0.22), tension=0.9)
    elif shape == "diamond":
        pts = [(cx, cy - s), (cx + s * 0.8, cy), (cx, cy + s), (cx - s * 0.8, cy)]
        D.smooth_closed(cr, _rounded_poly(pts, 0.16), tension=0.9)
    elif shape == "star":
        D.star(cr, cx, cy + s * 0.06, s * 1.0, s * 0.5, round_=0.55)
    elif shape == "heart":
        D.heart(cr, cx, cy + s * 0.02, s * 1.02)
    elif shape == "wrapped":
        # The twisted ends first, then the round body over them.
        for side in (-1, 1):
            cr.move_to(cx + side * s * 0.5, cy)
            cr.line_to(cx + side * s * 1.04, cy - s * 0.62)
            cr.curve_to(cx + side * s * 0.92, cy - s * 0.15, cx + side * s * 0.92, cy + s * 0.15,
                        cx + side * s * 1.04, cy + s * 0.62)
            cr.close_path()
        D.ellipse(cr, cx, cy, s * 0.7, s * 0.62)


def _rounded_poly(pts, cut):
    """Corner points pulled in along both edges, for a smooth curve with soft corners."""
    out = []
    n = len(pts)
    for i in range(n):
        p, a, b = pts[i], pts[i - 1], pts[(i + 1) % n]
        out.append((p[0] + (a[0] - p[0]) * cut, p[1] + (a[1] - p[1]) * cut))
        out.append((p[0] + (b[0] - p[0]) * cut, p[1] + (b[1] - p[1]) * cut))
    return out


def _gem_frame(kind, f):
    colour, deep, shape = GEMS[kind]
    u = f / FRAMES  # 0..1 around the loop
    c = D.Canvas(FRAME, FRAME)
    cx, cy = FRAME / 2, FRAME / 2 + 1
    # Squash and stretch: one soft wobble a loop, the shapes out of step.
    wob = math.sin(2 * math.pi * u)
    sx, sy = 1 + 0.045 * wob, 1 - 0.045 * wob
    s = 25.0
    layer = c.layer()
    cr = layer.cr
    cr.save()
    cr.translate(cx, cy)
    cr.scale(sx, sy)
    cr.translate(-cx, -cy)
    _gem_path(shape, cr, cx, cy, s)
    cr.restore()
    path = cr.copy_path()
    # Body: a bright centre up-left going deep at the rim.
    cr.set_source(D.rgrad(cx - s * 0.35, cy - s * 0.4, s * 1.5,
                          [(0, D.lighter(colour, 0.45)), (0.45, colour), (1, deep)]))
    cr.fill_preserve()
    # Candy stripes that slide slowly across the sweet (a full stripe per loop).
    cr.save()
    cr.clip()
    cr.new_path()
    step = 14.0
    off = u * step
    for k in range(-6, 7):
        x0 = cx + k * step + off
        cr.move_to(x0 - 40, cy + 40)
        cr.line_to(x0 - 34, cy + 40)
        cr.line_to(x0 + 46, cy - 40)
        cr.line_to(x0 + 40, cy - 40)
        cr.close_path()
    D.source(cr, D.alpha("white", 0.16))
    cr.fill()
    # The shine: a soft oval up-left, and a moving glint band.
    D.ellipse(cr, cx - s * 0.3, cy - s * 0.42, s * 0.5, s * 0.26)
    D.source(cr, D.alpha("white", 0.55))
    cr.fill()
    band = -1.4 + 2.8 * ((u * 1.0) % 1.0)
    bx = cx + band * s * 1.4
    g = cairo.LinearGradient(bx - 10, 0, bx + 10, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.45)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.rectangle(0, 0, FRAME, FRAME)
    cr.set_source(g)
    cr.fill()
    cr.restore()
    # A clean rim.
    cr.new_path()
    cr.append_path(path)
    D.source(cr, deep)
    cr.set_line_width(2.2)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    cr.new_path()
    c.paste(layer, shadow={"dx": 0, "dy": 2.5, "blur": 3, "color": "#3a1040", "opacity": 0.35})
    # A twinkle that flares and fades in the second half of the loop.
    tw = max(0.0, math.sin(math.pi * (u - 0.5) / 0.35)) if 0.5 <= u <= 0.85 else 0.0
    if tw > 0:
        tx, ty = cx + s * 0.55, cy - s * 0.6
        D.sparkle(c.cr, tx, ty, 4 + 9 * tw, thin=0.22, rot=45 * u)
        D.source(c.cr, D.alpha("white", 0.95 * tw))
        c.cr.fill()
    return c


@recipe("images/gem{n}.png", n=range(1, 8), cost=1.5)
def gem(n):
    rows = FRAMES // SHEET_COLS
    sheet = D.Canvas(FRAME * SHEET_COLS, FRAME * rows)
    for f in range(FRAMES):
        sheet.paste(_gem_frame(n, f), (f % SHEET_COLS) * FRAME, (f // SHEET_COLS) * FRAME)
    return sheet


# --- background, frame and paint ------------------------------------------------------------


def _lollipop(cr, cx, cy, r, colours, stick=90):
    D.rounded_rect(cr, cx - 4, cy, 8, stick, 4)
    D.source(cr, "#fff6e0")
    cr.fill()
    for k in range(10, 0, -1):
        cr.new_sub_path()
        cr.arc(cx, cy, r * k / 10, 0, 2 * math.pi)
        D.source(cr, colours[k % len(colours)])
        cr.fill()
    D.ellipse(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.2)
    D.source(cr, D.alpha("white", 0.5))
    cr.fill()


@recipe("images/fondocrush.jpg", cost=2)
def fondocrush():
    W, H = 1136, 640
    c = D.Canvas(W, H)
    cr = c.cr
    cr.set_source(D.vgrad(0, H, ["#ffd1ec", "#ffb3de", "#ffc9a8", "#fff0a8"]))
    cr.paint()
    # Broad diagonal candy stripes in bright sweet colours.
    stripes = ["#ff8fcf", "#ffe066", "#8ef0c8", "#8fd3ff", "#c9a6ff"]
    for k in range(-8, 20):
        x0 = k * 90
        cr.move_to(x0, 0)
        cr.line_to(x0 + 45, 0)
        cr.line_to(x0 + 45 - 300, H)
        cr.line_to(x0 - 300, H)
        cr.close_path()
        D.source(cr, D.alpha(stripes[k % len(stripes)], 0.55))
        cr.fill()
    # Sweets scattered on the sides, where the board leaves room.
    r = seeded("fondocrush")
    for side in (0, 1):
        x_lo, x_hi = (10, 160) if side == 0 else (980, 1126)
        for _ in range(9):
            x, y = r.uniform(x_lo, x_hi), r.uniform(20, 620)
            kind = int(r.integers(1, 8))
            colour, deep, shape = GEMS[kind]
            size = r.uniform(14, 24)
            layer = c.layer()
            _gem_path(shape, layer.cr, x, y, size)
            layer.cr.set_source(D.rgrad(x - size * 0.3, y - size * 0.3, size * 1.5,
                                        [(0, D.lighter(colour, 0.4)), (1, deep)]))
            layer.cr.fill()
            c.paste(layer, opacity=0.85, shadow=True)
    for (x, y, rr, cols) in [(70, 560, 46, ["#ff5a8a", "#fff6e0"]), (1070, 540, 50, ["#5cc8ff", "#fff6e0"]),
                             (1075, 120, 36, ["#ffd23f", "#ff9f1c"]), (60, 110, 34, ["#3ec46d", "#fff6e0"])]:
        layer = c.layer()
        _lollipop(layer.cr, x, y, rr, cols)
        c.paste(layer, shadow=True)
    # Under the board: a soft cream tray so the sweets stand out.
    x1, y1, x2, y2 = BOARD
    layer = c.layer()
    D.rounded_rect(layer.cr, x1, y1, x2 - x1, y2 - y1, 26)
    layer.cr.set_source(D.vgrad(y1, y2, ["#fff8fb", "#ffe9f4"]))
    layer.cr.fill()
    c.paste(layer, opacity=0.9)
    # A faint checker of the 9 x 6 cells.
    cw, ch = (x2 - x1) / 9, (y2 - y1) / 6
    for i in range(9):
        for j in range(6):
            if (i + j) % 2 == 0:
                D.rounded_rect(cr, x1 + i * cw + 3, y1 + j * ch + 3, cw - 6, ch - 6, 12)
                D.source(cr, D.alpha("#ffc6e4", 0.45))
                cr.fill()
    return c


def _cane_rim(cr, x, y, w, h, r, width):
    """A red and white striped rounded rim, like a candy cane bent round the board."""
    cr.save()
    D.rounded_rect(cr, x - width, y - width, w + 2 * width, h + 2 * width, r + width)
    D.rounded_rect(cr, x, y, w, h, r)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    cr.clip()
    cr.new_path()
    D.source(cr, "white")
    cr.paint()
    for k in range(-40, 80):
        x0 = k * 24
        cr.move_to(x0, 0)
        cr.line_to(x0 + 12, 0)
        cr.line_to(x0 + 12 - 640, 640)
        cr.line_to(x0 - 640, 640)
        cr.close_path()
    D.source(cr, "#ff3d5a")
    cr.fill()
    # Round it: light on top, shade below.
    cr.rectangle(0, 0, 1136, 640)
    cr.set_source(D.vgrad(y - width, y + h + width, [(0, D.alpha("white", 0.25)), (1, D.alpha("#5a0020", 0.25))]))
    cr.fill()
    cr.restore()


@recipe("images/marco.png", cost=1.5)
def marco():
    W, H = 1136, 640
    c = D.Canvas(W, H)
    x1, y1, x2, y2 = BOARD
    layer = c.layer()
    _cane_rim(layer.cr, x1 - 2, y1 - 2, x2 - x1 + 4, y2 - y1 + 4, 24, 12)
    c.paste(layer, shadow={"dx": 0, "dy": 4, "blur": 6, "color": "#5a1040", "opacity": 0.4})
    # The chocolate plaque behind the score and the record, with a bite of icing.
    plaque = c.layer()
    pcr = plaque.cr
    px1, px2, py1, py2 = 210, 1000, 6, 88
    D.rounded_rect(pcr, px1, py1, px2 - px1, py2 - py1, 30)
    pcr.set_source(D.vgrad(py1, py2, ["#8a4a2c", "#5e2d17", "#4a200f"]))
    pcr.fill()
    D.rounded_rect(pcr, px1 + 8, py1 + 8, px2 - px1 - 16, py2 - py1 - 16, 24)
    D.source(pcr, D.alpha("#2d1206", 0.55))
    pcr.set_line_width(3)
    pcr.stroke()
    # Icing drips along the top edge.
    pcr.move_to(px1 + 26, py1 + 2)
    xs = np.linspace(px1 + 26, px2 - 26, 24)
    rr = seeded("marco")
    for i in range(len(xs) - 1):
        xa, xb = xs[i], xs[i + 1]
        depth = 8 + 10 * rr.random()
        pcr.curve_to(xa + (xb - xa) * 0.2, py1 + depth, xa + (xb - xa) * 0.8, py1 + depth, xb, py1 + 4)
    pcr.line_to(px2 - 26, py1 - 2)
    pcr.line_to(px1 + 26, py1 - 2)
    pcr.close_path()
    D.source(pcr, "#fff3fa")
    pcr.fill()
    c.paste(plaque, shadow={"dx": 0, "dy": 5, "blur": 7, "color": "#3a1020", "opacity": 0.45})
    return c


@recipe("images/texturabrillos3.jpg")
def texturabrillos3():
    c = D.Canvas(512, 512)
    c.cr.set_source(D.vgrad(0, 512, ["#fffbd0", "#ffe45c", "#ffb830", "#9bf0c8", "#e8fff4"]))
    c.cr.paint()
    r = seeded("texturabrillos3")
    for _ in range(500):
        x, y = r.uniform(0, 512), r.uniform(0, 512)
        s = r.uniform(2, 9)
        D.sparkle(c.cr, x, y, s, thin=0.2, rot=r.uniform(0, 90))
        D.source(c.cr, D.alpha(["#ffffff", "#fff7c8", "#ffffff"][int(r.integers(0, 3))], r.uniform(0.5, 1.0)))
        c.cr.fill()
    return c


def _solid(mask, colour):
    """A canvas of one colour whose opacity is the mask (0..1)."""
    r, g, b, _ = D.rgb(colour)
    a = np.clip(mask, 0, 1)
    return D.Canvas.from_premultiplied(np.stack([a * b * 255, a * g * 255, a * r * 255, a * 255], axis=2))


# --- praise ----------------------------------------------------------------------------------

PRAISE = {
    1: ("Great!", ["#fff36b", "#ffb31f", "#ff7a1a"], "#7a2e00"),
    2: ("Super!", ["#a8f4ff", "#49b8ff", "#2a6bff"], "#10256e"),
    3: ("Wow!", ["#ffd6f4", "#ff6fc8", "#d42d8c"], "#6a0a40"),
    4: ("Yummy!", ["#e4ffb0", "#7fe04a", "#2fa83a"], "#0f4a1a"),
}


@recipe("images/well{n}.png", n=range(1, 5))
def well(n):
    word, fill, ink = PRAISE[n]
    W, H = 640, 260
    c = D.Canvas(W, H)
    # A burst of soft rays and little sweets behind the word.
    rays = c.layer()
    cr = rays.cr
    for k in range(16):
        a0 = 2 * math.pi * k / 16
        cr.move_to(W / 2, H / 2)
        cr.line_to(W / 2 + 400 * math.cos(a0), H / 2 + 170 * math.sin(a0))
        cr.line_to(W / 2 + 400 * math.cos(a0 + 0.16), H / 2 + 170 * math.sin(a0 + 0.16))
        cr.close_path()
    cr.set_source(D.rgrad(W / 2, H / 2, 300, [(0, D.alpha("white", 0.75)), (1, D.alpha("white", 0))]))
    cr.fill()
    c.paste(rays)
    r = seeded("well", n)
    for k in range(8):
        a = 2 * math.pi * (k + 0.5) / 8 + r.uniform(-0.2, 0.2)
        x, y = W / 2 + 270 * math.cos(a), H / 2 + 104 * math.sin(a)
        kind = k % 7 + 1
        colour, deep, shape = GEMS[kind]
        layer = c.layer()
        _gem_path(shape, layer.cr, x, y, 16)
        layer.cr.set_source(D.rgrad(x - 5, y - 5, 24, [(0, D.lighter(colour, 0.45)), (1, deep)]))
        layer.cr.fill()
        c.paste(layer, shadow=True)
    size = D.fit_size(word, 150, 540, "JellyBelly")
    letters = c.layer()
    D.text(letters, word, W / 2, H / 2, size, font="JellyBelly", fill=fill, stroke=ink, stroke_w=size * 0.09)
    # The thick rim nearly closes the little counters of "e", "a" and "o":
    # fill what is left of them with the rim's colour, not a stray dot.
    c.paste(_solid(D.holes(letters.alpha()), ink))
    c.paste(letters)
    # A few glints on the letters.
    for k in range(3):
        x = W / 2 + (k - 1) * 170 + r.uniform(-30, 30)
        y = H / 2 - 40 + r.uniform(-15, 15)
        D.sparkle(c.cr, x, y, 14, thin=0.2)
        D.source(c.cr, D.alpha("white", 0.95))
        c.cr.fill()
    return c


# --- sounds ------------------------------------------------------------------------------------

# Each clearing sound: a bubbly pop, then a quick rising chime in its own key.
_CHIMES = {1: [72, 76, 79], 2: [74, 77, 81], 3: [76, 79, 83, 88], 4: [71, 74, 79, 83], 5: [77, 81, 84, 89]}


@recipe("mp3/sound{n}.mp3", n=range(1, 6))
def sound(n):
    r = seeded("candy sound", n)
    m = S.samples(0.12)
    pop = S.sine(S.glide(300 + 60 * n, 1400 + 120 * n, m), m) * S.perc(m, 0.001, 0.09)
    fizz = S.filtered(S.noise(S.samples(0.25), r), lo=3000, hi=9000) * S.perc(S.samples(0.25), 0.002, 0.2) * 0.18
    parts = [(0, pop), (0.02, fizz)]
    for i, note in enumerate(_CHIMES[n]):
        parts.append((0.06 + 0.055 * i, 0.55 * S.bell(S.note_freq(note), 0.45, 0.6)))
    x = S.mix(0.75, parts)
    return Sound(S.reverb(x, r, 0.5, 0.18)[: S.samples(0.8)])
