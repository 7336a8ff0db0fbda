"""The game's menu card: the square cut into its seven pieces, one of them turned out.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

from tool import draw as D
from tool import kit


TANGRAM = [  # the square cut into its seven pieces (4 x 4 units) and each piece's colour
    ([(0, 0), (4, 0), (2, 2)], "red"), ([(0, 0), (2, 2), (0, 4)], "blue"),
    ([(4, 2), (4, 4), (2, 4)], "green"), ([(4, 0), (4, 2), (3, 1)], "yellow"),
    ([(2, 2), (3, 3), (1, 3)], "orange"), ([(3, 1), (4, 2), (3, 3), (2, 2)], "pink"),
    ([(0, 4), (1, 3), (3, 3), (2, 4)], "teal"),
]


def card(c, colour):
    kit.confetti_dots(c, "tangram", count=18, colours=["white"], opacity=0.35)
    unit, ox, oy = 46, 190, 150
    for k, (pts, col) in enumerate(TANGRAM):
        gx = sum(p[0] for p in pts) / len(pts) - 2
        gy = sum(p[1] for p in pts) / len(pts) - 2
        push = 7 if k != 3 else 30
        rot = 0 if k != 3 else 24
        cxp, cyp = ox + gx * unit + gx * push, oy + gy * unit + gy * push

        def path(cr, pts=pts, gx=gx, gy=gy, cxp=cxp, cyp=cyp, rot=rot):
            cr.save()
            cr.translate(cxp, cyp)
            cr.rotate(math.radians(rot))
            D.polygon(cr, [((x - 2 - gx) * unit, (y - 2 - gy) * unit) for x, y in pts])
            cr.restore()
        D.shape(c, path, D.vgrad(oy - 2 * unit, oy + 2 * unit, [D.lighter(col, 0.3), col]), outline="white",
                outline_w=5, gloss=0.0)
