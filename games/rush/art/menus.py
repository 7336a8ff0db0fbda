"""Rush's pack select and level menus (scenes `menurushlevel`, `menurush1..3`): the
pack select "fondoniveles.jpg", the pack buttons "boton1..3(p).png" 460 x 150, the
menus' back "botonat(p).png" 92 x 92 and the level thumbnail "tablarush.png"
260 x 196 (its miniature bed is the board at 0.26, centred).
"""
import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

from games.rush.art._garden import (
    X0, Y0, CELL, SIDE, GAP_TOP, GAP_BOTTOM, FLOWER, LEAF, SOIL, grass_strokes, little_flowers,
    caterpillar_frame, scaled, arrow_back,
)

@recipe("texturas/fondoniveles.jpg", cost=2)
def fondoniveles():
    c = D.Canvas(1136, 640)
    kit.sky(c, "#62c6ff", "#d5f3ff")
    kit.sunburst(c, 980, 80, rays=18, colours=(D.alpha("white", 0.22), D.alpha("white", 0.0)), fade=True, turn=7)
    c.cr.set_source(D.rgrad(980, 80, 200, [(0, D.alpha("#fff6b0", 0.95)), (0.35, D.alpha("#ffe066", 0.6)),
                                          (1, D.alpha("#ffe066", 0))]))
    c.cr.paint()
    kit.clouds(c, "packs", count=4, y_range=(0.06, 0.26), size=(140, 220))
    kit.hills(c, 470, "#9be27a", amp=30, waves=1.2, phase=0.3)
    kit.hills(c, 540, "#6fcf57", amp=22, waves=2.0, phase=1.7)
    kit.hills(c, 600, "#4fb548", amp=14, waves=2.7, phase=3.1)
    grass_strokes(c, "packs", (0, 470, 1136, 184), 900, ["#3f9e3a", "#b8f08a", "#2f8a33"])
    little_flowers(c, "packs", (0, 520, 1136, 120), 70, size=(4, 9))
    # Bushes at the sides, with a caterpillar and a sunflower peeking out.
    for bx, by, s in ((90, 560, 1.0), (1060, 570, 1.15), (210, 600, 0.7), (930, 610, 0.7)):
        for dx, dy, rad in ((-50, 10, 50), (0, -15, 62), (55, 8, 48), (20, 30, 45), (-25, 32, 42)):
            x, y, rr = bx + dx * s, by + dy * s, rad * s
            D.shape(c, lambda cr, x=x, y=y, rr=rr: D.circle(cr, x, y, rr),
                    D.rgrad(x - rr * 0.3, y - rr * 0.4, rr * 1.4, ["#6fdc6a", "#38a447", "#2a7d35"]),
                    shadow={"dy": 4, "blur": 6, "opacity": 0.2})
    kit.sticker(c, "sunflower", 1070, 470, 110, rotate=8)
    worm = scaled(caterpillar_frame(1), 0.8)
    c.paste(worm, 60, 470, shadow={"dy": 3, "blur": 4, "opacity": 0.3})
    return c


# --- thumbnail board ----------------------------------------------------------------------------------

THUMB_W, THUMB_H = 260, 196
MINI = 0.26


def _mini(x, y):
    """A board point (content units) on the thumbnail picture (pixels from its corner)."""
    return THUMB_W / 2 - 148 + MINI * x, THUMB_H / 2 - 84 + MINI * y


