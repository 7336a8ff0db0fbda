"""The game's menu card: the circus tent under bunting and stars.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D
from tool import kit
from tool.card import SIZE


def card(c, colour):
    cr = c.cr
    kit.sunburst(c, 190, 170, rays=16, colours=(D.alpha("white", 0.28), D.alpha("white", 0)), reach=260,
                 fade=False)
    # Bunting.
    cr.set_line_width(2.5)
    D.source(cr, "#a0673a")
    cr.move_to(0, 40)
    cr.curve_to(120, 78, 260, 78, SIZE, 40)
    cr.stroke()
    for k in range(9):
        u = (k + 0.5) / 9
        x = u * SIZE
        y = 40 + 38 * 4 * u * (1 - u) * 0.98
        col = D.RAINBOW[k % len(D.RAINBOW)]
        D.shape(c, lambda cr2, x=x, y=y: D.polygon(cr2, [(x - 14, y - 2), (x + 14, y - 2), (x, y + 26)]), col,
                outline="white", outline_w=2, shadow={"dy": 2, "blur": 2})
    kit.sticker(c, "1f3aa", 190, 168, 190)
    for x, y, s, col in ((60, 210, 18, "yellow"), (320, 200, 16, "white"), (330, 120, 12, "yellow"),
                         (50, 130, 12, "white")):
        kit.glossy_star(c, x, y, s, col, rim="white" if col != "white" else None)
