"""What they eat: the kitchen "animales/0mesa.jpg" behind the game (1136 x 640).

The upper part is the kitchen wall, kept quiet in the middle where the target
circle stands (centre (568, 144), radius 100); the lower part, from y 330, is the
table with a checked cloth where the four foods wait (y about 469). The scene
squeezes the picture to the visible width on narrower screens (to 3/4 on a 4:3
screen), so the shelf stands far enough right to stay clear of the food that comes
to rest right of the animal.
"""
import math

import cairo

from tool import draw as D
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

W, H = 1136, 640
TABLE_Y = 330


def _wall(c):
    cr = c.cr
    cr.set_source(D.vgrad(0, TABLE_Y, ["#ffe6bf", "#ffd9a3"]))
    cr.rectangle(0, 0, W, TABLE_Y)
    cr.fill()
    # soft vertical stripes and small hearts of wallpaper
    for k in range(0, W, 56):
        cr.rectangle(k, 0, 22, TABLE_Y)
        D.source(cr, D.alpha("#ffc98a", 0.35))
        cr.fill()
    r = seeded("kitchen-wall", 1)
    for k in range(40):
        x, y = r.random() * W, 16 + r.random() * (TABLE_Y - 60)
        if abs(x - W / 2) < 150 and y < 270:
            continue
        D.heart(cr, x, y, 9)
        D.source(cr, D.alpha("#ff8fab", 0.28))
        cr.fill()
    # a tiled strip above the table
    for k in range(0, W, 40):
        D.rounded_rect(cr, k + 2, TABLE_Y - 46, 36, 36, 6)
        D.source(cr, "#bfe8ff" if (k // 40) % 2 else "#e9f7ff")
        cr.fill()


def _window(c, x, y, w, h):
    cr = c.cr
    D.shape(c, lambda cr: D.rounded_rect(cr, x - 10, y - 10, w + 20, h + 20, 18), "white")
    layer = c.layer()
    kit.sky(layer, "#7fd3ff", "#dff6ff")
    kit.hills(layer, y + h * 0.85, "#7ed957", amp=14, waves=1.3)
    kit.clouds(layer, "kitchen", count=2, y_range=(0.1, 0.25), size=(70, 110))
    mask = c.layer()
    D.rounded_rect(mask.cr, x, y, w, h, 10)
    D.source(mask.cr, "black")
    mask.cr.fill()
    cr.save()
    D.rounded_rect(cr, x, y, w, h, 10)
    cr.clip()
    cr.set_source_surface(layer.surface, 0, 0)
    cr.paint()
    cr.restore()
    cr.set_line_width(8)
    D.source(cr, "white")
    cr.move_to(x + w / 2, y)
    cr.line_to(x + w / 2, y + h)
    cr.move_to(x, y + h / 2)
    cr.line_to(x + w, y + h / 2)
    cr.stroke()
    # curtains
    for side in (-1, 1):
        def curtain(cr, side=side):
            x0 = x - 24 if side < 0 else x + w + 24
            x1 = x0 + side * -70
            cr.move_to(x0, y - 24)
            cr.line_to(x1, y - 24)
            cr.curve_to(x1 - side * -10, y + h * 0.4, x0 + side * -26, y + h * 0.6, x0 + side * -8, y + h + 20)
            cr.line_to(x0, y + h + 20)
            cr.close_path()
        D.shape(c, curtain, D.vgrad(y, y + h, ["#ff8fab", "#ff5a7a"]))
    D.shape(c, lambda cr: D.rounded_rect(cr, x - 40, y - 34, w + 80, 16, 8), "#a0673a")


def _shelf(c, x, y):
    D.shape(c, lambda cr: D.rounded_rect(cr, x - 100, y, 200, 16, 6), "#b97a45")
    for dx, name, size in [(-64, "teapot", 64), (2, "potted plant", 74), (64, "jar", 54)]:
        kit.sticker(c, name, x + dx, y - size / 2 + 6, size, rim=0)


def _cloth(c):
    cr = c.cr
    # the table's wooden edge, then a red-and-white checked cloth
    cr.rectangle(0, TABLE_Y - 8, W, 16)
    D.source(cr, "#b97a45")
    cr.fill()
    cr.set_source(D.vgrad(TABLE_Y, H, ["#fffdf8", "#fff1e6"]))
    cr.rectangle(0, TABLE_Y + 6, W, H - TABLE_Y)
    cr.fill()
    rows = 7
    y = TABLE_Y + 6
    for i in range(rows):
        hrow = 26 + i * 8
        for pass_ in range(2):
            for k in range(-2, 40):
                cw = 44 + i * 8
                x0 = W / 2 + (k - 20) * cw
                if pass_ == 0 and k % 2 == 0:
                    cr.rectangle(x0, y, cw, hrow)
                    D.source(cr, D.alpha("#ff5a5f", 0.45))
                    cr.fill()
            if pass_ == 0 and i % 2 == 0:
                cr.rectangle(0, y, W, hrow)
                D.source(cr, D.alpha("#ff5a5f", 0.35))
                cr.fill()
        y += hrow
    # a soft light in the middle of the table
    cr.set_source(D.rgrad(W / 2, TABLE_Y + 150, 520, [(0, D.alpha("white", 0.35)), (1, D.alpha("white", 0))]))
    cr.rectangle(0, TABLE_Y + 6, W, H - TABLE_Y)
    cr.fill()
    # shadow under the wall's edge
    g = cairo.LinearGradient(0, TABLE_Y + 6, 0, TABLE_Y + 40)
    g.add_color_stop_rgba(0, 0.23, 0.16, 0.35, 0.25)
    g.add_color_stop_rgba(1, 0.23, 0.16, 0.35, 0)
    cr.set_source(g)
    cr.rectangle(0, TABLE_Y + 6, W, 34)
    cr.fill()


@recipe("animales/0mesa.jpg")
def mesa():
    c = D.Canvas(W, H, bg="cream")
    _wall(c)
    _window(c, 190, 60, 200, 170)
    _shelf(c, 1000, 200)
    _cloth(c)
    return c
