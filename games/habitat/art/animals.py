"""Who lives where: the animal pictures "animales/NAME.png" its table names, but
for the animals other games show too (recipes/shared_animals.py draws those).

Every picture has the shared form (ITEM x ITEM units, a sticker drawn at PX times
that); the game shows them at 1.1 on the tray and 1.5 while dragged.
Twemoji where it has the animal; a few are coloured or finished here (walrus from
the seal, pelican from the swan, cobra from the snake), three are drawn outright
(seahorse, manta ray, clownfish).
"""
import math

import numpy as np

from recipes.shared_animals import ITEM, PX, SIZE, drawing, finish, sticker
from tool import draw as D
from tool import emoji
from tool.recipe import recipe

ANIMALS = {
    "gallo": "rooster", "cerdo": "pig", "oca": "1fabf", "aguila": "eagle", "arana": "spider",
    "babuino": "monkey face", "camello": "bactrian camel", "cangrejo": "crab", "cocodrilo": "crocodile",
    "delfin": "dolphin", "elefante": "elephant", "escorpion": "scorpion", "hipopotamo": "hippopotamus",
    "mapache": "raccoon", "medusa": "1fabc", "mofeta": "skunk", "osopolar": "1f43b-200d-2744-fe0f",
    "pulpo": "octopus", "reno": "deer", "rinoceronte": "rhinoceros", "tiburon": "shark", "tigre": "tiger face",
    "zebra": "1f993", "loro": "parrot", "gorila": "gorilla", "lagarto": "lizard",
}


@recipe("animales/{name}.png", name=sorted(ANIMALS))
def emoji_animal(name):
    c = D.Canvas(ITEM * PX, ITEM * PX)
    sticker(c, ANIMALS[name])
    return c


def _recolour(layer, gains):
    """Multiplies the layer's colour channels (r, g, b gains), keeping its alpha."""
    p = layer.pixels()
    f = p.astype(np.float64)
    for ch, g in zip((2, 1, 0), gains):
        f[:, :, ch] = np.minimum(f[:, :, ch] * g, f[:, :, 3])
    p[:] = np.round(f).astype(np.uint8)
    layer.surface.mark_dirty()


@recipe("animales/morsa.png")
def morsa():
    """A walrus: the seal in walrus brown, with whiskers' pad and two long tusks."""
    c, layer, _ = drawing()
    x0, y0 = (ITEM - SIZE) / 2, (ITEM - SIZE) / 2
    emoji.render(layer.cr, "1f9ad", ITEM / 2, ITEM / 2, SIZE)
    _recolour(layer, (1.22, 0.98, 0.78))
    cr = layer.cr
    # muzzle pad and tusks at the snout (upper left of the seal)
    mx, my = x0 + SIZE * 0.13, y0 + SIZE * 0.13
    D.ellipse(cr, mx, my, SIZE * 0.07, SIZE * 0.05)
    D.source(cr, "#c98f63")
    cr.fill()
    for dx in (-0.03, 0.03):
        tx = mx + SIZE * dx
        cr.move_to(tx - 3, my + 2)
        cr.curve_to(tx - 4, my + SIZE * 0.16, tx + 1, my + SIZE * 0.24, tx + 3, my + SIZE * 0.27)
        cr.curve_to(tx + 4, my + SIZE * 0.2, tx + 4, my + SIZE * 0.1, tx + 3, my + 2)
        cr.close_path()
        D.source(cr, "#fffaf0")
        cr.fill_preserve()
        cr.set_line_width(1.2)
        D.source(cr, "#d8c8a8")
        cr.stroke()
    return finish(c, layer)


