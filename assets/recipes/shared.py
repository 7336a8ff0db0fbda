"""The shared pictures every game uses: back and options buttons, sparkles, particles,
confetti, balloons, text textures, glow backgrounds and the two common backdrops."""
import math

import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

# --- buttons ----------------------------------------------------------------------------


@recipe("{name}.png", name=["pageback", "pagebackp"])
def pageback(name):
    return kit.round_button(200, "orange", pressed=name.endswith("p"),
                            icon=lambda cr, cx, cy, r: kit.arrow_left(cr, cx - r * 0.05, cy, r * 0.9))


@recipe("{name}.png", name=["moreapps", "moreappsp"])
def moreapps(name):
    return kit.round_button(200, "purple", pressed=name.endswith("p"),
                            icon=lambda cr, cx, cy, r: kit.app_tiles(cr, cx, cy, r * 0.95))


# --- sparkles and particles ---------------------------------------------------------------


@recipe("brillo{n}.png", n=[1, 2, 3])
def brillo(n):
    if n == 1:
        return kit.glint(128, colour="#fff4b0", rays=4)
    if n == 2:
        return kit.glint(128, colour="#ffffff", rays=8, thin=0.14, glow=0.5)
    c = D.Canvas(96, 96)
    c.cr.set_source(D.rgrad(48, 48, 46, [(0, D.alpha("#fff3a0", 0.9)), (1, D.alpha("#ffd23f", 0))]))
    c.cr.paint()
    layer = c.layer()
    D.star(layer.cr, 48, 48, 30, 14, round_=0.6)
    D.source(layer.cr, "#fff8d0")
    layer.cr.fill()
    c.paste(layer, glow=(4, "#ffe680", 0.9))
    return c


PARTICLES = [("red", "circle"), ("yellow", "star"), ("green", "diamond"), ("sky", "star"), ("pink", "heart")]


@recipe("particle{n}.png", n=range(5))
def particle(n):
    colour, kind = PARTICLES[n]
    c = D.Canvas(64, 64)
    cx = cy = 32
    paths = {
        "circle": lambda cr: D.circle(cr, cx, cy, 22),
        "star": lambda cr: D.star(cr, cx, cy, 26, 12, round_=0.5),
        "diamond": lambda cr: D.polygon(cr, [(cx, cy - 25), (cx + 19, cy), (cx, cy + 25), (cx - 19, cy)]),
        "heart": lambda cr: D.heart(cr, cx, cy + 2, 21),
    }
    glow = c.layer()
    paths[kind](glow.cr)
    D.source(glow.cr, colour)
    glow.cr.fill()
    c.paste(D.glow_of(glow, 4, D.lighter(colour, 0.4), 0.7))
    D.shape(c, paths[kind], D.vgrad(cy - 25, cy + 25, [D.lighter(colour, 0.45), colour, D.darker(colour, 0.15)]),
            outline="white", outline_w=3, shadow=False, gloss=0.9, bbox=(cx - 24, cy - 24, 48, 48))
    return c


CONFETTI = [("red", "strip"), ("yellow", "dot"), ("sky", "curl"), ("green", "triangle"), ("pink", "star"),
            ("purple", "strip")]


