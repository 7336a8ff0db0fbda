"""The game's menu card: a lion's picture in a frame of sliding tiles, one tile on its way.

card(c, colour) draws the illustration on the card's picture (tool.card.SIZE
square, clipped to the window inside its frame); the shell adds the frame and
the title (assets/recipes/shell.py)."""
from tool import draw as D
from tool import emoji, kit


def card(c, colour):
    size, n = 222, 3
    x0, y0 = 190 - size / 2, 150 - size / 2
    t = size / n
    pic = c.layer()
    pic.cr.set_source(D.vgrad(y0, y0 + size, ["#bfefff", "#fff4c4"]))
    pic.cr.rectangle(x0, y0, size, size)
    pic.cr.fill()
    kit.sunburst(pic, 190, 150, rays=14, colours=(D.alpha("white", 0.35), D.alpha("white", 0)), reach=200,
                 fade=False)
    emoji.render(pic.cr, "1f981", 190, 152, 200)
    # The frame the tiles slide in.
    D.shape(c, lambda cr: D.rounded_rect(cr, x0 - 12, y0 - 12, size + 24, size + 24, 18),
            D.vgrad(y0, y0 + size, ["#5fe0d4", "#1f9e93"]), outline="white", outline_w=4)
    c.cr.rectangle(x0 + 2 * t, y0 + 2 * t, t, t)
    D.source(c.cr, D.alpha("#0b5f58", 0.45))
    c.cr.fill()
    for j in range(n):
        for i in range(n):
            dx = dy = 0
            if (i, j) == (2, 2):
                continue
            if (i, j) == (2, 1):
                dy = t * 0.45
            tile = c.layer()
            cr = tile.cr
            D.rounded_rect(cr, x0 + i * t + 3, y0 + j * t + 3, t - 6, t - 6, 8)
            cr.clip()
            cr.set_source_surface(pic.surface, 0, 0)
            cr.paint()
            cr.reset_clip()
            D.rounded_rect(cr, x0 + i * t + 3, y0 + j * t + 3, t - 6, t - 6, 8)
            D.source(cr, D.alpha("white", 0.9))
            cr.set_line_width(3)
            cr.stroke()
            c.paste(tile, x=dx, y=dy, shadow={"dy": 3, "blur": 3, "opacity": 0.3 if dy else 0.18})
