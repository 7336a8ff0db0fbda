"""Who lives where: the habitat pictures and the game's background.

- "animales/H.jpg", H = 1..7, HAB_W x HAB_H: the habitat, shown at 1.3 centred at
  (568, 192) with a white frame drawn by the game; the middle is left open, because
  the right animal slides into the centre of the picture.
- "animales/Hb.jpg": the same place come alive after a right answer: its animals at
  home around the edges, a warmer light and a few sparkles.
- "animales/0fondo.jpg", 1136 x 640: a meadow under a soft sky, quiet at the top
  middle (the habitat picture) and at the bottom (the tray of animals).

Habitats: 1 farm, 2 sea, 3 jungle, 4 savannah, 5 polar ice, 6 desert, 7 forest.
"""
import math

import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

HAB_W, HAB_H = 440, 250
W, H = 1136, 640


def _sun(c, x, y, r, colour="#ffd23f"):
    cr = c.cr
    cr.set_source(D.rgrad(x, y, r * 2.4, [(0, D.alpha("#fff6c2", 0.9)), (1, D.alpha("#fff6c2", 0))]))
    cr.paint()
    D.shape(c, lambda cr: D.circle(cr, x, y, r), D.rgrad(x - r / 3, y - r / 3, r * 1.4, [(0, "#fff3a0"), (1, colour)]),
            shadow=False)


def _stickers(c, items, rim=None):
    """Emoji stickers: (name, x, y, size[, flip])."""
    for it in items:
        name, x, y, size = it[:4]
        kit.sticker(c, name, x, y, size, flip=len(it) > 4 and it[4], rim=rim)


def _ground(c, y, colour, amp=8, waves=1.5, phase=0.0):
    kit.hills(c, y, colour, amp=amp, waves=waves, phase=phase)


# --- the seven places ----------------------------------------------------------------

def farm(c):
    kit.sky(c, "#76ccff", "#dff5ff")
    _sun(c, 380, 46, 24)
    kit.clouds(c, "farm", count=3, y_range=(0.08, 0.2), size=(60, 100))
    _ground(c, 150, "#8fdc5a", amp=10, waves=1.2)
    cr = c.cr
    # the red barn on the left
    def barn(cr):
        cr.move_to(30, 200)
        cr.line_to(30, 118)
        cr.line_to(60, 86)
        cr.line_to(120, 86)
        cr.line_to(150, 118)
        cr.line_to(150, 200)
        cr.close_path()
    D.shape(c, barn, D.vgrad(86, 200, ["#ff6b6b", "#d94141"]))
    D.shape(c, lambda cr: D.polygon(cr, [(22, 122), (60, 80), (120, 80), (158, 122), (150, 126), (118, 90),
                                         (62, 90), (30, 126)]), "white", shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, 66, 140, 48, 60, 4), "#8c2f2f", shadow=False)
    cr.set_line_width(4)
    D.source(cr, "white")
    for (a, b) in [((66, 140), (114, 200)), ((114, 140), (66, 200))]:
        cr.move_to(*a)
        cr.line_to(*b)
    cr.stroke()
    D.shape(c, lambda cr: D.rounded_rect(cr, 78, 100, 24, 22, 3), "#ffe9a8", shadow=False)
    # a fence across the field
    for x in range(176, HAB_W, 30):
        D.shape(c, lambda cr, x=x: D.rounded_rect(cr, x, 166, 10, 44, 4), "#f4e2c4", shadow=False)
    for y in (176, 194):
        D.shape(c, lambda cr, y=y: D.rounded_rect(cr, 170, y, HAB_W - 170, 8, 4), "#e8cfa4", shadow=False)
    _ground(c, 222, "#6cc644", amp=6, waves=2.0, phase=1.0)
    _stickers(c, [("sunflower", 406, 196, 50), ("1f33e", 184, 222, 40)], rim=0)


def farm_alive(c):
    farm(c)
    _stickers(c, [("cow", 340, 150, 70), ("pig", 385, 222, 52), ("rooster", 40, 226, 46),
                  ("1fabf", 150, 228, 44, True), ("horse", 266, 140, 60, True), ("chicken", 96, 234, 34),
                  ("sheep", 305, 226, 46)])


