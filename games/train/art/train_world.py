"""The circus train's world pictures: the fifty terrains drawn from the level table
(each "circustrain/terreno{n}.png" with its collision shape "terreno{n}b.png", made from
the same ground polyline so art and physics agree), the flat extension "terreno.png",
the tent, the engine, its two cars, wheels and coupling boards, and the 44 pieces with
the shapes "p{k}b.png" of the shaped ones (kinds 12..39).

Sizes are world units at scale 1 = pixels:
- terrain 2048 wide, h high (the level's "h"); extension 2036 x 400 (flat, grass on top);
- tent "circo.png" 600 x 560, drawn at 0.7 with its bottom-left corner on the finish;
- engine "maquina.png" 150 x 96 centred on its origin (wheels at -58 and +30, 46 below),
  its body shape "maquina_s.png" (the low body: cab base, boiler and chassis);
- cars "vagon1.png" / "vagon2.png" 130 x 64 (wheels at -50 and +50, 41 below the centre);
- wheel "rueda.png" 36 x 36; board "board.png" 24 x 10;
- pieces at the sizes of games/train/data/pieces.json.
"""
import json
import math
import os

import cairo

from tool import draw as D
from tool.env import rng as seeded
from tool.recipe import recipe, register

GAME_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_DIR = os.path.join(GAME_DIR, "data")


def _read(name):
    with open(os.path.join(DATA_DIR, name), encoding="utf-8") as f:
        return f.read()


LEVELS_TEXT = _read("levels.json")
PIECES_TEXT = _read("pieces.json")
LEVELS = json.loads(LEVELS_TEXT)["levels"]
PIECES = {p["kind"]: p for p in json.loads(PIECES_TEXT)["pieces"]}

EARTH = ["#c98a4b", "#a96a35", "#87522a"]
GRASS = ("#6fd35a", "#3fae45")
STONES = ["#d9b38a", "#b98d62", "#e8c9a2", "#9c7450"]
INK = "#4a2f1e"


# --- terrain -----------------------------------------------------------------------------------

def _surface(level):
    return [(float(x), float(d)) for x, d in level["ground"]]


def _ground_path(cr, pts, w, h):
    cr.move_to(0, h)
    for x, d in pts:
        cr.line_to(x, d)
    cr.line_to(w, h)
    cr.close_path()


def _paint_ground(c, pts, w, h, seed):
    """Earth with stones and a grass band along the surface, inside the ground shape."""
    cr = c.cr
    cr.save()
    _ground_path(cr, pts, w, h)
    cr.clip()
    # The earth darkens with depth in world units, the same in every picture, so
    # that the terrain and its extensions join without a seam.
    cr.set_source(D.vgrad(0, 400, EARTH))
    cr.paint()
    r = seeded("stones", seed)
    for _ in range(int(w * h / 2600)):
        x, y = r.random() * w, 20 + r.random() * h
        rx, ry = 5 + 12 * r.random(), 4 + 8 * r.random()
        D.ellipse(cr, x, y, rx, ry)
        D.source(cr, D.alpha(STONES[int(r.integers(len(STONES)))], 0.85))
        cr.fill_preserve()
        D.source(cr, D.alpha(INK, 0.25))
        cr.set_line_width(1.5)
        cr.stroke()
    # Soil stripes, darker down.
    for k in range(int(h / 60) + 1):
        cr.move_to(0, 40 + k * 60)
        for x in range(0, int(w) + 64, 64):
            cr.line_to(x, 40 + k * 60)
        D.source(cr, D.alpha("#6b3f1f", 0.12))
        cr.set_line_width(3)
        cr.stroke()
    # The grass band follows the surface, walls included.
    cr.new_path()
    for i, (x, d) in enumerate(pts):
        (cr.move_to if i == 0 else cr.line_to)(x, d)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, GRASS[1])
    cr.set_line_width(30)
    cr.stroke_preserve()
    D.source(cr, GRASS[0])
    cr.set_line_width(18)
    cr.stroke_preserve()
    D.source(cr, D.alpha("white", 0.25))
    cr.set_line_width(4)
    cr.stroke()
    cr.restore()
    # Tufts and flowers on the flat stretches, drawn just above the surface line.
    for (x1, d1), (x2, d2) in zip(pts, pts[1:]):
        if x2 - x1 < 30:
            continue
        n = int((x2 - x1) / 45)
        for k in range(n):
            t = (k + 0.3 + 0.4 * r.random()) / max(n, 1)
            x, d = x1 + t * (x2 - x1), d1 + t * (d2 - d1)
            if r.random() < 0.18:
                col = ["#ff5a5f", "#ffd23f", "#ffffff", "#9b5de5"][int(r.integers(4))]
                D.circle(cr, x, d + 3, 3.5)
                D.source(cr, col)
                cr.fill()
            else:
                for s in (-4, 0, 4):
                    cr.move_to(x + s, d + 6)
                    cr.line_to(x + s * 1.6, d - 1 - 3 * r.random())
                D.source(cr, GRASS[1])
                cr.set_line_width(2.2)
                cr.stroke()