@recipe("animales/pelicano.png")
def pelicano():
    """A pelican: the white swan with a long orange bill and its pouch."""
    c, layer, _ = drawing()
    x0, y0 = (ITEM - SIZE) / 2, (ITEM - SIZE) / 2
    emoji.render(layer.cr, "1f9a2", ITEM / 2, ITEM / 2, SIZE)
    cr = layer.cr
    # The bill hangs from under the eye down the neck, the pouch bulging behind it.
    bx, by = x0 + SIZE * 0.10, y0 + SIZE * 0.13
    tip = (x0 + SIZE * 0.0, y0 + SIZE * 0.50)
    cr.move_to(bx + SIZE * 0.07, by + SIZE * 0.02)
    cr.curve_to(bx + SIZE * 0.16, by + SIZE * 0.22, bx + SIZE * 0.10, by + SIZE * 0.36, tip[0] + 4, tip[1])
    cr.line_to(tip[0], tip[1] - 4)
    cr.curve_to(bx - SIZE * 0.06, by + SIZE * 0.24, bx - SIZE * 0.05, by + SIZE * 0.08, bx, by)
    cr.close_path()
    cr.set_source(D.vgrad(by, tip[1], ["#ffc247", "#ff8c1a"]))
    cr.fill()
    cr.move_to(bx, by)
    cr.curve_to(bx - SIZE * 0.05, by + SIZE * 0.08, bx - SIZE * 0.06, by + SIZE * 0.24, tip[0], tip[1] - 4)
    cr.set_line_width(2.4)
    D.source(cr, "#c96a00")
    cr.stroke()
    return finish(c, layer)


@recipe("animales/cobra.png")
def cobra():
    """A cobra: the snake turned the other way, in desert sand colours."""
    c, layer, cr = drawing()
    emoji.render(cr, "1f40d", ITEM / 2, ITEM / 2, SIZE, flip=True)
    _recolour(layer, (1.5, 1.05, 0.45))
    return finish(c, layer)


@recipe("animales/caballitodemar.png")
def caballitodemar():
    """A seahorse: curled tail, round belly, long snout and a fin crest."""
    c, layer, cr = drawing()

    def body(cr):
        cr.move_to(78, 20)                      # top of the head
        cr.curve_to(96, 16, 108, 28, 104, 40)   # crown to the back of the head
        cr.curve_to(112, 58, 104, 82, 92, 96)   # back
        cr.curve_to(84, 108, 80, 118, 86, 126)  # down to the tail
        cr.curve_to(94, 134, 84, 144, 74, 138)  # curl
        cr.curve_to(66, 132, 72, 122, 78, 124)
        cr.curve_to(72, 112, 60, 100, 60, 84)   # belly
        cr.curve_to(58, 68, 70, 58, 72, 50)
        cr.curve_to(64, 50, 54, 52, 40, 56)     # under the snout
        cr.curve_to(34, 58, 32, 48, 40, 46)
        cr.curve_to(54, 42, 64, 40, 68, 34)     # top of the snout
        cr.curve_to(68, 26, 72, 22, 78, 20)
        cr.close_path()
    body(cr)
    cr.set_source(D.vgrad(16, 140, ["#ffd54f", "#ff9f1c", "#f57f17"]))
    cr.fill()
    # belly rings
    cr.set_line_width(2.2)
    D.source(cr, D.alpha("#fff3c4", 0.9))
    for k in range(6):
        y = 66 + k * 8
        cr.move_to(62 + k * 1.2, y)
        cr.curve_to(68, y + 3, 74, y + 3, 80 - k, y - 1)
        cr.stroke()
    # dorsal fin
    cr.move_to(104, 58)
    cr.curve_to(122, 56, 126, 74, 108, 80)
    cr.close_path()
    D.source(cr, "#ffe082")
    cr.fill()
    # crown spikes
    for (x, y) in [(84, 17), (94, 19), (102, 27)]:
        cr.move_to(x - 4, y + 4)
        cr.line_to(x, y - 6)
        cr.line_to(x + 4, y + 4)
        cr.close_path()
        D.source(cr, "#ff9f1c")
        cr.fill()
    D.circle(cr, 82, 36, 6)
    D.source(cr, "white")
    cr.fill()
    D.circle(cr, 81, 36, 3.4)
    D.source(cr, "ink")
    cr.fill()
    return finish(c, layer)