def sea(c):
    cr = c.cr
    cr.set_source(D.vgrad(0, HAB_H, ["#5fd0ff", "#1e88d6", "#135aa8"]))
    cr.paint()
    # light rays from the surface
    for k in range(5):
        x = 40 + k * 90
        cr.move_to(x, 0)
        cr.line_to(x + 40, 0)
        cr.line_to(x + 110, HAB_H)
        cr.line_to(x + 60, HAB_H)
        cr.close_path()
        D.source(cr, D.alpha("white", 0.08))
        cr.fill()
    _ground(c, 226, "#f6d98b", amp=7, waves=1.4)
    for (x, h, col) in [(24, 90, "#3ec46d"), (48, 60, "#2ea85a"), (400, 100, "#3ec46d"), (420, 70, "#2ea85a")]:
        cr.move_to(x, HAB_H)
        for k in range(9):
            cr.line_to(x + (6 if k % 2 else -6), HAB_H - h * (k + 1) / 9)
        cr.set_line_width(9)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        D.source(cr, col)
        cr.stroke()
    _stickers(c, [("1fab8", 90, 220, 56), ("1fab8", 356, 226, 46, True), ("spiral shell", 300, 234, 26),
                  ("rock", 150, 232, 36)], rim=0)
    r = seeded("sea-bubbles", 1)
    for k in range(18):
        x, y, rr = r.random() * HAB_W, r.random() * HAB_H * 0.8, 2 + r.random() * 5
        D.circle(cr, x, y, rr)
        cr.set_line_width(1.5)
        D.source(cr, D.alpha("white", 0.6))
        cr.stroke()


def sea_alive(c):
    sea(c)
    _stickers(c, [("spouting whale", 90, 60, 80), ("dolphin", 350, 56, 64, True), ("octopus", 380, 180, 54),
                  ("tropical fish", 60, 150, 40), ("shark", 250, 40, 50), ("crab", 200, 230, 34),
                  ("fish", 120, 120, 30, True)])


def jungle(c):
    cr = c.cr
    cr.set_source(D.vgrad(0, HAB_H, ["#b6f0a0", "#4fb66a"]))
    cr.paint()
    r = seeded("jungle", 1)
    for k in range(26):
        x, y, s = r.random() * HAB_W, r.random() * HAB_H * 0.7, 60 + r.random() * 60
        kit.sticker(c, "herb" if k % 2 else "leafy green", x, y, s, rotate=r.random() * 360, rim=0, shadow=False)
    # vines
    cr.set_line_width(5)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for x in (120, 210, 320):
        cr.move_to(x, 0)
        cr.curve_to(x - 20, 50, x + 20, 90, x - 6, 130)
        D.source(cr, "#2f7d32")
        cr.stroke()
    # a river across the bottom
    cr.move_to(0, 214)
    cr.curve_to(140, 200, 300, 230, HAB_W, 208)
    cr.line_to(HAB_W, HAB_H)
    cr.line_to(0, HAB_H)
    cr.close_path()
    cr.set_source(D.vgrad(200, HAB_H, ["#7fd6ff", "#3a9ee0"]))
    cr.fill()
    _stickers(c, [("palm tree", 40, 140, 120), ("palm tree", 404, 130, 130, True), ("hibiscus", 110, 196, 34),
                  ("hibiscus", 342, 200, 30)], rim=0)


def jungle_alive(c):
    jungle(c)
    _stickers(c, [("monkey", 100, 60, 62), ("tiger", 360, 214, 70, True), ("parrot", 360, 58, 54),
                  ("gorilla", 60, 204, 62), ("butterfly", 250, 40, 34), ("butterfly", 190, 130, 26)])


