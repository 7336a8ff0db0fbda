"""The circus train's screens: the level grid's big top "fondocirco.jpg" and its card
"canvas.png" (300 x 280, shown at 0.6 x 0.35) and lock "lock.png" (64 x 76); the ride's
sky band "fondotile.jpg" (16 x 640, stretched sideways) and far background
"background.jpg" (2048 x 640, the band's colours at both ends); the ride's round buttons
"botonb / botonplay / botonredo (p).png" (120 x 120, shown at 0.6); the smoke puff
"pompa.png"; the loss's gears "gear1..9.png" and clouds "explota2 / 3.png"; and the
ride's own copies of the banner textures. Sounds: the train's whistle and chuffs
"mp3/tren2..4.mp3", the card tap "mp3/button.mp3", the crash "mp3/gameover.mp3".
"""
import math

import numpy as np

from tool import draw as D
from tool import kit
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.recipe import recipe

SKY = ["#8fdcff", "#c4ecff", "#fff3d6"]
INK = "#3b2a58"


def _sky(c, w, h):
    c.cr.set_source(D.vgrad(0, h, SKY))
    c.cr.paint()


@recipe("circustrain/fondotile.jpg")
def sky_tile():
    c = D.Canvas(16, 640)
    _sky(c, 16, 640)
    return c


@recipe("circustrain/background.jpg")
def far_background():
    w, h = 2048, 640
    c = D.Canvas(w, h)
    _sky(c, w, h)
    cr = c.cr
    kit.clouds(c, "train-far", count=9, y_range=(0.05, 0.3), size=(160, 280), opacity=0.9)
    # Far hills, then a row of little circus tents and flags on the horizon.
    for k, (col, base, amp) in enumerate([("#bfe6b0", 420, 50), ("#9fd88f", 470, 35)]):
        cr.move_to(0, h)
        for x in range(0, w + 32, 32):
            cr.line_to(x, base - amp * (0.5 + 0.5 * math.sin(x / (260 + 90 * k) + k * 2.1)))
        cr.line_to(w, h)
        cr.close_path()
        D.source(cr, col)
        cr.fill()
    r = seeded("train-tents")
    for i in range(7):
        x = 150 + i * 290 + 60 * r.random()
        base = 430 - 10 * r.random()
        s = 0.6 + 0.3 * r.random()
        stripes = ["#ff8a8f", "#ffd98a", "#9fd4ff", "#c9a6ff"][i % 4]
        cr.move_to(x - 60 * s, base)
        cr.line_to(x - 50 * s, base - 50 * s)
        cr.line_to(x, base - 95 * s)
        cr.line_to(x + 50 * s, base - 50 * s)
        cr.line_to(x + 60 * s, base)
        cr.close_path()
        D.source(cr, D.alpha("white", 0.9))
        cr.fill()
        for k in range(-2, 3, 2):
            cr.move_to(x, base - 95 * s)
            cr.line_to(x + (k - 0.5) * 24 * s, base)
            cr.line_to(x + (k + 0.5) * 24 * s, base)
            cr.close_path()
            D.source(cr, D.alpha(stripes, 0.9))
            cr.fill()
        cr.rectangle(x - 1.5, base - 115 * s, 3, 20 * s)
        D.source(cr, D.alpha(INK, 0.6))
        cr.fill()
    # Bunting across the top.
    for row, y0 in enumerate((40, 70)):
        pts = [(x, y0 + 30 * math.sin(x / 330 + row)) for x in range(0, w + 1, 8)]
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        D.source(cr, D.alpha(INK, 0.4))
        cr.set_line_width(2)
        cr.stroke()
        for i, x in enumerate(range(20 + row * 30, w, 60)):
            y = y0 + 30 * math.sin(x / 330 + row)
            cr.move_to(x - 14, y)
            cr.line_to(x + 14, y)
            cr.line_to(x, y + 26)
            cr.close_path()
            D.source(cr, D.alpha(D.RAINBOW[i % len(D.RAINBOW)] if False else
                                 ["#ff5a5f", "#ffd23f", "#3ec46d", "#5cc8ff", "#9b5de5"][i % 5], 0.85))
            cr.fill()
    return c


