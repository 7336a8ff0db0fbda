"""The game's menu card: an alarm clock at ten past ten and an owl, under stars.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

import cairo

from tool import draw as D
from tool import kit
from tool.card import SIZE
from tool.env import rng as seeded


def clock_face(c, cx, cy, r, hour=10, minute=10, rim="red", bells=True):
    """A friendly alarm clock: two bells, a thick rim, big numbers, round hands."""
    cr = c.cr
    if bells:
        for s in (-1, 1):
            bx, by = cx + s * r * 0.62, cy - r * 0.86
            D.shape(c, lambda cr2, bx=bx, by=by, s=s: (cr2.save(), cr2.translate(bx, by),
                                                       cr2.rotate(math.radians(s * 35)),
                                                       cr2.arc(0, 0, r * 0.34, math.pi, 2 * math.pi),
                                                       cr2.close_path(), cr2.restore()),
                    D.vgrad(by - r * 0.3, by, [D.lighter(rim, 0.3), rim]), outline="white", outline_w=4)
        for s in (-1, 1):
            D.shape(c, lambda cr2, s=s: (cr2.move_to(cx + s * r * 0.5, cy + r * 0.8),
                                         cr2.line_to(cx + s * r * 0.72, cy + r * 1.08),
                                         cr2.line_to(cx + s * r * 0.58, cy + r * 1.1),
                                         cr2.line_to(cx + s * r * 0.36, cy + r * 0.86), cr2.close_path()),
                    D.darker(rim, 0.2), outline="white", outline_w=3)
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, r + 6), "white")
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, r), D.vgrad(cy - r, cy + r, [D.lighter(rim, 0.3), rim]),
            shadow=False, gloss=0.6, bbox=(cx - r, cy - r, 2 * r, 2 * r))
    face = r * 0.8
    D.shape(c, lambda cr2: D.circle(cr2, cx, cy, face), D.rgrad(cx, cy - face * 0.3, face * 1.3,
                                                                 ["#ffffff", "#fff3da"]), shadow=False)
    for k in range(12):
        a = math.radians(k * 30 - 90)
        if k % 3:
            D.circle(cr, cx + face * 0.82 * math.cos(a), cy + face * 0.82 * math.sin(a), face * 0.045)
            D.source(cr, "#c9b8e0")
            cr.fill()
        else:
            num = str(12 if k == 0 else k)
            D.text(c, num, cx + face * 0.72 * math.cos(a), cy + face * 0.72 * math.sin(a), face * 0.3,
                   fill="#3b2a58", stroke=None, shadow=False, gloss=False)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for val, length, width, col in ((hour % 12 + minute / 60, 0.45, 0.11, "#3b2a58"), (minute / 5, 0.66, 0.07, "#3a86ff")):
        a = math.radians(val * 30 - 90)
        cr.set_line_width(face * width)
        cr.move_to(cx, cy)
        cr.line_to(cx + face * length * math.cos(a), cy + face * length * math.sin(a))
        D.source(cr, col)
        cr.stroke()
    D.circle(cr, cx, cy, face * 0.09)
    D.source(cr, "#ff9f1c")
    cr.fill()


def card(c, colour):
    r = seeded("clock-stars")
    for _ in range(14):
        D.star(c.cr, r.random() * SIZE, r.random() * 200, 4 + 4 * r.random(), 2 + 2 * r.random(), round_=0.5)
        D.source(c.cr, D.alpha("#fff6c0", 0.7))
        c.cr.fill()
    clock_face(c, 168, 150, 86)
    kit.sticker(c, "1f989", 300, 200, 104, flip=True)