def savannah(c):
    kit.sky(c, "#ffc37a", "#ffe9b8")
    _sun(c, 340, 80, 40, "#ff9f1c")
    _ground(c, 170, "#e6c65c", amp=6, waves=1.0)
    cr = c.cr
    # two flat-topped acacia trees
    for (x, y, s) in [(70, 160, 1.0), (380, 150, 0.8)]:
        cr.set_line_width(8 * s)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        D.source(cr, "#7a4a22")
        cr.move_to(x, y + 20 * s)
        cr.line_to(x, y - 40 * s)
        cr.move_to(x, y - 20 * s)
        cr.line_to(x - 26 * s, y - 56 * s)
        cr.move_to(x, y - 28 * s)
        cr.line_to(x + 30 * s, y - 60 * s)
        cr.stroke()
        D.shape(c, lambda cr, x=x, y=y, s=s: D.ellipse(cr, x, y - 66 * s, 76 * s, 18 * s), "#5aa02c")
    r = seeded("savannah-grass", 1)
    cr.set_line_width(2)
    for k in range(90):
        x, y = r.random() * HAB_W, 175 + r.random() * 75
        cr.move_to(x, y)
        cr.line_to(x + (r.random() - 0.5) * 8, y - 8 - r.random() * 10)
        D.source(cr, "#c9a23c")
        cr.stroke()


def savannah_alive(c):
    savannah(c)
    _stickers(c, [("elephant", 70, 200, 80), ("giraffe face", 380, 110, 60), ("lion face", 360, 214, 66, True),
                  ("1f993", 150, 210, 52), ("rhinoceros", 280, 226, 48, True)])


def polar(c):
    kit.sky(c, "#9fd8ff", "#eaf8ff")
    cr = c.cr
    # a soft aurora
    for k, col in enumerate(("#7cf5c5", "#9b8cff")):
        cr.move_to(0, 50 + k * 18)
        cr.curve_to(120, 10 + k * 18, 300, 90 + k * 18, HAB_W, 30 + k * 18)
        cr.set_line_width(18)
        D.source(cr, D.alpha(col, 0.35))
        cr.stroke()
    # icebergs
    for pts in ([(20, 150), (70, 80), (110, 100), (150, 150)], [(300, 150), (350, 70), (380, 90), (430, 150)]):
        D.shape(c, lambda cr, pts=pts: D.polygon(cr, pts), D.vgrad(70, 150, ["#ffffff", "#bfe6ff"]))
    cr.rectangle(0, 150, HAB_W, HAB_H - 150)
    cr.set_source(D.vgrad(150, HAB_H, ["#2f8fd8", "#1c6bb0"]))
    cr.fill()
    for (x, y, w) in [(40, 190, 150), (250, 200, 180), (150, 234, 140)]:
        D.shape(c, lambda cr, x=x, y=y, w=w: D.rounded_rect(cr, x, y, w, 20, 10), D.vgrad(y, y + 20, ["#ffffff", "#d4efff"]))
    r = seeded("polar-snow", 1)
    for k in range(40):
        D.circle(cr, r.random() * HAB_W, r.random() * 140, 1.5 + r.random() * 2)
        D.source(cr, D.alpha("white", 0.9))
        cr.fill()


def polar_alive(c):
    polar(c)
    _stickers(c, [("1f43b-200d-2744-fe0f", 80, 170, 64), ("penguin", 300, 186, 46), ("penguin", 340, 190, 40),
                  ("1f9ad", 390, 210, 52, True), ("snowman", 410, 110, 44)])


def desert(c):
    kit.sky(c, "#ffd98a", "#fff1cf")
    _sun(c, 90, 60, 32, "#ff9f1c")
    cr = c.cr
    D.shape(c, lambda cr: D.polygon(cr, [(250, 150), (310, 80), (370, 150)]), D.vgrad(80, 150, ["#f2c27a", "#d99b4a"]))
    D.shape(c, lambda cr: D.polygon(cr, [(330, 150), (370, 104), (410, 150)]), D.vgrad(104, 150, ["#e8b46a", "#cf8e3e"]))
    _ground(c, 160, "#f4cf7e", amp=16, waves=1.2)
    _ground(c, 206, "#ecbd62", amp=10, waves=1.7, phase=2.0)
    _stickers(c, [("cactus", 40, 170, 70), ("cactus", 412, 196, 54), ("rock", 150, 226, 30)], rim=0)


