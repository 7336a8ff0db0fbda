"""The game's menu card: the garden board, its blocks and the caterpillar facing the way out.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
import math

import cairo

from tool import draw as D


def card(c, colour):
    cell, n = 34, 6
    bx, by = 190 - cell * n / 2, 150 - cell * n / 2
    m = 14
    # Wooden frame with the way out on the right of the third row.
    D.shape(c, lambda cr: D.rounded_rect(cr, bx - m, by - m, cell * n + 2 * m, cell * n + 2 * m, 18),
            D.vgrad(by - m, by + cell * n + m, ["#d9925a", "#a0673a"]), outline="white", outline_w=4)
    cr = c.cr
    D.rounded_rect(cr, bx, by, cell * n, cell * n, 6)
    D.source(cr, "#ffe9c7")
    cr.fill()
    # The way out, cut right through the frame, with an arrow pointing the caterpillar to it.
    cr.rectangle(bx + cell * n - 2, by + cell * 2 + 3, m + 8, cell - 6)
    D.source(cr, "#ffe9c7")
    cr.fill()
    ax, ay = bx + cell * n + m + 10, by + cell * 2.5
    D.shape(c, lambda cr2: D.polygon(cr2, [(ax, ay - 12), (ax + 16, ay), (ax, ay + 12)]), "green",
            outline="white", outline_w=3, shadow={"dy": 2, "blur": 2})
    for i in range(n):
        for j in range(n):
            if (i + j) % 2:
                cr.rectangle(bx + i * cell, by + j * cell, cell, cell)
    D.source(cr, D.alpha("#e9c9a0", 0.5))
    cr.fill()
    blocks = [(3, 0, 1, 2, "yellow"), (0, 4, 3, 1, "blue"), (4, 2, 1, 3, "purple"), (1, 0, 2, 1, "red"),
              (5, 4, 1, 2, "orange")]
    for x, y, w, h, col in blocks:
        D.shape(c, lambda cr2, x=x, y=y, w=w, h=h: D.rounded_rect(cr2, bx + x * cell + 3, by + y * cell + 3,
                                                                    w * cell - 6, h * cell - 6, 8),
                D.vgrad(by + y * cell, by + (y + h) * cell, [D.lighter(col, 0.3), col]), outline="white",
                outline_w=2.5, gloss=0.5, bbox=(bx + x * cell, by + y * cell, w * cell, h * cell),
                shadow={"dy": 3, "blur": 3})
    _caterpillar(c, bx + 4, by + 2 * cell + cell / 2, cell)


def _caterpillar(c, x0, cy, cell):
    """A green caterpillar two cells long, looking right."""
    r = cell * 0.36
    for k in range(4):
        x = x0 + r + k * r * 1.25
        D.shape(c, lambda cr, x=x: D.circle(cr, x, cy + (2 if k % 2 else -1), r),
                D.rgrad(x - r * 0.3, cy - r * 0.4, r * 1.4, ["#b8f07a", "#3ec46d"]), outline="white", outline_w=2,
                shadow={"dy": 2, "blur": 2})
    hx = x0 + r + 4 * r * 1.25
    cr = c.cr
    cr.set_line_width(2.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#3b2a58")
    for s in (-1, 1):
        cr.move_to(hx + s * 4, cy - r)
        cr.curve_to(hx + s * 6, cy - r * 1.6, hx + s * 10, cy - r * 1.8, hx + s * 12, cy - r * 1.7)
    cr.stroke()
    D.shape(c, lambda cr2: D.circle(cr2, hx, cy - 2, r * 1.12),
            D.rgrad(hx - 3, cy - 6, r * 1.6, ["#c8f58c", "#4ccf78"]), outline="white", outline_w=2,
            shadow={"dy": 2, "blur": 2})
    for s in (-1, 1):
        D.circle(cr, hx + s * r * 0.42 + 2, cy - r * 0.25, r * 0.22)
        D.source(cr, "white")
        cr.fill()
        D.circle(cr, hx + s * r * 0.42 + 3, cy - r * 0.22, r * 0.12)
        D.source(cr, "#3b2a58")
        cr.fill()
    cr.set_line_width(2)
    cr.arc(hx + 2, cy + r * 0.1, r * 0.4, math.radians(20), math.radians(160))
    cr.stroke()