@recipe("texturas/tablarush.png")
def tablarush():
    c = D.Canvas(THUMB_W, THUMB_H)
    # A leafy card.
    D.shape(c, lambda cr: D.rounded_rect(cr, 3, 3, THUMB_W - 6, THUMB_H - 9, 26), "white",
            shadow={"dy": 4, "blur": 5, "opacity": 0.3})
    D.shape(c, lambda cr: D.rounded_rect(cr, 8, 8, THUMB_W - 16, THUMB_H - 19, 22),
            D.vgrad(8, THUMB_H, ["#b8f08a", "#7ed35c", "#5fbf4f"]), shadow=False)
    grass_strokes(c, "thumb", (8, 14, THUMB_W - 16, THUMB_H - 22), 160, ["#3f9e3a", "#d8ffb0"], length=(4, 8),
                   width=1.2, clip=lambda cr: D.rounded_rect(cr, 8, 8, THUMB_W - 16, THUMB_H - 19, 22))
    x1, y1 = _mini(X0, Y0)
    x2, y2 = _mini(X0 + SIDE, Y0 + SIDE)
    g = 12  # the hedge, G at 0.26
    gy1, gy2 = _mini(0, GAP_TOP)[1], _mini(0, GAP_BOTTOM)[1]
    # The path and the flower beside the gap.
    fx, fy = _mini(*FLOWER)
    cr = c.cr
    D.rounded_rect(cr, x2, gy1 + 3, min(fx, THUMB_W - 24) - x2, gy2 - gy1 - 6, 8)
    D.source(cr, "#d9b97a")
    cr.fill()
    hedge = c.layer()
    hc = hedge.cr
    hc.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    D.rounded_rect(hc, x1 - g, y1 - g, x2 - x1 + 2 * g, y2 - y1 + 2 * g, 10)
    hc.rectangle(x1, y1, x2 - x1, y2 - y1)
    hc.set_source(D.vgrad(y1 - g, y2 + g, ["#51c25c", "#2f8f3a"]))
    hc.fill()
    hc.set_fill_rule(cairo.FILL_RULE_WINDING)
    hc.set_operator(cairo.OPERATOR_CLEAR)
    hc.rectangle(x2 - 1, gy1, g + 4, gy2 - gy1)
    hc.fill()
    hc.set_operator(cairo.OPERATOR_OVER)
    r = seeded("thumb-hedge")
    for _ in range(90):
        side = int(r.integers(4))
        t = r.random()
        if side == 0:
            x, y = x1 - g / 2 + t * (x2 - x1 + g), y1 - g / 2
        elif side == 1:
            x, y = x1 - g / 2 + t * (x2 - x1 + g), y2 + g / 2
        elif side == 2:
            x, y = x1 - g / 2, y1 - g / 2 + t * (y2 - y1 + g)
        else:
            x, y = x2 + g / 2, y1 - g / 2 + t * (y2 - y1 + g)
            if gy1 - 3 < y < gy2 + 3:
                continue
        D.circle(hc, x, y, 3 + 2.5 * r.random())
        D.source(hc, D.alpha(D.lighter(LEAF[int(r.integers(len(LEAF)))], 0.2), 0.9))
        hc.fill()
    c.paste(hedge, shadow={"dy": 2, "blur": 3, "opacity": 0.3})
    for row in range(6):
        for col in range(6):
            ax, ay = _mini(X0 + col * CELL, Y0 + row * CELL)
            D.rounded_rect(cr, ax + 0.6, ay + 0.6, CELL * MINI - 1.2, CELL * MINI - 1.2, 3)
            D.source(cr, SOIL[(row + col) % 2])
            cr.fill()
    kit.sticker(c, "hibiscus", min(fx, THUMB_W - 24), fy, 28, rim=1.5)
    return c


PACKS = {1: ("green", 1), 2: ("orange", 2), 3: ("purple", 3)}


@recipe("texturas/boton{n}{p}.png", n=[1, 2, 3], p=["", "p"])
def pack_button(n, p):
    colour, count = PACKS[n]
    pressed = p == "p"
    w, h = 460, 150
    c = kit.pill_button(w, h, colour, pressed=pressed)
    dy = 5 if pressed else 0
    # A little board on the left, then one caterpillar a step of difficulty.
    bx, by, bs = 58, 30 + dy, 78
    D.shape(c, lambda cr: D.rounded_rect(cr, bx, by, bs, bs, 12), "#2f8f3a", outline="white", outline_w=4,
            shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    for row in range(3):
        for col in range(3):
            D.rounded_rect(c.cr, bx + 7 + col * 22, by + 7 + row * 22, 20, 20, 4)
            D.source(c.cr, SOIL[(row + col) % 2])
            c.cr.fill()
    D.rounded_rect(c.cr, bx + 7, by + 29, 42, 20, 8)
    D.source(c.cr, "#8fdc4a")
    c.cr.fill()
    # Our own caterpillar, one more for each harder pack.
    worm = caterpillar_frame(0)
    scale = {1: 0.85, 2: 0.72, 3: 0.6}[count]
    small = scaled(worm, scale)
    span = 270
    for i in range(count):
        x = 160 + span * (i + 0.5) / count - small.w / 2
        y = h / 2 - small.h / 2 - 6 + dy + (8 if i % 2 else -4) * (count > 1)
        c.paste(small, x, y, shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    return c


@recipe("texturas/botonat{p}.png", p=["", "p"])
def botonat(p):
    return kit.round_button(92, "green", pressed=p == "p", icon=arrow_back)
