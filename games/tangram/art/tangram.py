"""Tangram's pictures and sounds (scenes `menutangram`, `tangram`).

Sizes are content units at scale 1 = pixels:
- the board "fondotamgram.jpg" 1136 x 640: a calm play mat, quiet in the middle where
  the silhouette lies, with a few faint tangram shapes near the edges;
- the pieces' fills "texturas/m1..7.jpg" 256 x 256 (stretched over each piece's box):
  one bright colour each, lit from the middle, with a soft grain; the silhouette's
  fill "texturas/spot.jpg" 256 x 256, a deep violet shown at 70 %;
- the figure menu's board "tabla.png" 256 x 170 (a figure at 0.24 covers at most its middle
  230 x 150), the star "star.png" 96 x 96 (shown at 0.7);
- the board's buttons "botoni(p).png" (hint) and "botonb(p).png" (back), 180 x 180,
  shown at 0.4.
Sounds: "mp3/boton5.mp3" a piece snaps into its place, "mp3/boton10.mp3" a piece is put
down away from every shadow.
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

# One colour a piece, in piece order (large, large, small, square, small, medium, parallelogram).
PIECE_COLOURS = ["#ff5a5f", "#3a86ff", "#ffbe0b", "#2ec4b6", "#ff8c42", "#8ac926", "#9b5de5"]
THUMB_W, THUMB_H = 256, 170
TEX = 256

# --- the pieces' fills ---------------------------------------------------------------------


def _grain(c, seed, colour, count=260):
    r = seeded("tangram-grain", seed)
    cr = c.cr
    for _ in range(count):
        x, y = r.random() * TEX, r.random() * TEX
        D.circle(cr, x, y, 1 + 3 * r.random())
        D.source(cr, D.alpha(colour, 0.05 + 0.08 * r.random()))
        cr.fill()


@recipe("texturas/m{n}.jpg", n=range(1, 8))
def piece_fill(n):
    """Lit from the middle, with the same colour all round the border: a fill
    stretched over a piece's box may be sampled across its edges, so opposite
    borders must match."""
    base = PIECE_COLOURS[n - 1]
    c = D.Canvas(TEX, TEX, bg=base)
    cr = c.cr
    rg = cairo.RadialGradient(TEX / 2, TEX * 0.42, 0, TEX / 2, TEX / 2, TEX * 0.6)
    rg.add_color_stop_rgb(0, *D.rgb(D.lighter(base, 0.4))[:3])
    rg.add_color_stop_rgb(0.75, *D.rgb(base)[:3])
    rg.add_color_stop_rgb(1, *D.rgb(D.darker(base, 0.08))[:3])
    cr.set_source(rg)
    cr.paint()
    cr.save()
    cr.rectangle(8, 8, TEX - 16, TEX - 16)
    cr.clip()
    _grain(c, f"m{n}-light", "white")
    _grain(c, f"m{n}-dark", D.darker(base, 0.4), 160)
    cr.restore()
    return c


@recipe("texturas/spot.jpg")
def spot():
    c = D.Canvas(TEX, TEX, bg="#3b2a6b")
    cr = c.cr
    rg = cairo.RadialGradient(TEX / 2, TEX / 2, 0, TEX / 2, TEX / 2, TEX * 0.75)
    rg.add_color_stop_rgb(0, *D.rgb("#4a3785")[:3])
    rg.add_color_stop_rgb(1, *D.rgb("#2c1f52")[:3])
    cr.set_source(rg)
    cr.paint()
    cr.save()
    cr.rectangle(8, 8, TEX - 16, TEX - 16)
    cr.clip()
    _grain(c, "spot", "#6f5bb5", 220)
    cr.restore()
    return c


# --- the board ---------------------------------------------------------------------------------


def _outline_shape(cr, kind, cx, cy, s, turn):
    """A little tangram piece outline (for the mat's decoration)."""
    pts = {
        "tri": [(0, -0.5), (-0.7, 0.35), (0.7, 0.35)],
        "sq": [(-0.45, -0.45), (0.45, -0.45), (0.45, 0.45), (-0.45, 0.45)],
        "para": [(-0.8, -0.3), (0.3, -0.3), (0.8, 0.3), (-0.3, 0.3)],
    }[kind]
    a = math.radians(turn)
    ca, sa = math.cos(a), math.sin(a)
    D.polygon(cr, [(cx + s * (x * ca - y * sa), cy + s * (x * sa + y * ca)) for x, y in pts])


@recipe("fondotamgram.jpg", cost=2)
def fondotamgram():
    W, H = 1136, 640
    c = D.Canvas(W, H)
    cr = c.cr
    g = cairo.LinearGradient(0, 0, 0, H)
    for t, col in ((0, "#fff4dc"), (0.55, "#ffe9c7"), (1, "#ffd9b0")):
        g.add_color_stop_rgb(t, *D.rgb(col)[:3])
    cr.set_source(g)
    cr.paint()
    # A soft light pool in the middle, where the figure is built.
    rg = cairo.RadialGradient(W / 2, H / 2, 60, W / 2, H / 2, W * 0.62)
    rg.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    rg.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(rg)
    cr.paint()
    # Faint diagonal stitching, like a quilted mat.
    cr.set_line_width(1.5)
    D.source(cr, D.alpha("#e8b98a", 0.35))
    for k in range(-H, W, 64):
        cr.move_to(k, 0)
        cr.line_to(k + H, H)
        cr.move_to(k + H, 0)
        cr.line_to(k, H)
    cr.set_dash([6, 8])
    cr.stroke()
    cr.set_dash([])
    # Little pieces scattered near the edges, away from the middle.
    r = seeded("tangram-mat")
    placed = 0
    while placed < 26:
        x, y = r.random() * W, r.random() * H
        if abs(x - W / 2) < 380 and abs(y - H / 2) < 250:
            continue
        placed += 1
        kind = ["tri", "sq", "para"][int(r.integers(3))]
        col = PIECE_COLOURS[int(r.integers(len(PIECE_COLOURS)))]
        _outline_shape(cr, kind, x, y, 26 + 26 * r.random(), 45 * int(r.integers(8)))
        D.source(cr, D.alpha(col, 0.16))
        cr.fill_preserve()
        D.source(cr, D.alpha(col, 0.3))
        cr.set_line_width(2)
        cr.stroke()
    # A gentle vignette keeps the eye in the middle.
    vg = cairo.RadialGradient(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.7)
    vg.add_color_stop_rgba(0, 0.6, 0.35, 0.2, 0)
    vg.add_color_stop_rgba(1, 0.6, 0.35, 0.2, 0.22)
    cr.set_source(vg)
    cr.paint()
    return c


# --- the figure menu ---------------------------------------------------------------------------


@recipe("tabla.png")
def tabla():
    c = D.Canvas(THUMB_W, THUMB_H)
    D.shape(c, lambda cr: D.rounded_rect(cr, 3, 3, THUMB_W - 6, THUMB_H - 9, 24), "white",
            shadow={"dy": 4, "blur": 6, "opacity": 0.3})
    inner = (9, 9, THUMB_W - 18, THUMB_H - 21)
    D.shape(c, lambda cr: D.rounded_rect(cr, *inner, 18),
            D.vgrad(9, THUMB_H - 12, ["#fff8e6", "#ffeccc", "#ffe0b8"]), shadow=False)
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, *inner, 18)
    cr.clip()
    r = seeded("tabla-dots")
    for _ in range(40):
        D.circle(cr, r.random() * THUMB_W, r.random() * THUMB_H, 2 + 3 * r.random())
        D.source(cr, D.alpha(PIECE_COLOURS[int(r.integers(7))], 0.12))
        cr.fill()
    cr.restore()
    return c


