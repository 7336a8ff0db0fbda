"""Rush's pieces (scene `rush`, and the level menus' thumbnails): the caterpillar's
crawl "orugas.png" (4 frames of 178 x 89 in a row, head to the right) and its still
picture "pieza1.png" (frame 1) for the thumbnails; the blocks "pieza2..12.png"
174 x 84 and "pieza13..16.png" 264 x 84, lying, with Twemoji motifs.
"""
import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

from games.rush.art._garden import SHORT_W, LONG_W, BLOCK_H, CAT_W, CAT_H, sheet, caterpillar_frame

@recipe("texturas/orugas.png")
def orugas():
    return sheet([caterpillar_frame(k) for k in range(4)], CAT_W, CAT_H)


@recipe("texturas/pieza1.png")
def pieza1():
    return caterpillar_frame(0)


# --- the blocks -----------------------------------------------------------------------------------

BLOCKS = {
    2: ("#ff5a5f", "strawberry"), 3: ("#ff9f1c", "maple leaf"), 4: ("#ffd23f", "sunflower"),
    5: ("#a6e22e", "four leaf clover"), 6: ("#2ec4b6", "frog face"), 7: ("#5cc8ff", "snail"),
    8: ("#3a86ff", "tulip"), 9: ("#5e60ce", "honeybee"), 10: ("#9b5de5", "blossom"),
    11: ("#ff6fb5", "cherry blossom"), 12: ("#e8a25c", "mushroom"),
    13: ("#a0673a", "seedling"), 14: ("#8a5a34", "fallen leaf"), 15: ("#b5794a", "herb"),
    16: ("#7c4f2c", "chestnut"),
}


def _block(n):
    colour, motif = BLOCKS[n]
    w = LONG_W if n >= 13 else SHORT_W
    h = BLOCK_H
    c = D.Canvas(w, h)
    radius = 20
    # White sticker rim, then the painted (or bark) face.
    D.shape(c, lambda cr: D.rounded_rect(cr, 1, 1, w - 2, h - 4, radius), "white",
            shadow={"dy": 2, "blur": 2, "opacity": 0.35})
    k = 5
    ix, iy, iw, ih = 1 + k, 1 + k, w - 2 - 2 * k, h - 4 - 2 * k
    if n >= 13:
        _log_face(c, ix, iy, iw, ih, radius - k, colour, n)
    else:
        D.shape(c, lambda cr: D.rounded_rect(cr, ix, iy, iw, ih, radius - k),
                D.vgrad(iy, iy + ih, [D.lighter(colour, 0.35), colour, D.darker(colour, 0.12)]), shadow=False,
                gloss=0.7, rim=0.5, bbox=(ix, iy, iw, ih))
        # Soft painted dots, like a wooden toy.
        r = seeded("block-dots", n)
        cr = c.cr
        cr.save()
        D.rounded_rect(cr, ix, iy, iw, ih, radius - k)
        cr.clip()
        for _ in range(9):
            D.circle(cr, ix + r.random() * iw, iy + r.random() * ih, 3 + 4 * r.random())
            D.source(cr, D.alpha("white", 0.16 + 0.1 * r.random()))
            cr.fill()
        cr.restore()
    kit.sticker(c, motif, w / 2, h / 2 - 1, 50, rim=2.5, shadow=True)
    return c


def _log_face(c, x, y, w, h, radius, colour, n):
    """A log lying on its side: bark with furrows, a cut end with rings on the left."""
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, w, h, radius),
            D.vgrad(y, y + h, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.25)]), shadow=False, gloss=0.3,
            rim=0.6, bbox=(x, y, w, h))
    r = seeded("bark", n)
    cr = c.cr
    cr.save()
    D.rounded_rect(cr, x, y, w, h, radius)
    cr.clip()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for i in range(7):
        yy = y + (i + 0.6) * h / 7.5
        cr.set_line_width(2 + 1.5 * r.random())
        D.source(cr, D.alpha(D.darker(colour, 0.45), 0.45))
        xs = x + 30 + r.random() * 20
        cr.move_to(xs, yy)
        steps = 10
        for s in range(1, steps + 1):
            cr.line_to(xs + (w - 50 - (xs - x)) * s / steps, yy + (r.random() - 0.5) * 5)
        cr.stroke()
    cr.restore()
    # The cut end.
    ex, ey, erx, ery = x + 22, y + h / 2, 17, h / 2 - 3
    D.shape(c, lambda cr2: D.ellipse(cr2, ex, ey, erx, ery), "#f3d49b", outline=D.darker(colour, 0.3), outline_w=3,
            shadow=False)
    cr.set_line_width(1.6)
    for k in (0.7, 0.45, 0.22):
        D.ellipse(cr, ex, ey, erx * k, ery * k)
        D.source(cr, D.alpha("#b9824a", 0.8))
        cr.stroke()


@recipe("texturas/pieza{n}.png", n=range(2, 17))
def pieza(n):
    return _block(n)
