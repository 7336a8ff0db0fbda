"""What they eat: the animal and food pictures "animales/NAME.png" its table names,
but for the animals other games show too (recipes/shared_animals.py draws those).

Every picture has the shared form (ITEM x ITEM units, a sticker drawn at PX times
that): the game shows foods at 1.1 and 1.5 while dragged, and the animal at 1.3
inside a target circle of radius 100 (so 150 units keep it inside the circle) and at
1.9 when it jumps.

Most subjects are Twemoji (by Unicode name or codepoints); a few that Twemoji lacks
(hay bale, bamboo, a grass tuft, a tin of sardines) are drawn here.
"""
import math

from recipes.shared_animals import ITEM, PX, drawing, finish, sticker
from tool import draw as D
from tool.recipe import recipe

# Animals of the table (entry 1 of a row, and "raton" also as a food).
ANIMALS = {
    "conejo": "rabbit", "gato": "cat", "perro": "dog", "raton": "mouse", "serpiente": "snake",
    "vaca": "cow", "abeja": "honeybee", "rana": "frog face", "pajaro": "bird",
}

FOODS = {
    "avellanas": "chestnut", "cafe": "hot beverage", "cake": "shortcake", "calabaza": "jack-o-lantern",
    "cebolla": "onion", "cerezas": "cherries", "coco": "coconut", "cookies": "cookie", "donut": "doughnut",
    "filete": "cut of meat", "flor": "tulip", "galleta": "waffle", "hamburgesa": "hamburger",
    "helado": "ice cream", "helado2": "soft ice cream", "hotdog": "hot dog", "hueso": "bone",
    "huevofrito": "cooking", "lata": "canned food", "leche": "glass of milk", "lechuga": "leafy green",
    "limon": "lemon", "maiz": "ear of maize", "manzana": "red apple", "melocoton": "peach", "miel": "honey pot",
    "muffin": "cupcake", "pastel": "birthday cake", "patatas": "french fries", "pera": "pear",
    "pimiento": "bell pepper", "pimiento2": "hot pepper", "piruleta": "lollipop",
    "pizza": "slice of pizza", "platano": "banana", "queso": "cheese wedge", "sopa": "pot of food",
    "steak": "meat on bone", "uvas": "grapes", "yogurt": "bowl with spoon", "zanahoria": "carrot",
    "hojas": "leaf fluttering in wind", "mosca": "fly", "gusano": "worm", "eucalipto": "herb",
}

# Turned a little so that a row of pictures looks lively rather than stamped.
TILT = {"zanahoria": -20, "hueso": -25, "platano": 10, "maiz": -15, "raton": 0, "serpiente": 0}


@recipe("animales/{name}.png", name=sorted(set(ANIMALS) | set(FOODS)))
def emoji_picture(name):
    c = D.Canvas(ITEM * PX, ITEM * PX)
    sticker(c, ANIMALS.get(name) or FOODS[name], rotate=TILT.get(name, 0))
    return c


@recipe("animales/heno.png")
def heno():
    """A round hay bale with its spiral and a few loose straws."""
    c, layer, cr = drawing()
    cx, cy, r = ITEM / 2, ITEM / 2 + 6, 54
    D.circle(cr, cx, cy, r)
    cr.set_source(D.rgrad(cx - 14, cy - 16, r * 1.2, [(0, "#ffe59a"), (0.7, "#f2c14e"), (1, "#d69a2d")]))
    cr.fill()
    cr.set_line_width(3.2)
    D.source(cr, "#b9801f")
    for k in range(36):
        a = k * 0.55
        rr = 4 + k * 1.35
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if k == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.stroke()
    cr.set_line_width(2.4)
    D.source(cr, "#e0a83a")
    for k in range(9):
        a = math.radians(200 + k * 16)
        x0, y0 = cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a)
        cr.move_to(x0, y0)
        cr.line_to(x0 + 14 * math.cos(a - 0.5), y0 + 14 * math.sin(a - 0.5))
    cr.stroke()
    return finish(c, layer)


