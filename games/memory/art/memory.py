"""The memory game's pictures: the 68 figures on one soft plate, the level tile, the
star, the tick and the cross, and the cloudy sky the game is played on.

Figures, tick and cross are drawn at twice the size the game shows them at scale 1
(the game gives their display size), so they stay sharp when a small grid shows them
enlarged.
"""
import math

import cairo

from tool import draw as D
from tool import emoji, kit
from tool.env import rng as seeded
from tool.recipe import recipe

# Figures 1..68 by Twemoji name: animals, fruit, treats, toys and things, vehicles.
# Chosen so that no two share a colour and a shape family (one red round fruit, one
# grey face, one yellow face ...), and none is pale enough to vanish on the plate.
FIGURES = [
    # animals
    "dog face", "cat face", "rabbit face", "panda face", "pig face", "frog face", "monkey face",
    "mouse face", "penguin", "baby chick", "owl", "unicorn face", "elephant", "giraffe face",
    "zebra face", "spouting whale", "octopus", "turtle", "snail", "butterfly", "lady beetle",
    "honeybee", "tropical fish", "flamingo", "parrot", "t-rex", "dromedary camel", "peacock",
    # fruit and vegetables
    "red apple", "banana", "grapes", "watermelon", "tangerine", "pear", "pineapple", "carrot",
    "broccoli",
    # treats
    "soft ice cream", "doughnut", "birthday cake", "lollipop", "slice of pizza",
    # toys and things
    "teddy bear", "kite", "soccer ball", "jigsaw puzzle piece", "wrapped present",
    "drum with drumsticks", "guitar", "umbrella", "sun with face", "tulip", "rainbow",
    "snowman without snow", "house building",
    # vehicles
    "recreational vehicle", "taxi", "bus", "fire engine", "police car", "tractor", "bicycle",
    "airplane", "helicopter", "rocket", "sailboat", "steam locomotive", "racing car",
]
assert len(FIGURES) == 68 and len(set(FIGURES)) == 68

FIGURE_PX = 200   # shown 100 x 100 at scale 1
MARK_PX = 200     # tick and cross, shown 100 x 100 at scale 1

PLATE_RIM = ["#c6b5ff", "#9d86ee"]
PLATE_FACE = ["#fffdf7", "#fff0d6"]


def _plate(c, s):
    """The rounded plate every figure sits on: a white-to-lilac rim round a cream face."""
    m = s * 0.04
    w = s - 2 * m
    r = w * 0.26
    D.shape(c, lambda cr: D.rounded_rect(cr, m, m, w, w, r), D.vgrad(m, m + w, PLATE_RIM), shadow=False)
    k = s * 0.035
    D.shape(c, lambda cr: D.rounded_rect(cr, m + k, m + k, w - 2 * k, w - 2 * k, r - k),
            D.vgrad(m, m + w, PLATE_FACE), shadow=False)
    # A soft highlight across the top of the face.
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, m + k, m + k, w - 2 * k, w - 2 * k, r - k)
    cr.clip()
    g = cairo.LinearGradient(0, m, 0, m + w * 0.45)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()
    cr.restore()


@recipe("objetos/j{n}.png", n=range(1, 69))
def figure(n):
    s = FIGURE_PX
    c = D.Canvas(s, s)
    _plate(c, s)
    emoji.draw_on(c, FIGURES[n - 1], s / 2, s / 2, s * 0.7,
                  shadow={"dy": s * 0.02, "blur": s * 0.02, "opacity": 0.18})
    return c