@recipe("fondocirco.jpg")
def big_top():
    """Inside the big top: red and cream stripes fanning from the top, a ring of lights."""
    w, h = 1136, 640
    c = D.Canvas(w, h)
    cr = c.cr
    cr.set_source(D.vgrad(0, h, ["#5a1f6e", "#8a2f7a", "#c94a6a"]))
    cr.paint()
    cx, cy = w / 2, -200
    n = 28
    for k in range(n):
        a0 = math.pi * k / n
        a1 = math.pi * (k + 0.5) / n
        cr.move_to(cx, cy)
        cr.line_to(cx + 2000 * math.cos(a0), cy + 2000 * math.sin(a0))
        cr.line_to(cx + 2000 * math.cos(a1), cy + 2000 * math.sin(a1))
        cr.close_path()
        D.source(cr, D.alpha("#ffe6c7", 0.22))
        cr.fill()
    # Light bulbs along two garlands.
    for row, (y0, sag) in enumerate(((70, 50), (150, 70))):
        for i in range(24):
            x = i * w / 23
            y = y0 + sag * math.sin(math.pi * (x / w))
            D.circle(cr, x, y, 9)
            D.source(cr, D.alpha("#fff1b8", 0.25))
            cr.fill()
            D.circle(cr, x, y, 4)
            D.source(cr, ["#ffd23f", "#ff6fb5", "#5cc8ff", "#a6e22e"][(i + row) % 4])
            cr.fill()
    # The ring's edge at the bottom.
    D.ellipse(cr, w / 2, h + 120, w * 0.8, 220)
    D.source(cr, D.alpha("#ffd23f", 0.3))
    cr.fill()
    D.ellipse(cr, w / 2, h + 140, w * 0.75, 200)
    D.source(cr, D.alpha("#ff5a5f", 0.35))
    cr.fill()
    kit.confetti_dots(c, "fondocirco", count=90, opacity=0.5)
    return c


@recipe("circustrain/canvas.png")
def card():
    c, _ = kit.card(300, 280, "#ffe2b8", seed="train-card")
    return c


@recipe("circustrain/lock.png")
def lock():
    c = D.Canvas(64, 76)
    cr = c.cr
    cr.arc(32, 30, 17, math.pi, 2 * math.pi)
    cr.set_line_width(8)
    D.source(cr, "#8a8fa8")
    cr.stroke()
    D.shape(c, lambda cr: D.rounded_rect(cr, 6, 30, 52, 42, 9),
            D.vgrad(30, 72, ["#ffe27a", "#ffc21a", "#e09a00"]), outline=INK, outline_w=3,
            shadow={"dy": 2, "blur": 3, "opacity": 0.35}, gloss=0.7, bbox=(6, 30, 52, 42))
    D.shape(c, lambda cr: (D.circle(cr, 32, 47, 6), cr.rectangle(29, 48, 6, 14)), INK, shadow=False)
    return c


def _play_icon(cr, cx, cy, r):
    D.polygon(cr, [(cx - r * 0.3, cy - r * 0.5), (cx + r * 0.55, cy), (cx - r * 0.3, cy + r * 0.5)])
    D.source(cr, "white")
    cr.fill()


def _redo_icon(cr, cx, cy, r):
    cr.save()
    cr.set_line_width(r * 0.26)
    cr.set_line_cap(1)
    cr.arc(cx, cy, r * 0.46, math.radians(-60), math.radians(230))
    D.source(cr, "white")
    cr.stroke()
    a = math.radians(-60)
    tx, ty = cx + r * 0.46 * math.cos(a), cy + r * 0.46 * math.sin(a)
    D.polygon(cr, [(tx - r * 0.32, ty - r * 0.12), (tx + r * 0.18, ty - r * 0.3), (tx + r * 0.1, ty + r * 0.26)])
    cr.fill()
    cr.restore()


BUTTONS = {"botonb": ("#ff9f1c", kit.arrow_left), "botonplay": ("#3ec46d", _play_icon),
           "botonredo": ("#5cc8ff", _redo_icon)}


@recipe("circustrain/{name}{p}.png", name=list(BUTTONS), p=["", "p"])
def button(name, p):
    colour, icon = BUTTONS[name]
    return kit.round_button(120, colour, pressed=(p == "p"), icon=icon)


@recipe("circustrain/pompa.png")
def puff():
    c = D.Canvas(80, 80)
    cr = c.cr
    for dx, dy, r in ((40, 44, 24), (26, 40, 16), (54, 38, 17), (40, 28, 18)):
        D.circle(cr, dx, dy, r)
        cr.new_sub_path()
    D.source(cr, D.alpha("white", 0.92))
    cr.fill()
    D.circle(cr, 34, 30, 7)
    D.source(cr, D.alpha("white", 1))
    cr.fill()
    return D.Canvas.from_premultiplied(c.pixels()) if False else c


