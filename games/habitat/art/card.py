"""The game's menu card: a nest and its bird flying home.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import cairo

from tool import draw as D
from tool import kit


def card(c, colour):
    kit.clouds(c, "homes", count=2, y_range=(0.1, 0.2), size=(90, 120))
    kit.sticker(c, "1faba", 150, 170, 180)
    kit.sticker(c, "1f426", 288, 100, 104)
    cr = c.cr
    cr.set_line_width(3)
    cr.set_dash([2, 9])
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, D.alpha("white", 0.9))
    cr.move_to(250, 128)
    cr.curve_to(230, 150, 222, 130, 205, 150)
    cr.stroke()
    cr.set_dash([])
    for x, y, s in ((300, 190, 13), (332, 220, 9)):
        D.shape(c, lambda cr2, x=x, y=y, s=s: D.heart(cr2, x, y, s), "red", outline="white", outline_w=3)