@recipe("globos/confeti{n}.png", n=range(1, 7))
def confeti(n):
    colour, kind = CONFETTI[n - 1]
    c = D.Canvas(48, 48)
    cr = c.cr
    fill = D.vgrad(4, 44, [D.lighter(colour, 0.35), colour, D.darker(colour, 0.15)])
    if kind == "strip":
        angle = math.radians(-25 if n == 1 else 30)

        def strip(cr2):
            cr2.save()
            cr2.translate(24, 24)
            cr2.rotate(angle)
            D.rounded_rect(cr2, -9, -19, 18, 38, 4)
            cr2.restore()
        D.shape(c, strip, fill, shadow=False)
    elif kind == "dot":
        D.shape(c, lambda cr2: D.circle(cr2, 24, 24, 14), fill, shadow=False, gloss=0.7, bbox=(10, 10, 28, 28))
    elif kind == "curl":
        cr.set_line_width(8)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.move_to(6, 30)
        cr.curve_to(14, 6, 22, 42, 30, 20)
        cr.curve_to(34, 10, 40, 14, 42, 22)
        D.source(cr, colour)
        cr.stroke()
    elif kind == "triangle":
        D.shape(c, lambda cr2: D.polygon(cr2, [(24, 6), (42, 40), (6, 38)]), fill, shadow=False)
    else:
        D.shape(c, lambda cr2: D.star(cr2, 24, 25, 20, 9, round_=0.4), fill, shadow=False, gloss=0.6,
                bbox=(4, 5, 40, 40))
    return c


@recipe("globos/globo{n}.png", n=range(1, 9))
def globo(n):
    return kit.balloon(160, 300, D.RAINBOW[n - 1], seed=n)


# --- textures and glows -------------------------------------------------------------------