@recipe("circustrain/gear{k}.png", k=range(1, 10))
def gear(k):
    size = 30 + 4 * k
    c = D.Canvas(size, size)
    col = ["#ffd23f", "#ff9f1c", "#b8c0d8", "#5cc8ff", "#ff5a5f", "#3ec46d", "#9b5de5", "#ff6fb5", "#a0673a"][k - 1]
    D.shape(c, lambda cr: D.gear(cr, size / 2, size / 2, size / 2 - 1, teeth=6 + k % 4), col, outline=INK,
            outline_w=1.5, shadow=False)
    return c


@recipe("circustrain/explota{k}.png", k=[2, 3])
def blast(k):
    c = D.Canvas(220, 220)
    r = seeded("explota", k)
    for i in range(9):
        a = 2 * math.pi * i / 9 + r.random() * 0.4
        x, y = 110 + 55 * math.cos(a), 110 + 55 * math.sin(a)
        D.shape(c, lambda cr, x=x, y=y: D.circle(cr, x, y, 34 + 10 * r.random()),
                D.alpha(["#fff6e0", "#ffe27a", "#ffc9a6"][i % 3], 0.95), shadow=False)
    D.shape(c, lambda cr: D.star(cr, 110, 110, 62, 30, n=8, round_=0.2), "#ffd23f" if k == 2 else "#ff9f1c",
            shadow=False)
    return c


@recipe("circustrain/texturabrillos{n}.jpg", n=[1, 2])
def banner_texture(n):
    from recipes.shared import texturabrillos
    return texturabrillos(n)


# --- sounds --------------------------------------------------------------------------------


def _chuff(seconds, rng, centre=900):
    n = S.samples(seconds)
    return S.filtered(S.noise(n, rng), lo=centre * 0.5, hi=centre * 2.5) * S.perc(n, 0.004, seconds * 0.8)


def _whistle(seconds, f=880):
    n = S.samples(seconds)
    t = np.arange(n) / S.RATE
    vib = 1 + 0.006 * np.sin(2 * np.pi * 6 * t)
    x = S.additive(f * vib, n, [1, 0.5, 0.3]) + 0.8 * S.additive(f * 1.26 * vib, n, [1, 0.4])
    breath = S.filtered(S.noise(n, seeded("whistle", f)), lo=1500, hi=6000) * 0.15
    return (x * 0.4 + breath) * S.adsr(n, 0.05, 0.1, 0.85, 0.2)


@recipe("mp3/tren2.mp3")
def tren_leave():
    """Leaving: a short falling toot."""
    n = S.samples(0.5)
    x = S.additive(S.glide(700, 520, n), n, [1, 0.5, 0.25]) * S.adsr(n, 0.02, 0.1, 0.7, 0.2)
    return Sound(x * 0.6)


@recipe("mp3/tren3.mp3")
def tren_whistle():
    """The launch whistle: two toots."""
    return Sound(S.mix(1.1, [(0, _whistle(0.35)), (0.45, _whistle(0.6))]))


@recipe("mp3/tren4.mp3")
def tren_chuffs():
    """Wheels starting: chuffs speeding up."""
    rng = seeded("chuffs")
    parts, t, gap = [], 0.0, 0.32
    while t < 1.8:
        parts.append((t, _chuff(0.18, rng)))
        t += gap
        gap = max(0.12, gap * 0.85)
    return Sound(S.mix(2.0, parts) * 0.9)


@recipe("mp3/button.mp3")
def card_tap():
    n = S.samples(0.16)
    return Sound(S.sine(S.glide(660, 990, n), n) * S.perc(n, 0.002, 0.12))


@recipe("mp3/gameover.mp3")
def crash():
    """A soft clatter and a sad slide whistle: oops, not a punishment."""
    rng = seeded("crash")
    clatter = S.mix(0.6, [(0.07 * i, S.marimba(180 + 40 * (i % 3), 0.25) * 0.5) for i in range(6)])
    n = S.samples(0.9)
    slide = S.sine(S.glide(700, 220, n), n) * S.adsr(n, 0.02, 0.1, 0.8, 0.25) * 0.5
    return Sound(S.mix(1.6, [(0, clatter), (0, _chuff(0.3, rng, 400) * 0.6), (0.5, slide)]))