@recipe("animales/bambu.png")
def bambu():
    """Three green bamboo canes with joints and a few leaves."""
    c, layer, cr = drawing()
    for i, (x, top, tilt) in enumerate([(52, 22, -0.12), (78, 14, 0.02), (102, 28, 0.14)]):
        cr.save()
        cr.translate(x, 132)
        cr.rotate(tilt)
        h = 132 - top
        D.rounded_rect(cr, -9, -h, 18, h, 7)
        cr.set_source(D.vgrad(-h, 0, ["#9be15d", "#4caf50"]))
        cr.fill()
        D.source(cr, "#2e7d32")
        for j in range(1, 4):
            y = -h * j / 4
            D.rounded_rect(cr, -11, y - 3, 22, 6, 3)
            cr.fill()
        # a leaf off the upper joint
        cr.move_to(8, -h * 0.75)
        cr.curve_to(30, -h * 0.9, 42, -h * 0.8, 46, -h * 0.72)
        cr.curve_to(34, -h * 0.66, 20, -h * 0.66, 8, -h * 0.72)
        D.source(cr, "#66bb44" if i != 1 else "#7cc94f")
        cr.fill()
        cr.restore()
    return finish(c, layer)


@recipe("animales/hierba.png")
def hierba():
    """A tuft of fresh grass with two small flowers."""
    c, layer, cr = drawing()
    base = 126
    blades = [(-44, 70, -0.5), (-30, 96, -0.3), (-16, 104, -0.12), (0, 112, 0.0), (14, 100, 0.15),
              (28, 92, 0.32), (42, 72, 0.5), (-6, 80, -0.22), (20, 76, 0.25)]
    for i, (dx, h, lean) in enumerate(blades):
        x0 = ITEM / 2 + dx
        tipx, tipy = x0 + lean * h * 0.9, base - h
        cr.move_to(x0 - 8, base)
        cr.curve_to(x0 - 6, base - h * 0.5, tipx - 2, tipy + h * 0.2, tipx, tipy)
        cr.curve_to(tipx + 2, tipy + h * 0.2, x0 + 6, base - h * 0.5, x0 + 8, base)
        cr.close_path()
        cr.set_source(D.vgrad(tipy, base, ["#b6f07a" if i % 2 else "#8fdc5a", "#3f9e3a"]))
        cr.fill()
    for (fx, fy, col) in [(48, 58, "#ffffff"), (104, 66, "#ffd23f")]:
        for k in range(5):
            a = k * 2 * math.pi / 5
            D.circle(cr, fx + 7 * math.cos(a), fy + 7 * math.sin(a), 5.5)
            D.source(cr, col)
            cr.fill()
        D.circle(cr, fx, fy, 4.5)
        D.source(cr, "#ff9f1c" if col == "#ffffff" else "#a0673a")
        cr.fill()
    D.rounded_rect(cr, 24, base - 6, ITEM - 48, 12, 6)
    D.source(cr, "#3f9e3a")
    cr.fill()
    return finish(c, layer)


@recipe("animales/sardinas.png")
def sardinas():
    """An open tin with three silver sardines."""
    c, layer, cr = drawing()
    cx, cy, w, h = ITEM / 2, ITEM / 2 + 10, 122, 74
    D.rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, 26)
    cr.set_source(D.vgrad(cy - h / 2, cy + h / 2, ["#e8edf7", "#9aa6c2"]))
    cr.fill()
    D.rounded_rect(cr, cx - w / 2 + 7, cy - h / 2 + 7, w - 14, h - 14, 20)
    D.source(cr, "#5b6b8f")
    cr.fill()
    for i, dy in enumerate((-18, 0, 18)):
        y = cy + dy
        cr.move_to(cx - 44, y)
        cr.curve_to(cx - 20, y - 13, cx + 20, y - 12, cx + 34, y)
        cr.curve_to(cx + 20, y + 12, cx - 20, y + 13, cx - 44, y)
        cr.close_path()
        cr.set_source(D.vgrad(y - 12, y + 12, ["#f5f8ff", "#b7c4dc", "#7f8fb0"]))
        cr.fill()
        cr.move_to(cx + 32, y)
        cr.line_to(cx + 46, y - 9)
        cr.line_to(cx + 46, y + 9)
        cr.close_path()
        D.source(cr, "#9aa9c8")
        cr.fill()
        D.circle(cr, cx - 34, y - 2, 2.6)
        D.source(cr, "ink")
        cr.fill()
    # the rolled-back lid
    cr.save()
    cr.translate(cx + 30, cy - h / 2 - 6)
    cr.rotate(-0.35)
    D.rounded_rect(cr, -40, -12, 80, 18, 9)
    cr.set_source(D.vgrad(-12, 6, ["#fdfdff", "#b3bdd4"]))
    cr.fill()
    cr.restore()
    return finish(c, layer)