def terrain(n, rec=None):
    lv = LEVELS[n - 1]
    w, h = 2048, lv["h"]
    c = D.Canvas(w, h)
    _paint_ground(c, _surface(lv), w, h, n)
    return c


def terrain_shape(n, rec=None):
    lv = LEVELS[n - 1]
    w, h = 2048, lv["h"]
    c = D.Canvas(w, h)
    _ground_path(c.cr, _surface(lv), w, h)
    D.source(c.cr, "black")
    c.cr.fill()
    return c


for _lv in LEVELS:
    # Each terrain is keyed by its own record, so editing one level remakes only its pictures.
    register(f"circustrain/terreno{_lv['n']}.png", terrain, cost=2, n=_lv["n"], rec=json.dumps(_lv))
    register(f"circustrain/terreno{_lv['n']}b.png", terrain_shape, n=_lv["n"], rec=json.dumps(_lv))


@recipe("circustrain/terreno.png")
def extension():
    c = D.Canvas(2036, 400)
    _paint_ground(c, [(0, 0), (2036, 0)], 2036, 400, "ext")
    return c


# --- the tent ------------------------------------------------------------------------------------

@recipe("circustrain/circo.png")
def tent():
    w, h = 600, 560
    c = D.Canvas(w, h)
    base = h - 4
    # Body: red and white stripes under a scalloped edge.
    def body(cr):
        cr.move_to(40, base)
        cr.line_to(60, 250)
        cr.line_to(540, 250)
        cr.line_to(560, base)
        cr.close_path()
    layer = D.shape(c, body, "white", shadow={"dy": 6, "blur": 8, "opacity": 0.3})
    cr = c.cr
    cr.save()
    body(cr)
    cr.clip()
    for k in range(12):
        if k % 2 == 0:
            x = 40 + k * 43.3
            cr.rectangle(x, 240, 43.3, base)
            D.source(cr, "#ff4d5a")
            cr.fill()
    cr.restore()
    # Door: a dark arch with curtains pulled aside.
    def door(cr):
        cr.move_to(230, base)
        cr.line_to(230, 400)
        cr.arc(300, 400, 70, math.pi, 2 * math.pi)
        cr.line_to(370, base)
        cr.close_path()
    D.shape(c, door, "#3b2a58", shadow=False)
    for sx in (1, -1):
        def curtain(cr, sx=sx):
            x0 = 300 - sx * 70
            cr.move_to(x0, 400)
            cr.curve_to(x0 + sx * 10, 460, x0 + sx * 30, 520, x0 + sx * 5, base)
            cr.line_to(x0 - sx * 8, base)
            cr.line_to(x0 - sx * 8, 380)
            cr.close_path()
        D.shape(c, curtain, "#ffd23f", shadow=False, outline="#e0a800", outline_w=2)
    # Roof: a cone in stripes with a scalloped hem.
    def roof(cr):
        cr.move_to(300, 40)
        cr.line_to(585, 265)
        cr.line_to(15, 265)
        cr.close_path()
    D.shape(c, roof, "white", shadow={"dy": 5, "blur": 6, "opacity": 0.3})
    cr.save()
    roof(cr)
    cr.clip()
    for k in range(10):
        if k % 2 == 0:
            cr.move_to(300, 40)
            cr.line_to(15 + k * 57, 265)
            cr.line_to(15 + (k + 1) * 57, 265)
            cr.close_path()
            D.source(cr, "#ff4d5a")
            cr.fill()
    cr.restore()
    for k in range(10):
        x = 15 + k * 57 + 28.5
        D.circle(cr, x, 265, 28.5)
        D.source(cr, "#ffd23f" if k % 2 else "#5cc8ff")
        cr.fill()
    # Flag on the pole.
    cr.rectangle(297, 0, 6, 44)
    D.source(cr, INK)
    cr.fill()
    cr.move_to(303, 4)
    cr.line_to(350, 16)
    cr.line_to(303, 28)
    cr.close_path()
    D.source(cr, "#3ec46d")
    cr.fill()
    # A star over the door.
    D.shape(c, lambda cr: D.star(cr, 300, 300, 26, 11, round_=0.2), "#ffd23f", outline="white", outline_w=3)
    return c


