"""The game's menu card: a tree and daisies, and a magnifier showing a ladybug.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

import cairo

from tool import draw as D
from tool import emoji, kit
from tool.card import ground


def card(c, colour):
    kit.clouds(c, "findit", count=2, y_range=(0.1, 0.18), size=(80, 110))
    ground(c, 205, "#9be36b")
    kit.sticker(c, "1f333", 92, 140, 130)
    for x, y, s in ((40, 238, 34), (170, 250, 30), (330, 236, 36)):
        kit.sticker(c, "1f33c", x, y, s, rim=2)
    lx, ly, lr = 222, 138, 62
    # Handle.
    cr = c.cr
    hl = c.layer()
    hl.cr.set_line_cap(cairo.LINE_CAP_ROUND)
    hl.cr.set_line_width(30)
    hl.cr.move_to(lx + lr * 0.8, ly + lr * 0.8)
    hl.cr.line_to(lx + lr * 1.75, ly + lr * 1.75)
    D.source(hl.cr, "white")
    hl.cr.stroke()
    hl.cr.set_line_width(20)
    hl.cr.move_to(lx + lr * 0.85, ly + lr * 0.85)
    hl.cr.line_to(lx + lr * 1.72, ly + lr * 1.72)
    D.source(hl.cr, "#a0673a")
    hl.cr.stroke()
    c.paste(hl, shadow=True)
    # Lens with a magnified ladybug.
    D.shape(c, lambda cr2: D.circle(cr2, lx, ly, lr + 12), "white")
    D.shape(c, lambda cr2: D.circle(cr2, lx, ly, lr + 6), D.vgrad(ly - lr, ly + lr, ["#ff8a3d", "#ff5a1c"]),
            shadow=False)
    cr.save()
    D.circle(cr, lx, ly, lr)
    cr.clip()
    cr.set_source(D.vgrad(ly - lr, ly + lr, ["#e9fbff", "#bff0c8"]))
    cr.paint()
    emoji.render(cr, "1f41e", lx + 2, ly + 4, 96, rotate=-15)
    cr.restore()
    cr.save()
    cr.translate(lx - lr * 0.42, ly - lr * 0.42)
    cr.rotate(math.radians(-45))
    D.ellipse(cr, 0, 0, lr * 0.32, lr * 0.14)
    cr.restore()
    D.source(cr, D.alpha("white", 0.8))
    cr.fill()