@recipe("star.png")
def star():
    c = D.Canvas(96, 96)
    kit.glossy_star(c, 48, 50, 38, colour="yellow", rim="white", rim_w=5)
    return c


# --- the board's buttons -----------------------------------------------------------------------


def _arrow_back(cr, cx, cy, r):
    kit.arrow_left(cr, cx, cy, r * 0.62)


def _question(cr, cx, cy, r):
    cr.save()
    D.font_face(cr, "GROBOLD")
    cr.set_font_size(r * 1.45)
    e = cr.text_extents("?")
    cr.move_to(cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing)
    cr.text_path("?")
    D.source(cr, "white")
    cr.fill()
    cr.restore()


@recipe("botonb{p}.png", p=["", "p"])
def botonb(p):
    return kit.round_button(180, "orange", pressed=p == "p", icon=_arrow_back)


@recipe("botoni{p}.png", p=["", "p"])
def botoni(p):
    return kit.round_button(180, "sky", pressed=p == "p", icon=_question)


# --- sounds ------------------------------------------------------------------------------------


@recipe("mp3/boton5.mp3")
def boton5():
    """A piece clicks into its place: a bright two-note chime."""
    parts = [(0.0, S.bell(784, 0.5, brightness=0.8) * 0.6), (0.07, S.bell(1175, 0.6, brightness=0.9) * 0.5)]
    n = S.samples(0.05)
    click = S.filtered(S.noise(n, seeded("boton5")), lo=2000, hi=7000) * S.perc(n, 0.0005, 0.01) * 0.4
    parts.append((0.0, click))
    return Sound(S.mix(0.75, parts))


@recipe("mp3/boton10.mp3")
def boton10():
    """A piece is put down away from the figure: a soft low bump."""
    n = S.samples(0.22)
    bump = S.sine(S.glide(300, 150, n), n) * S.perc(n, 0.002, 0.12)
    knock = S.marimba(196, 0.22)[:n] * 0.4
    return Sound(bump + knock)