# --- the train ----------------------------------------------------------------------------------

def _engine(c, shape_only=False):
    cr = c.cr
    col = "black" if shape_only else None
    # Cab at the back (left), boiler in front, chimney on the boiler.
    cab = lambda cr: D.rounded_rect(cr, 6, 18, 56, 66, 8)
    boiler = lambda cr: D.rounded_rect(cr, 56, 44, 88, 40, 18)
    chassis = lambda cr: D.rounded_rect(cr, 2, 74, 146, 18, 6)
    chimney = lambda cr: (cr.move_to(104, 46), cr.line_to(100, 14), cr.line_to(128, 14), cr.line_to(124, 46),
                          cr.close_path())
    if shape_only:
        # The body that collides and carries the mass: low and long (cab base, boiler,
        # chassis), so that the engine sits firmly and does not rear up on a climb.
        low_cab = lambda cr: D.rounded_rect(cr, 6, 44, 56, 40, 8)
        for p in (low_cab, boiler, chassis):
            p(cr)
            D.source(cr, col)
            cr.fill()
        return c
    D.shape(c, chimney, D.vgrad(14, 46, ["#5e60ce", "#3b2a58"]), outline=INK, outline_w=2.5, shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, 96, 8, 36, 10, 4), "#ffd23f", outline=INK, outline_w=2.5, shadow=False)
    D.shape(c, boiler, D.vgrad(44, 84, ["#7cd4ff", "#3a86ff", "#2a5fcf"]), outline=INK, outline_w=3, shadow=False,
            gloss=0.8, bbox=(56, 44, 88, 40))
    for x in (78, 100, 122):
        cr.rectangle(x, 44, 5, 40)
        D.source(cr, "#ffd23f")
        cr.fill()
    D.shape(c, cab, D.vgrad(18, 84, ["#ff8a8f", "#ff5a5f", "#d93e48"]), outline=INK, outline_w=3, shadow=False,
            gloss=0.6, bbox=(6, 18, 56, 66))
    D.shape(c, lambda cr: D.rounded_rect(cr, 2, 10, 64, 14, 6), "#ffd23f", outline=INK, outline_w=2.5, shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, 16, 30, 34, 26, 6), "#fff6e0", outline=INK, outline_w=2.5, shadow=False)
    D.shape(c, chassis, "#3b2a58", shadow=False)
    # Headlamp and a star on the cab.
    D.shape(c, lambda cr: D.circle(cr, 142, 58, 7), "#fff1b8", outline=INK, outline_w=2, shadow=False)
    D.shape(c, lambda cr: D.star(cr, 33, 68, 8, 3.5), "#ffd23f", shadow=False)
    return c