def desert_alive(c):
    desert(c)
    _stickers(c, [("bactrian camel", 90, 190, 76), ("scorpion", 300, 226, 40), ("lizard", 380, 226, 44),
                  ("dromedary camel", 230, 140, 50, True)])


def forest(c):
    kit.sky(c, "#8fd8ff", "#e6f7ff")
    kit.clouds(c, "forest", count=2, y_range=(0.08, 0.16), size=(60, 90))
    _ground(c, 130, "#5cb85c", amp=14, waves=1.1)
    r = seeded("forest", 1)
    for k in range(9):
        x = 20 + k * 50 + r.random() * 12
        kit.sticker(c, "evergreen tree" if k % 3 else "deciduous tree", x, 110 + r.random() * 20, 90 + r.random() * 30,
                    rim=0)
    _ground(c, 200, "#4caf50", amp=6, waves=1.8, phase=0.5)
    cr = c.cr
    cr.move_to(180, HAB_H)
    cr.curve_to(200, 220, 240, 210, 230, 190)
    cr.line_to(250, 190)
    cr.curve_to(270, 210, 270, 230, 280, HAB_H)
    cr.close_path()
    D.source(cr, "#d9b27a")
    cr.fill()
    _stickers(c, [("mushroom", 120, 230, 30), ("mushroom", 330, 226, 24), ("fallen leaf", 60, 236, 26),
                  ("blossom", 390, 236, 26)], rim=0)


def forest_alive(c):
    forest(c)
    _stickers(c, [("bear face", 80, 200, 76), ("chipmunk", 360, 214, 46, True), ("owl", 400, 110, 48),
                  ("raccoon", 150, 210, 44), ("deer", 330, 150, 54), ("hedgehog", 240, 236, 32)])


PLACES = {1: (farm, farm_alive), 2: (sea, sea_alive), 3: (jungle, jungle_alive), 4: (savannah, savannah_alive),
          5: (polar, polar_alive), 6: (desert, desert_alive), 7: (forest, forest_alive)}


def _alive_light(c):
    """The second version's warmer light and a few sparkles."""
    cr = c.cr
    cr.set_source(D.rgrad(HAB_W / 2, HAB_H / 2, HAB_W * 0.7, [(0, D.alpha("#fff6c2", 0.28)), (1, D.alpha("#fff6c2", 0))]))
    cr.paint()
    r = seeded("alive-sparkles", 1)
    for k in range(7):
        x, y, s = 30 + r.random() * (HAB_W - 60), 20 + r.random() * (HAB_H - 40), 10 + r.random() * 10
        D.sparkle(cr, x, y, s, 0.2)
        D.source(cr, D.alpha("white", 0.9))
        cr.fill()


@recipe("animales/{h}.jpg", h=sorted(PLACES))
def habitat(h):
    c = D.Canvas(HAB_W, HAB_H, bg="white")
    PLACES[h][0](c)
    return c


@recipe("animales/{h}b.jpg", h=sorted(PLACES))
def habitat_alive(h):
    c = D.Canvas(HAB_W, HAB_H, bg="white")
    PLACES[h][1](c)
    _alive_light(c)
    return c


@recipe("animales/0fondo.jpg")
def fondo():
    c = D.Canvas(W, H, bg="white")
    kit.sky(c, "#8ed6ff", "#e9f8ff")
    kit.sunburst(c, W / 2, 190, rays=18, colours=(D.alpha("#ffffff", 0.16), D.alpha("#ffffff", 0.0)), reach=900)
    kit.clouds(c, "fondo", count=5, y_range=(0.05, 0.32), size=(120, 200), opacity=0.85)
    kit.hills(c, 400, "#a6e07a", amp=30, waves=1.4, phase=0.6)
    kit.hills(c, 460, "#7ccf52", amp=22, waves=2.1, phase=2.0)
    kit.confetti_dots(c, "fondo-flowers", count=70, colours=["white", "yellow", "pink"], size=(3, 6), opacity=0.8,
                      area=(0, 470, W, H - 470))
    return c