@recipe("animales/mantaraya.png")
def mantaraya():
    """A manta ray seen from above: wide wings, head fins, a long thin tail."""
    c, layer, cr = drawing()
    cx, cy = 75, 66
    cr.move_to(cx, cy + 60)
    cr.line_to(cx + 3, cy + 18)
    cr.line_to(cx - 3, cy + 18)
    cr.close_path()
    D.source(cr, "#2f4f7f")
    cr.fill()

    def wings(cr):
        cr.move_to(cx, cy - 26)
        cr.curve_to(cx + 30, cy - 30, cx + 52, cy - 20, cx + 68, cy + 6)
        cr.curve_to(cx + 44, cy + 8, cx + 24, cy + 20, cx, cy + 28)
        cr.curve_to(cx - 24, cy + 20, cx - 44, cy + 8, cx - 68, cy + 6)
        cr.curve_to(cx - 52, cy - 20, cx - 30, cy - 30, cx, cy - 26)
        cr.close_path()
    wings(cr)
    cr.set_source(D.vgrad(cy - 30, cy + 28, ["#6f9fdc", "#3a6bb0", "#2f4f7f"]))
    cr.fill()
    # head fins
    for s in (-1, 1):
        cr.move_to(cx + s * 8, cy - 24)
        cr.curve_to(cx + s * 12, cy - 40, cx + s * 20, cy - 40, cx + s * 18, cy - 24)
        cr.close_path()
        D.source(cr, "#3a6bb0")
        cr.fill()
        D.circle(cr, cx + s * 12, cy - 18, 3.6)
        D.source(cr, "white")
        cr.fill()
        D.circle(cr, cx + s * 12, cy - 18, 2)
        D.source(cr, "ink")
        cr.fill()
    # pale spots
    for (dx, dy, r) in [(-30, -4, 5), (28, -2, 4), (-14, 8, 3.5), (16, 10, 3)]:
        D.circle(cr, cx + dx, cy + dy, r)
        D.source(cr, D.alpha("white", 0.55))
        cr.fill()
    cr.arc(cx, cy - 10, 10, math.radians(20), math.radians(160))
    cr.set_line_width(2)
    D.source(cr, "#1d3557")
    cr.stroke()
    return finish(c, layer)


@recipe("animales/pezpayaso.png")
def pezpayaso():
    """A clownfish: orange body, three white bands edged in black, round fins."""
    c, layer, cr = drawing()
    cx, cy = 70, 76
    # tail and fins first
    cr.move_to(cx + 44, cy)
    cr.curve_to(cx + 60, cy - 26, cx + 72, cy - 22, cx + 70, cy)
    cr.curve_to(cx + 72, cy + 22, cx + 60, cy + 26, cx + 44, cy)
    D.source(cr, "#ff7b00")
    cr.fill()
    for s in (-1, 1):
        D.ellipse(cr, cx + 6, cy + s * 30, 20, 12)
        D.source(cr, "#ff8c1a")
        cr.fill()

    def body(cr):
        D.ellipse(cr, cx, cy, 50, 32)
    body(cr)
    cr.set_source(D.vgrad(cy - 32, cy + 32, ["#ffb347", "#ff7b00", "#e65c00"]))
    cr.fill()
    cr.save()
    body(cr)
    cr.clip()
    for bx, w in [(-28, 12), (4, 14), (36, 10)]:
        cr.rectangle(cx + bx - w / 2 - 3, cy - 40, w + 6, 80)
        D.source(cr, "#2a1f2f")
        cr.fill()
        cr.rectangle(cx + bx - w / 2, cy - 40, w, 80)
        D.source(cr, "white")
        cr.fill()
    cr.restore()
    D.circle(cr, cx - 34, cy - 8, 6.5)
    D.source(cr, "white")
    cr.fill()
    D.circle(cr, cx - 35, cy - 8, 3.8)
    D.source(cr, "ink")
    cr.fill()
    cr.arc(cx - 40, cy + 8, 5, math.radians(10), math.radians(120))
    cr.set_line_width(2)
    D.source(cr, "#7a2e00")
    cr.stroke()
    return finish(c, layer)