@recipe("circustrain/maquina.png")
def engine_picture():
    return _engine(D.Canvas(150, 96))


@recipe("circustrain/maquina_s.png")
def engine_shape():
    return _engine(D.Canvas(150, 96), shape_only=True)


CAR_LOOKS = {1: ("#ffd23f", "#ff9f1c", "lion face"), 2: ("#3ec46d", "#2a9a55", "elephant")}


@recipe("circustrain/vagon{k}.png", k=[1, 2])
def car(k):
    from tool import kit
    light, dark, animal = CAR_LOOKS[k]
    w, h = 130, 64
    c = D.Canvas(w, h)
    cr = c.cr
    D.shape(c, lambda cr: D.rounded_rect(cr, 3, 4, 124, 50, 8), D.vgrad(4, 54, [D.lighter(light, 0.2), light, dark]),
            outline=INK, outline_w=3, shadow=False)
    # A cage window with the passenger behind the bars.
    D.shape(c, lambda cr: D.rounded_rect(cr, 16, 12, 98, 32, 6), "#fff6e0", outline=INK, outline_w=2.5, shadow=False)
    kit.sticker(c, animal, 65, 29, 34, shadow=False)
    for x in range(24, 112, 14):
        cr.rectangle(x, 12, 3.5, 32)
        D.source(cr, "#a0673a")
        cr.fill()
    D.shape(c, lambda cr: D.rounded_rect(cr, 0, 50, 130, 12, 5), "#3b2a58", shadow=False)
    for x in (10, 120):
        D.shape(c, lambda cr, x=x: D.star(cr, x, 8, 6, 2.6), "white", shadow=False)
    return c


@recipe("circustrain/rueda.png")
def wheel():
    c = D.Canvas(36, 36)
    cr = c.cr
    D.shape(c, lambda cr: D.circle(cr, 18, 18, 17), "#3b2a58", shadow=False)
    D.shape(c, lambda cr: D.circle(cr, 18, 18, 12.5), "#ff5a5f", shadow=False)
    for k in range(6):
        a = k * math.pi / 3
        cr.move_to(18, 18)
        cr.line_to(18 + 12 * math.cos(a), 18 + 12 * math.sin(a))
    D.source(cr, "#fff6e0")
    cr.set_line_width(3)
    cr.stroke()
    D.shape(c, lambda cr: D.circle(cr, 18, 18, 4.5), "#ffd23f", shadow=False)
    return c


@recipe("circustrain/board.png")
def board():
    c = D.Canvas(24, 10)
    D.shape(c, lambda cr: D.rounded_rect(cr, 0.5, 0.5, 23, 9, 3), "#a0673a", outline=INK, outline_w=1.5, shadow=False)
    return c


# --- pieces -------------------------------------------------------------------------------------

PIECE_COLOURS = ["#ff5a5f", "#ff9f1c", "#ffd23f", "#3ec46d", "#2ec4b6", "#5cc8ff", "#3a86ff", "#9b5de5",
                 "#ff6fb5"]


def _colour(kind):
    return PIECE_COLOURS[(kind * 5) % len(PIECE_COLOURS)]


def _poly_path(pts):
    def path(cr):
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.close_path()
    return path