def _glitter(canvas, seed, colours, count):
    r = seeded("glitter", seed)
    cr = canvas.cr
    for _ in range(count):
        x, y = r.random() * canvas.w, r.random() * canvas.h
        s = 1.5 + 4 * r.random() ** 3
        col = colours[int(r.integers(len(colours)))]
        D.source(cr, D.alpha(col, 0.5 + 0.5 * r.random()))
        D.circle(cr, x, y, s)
        cr.fill()
    for _ in range(count // 12):
        x, y = r.random() * canvas.w, r.random() * canvas.h
        D.sparkle(cr, x, y, 6 + 10 * r.random(), 0.2)
        D.source(cr, D.alpha("white", 0.9))
        cr.fill()


@recipe("texturas/texturabrillos{n}.jpg", n=[1, 2])
def texturabrillos(n):
    c = D.Canvas(512, 512)
    if n == 1:
        # Gold for the level number.
        stops = ["#fff3a6", "#ffd23f", "#ffae1c", "#ff8a00", "#ffc94a"]
        sparks = ["#ffffff", "#fff8c8", "#ffe066"]
    else:
        # A candy rainbow for the words.
        stops = ["#ffe3f4", "#ff8fd0", "#c77dff", "#7b9bff", "#6fe3ff"]
        sparks = ["#ffffff", "#fff0fb", "#e0f7ff"]
    c.cr.set_source(D.vgrad(0, 512, stops))
    c.cr.paint()
    # Soft diagonal sheen bands.
    r = seeded("sheen", n)
    for k in range(5):
        x = -200 + k * 190 + 40 * r.random()
        c.cr.move_to(x, 0)
        c.cr.line_to(x + 70, 0)
        c.cr.line_to(x + 70 + 300, 512)
        c.cr.line_to(x + 300, 512)
        c.cr.close_path()
        D.source(c.cr, D.alpha("white", 0.12))
        c.cr.fill()
    _glitter(c, n, sparks, 700)
    return c


@recipe("texturas/fondobrillo.png")
def fondobrillo():
    """A ring of soft light rays (shown behind a win, often turning)."""
    s = 1024
    c = D.Canvas(s, s)
    rays = D.Canvas(s, s)
    kit.sunburst(rays, s / 2, s / 2, rays=18, colours=("#fffbe0", D.alpha("#fffbe0", 0.0)), reach=s * 0.5,
                 fade=False)
    mask = cairo.RadialGradient(s / 2, s / 2, 0, s / 2, s / 2, s * 0.5)
    mask.add_color_stop_rgba(0, 0, 0, 0, 0.95)
    mask.add_color_stop_rgba(0.55, 0, 0, 0, 0.5)
    mask.add_color_stop_rgba(1, 0, 0, 0, 0)
    c.cr.set_source_surface(rays.surface)
    c.cr.mask(mask)
    c.cr.set_source(D.rgrad(s / 2, s / 2, s * 0.3, [(0, D.alpha("white", 0.9)), (1, D.alpha("#fff3b0", 0))]))
    c.cr.paint()
    return c


@recipe("texturas/fondobrillos.png")
def fondobrillos():
    """Sparkles scattered over the content area, on transparent."""
    c = D.Canvas(1136, 640)
    r = seeded("fondobrillos")
    layer = c.layer()
    cr = layer.cr
    for i in range(70):
        x, y = r.random() * 1136, r.random() * 640
        size = 14 + 34 * r.random() ** 2
        col = ["#ffffff", "#fff2a8", "#ffd6f2", "#d6f4ff"][i % 4]
        if i % 3 == 0:
            D.star(cr, x, y, size * 0.5, size * 0.24, rot=r.random() * 72, round_=0.5)
        else:
            D.sparkle(cr, x, y, size * 0.6, 0.18, rot=r.random() * 30)
        D.source(cr, D.alpha(col, 0.9))
        cr.fill()
    c.paste(layer, glow=(3, "#fff6c8", 0.7))
    return c


# --- backdrops ----------------------------------------------------------------------------


@recipe("fondointro.jpg")
def fondointro():
    """The menu: a bright morning sky, soft rays from above, rolling hills with flowers."""
    c = D.Canvas(1136, 640)
    kit.sky(c, "#58c2ff", "#c9f0ff")
    kit.sunburst(c, 568, -120, rays=22, colours=(D.alpha("white", 0.16), D.alpha("white", 0.0)), fade=True)
    c.cr.set_source(D.rgrad(568, -60, 520, [(0, D.alpha("#fff7c8", 0.85)), (1, D.alpha("#fff7c8", 0))]))
    c.cr.paint()
    kit.clouds(c, "intro", count=5, y_range=(0.07, 0.3), size=(150, 240))
    kit.hills(c, 560, "#8fdc6a", amp=22, waves=1.3, phase=0.7)
    kit.hills(c, 600, "#5fc456", amp=18, waves=2.1, phase=2.0)
    _flowers(c, "intro", 600, 640, 26)
    return c


def _flowers(c, seed, y0, y1, count):
    r = seeded("flowers", seed)
    cr = c.cr
    for i in range(count):
        x = (i + r.random()) * c.w / count
        y = y0 + (y1 - y0) * r.random()
        col = ["#ffffff", "#ffd23f", "#ff8fab", "#ff9f1c"][int(r.integers(4))]
        s = 5 + 4 * r.random()
        for k in range(5):
            a = 2 * math.pi * k / 5
            D.circle(cr, x + s * math.cos(a), y + s * math.sin(a), s * 0.7)
        D.source(cr, col)
        cr.fill()
        D.circle(cr, x, y, s * 0.55)
        D.source(cr, "#ff9f1c" if col != "#ff9f1c" else "#fff1a8")
        cr.fill()


@recipe("fondo1.jpg")
def fondo1():
    """A calm playroom backdrop for game screens: soft lilac-to-sky glow with faint shapes."""
    c = D.Canvas(1136, 640)
    c.cr.set_source(D.vgrad(0, 640, ["#b9a6ff", "#9fd8ff", "#c8f5ff"]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 300, 620, [(0, D.alpha("white", 0.45)), (1, D.alpha("white", 0))]))
    c.cr.paint()
    r = seeded("fondo1")
    cr = c.cr
    for i in range(34):
        x, y = r.random() * 1136, r.random() * 640
        s = 10 + 26 * r.random()
        D.source(cr, D.alpha("white", 0.1 + 0.1 * r.random()))
        kind = i % 3
        if kind == 0:
            D.circle(cr, x, y, s)
        elif kind == 1:
            D.star(cr, x, y, s * 1.2, s * 0.6, rot=r.random() * 72, round_=0.6)
        else:
            D.heart(cr, x, y, s * 0.9)
        cr.fill()
    return c
