"""The game's menu card: a box of nine sweets of six shapes.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

from tool import draw as D
from tool import kit


def gem(c, kind, cx, cy, r, colour):
    """A candy gem: one of six shapes, faceted and glossy."""
    paths = {
        "round": lambda cr: D.circle(cr, cx, cy, r),
        "square": lambda cr: D.rounded_rect(cr, cx - r * 0.85, cy - r * 0.85, r * 1.7, r * 1.7, r * 0.35),
        "diamond": lambda cr: D.polygon(cr, [(cx, cy - r * 1.05), (cx + r, cy), (cx, cy + r * 1.05), (cx - r, cy)]),
        "star": lambda cr: D.star(cr, cx, cy, r * 1.1, r * 0.55, round_=0.5),
        "drop": lambda cr: (cr.move_to(cx, cy - r * 1.05),
                            cr.curve_to(cx + r * 0.4, cy - r * 0.4, cx + r, cy, cx + r * 0.85, cy + r * 0.45),
                            cr.curve_to(cx + r * 0.6, cy + r * 1.05, cx - r * 0.6, cy + r * 1.05, cx - r * 0.85,
                                        cy + r * 0.45),
                            cr.curve_to(cx - r, cy, cx - r * 0.4, cy - r * 0.4, cx, cy - r * 1.05), cr.close_path()),
        "hexagon": lambda cr: D.polygon(cr, [(cx + r * math.cos(math.radians(60 * k + 30)),
                                              cy + r * math.sin(math.radians(60 * k + 30))) for k in range(6)]),
    }
    D.shape(c, paths[kind], D.rgrad(cx - r * 0.3, cy - r * 0.4, r * 1.6,
                                    [D.lighter(colour, 0.5), colour, D.darker(colour, 0.2)]),
            outline="white", outline_w=3, gloss=0.9, bbox=(cx - r, cy - r, 2 * r, 2 * r), shadow={"dy": 3, "blur": 3})
    cr = c.cr
    D.circle(cr, cx - r * 0.35, cy - r * 0.38, r * 0.16)
    D.source(cr, D.alpha("white", 0.85))
    cr.fill()


CANDY = [("round", "red"), ("diamond", "sky"), ("square", "green"), ("star", "yellow"), ("drop", "purple"),
         ("hexagon", "orange"), ("diamond", "sky"), ("round", "red"), ("star", "yellow")]


def card(c, colour):
    D.shape(c, lambda cr: D.rounded_rect(cr, 70, 40, 240, 228, 26), D.alpha("white", 0.35), shadow=False)
    for i, (kind, col) in enumerate(CANDY):
        gem(c, kind, 110 + (i % 3) * 80, 80 + (i // 3) * 75, 29, col)
    kit.sticker(c, "1f36c", 330, 58, 70, rotate=25)