def _decorate(c, kind, look, path, w, h):
    """Circus trim inside a piece: stripes, stars or dots, by its look."""
    cr = c.cr
    cr.save()
    path(cr)
    cr.clip()
    r = seeded("piece", kind)
    if look in ("crate", "box"):
        m = min(w, h) * 0.16
        cr.rectangle(m, m, w - 2 * m, h - 2 * m)
        D.source(cr, D.alpha("white", 0.22))
        cr.set_line_width(3)
        cr.stroke()
        D.star(cr, w / 2, h / 2, min(w, h) * 0.28, min(w, h) * 0.12, round_=0.2)
        D.source(cr, D.alpha("#fff6e0", 0.9))
        cr.fill()
    elif look in ("plank", "pillar", "ramp", "block", "arch"):
        step = 22
        for k in range(-int(h), int(w + h), step):
            cr.move_to(k, 0)
            cr.line_to(k + 10, 0)
            cr.line_to(k + 10 + h, h)
            cr.line_to(k + h, h)
            cr.close_path()
        D.source(cr, D.alpha("white", 0.3))
        cr.fill()
    elif look == "drum":
        for y in (h * 0.2, h * 0.8):
            cr.rectangle(0, y - 4, w, 8)
            D.source(cr, D.alpha("#fff6e0", 0.85))
            cr.fill()
        for k in range(4):
            cr.move_to(k * w / 3, h * 0.24)
            cr.line_to((k + 0.5) * w / 3, h * 0.76)
            cr.line_to((k + 1) * w / 3, h * 0.24)
        D.source(cr, D.alpha("white", 0.7))
        cr.set_line_width(2.5)
        cr.stroke()
    else:
        for _ in range(max(3, int(w * h / 500))):
            D.circle(cr, r.random() * w, r.random() * h, 2 + 3 * r.random())
            D.source(cr, D.alpha("white", 0.45))
            cr.fill()
    cr.restore()


def piece_picture(kind, rec=None):
    p = PIECES[kind]
    col = _colour(kind)
    if p["shape"] == "ball":
        rad = p["r"]
        c = D.Canvas(2 * rad, 2 * rad)
        cr = c.cr
        path = lambda cr: D.circle(cr, rad, rad, rad - 1.5)
        D.shape(c, path, D.rgrad(rad * 0.7, rad * 0.6, rad * 1.3, [D.lighter(col, 0.5), col, D.darker(col, 0.25)]),
                outline=INK, outline_w=max(2, rad / 12), shadow=False)
        cr.save()
        path(cr)
        cr.clip()
        # A beach-ball band and a star.
        cr.rectangle(0, rad - rad * 0.22, 2 * rad, rad * 0.44)
        D.source(cr, D.alpha("white", 0.85))
        cr.fill()
        cr.restore()
        D.shape(c, lambda cr: D.star(cr, rad, rad, rad * 0.2, rad * 0.09), "#ffd23f", shadow=False)
        D.shape(c, lambda cr: D.ellipse(cr, rad * 0.65, rad * 0.5, rad * 0.25, rad * 0.14),
                D.alpha("white", 0.6), shadow=False)
        return c
    w, h = p["w"], p["h"]
    c = D.Canvas(w, h)
    if p["shape"] == "rect":
        path = lambda cr: D.rounded_rect(cr, 1, 1, w - 2, h - 2, min(w, h) * 0.14)
    else:
        path = _poly_path([tuple(q) for q in p["points"]])
    D.shape(c, path, D.vgrad(0, h, [D.lighter(col, 0.35), col, D.darker(col, 0.2)]), shadow=False)
    _decorate(c, kind, p["look"], path, w, h)
    D.shape(c, path, D.alpha("white", 0.0), outline=INK, outline_w=3, shadow=False)
    return c


def piece_shape(kind, rec=None):
    p = PIECES[kind]
    c = D.Canvas(p["w"], p["h"])
    _poly_path([tuple(q) for q in p["points"]])(c.cr)
    D.source(c.cr, "black")
    c.cr.fill()
    return c


for _k, _p in PIECES.items():
    register(f"circustrain/p{_k}.png", piece_picture, kind=_k, rec=json.dumps(_p))
    if _p["shape"] == "poly":
        register(f"circustrain/p{_k}b.png", piece_shape, kind=_k, rec=json.dumps(_p))
