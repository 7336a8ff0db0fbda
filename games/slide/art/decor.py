"""The slide puzzle's frames, backdrops, star and drop sound.

- "fondoanim.jpg" 1136 x 640: the puzzle's backdrop, a teal playroom wall with faint
  puzzle pieces; the board (805 x 605) covers its middle.
- "fondoanim2.jpg" 1136 x 640: the menu's backdrop, brighter, with hills at the foot.
- "bordemosaico.png" 512 x 512: a tile's frame (a white rim, a soft inner shade, the
  middle clear); drawn stretched over each tile at 0.35 and over the board at 0.05.
- "pstar.png" 64 x 64: the star of the menu rows (at 0.7) and of the results (at 1).
- "mp3/suelta.mp3": a tile is let go: a soft wooden "tock" with a little bounce.
The tile pick-up sound "mp3/boton2.mp3" is rush's.
"""
import math

import cairo

from tool import draw as D
from tool import kit
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.recipe import recipe

TEAL = ("#1fb5a8", "#2ec4b6", "#7fe3d8")


def _piece_path(cr, x, y, s, rot):
    """A jigsaw piece of side s centred on (x, y), knobs out on two sides, in on two."""
    cr.save()
    cr.translate(x, y)
    cr.rotate(rot)
    h = s / 2
    k = s * 0.18
    cr.move_to(-h, -h)
    cr.line_to(-k, -h)
    cr.arc(0, -h, k, math.pi, 2 * math.pi)  # knob out, top
    cr.line_to(h, -h)
    cr.line_to(h, -k)
    cr.arc_negative(h, 0, k, -math.pi / 2, math.pi / 2)  # knob in, right
    cr.line_to(h, h)
    cr.line_to(k, h)
    cr.arc(0, h, k, 0, math.pi)  # knob out, bottom
    cr.line_to(-h, h)
    cr.line_to(-h, k)
    cr.arc_negative(-h, 0, k, math.pi / 2, -math.pi / 2)  # knob in, left
    cr.close_path()
    cr.restore()


def _pieces(c, seed, count, size, colours, opacity):
    r = seeded("slide-pieces", seed)
    cr = c.cr
    for _ in range(count):
        x, y = r.random() * c.w, r.random() * c.h
        s = size[0] + (size[1] - size[0]) * r.random()
        _piece_path(cr, x, y, s, r.random() * math.pi)
        D.source(cr, D.alpha(colours[int(r.integers(len(colours)))], opacity * (0.6 + 0.4 * r.random())))
        cr.fill()


@recipe("fondoanim.jpg", cost=2)
def fondoanim():
    c = D.Canvas(1136, 640)
    c.cr.set_source(D.vgrad(0, 640, ["#3fd0c2", "#1fb5a8", "#13998f"]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 320, 640, [(0, D.alpha("white", 0.35)), (1, D.alpha("white", 0))]))
    c.cr.paint()
    _pieces(c, "wall", 46, (50, 110), ["#ffffff", "#b9fff6", "#ffe58a"], 0.16)
    kit.confetti_dots(c, "fondoanim", count=70, opacity=0.35, size=(3, 8))
    return c


@recipe("fondoanim2.jpg", cost=2)
def fondoanim2():
    c = D.Canvas(1136, 640)
    c.cr.set_source(D.vgrad(0, 640, ["#7fe3d8", "#b8f3ea", "#e6fff9"]))
    c.cr.paint()
    c.cr.set_source(D.rgrad(568, 250, 700, [(0, D.alpha("white", 0.45)), (1, D.alpha("white", 0))]))
    c.cr.paint()
    _pieces(c, "menu", 40, (60, 130), ["#ffffff", "#2ec4b6", "#ffd23f", "#ff8fab"], 0.18)
    kit.clouds(c, "fondoanim2", count=5, y_range=(0.05, 0.22), size=(120, 200), opacity=0.7)
    kit.hills(c, 585, "#7ed35c", amp=22, waves=2.2, phase=0.6)
    kit.hills(c, 615, "#5fbf4f", amp=14, waves=3.1, phase=2.0, shadow=False)
    kit.confetti_dots(c, "fondoanim2", count=50, opacity=0.45, size=(3, 7), area=(0, 0, 1136, 540))
    return c


@recipe("bordemosaico.png")
def bordemosaico():
    c = D.Canvas(512, 512)
    cr = c.cr
    rim = 26
    # The white rim, with a bevel: light on the top-left, a shade on the bottom-right.
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.rounded_rect(cr, 0, 0, 512, 512, 34)
    D.rounded_rect(cr, rim, rim, 512 - 2 * rim, 512 - 2 * rim, 18)
    g = cairo.LinearGradient(0, 0, 512, 512)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.6, 0.93, 0.97, 1, 1)
    g.add_color_stop_rgba(1, 0.62, 0.7, 0.82, 1)
    cr.set_source(g)
    cr.fill()
    # A soft shade just inside the rim, so each tile reads as a raised card.
    shade = c.layer()
    s = shade.cr
    s.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.rounded_rect(s, rim - 2, rim - 2, 512 - 2 * rim + 4, 512 - 2 * rim + 4, 20)
    D.rounded_rect(s, rim + 14, rim + 14, 512 - 2 * rim - 28, 512 - 2 * rim - 28, 12)
    D.source(s, D.alpha("#1b2a4a", 0.35))
    s.fill()
    soft = D.Canvas.from_premultiplied(D.blur_array(shade.pixels().astype(float), 8))
    inner = c.layer()
    inner.cr.rectangle(rim, rim, 512 - 2 * rim, 512 - 2 * rim)
    inner.cr.clip()
    inner.cr.set_source_surface(soft.surface, 0, 0)
    inner.cr.paint()
    c.paste(inner)
    return c


@recipe("pstar.png")
def pstar():
    c = D.Canvas(64, 64)
    kit.glossy_star(c, 32, 33, 25, colour="yellow", rim="white", rim_w=3.5,
                    shadow={"dy": 2, "blur": 2, "opacity": 0.3})
    return c


@recipe("mp3/suelta.mp3")
def suelta():
    """A tile is let go: a soft wooden tock, then a lighter bounce."""
    n = S.samples(0.32)
    tock = S.marimba(262, 0.22)
    thump = S.sine(S.glide(300, 140, S.samples(0.08)), S.samples(0.08)) * S.perc(S.samples(0.08), 0.001, 0.05) * 0.6
    bounce = S.marimba(392, 0.14) * 0.35
    tick = S.filtered(S.noise(S.samples(0.02), seeded("suelta")), lo=2000, hi=6000) * \
        S.perc(S.samples(0.02), 0.0005, 0.006) * 0.3
    return Sound(S.mix(0.32, [(0, tock), (0, thump), (0, tick), (0.11, bounce)])[:n])