@recipe("objetos/canvas2.png")
def canvas2():
    """A level tile: a glossy violet card with a white rim (its number is drawn by the game)."""
    s = 136
    c = D.Canvas(s, s)
    m = 6
    w = s - 2 * m
    r = 30
    D.shape(c, lambda cr: D.rounded_rect(cr, m, m - 2, w, w, r), "white",
            shadow={"dy": 4, "blur": 5, "opacity": 0.3})
    k = 6
    inner = (m + k, m - 2 + k, w - 2 * k, w - 2 * k)
    D.shape(c, lambda cr: D.rounded_rect(cr, *inner, r - k),
            D.vgrad(inner[1], inner[1] + inner[3], ["#8f7bff", "#6a4fe0", "#5336c4"]),
            shadow=False, gloss=0.7, rim=0.5, bbox=inner)
    # Faint dots, like the menu's cards.
    rr = seeded("canvas2")
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, *inner, r - k)
    cr.clip()
    for _ in range(14):
        x, y = inner[0] + rr.random() * inner[2], inner[1] + inner[3] * (0.45 + 0.55 * rr.random())
        D.circle(cr, x, y, 2 + 4 * rr.random())
        D.source(cr, D.alpha("white", 0.12 + 0.1 * rr.random()))
        cr.fill()
    cr.restore()
    return c


@recipe("objetos/star0.png")
def star0():
    """The result star: gold with a white rim (shown at 0.4 on the tiles, 0.8 on the banner)."""
    c = D.Canvas(110, 110)
    kit.glossy_star(c, 55, 57, 42, colour="#ffc93c", rim="white", rim_w=6)
    return c


def _mark_disc(c, s, colour):
    cx = cy = s / 2
    r = s * 0.42
    D.shape(c, lambda cr: D.circle(cr, cx, cy, r), "white", shadow={"dy": s * 0.02, "blur": s * 0.03})
    inner = r * 0.86
    D.shape(c, lambda cr: D.circle(cr, cx, cy, inner),
            D.vgrad(cy - inner, cy + inner, [D.lighter(colour, 0.3), colour, D.darker(colour, 0.15)]),
            shadow=False, gloss=0.8, rim=0.5, bbox=(cx - inner, cy - inner, 2 * inner, 2 * inner))
    return cx, cy, inner


@recipe("objetos/ok2.png")
def ok2():
    """The tick on a found figure: a white check on a green disc."""
    s = MARK_PX
    c = D.Canvas(s, s)
    cx, cy, r = _mark_disc(c, s, "#2fbf5a")
    layer = c.layer()
    cr = layer.cr
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_width(r * 0.3)
    cr.move_to(cx - r * 0.5, cy + r * 0.02)
    cr.line_to(cx - r * 0.12, cy + r * 0.4)
    cr.line_to(cx + r * 0.52, cy - r * 0.38)
    D.source(cr, "white")
    cr.stroke()
    c.paste(layer, shadow={"dy": s * 0.012, "blur": s * 0.012, "opacity": 0.35})
    return c


@recipe("objetos/ok1.png")
def ok1():
    """The cross on a wrong figure: a white cross on a red disc."""
    s = MARK_PX
    c = D.Canvas(s, s)
    cx, cy, r = _mark_disc(c, s, "#ff4f5e")
    layer = c.layer()
    kit.cross(layer.cr, cx, cy, r * 1.05)
    c.paste(layer, shadow={"dy": s * 0.012, "blur": s * 0.012, "opacity": 0.35})
    return c


@recipe("fondonubes.jpg", cost=2)
def fondonubes():
    """A soft morning sky full of fluffy clouds, calm enough for figures to stand out on."""
    c = D.Canvas(1136, 640)
    kit.sky(c, "#5db6f4", "#bfe5ff")
    c.cr.set_source(D.rgrad(568, 300, 640, [(0, D.alpha("white", 0.35)), (1, D.alpha("white", 0))]))
    c.cr.paint()
    # Far clouds, faint and flat; then a near row, whiter and rounder.
    kit.clouds(c, "memory-far", count=6, y_range=(0.1, 0.55), size=(160, 260), opacity=0.4)
    kit.clouds(c, "memory-near", count=5, y_range=(0.6, 0.86), size=(220, 340), opacity=0.7)
    # A few tiny sparkles, like sun on the clouds.
    r = seeded("fondonubes")
    cr = c.cr
    for _ in range(18):
        x, y = r.random() * 1136, r.random() * 640
        D.sparkle(cr, x, y, 5 + 6 * r.random(), 0.2, rot=r.random() * 40)
        D.source(cr, D.alpha("white", 0.55))
        cr.fill()
    return c
