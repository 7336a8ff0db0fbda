"""The clock game's pictures and sounds (scene `horas`, folder "relojes/").

Sizes follow the scene's layout (content units at scale 1 = pixels):
- faces "relojes/1..11.png", 480 x 480, dial centre at the middle, shown at 1.1: the
  numbers sit at radius 182 and nothing is drawn where the digital readout covers the
  dial (130 units below the centre on screen);
- minute hand "aguja1a.png" 240 x 40 and hour hand "aguja1b.png" 170 x 44, pointing
  right, turning about (19, half the height);
- the bezel "marco.png" behind the face, the centre cap "boton.png", the readout frame
  "marcodig.png" (shown 1.1 times as wide), the two language flags "idio1/2.png";
- the owl panel: "buho.png" is the whole 1136 x 640 content area (owl, chalkboard and
  speech bubble, clear elsewhere) with the eyes at (687, 118) and (725, 118) and the
  beak at (704, 139) left for the sheets "buhojo.png" (2 frames of 22 x 26: open,
  shut) and "buhopico.png" (2 frames of 34 x 40: shut, open);
- the sky: "dianoche.png", a disc that turns once a day (noon at the top, midnight at
  the bottom, sunrise on the right, sunset on the left), seen through the opening of
  "window.png"; "windowmask.png" cuts that opening into the background (white shows,
  black hides), centred on the window;
- the room "fondo.jpg".
Sounds: the grab tick, the release tick, the gear whirr while a hand turns, and the
"well done" chime after the star sparkle.
"""
import math

import cairo
import numpy as np

from tool import draw as D
from tool import emoji
from tool import synth as S
from tool.audio import Sound
from tool.env import rng as seeded
from tool.music import arp, chord, jingle
from tool.recipe import recipe

INK = "#3b2a58"
FACE = 480           # face picture side; the dial centre is its middle
DIAL_R = 214         # white dial
RING_R = 228         # coloured rim around it
TICK_R = 203            # minute dots
NUM_R, NUM_SIZE = 178, 44

# --- clock faces ----------------------------------------------------------------------
# Each face: rim colours, dial colours, number colour, tick colour and a decoration.
FACES = {
    1: dict(motif="1f514", rim="red", dial=("#ffffff", "#fff3da"), num=INK, tick="#c9b8e0", deco="bells"),
    2: dict(motif="2601", rim="sky", dial=("#ffffff", "#e4f6ff"), num="#1d4e89", tick="#9fd3f2", deco="clouds"),
    3: dict(motif="1f33b", rim="yellow", dial=("#fffdf2", "#fff1b8"), num="#7a4a12", tick="#f0c14b", deco="petals"),
    4: dict(motif="1f349", rim="green", dial=("#ffffff", "#ffe3e6"), num="#2d6a3e", tick="#ff8fab", deco="melon"),
    5: dict(motif="1f41e", rim="#e8394a", dial=("#ffffff", "#ffeef0"), num="#222222", tick="#444444", deco="ladybug"),
    6: dict(motif="1f308", rim="purple", dial=("#ffffff", "#f4ecff"), num=INK, tick="#d2c2f0", deco="rainbow"),
    7: dict(motif="1f319", rim="night", dial=("#3d3489", "#231a55"), num="#ffe066", tick="#8d86d6", deco="stars"),
    8: dict(motif="1f33c", rim="pink", dial=("#ffffff", "#fff0f7"), num="#8a2d5c", tick="#ffb3d4", deco="daisies"),
    9: dict(motif="1f431", rim="orange", dial=("#fffaf0", "#ffe9c7"), num="#7a3b00", tick="#ffc46b", deco="paws"),
    10: dict(motif="1f41f", rim="teal", dial=("#ffffff", "#e0faf6"), num="#0d5c54", tick="#8be0d6", deco="bubbles"),
    11: dict(motif="1f36d", rim="blue", dial=("#ffffff", "#eef3ff"), num="#1b3a8a", tick="#b9c9f5", deco="candy"),
}

RAINBOW12 = ["#ff5a5f", "#ff7f3f", "#ff9f1c", "#ffd23f", "#a6e22e", "#3ec46d",
             "#2ec4b6", "#5cc8ff", "#3a86ff", "#5e60ce", "#9b5de5", "#ff6fb5"]


def _at(cx, cy, r, hour):
    """The point at radius r in the direction of an hour (12 up)."""
    a = math.radians(hour * 30 - 90)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def _deco(c, kind, cx, cy):
    """The face's own decoration on its rim (kept out of the dial's reading area)."""
    cr = c.cr
    r = seeded("face-deco", kind)
    if kind == "bells":
        for k in range(12):
            x, y = _at(cx, cy, (DIAL_R + RING_R) / 2, k + 0.5)
            D.circle(cr, x, y, 3.5)
            D.source(cr, D.alpha("white", 0.85))
            cr.fill()
    elif kind == "clouds":
        for k in (0.5, 3.5, 6.5, 9.5):
            x, y = _at(cx, cy, RING_R - 4, k)
            layer = c.layer()
            D.cloud(layer.cr, x, y, 46, 20)
            D.source(layer.cr, "white")
            layer.cr.fill()
            c.paste(layer, shadow={"dy": 2, "blur": 3, "opacity": 0.2, "color": "#3a6fb0"})
    elif kind == "petals":
        layer = c.layer()
        for k in range(24):
            a = math.radians(k * 15)
            layer.cr.save()
            layer.cr.translate(cx + (RING_R + 4) * math.cos(a), cy + (RING_R + 4) * math.sin(a))
            layer.cr.rotate(a)
            D.ellipse(layer.cr, 0, 0, 14, 8)
            layer.cr.restore()
        D.source(layer.cr, "#ffb703")
        layer.cr.fill()
        c.paste(layer, shadow={"dy": 2, "blur": 3, "opacity": 0.2})
    elif kind == "melon":
        for k in range(12):
            x, y = _at(cx, cy, (DIAL_R + RING_R) / 2 + 1, k + 0.5)
            cr.save()
            cr.translate(x, y)
            cr.rotate(math.radians((k + 0.5) * 30))
            D.ellipse(cr, 0, 0, 2.5, 4.5)
            cr.restore()
            D.source(cr, "#1f3b2a")
            cr.fill()
    elif kind == "ladybug":
        for k in range(12):
            x, y = _at(cx, cy, (DIAL_R + RING_R) / 2, k + 0.5)
            D.circle(cr, x, y, 4.5)
            D.source(cr, "#222222")
            cr.fill()
    elif kind == "rainbow":
        for k in range(12):
            a0 = math.radians(k * 30 - 90 - 15)
            cr.new_path()
            cr.arc(cx, cy, RING_R - 1, a0, a0 + math.radians(30))
            cr.arc_negative(cx, cy, DIAL_R + 1, a0 + math.radians(30), a0)
            cr.close_path()
            D.source(cr, RAINBOW12[k])
            cr.fill()
    elif kind == "stars":
        for k in range(12):
            x, y = _at(cx, cy, (DIAL_R + RING_R) / 2, k + 0.5)
            D.star(cr, x, y, 6.5, 3, round_=0.4)
            D.source(cr, "#ffe066")
            cr.fill()
    elif kind == "daisies":
        for k in (1.5, 4.5, 7.5, 10.5):
            x, y = _at(cx, cy, RING_R, k)
            layer = c.layer()
            for p in range(8):
                a = p * math.pi / 4
                D.ellipse(layer.cr, x + 9 * math.cos(a), y + 9 * math.sin(a), 6, 6)
            D.source(layer.cr, "white")
            layer.cr.fill()
            D.circle(layer.cr, x, y, 6)
            D.source(layer.cr, "#ffd23f")
            layer.cr.fill()
            c.paste(layer, shadow={"dy": 2, "blur": 3, "opacity": 0.25})
    elif kind == "paws":
        for k in range(12):
            x, y = _at(cx, cy, (DIAL_R + RING_R) / 2, k + 0.5)
            D.circle(cr, x, y + 1.5, 3.2)
            for dx in (-3.6, 0, 3.6):
                D.circle(cr, x + dx, y - 3, 1.5)
            D.source(cr, D.alpha("white", 0.9))
            cr.fill()
    elif kind == "bubbles":
        for k in range(30):
            a = r.random() * 2 * math.pi
            rr = DIAL_R + 3 + r.random() * (RING_R - DIAL_R - 6)
            D.circle(cr, cx + rr * math.cos(a), cy + rr * math.sin(a), 1.5 + 2.5 * r.random())
            D.source(cr, D.alpha("white", 0.75))
            cr.fill()
    elif kind == "candy":
        for k in range(24):
            a0 = math.radians(k * 15)
            cr.new_path()
            cr.move_to(cx + (DIAL_R + 1) * math.cos(a0), cy + (DIAL_R + 1) * math.sin(a0))
            cr.line_to(cx + (RING_R - 1) * math.cos(a0 + 0.12), cy + (RING_R - 1) * math.sin(a0 + 0.12))
            cr.line_to(cx + (RING_R - 1) * math.cos(a0 + 0.2), cy + (RING_R - 1) * math.sin(a0 + 0.2))
            cr.line_to(cx + (DIAL_R + 1) * math.cos(a0 + 0.08), cy + (DIAL_R + 1) * math.sin(a0 + 0.08))
            cr.close_path()
            D.source(cr, "white")
            cr.fill()


def _motif(c, name, cx, cy):
    """A small, soft picture above the centre that tells the faces apart."""
    layer = c.layer()
    emoji.render(layer.cr, name, cx, cy - 96, 62)
    c.paste(layer, opacity=0.6)


@recipe("relojes/{n}.png", n=range(1, 12), cost=1.5)
def face(n):
    """One of eleven clock faces: a coloured rim with its own decoration, a light dial,
    minute ticks, big round numbers 1 to 12."""
    f = FACES[n]
    c = D.Canvas(FACE, FACE)
    cx = cy = FACE / 2
    rim = f["rim"]
    D.shape(c, lambda cr: D.circle(cr, cx, cy, RING_R), D.vgrad(cy - RING_R, cy + RING_R,
                                                                [D.lighter(rim, 0.3), rim, D.darker(rim, 0.12)]),
            shadow={"dy": 5, "blur": 7, "opacity": 0.3})
    _deco(c, f["deco"], cx, cy)
    D.shape(c, lambda cr: D.circle(cr, cx, cy, DIAL_R),
            D.rgrad(cx, cy - DIAL_R * 0.3, DIAL_R * 1.3, list(f["dial"])), shadow=False)
    # A soft inner shadow under the rim, so the dial looks set in.
    inner = c.layer()
    D.circle(inner.cr, cx, cy, DIAL_R)
    inner.cr.set_source(D.rgrad(cx, cy, DIAL_R, [(0.86, (0, 0, 0, 0)), (1.0, D.alpha("#2a1850", 0.18))]))
    inner.cr.fill()
    c.paste(inner)
    _motif(c, f["motif"], cx, cy)
    cr = c.cr
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    for k in range(60):
        # Minute dots; the numbers stand at the five-minute places.
        if k % 5 == 0:
            continue
        a = math.radians(k * 6 - 90)
        D.circle(cr, cx + TICK_R * math.cos(a), cy + TICK_R * math.sin(a), 3)
        D.source(cr, f["tick"])
        cr.fill()
    for h in range(1, 13):
        # 5 and 7 lean a little towards 6, clear of the digital readout's corners.
        x, y = _at(cx, cy, NUM_R + (4 if h in (5, 7) else 0), h + {5: 0.13, 7: -0.13}.get(h, 0))
        D.text(c, str(h), x, y, NUM_SIZE, font="GROBOLD", fill=f["num"], stroke=None, shadow=False, gloss=False)
    return c


# --- hands, cap, bezel ------------------------------------------------------------------

def _hand(w, h, length_px, thick, colour, tip):
    """A hand pointing right about (19, h / 2): a rounded tail, a tapered body and a tip."""
    c = D.Canvas(w, h)
    py = h / 2
    x0, x1 = 3, length_px

    def path(cr):
        cr.move_to(x0 + thick * 0.5, py - thick * 0.5)
        cr.line_to(x1 - tip * 1.3, py - thick * 0.32)
        cr.line_to(x1 - tip * 1.3, py - tip * 0.7)
        cr.line_to(x1, py)
        cr.line_to(x1 - tip * 1.3, py + tip * 0.7)
        cr.line_to(x1 - tip * 1.3, py + thick * 0.32)
        cr.line_to(x0 + thick * 0.5, py + thick * 0.5)
        cr.arc(x0 + thick * 0.5, py, thick * 0.5, math.pi / 2, 3 * math.pi / 2)
        cr.close_path()
    D.shape(c, path, D.vgrad(py - thick, py + thick, [D.lighter(colour, 0.25), colour, D.darker(colour, 0.1)]),
            outline="white", outline_w=3, shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    return c


@recipe("relojes/aguja1a.png")
def minute_hand():
    """The long minute hand, blue."""
    return _hand(240, 40, 236, 16, "blue", 12)


@recipe("relojes/aguja1b.png")
def hour_hand():
    """The short, thick hour hand, in the numbers' deep purple."""
    return _hand(170, 44, 166, 19, "#5a2d91", 14)


@recipe("relojes/boton.png")
def cap():
    """The cap over the hands' pivot: a glossy golden button."""
    c = D.Canvas(48, 48)
    D.shape(c, lambda cr: D.circle(cr, 24, 23, 17), "white", shadow={"dy": 2, "blur": 2, "opacity": 0.3})
    D.shape(c, lambda cr: D.circle(cr, 24, 23, 13.5), D.vgrad(10, 36, ["#ffe27a", "#ff9f1c"]), shadow=False,
            gloss=0.8, bbox=(10.5, 9.5, 27, 27))
    return c


@recipe("relojes/marco.png")
def bezel():
    """The clock's case behind the face: a wide indigo ring with a light edge and dots."""
    size = 580
    c = D.Canvas(size, size)
    cx = cy = size / 2
    R = 271
    D.shape(c, lambda cr: D.circle(cr, cx, cy, R), "white", shadow={"dy": 7, "blur": 9, "opacity": 0.3})
    D.shape(c, lambda cr: D.circle(cr, cx, cy, R - 7), D.vgrad(cy - R, cy + R, ["#8e8cf0", "#5e60ce", "#4a3fae"]),
            shadow=False, gloss=0.5, bbox=(cx - R, cy - R, 2 * R, 2 * R))
    for k in range(24):
        a = math.radians(k * 15 + 7.5)
        D.circle(c.cr, cx + (R - 20) * math.cos(a), cy + (R - 20) * math.sin(a), 4)
        D.source(c.cr, D.alpha("#ffffff", 0.55))
        c.cr.fill()
    return c


@recipe("relojes/marcodig.png")
def readout_frame():
    """The digital readout: a light LCD window in a rounded grey-blue case."""
    w, h = 190, 68
    c = D.Canvas(w, h)
    D.shape(c, lambda cr: D.rounded_rect(cr, 3, 2, w - 6, h - 7, 16), D.vgrad(2, h - 5, ["#6f7bb8", "#4a5590"]),
            outline="white", outline_w=3, shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    D.shape(c, lambda cr: D.rounded_rect(cr, 11, 9, w - 22, h - 21, 9), D.vgrad(9, h - 12, ["#e4f7c8", "#c2e59a"]),
            shadow=False)
    return c


def _flag(name):
    """A round badge with a flag filling it and a white rim."""
    size = 88
    c = D.Canvas(size, size)
    cx = cy = size / 2
    r = 36
    D.shape(c, lambda cr: D.circle(cr, cx, cy - 1, r + 4), "white", shadow={"dy": 3, "blur": 3, "opacity": 0.3})
    layer = c.layer()
    layer.cr.save()
    D.circle(layer.cr, cx, cy - 1, r)
    layer.cr.clip()
    layer.cr.set_source_rgb(1, 1, 1)
    layer.cr.paint()
    # Twemoji flags fill about 26 of their 36 units in height: scale so that the flag
    # covers the whole disc.
    emoji.render(layer.cr, name, cx, cy - 1, 2 * r * 36 / 24)
    g = D.rgrad(cx - r * 0.3, cy - r * 0.5, r * 1.2, [(0, D.alpha("white", 0.35)), (1, D.alpha("white", 0))])
    layer.cr.set_source(g)
    layer.cr.paint()
    layer.cr.restore()
    c.paste(layer)
    return c


@recipe("relojes/idio1.png")
def flag_english():
    return _flag("1f1ec-1f1e7")


@recipe("relojes/idio2.png")
def flag_spanish():
    return _flag("1f1ea-1f1f8")


# --- the owl panel ------------------------------------------------------------------------

OWL_BROWN, OWL_DARK, OWL_LIGHT, OWL_FACE = "#a0673a", "#7a4a28", "#f3d9b1", "#e8c493"
BEAK = "#ff9f1c"
EYES = ((687, 118), (725, 118))
HEAD = (706, 118)
BOARD = (300, 322, 536, 222)  # x, y, w, h: the asked time is written on it (centre 568, 430)


def _feather_scallops(c, cx, cy, rx, ry, colour, rows=4):
    cr = c.cr
    for row in range(rows):
        y = cy - ry * 0.55 + row * ry * 0.32
        n = 3 + (row % 2)
        span = rx * (0.9 - 0.08 * abs(row - 1.5))
        for k in range(n):
            x = cx - span + (k + 0.5) * 2 * span / n
            cr.new_path()
            cr.arc(x, y, rx * 0.16, 0.15 * math.pi, 0.85 * math.pi)
            D.source(cr, colour)
            cr.set_line_width(3)
            cr.stroke()


def _chalkboard(c):
    x, y, w, h = BOARD
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, w, h, 22), D.vgrad(y, y + h, ["#c98a4f", "#a0673a"]),
            outline="white", outline_w=5, shadow={"dy": 7, "blur": 9, "opacity": 0.3})
    bx, by, bw, bh = x + 18, y + 18, w - 36, h - 36
    D.shape(c, lambda cr: D.rounded_rect(cr, bx, by, bw, bh, 12), D.vgrad(by, by + bh, ["#3f7d5a", "#2c5e43"]),
            shadow=False)
    # Faint chalk smudges, and a stick of chalk on the ledge.
    r = seeded("chalk")
    cr = c.cr
    for _ in range(9):
        ex, ey = bx + 30 + r.random() * (bw - 60), by + 20 + r.random() * (bh - 40)
        D.ellipse(cr, ex, ey, 30 + 40 * r.random(), 6 + 8 * r.random())
        D.source(cr, D.alpha("white", 0.035))
        cr.fill()
    D.shape(c, lambda cr: D.rounded_rect(cr, x + w - 110, y + h - 14, 46, 11, 5), "white",
            shadow={"dy": 2, "blur": 2, "opacity": 0.3})


def _owl_body(c):
    hx, hy = HEAD
    # Wings behind the body.
    for s in (-1, 1):
        def wing(cr, s=s):
            cr.save()
            cr.translate(hx + s * 70, 250)
            cr.rotate(math.radians(-s * 14))
            D.ellipse(cr, 0, 0, 32, 78)
            cr.restore()
        D.shape(c, wing, D.vgrad(170, 330, [OWL_BROWN, OWL_DARK]), outline="white", outline_w=4)
    body = (hx, 246, 80, 98)
    D.shape(c, lambda cr: D.ellipse(cr, *body), D.vgrad(150, 344, [D.lighter(OWL_BROWN, 0.1), OWL_BROWN]),
            outline="white", outline_w=5, shadow={"dy": 6, "blur": 8, "opacity": 0.25})
    D.shape(c, lambda cr: D.ellipse(cr, hx, 262, 52, 70), OWL_LIGHT, shadow=False)
    _feather_scallops(c, hx, 262, 52, 70, D.alpha("#c99a66", 0.9))
    # Ear tufts, then the head.
    for s in (-1, 1):
        D.shape(c, lambda cr, s=s: D.polygon(cr, [(hx + s * 30, 82), (hx + s * 62, 38), (hx + s * 58, 92)]),
                OWL_DARK, outline="white", outline_w=4)
    D.shape(c, lambda cr: D.ellipse(cr, hx, 118, 64, 58), D.vgrad(60, 176, [D.lighter(OWL_BROWN, 0.12), OWL_BROWN]),
            outline="white", outline_w=5, shadow={"dy": 4, "blur": 6, "opacity": 0.2})
    # The heart-shaped facial disc round both eyes.
    face = c.layer()
    for ex, ey in EYES:
        D.circle(face.cr, ex, ey + 2, 25)
    D.ellipse(face.cr, hx, 140, 24, 20)
    D.source(face.cr, OWL_FACE)
    face.cr.fill()
    c.paste(face)
    for ex, ey in EYES:  # the eyes' sockets, under the blinking sheets
        D.shape(c, lambda cr, ex=ex, ey=ey: D.ellipse(cr, ex, ey, 13, 15), "#fffdf5", shadow=False)
    # Cheeks.
    for s in (-1, 1):
        D.circle(c.cr, hx + s * 40, 146, 8)
        D.source(c.cr, D.alpha("#ff8fab", 0.45))
        c.cr.fill()
    # A little teacher's cap, tipped to one side.
    def board_cap(cr):
        cr.save()
        cr.translate(hx + 8, 58)
        cr.rotate(math.radians(8))
        D.polygon(cr, [(-46, -4), (0, -20), (46, -4), (0, 12)])
        cr.restore()
    D.shape(c, lambda cr: D.rounded_rect(cr, hx - 20, 56, 44, 16, 5), "#3b2a58", shadow=False)
    D.shape(c, board_cap, "#4b3a78", outline="white", outline_w=3)
    cr = c.cr
    cr.set_line_width(3)
    cr.move_to(hx + 10, 58)
    cr.curve_to(hx + 36, 60, hx + 42, 72, hx + 40, 88)
    D.source(cr, "#ffd23f")
    cr.stroke()
    D.circle(cr, hx + 40, 90, 5)
    cr.fill()


def _owl_feet(c):
    hx = HEAD[0]
    for s in (-1, 1):
        fx = hx + s * 24
        for k in (-1, 0, 1):
            D.shape(c, lambda cr, fx=fx, k=k: D.ellipse(cr, fx + k * 9, BOARD[1] + 2, 6, 10), BEAK,
                    outline="white", outline_w=2, shadow=False)


def _handless_clock(c, cx, cy, r):
    """A little alarm clock without hands: the time is the question."""
    rim = "orange"
    for s in (-1, 1):
        D.shape(c, lambda cr, s=s: D.circle(cr, cx + s * r * 0.62, cy - r * 0.82, r * 0.26),
                D.vgrad(cy - r * 1.1, cy - r * 0.6, [D.lighter(rim, 0.3), rim]), outline="white", outline_w=3)
    D.shape(c, lambda cr: D.circle(cr, cx, cy, r + 5), "white")
    D.shape(c, lambda cr: D.circle(cr, cx, cy, r), D.vgrad(cy - r, cy + r, [D.lighter(rim, 0.3), rim]),
            shadow=False, gloss=0.6, bbox=(cx - r, cy - r, 2 * r, 2 * r))
    face_r = r * 0.8
    D.shape(c, lambda cr: D.circle(cr, cx, cy, face_r), D.rgrad(cx, cy - face_r * 0.3, face_r * 1.3,
                                                                 ["#ffffff", "#fff3da"]), shadow=False)
    for k in range(12):
        x, y = _at(cx, cy, face_r * 0.78, k)
        D.circle(c.cr, x, y, face_r * (0.09 if k % 3 == 0 else 0.05))
        D.source(c.cr, INK if k % 3 == 0 else "#c9b8e0")
        c.cr.fill()
    D.circle(c.cr, cx, cy, face_r * 0.1)
    D.source(c.cr, "#ff9f1c")
    c.cr.fill()


def _bubble(c):
    """A speech bubble with a small clock and a question mark: "what time?"."""
    cx, cy, w, h = 478, 158, 250, 170

    def path(cr):
        D.rounded_rect(cr, cx - w / 2, cy - h / 2, w, h, 44)
        cr.move_to(cx + w / 2 - 30, cy + 20)
        cr.line_to(cx + w / 2 + 62, cy + 6)
        cr.line_to(cx + w / 2 - 16, cy + 56)
        cr.close_path()
    layer = c.layer()
    path(layer.cr)
    D.source(layer.cr, "white")
    layer.cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    layer.cr.fill()
    c.paste(layer, outline=(5, "#d8cdee"), shadow={"dy": 5, "blur": 8, "opacity": 0.2})
    _handless_clock(c, cx - 38, cy + 4, 50)
    D.text(c, "?", cx + 68, cy + 4, 92, fill="sky", stroke="white", stroke_w=6)


@recipe("relojes/buho.png", cost=2.0)
def owl():
    """The teacher owl standing on its chalkboard, with a speech bubble, on the whole
    content area; clear around them so that touches pass where nothing is drawn."""
    c = D.Canvas(1136, 640)
    _bubble(c)
    _owl_body(c)
    _chalkboard(c)
    _owl_feet(c)
    return c


@recipe("relojes/buhojo.png")
def owl_eye():
    """Two frames of 22 x 26: the eye open (a big dark pupil with glints), then shut."""
    c = D.Canvas(44, 26)
    cr = c.cr
    D.ellipse(cr, 11, 13, 10.5, 12.5)
    D.source(cr, "#fffdf5")
    cr.fill()
    D.ellipse(cr, 11, 14, 8, 9.5)
    D.source(cr, "#ffb703")
    cr.fill()
    D.ellipse(cr, 11, 14.5, 5.6, 6.6)
    D.source(cr, "#2b1f3c")
    cr.fill()
    D.circle(cr, 13.5, 10.5, 2.4)
    D.source(cr, "white")
    cr.fill()
    D.circle(cr, 8.6, 17.5, 1.1)
    cr.fill()
    # Shut: the socket covered by a feathered lid with a smiling lash line.
    D.ellipse(cr, 33, 13, 10.5, 12.5)
    D.source(cr, OWL_FACE)
    cr.fill()
    cr.set_line_width(2.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.new_path()
    cr.arc(33, 10, 7, math.radians(25), math.radians(155))
    D.source(cr, "#5a3418")
    cr.stroke()
    return c


@recipe("relojes/buhopico.png")
def owl_beak():
    """Two frames of 34 x 40: the beak shut, then open (a lower beak and a mouth)."""
    c = D.Canvas(68, 40)
    D.shape(c, lambda cr: (cr.move_to(7, 11), cr.curve_to(12, 6, 22, 6, 27, 11), cr.line_to(17, 32),
                           cr.close_path()),
            D.vgrad(6, 32, ["#ffc24b", BEAK]), outline="#c96a00", outline_w=1.6, shadow=False)
    ox = 34
    D.shape(c, lambda cr: (cr.move_to(ox + 12, 24), cr.curve_to(ox + 14, 34, ox + 20, 34, ox + 22, 24),
                           cr.close_path()), "#7a1f2b", shadow=False)
    D.shape(c, lambda cr: (cr.move_to(ox + 12, 25), cr.line_to(ox + 22, 25), cr.line_to(ox + 17, 37),
                           cr.close_path()), D.vgrad(25, 37, ["#ffb02e", "#e07b00"]), outline="#c96a00",
            outline_w=1.4, shadow=False)
    D.shape(c, lambda cr: (cr.move_to(ox + 7, 9), cr.curve_to(ox + 12, 4, ox + 22, 4, ox + 27, 9),
                           cr.line_to(ox + 17, 25), cr.close_path()),
            D.vgrad(4, 25, ["#ffc24b", BEAK]), outline="#c96a00", outline_w=1.6, shadow=False)
    return c


# --- the sky, the window, the room -------------------------------------------------------

DISC = 720
WIN_W, WIN_H, WIN_R = 196, 156, 18   # the window's opening
WIN_PIC_W, WIN_PIC_H = 330, 262


def _sky_colours(phi, rad):
    """Sky colour at an angle (degrees clockwise from the top, -180..180) and radius."""
    day_top, day_low = np.array([0.36, 0.72, 1.0]), np.array([0.78, 0.93, 1.0])
    dusk_top, dusk_low = np.array([0.98, 0.55, 0.55]), np.array([1.0, 0.80, 0.45])
    night_top, night_low = np.array([0.12, 0.09, 0.33]), np.array([0.24, 0.18, 0.50])
    a = np.abs(phi)[..., None]
    # Nearer the centre is nearer the horizon: lighter.
    low = np.clip((300 - rad) / 180, 0, 1)[..., None]
    day = day_top * (1 - low) + day_low * low
    dusk = dusk_top * (1 - low) + dusk_low * low
    night = night_top * (1 - low) + night_low * low
    t1 = np.clip((a - 55) / 35, 0, 1)     # day -> dusk between 55 and 90 degrees
    t2 = np.clip((a - 95) / 35, 0, 1)     # dusk -> night between 95 and 130 degrees
    col = day * (1 - t1) + dusk * t1
    return col * (1 - t2) + night * t2


def _on_disc(phi_deg, rad):
    """Pixel position of a point of the disc (angle clockwise from the top)."""
    a = math.radians(phi_deg - 90)
    return DISC / 2 + rad * math.cos(a), DISC / 2 + rad * math.sin(a)


def _sun(c, x, y, r, rays_turn=0.0):
    layer = c.layer()
    cr = layer.cr
    for k in range(12):
        a = math.radians(rays_turn + k * 30)
        cr.save()
        cr.translate(x + (r + 12) * math.cos(a), y + (r + 12) * math.sin(a))
        cr.rotate(a)
        D.rounded_rect(cr, -9, -4, 18, 8, 4)
        cr.restore()
    D.source(cr, "#ffd23f")
    cr.fill()
    c.paste(layer, glow=(12, "#fff3a0", 0.8))
    D.shape(c, lambda cr: D.circle(cr, x, y, r), D.rgrad(x - r * 0.3, y - r * 0.3, r * 1.4, ["#fff7b0", "#ffc93c"]),
            shadow=False)
    # A friendly face.
    cr = c.cr
    for s in (-1, 1):
        D.circle(cr, x + s * r * 0.32, y - r * 0.1, r * 0.09)
        D.source(cr, "#8a5a00")
        cr.fill()
    cr.set_line_width(r * 0.08)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.new_path()
    cr.arc(x, y + r * 0.05, r * 0.35, math.radians(25), math.radians(155))
    cr.stroke()


def _moon(c, x, y, r):
    layer = c.layer()
    D.circle(layer.cr, x, y, r)
    D.source(layer.cr, "#fff4c2")
    layer.cr.fill()
    layer.cr.set_operator(cairo.OPERATOR_CLEAR)
    D.circle(layer.cr, x + r * 0.5, y - r * 0.25, r * 0.85)
    layer.cr.fill()
    c.paste(layer, glow=(14, "#fff4c2", 0.5))


@recipe("relojes/dianoche.png", cost=2.0)
def sky_disc():
    """The day-and-night disc: day at the top with the noon sun high, dawn on the right
    and dusk on the left with a low sun each, night at the bottom with moon and stars."""
    yy, xx = np.mgrid[0:DISC, 0:DISC].astype(np.float64) + 0.5
    dx, dy = xx - DISC / 2, yy - DISC / 2
    rad = np.hypot(dx, dy)
    phi = np.degrees(np.arctan2(dx, -dy))  # clockwise from the top
    col = _sky_colours(phi, rad)
    alpha = np.clip(DISC / 2 - 1 - rad, 0, 1)
    bgra = np.stack([col[..., 2] * alpha, col[..., 1] * alpha, col[..., 0] * alpha, alpha], axis=2) * 255
    c = D.Canvas.from_premultiplied(bgra)
    r = seeded("sky-disc")
    # Night: stars scattered over the lower half, and the moon at the bottom.
    for _ in range(70):
        phi_s = 180 + (r.random() * 2 - 1) * 75
        rad_s = 120 + r.random() * 220
        x, y = _on_disc(phi_s, rad_s)
        D.star(c.cr, x, y, 3 + 5 * r.random(), 1.5 + 2 * r.random(), rot=r.random() * 72, round_=0.5)
        D.source(c.cr, D.alpha("#fff6c0", 0.6 + 0.4 * r.random()))
        c.cr.fill()
    mx, my = _on_disc(180, 232)
    _moon(c, mx, my, 40)
    # Day: clouds between the suns.
    for phi_c, rad_c, w in ((-38, 250, 120), (35, 270, 110), (-60, 170, 90), (62, 190, 96), (8, 300, 80)):
        x, y = _on_disc(phi_c, rad_c)
        layer = c.layer()
        layer.cr.save()
        layer.cr.translate(x, y)
        layer.cr.rotate(math.radians(phi_c))  # upright when its part of the sky is at the top
        D.cloud(layer.cr, 0, 0, w, w * 0.42)
        layer.cr.restore()
        D.source(layer.cr, "white")
        layer.cr.fill()
        c.paste(layer, opacity=0.95, shadow={"dy": 3, "blur": 5, "opacity": 0.12, "color": "#3a6fb0"})
    # Suns: high at noon (top), low at sunrise (right) and sunset (left).
    for phi_s, rad_s, size in ((0, 232, 40), (90, 150, 34), (-90, 150, 34)):
        x, y = _on_disc(phi_s, rad_s)
        _sun(c, x, y, size, rays_turn=phi_s)
    return c


def _window_opening(cr, cx, cy):
    D.rounded_rect(cr, cx - WIN_W / 2, cy - WIN_H / 2, WIN_W, WIN_H, WIN_R)


# The mask is centred on the window and covers the whole background from any screen
# shape: the window stands 160 from the right edge, which lies 995 to 1136 across.
MASK_W, MASK_H = 1952, 1020


@recipe("relojes/windowmask.png")
def window_mask():
    """The background's mask: white (shown) everywhere but the window's opening. Stored
    grey (one byte a pixel, opaque): the app decodes it as the clock scene starts, and a
    quarter of the bytes decodes several times faster than RGBA with the same greys."""
    from PIL import Image
    c = D.Canvas(MASK_W, MASK_H, bg="white")
    _window_opening(c.cr, MASK_W / 2, MASK_H / 2)
    D.source(c.cr, "black")
    c.cr.fill()
    rgba = c.rgba()
    assert (rgba[:, :, 3] == 255).all() and (rgba[:, :, 0] == rgba[:, :, 1]).all() and (rgba[:, :, 1] == rgba[:, :, 2]).all()
    return Image.fromarray(np.ascontiguousarray(rgba[:, :, 0]), "L")


@recipe("relojes/window.png", cost=1.5)
def window():
    """A white window frame with hills at the foot of the opening, curtains, a sill and a
    flower pot; clear in the opening, through which the sky disc shows."""
    c = D.Canvas(WIN_PIC_W, WIN_PIC_H)
    cx, cy = WIN_PIC_W / 2, WIN_PIC_H / 2
    fw, fh = WIN_W + 40, WIN_H + 40
    # Hills inside the opening, on the sky's horizon.
    hills = c.layer()
    hcr = hills.cr
    hcr.save()
    _window_opening(hcr, cx, cy)
    hcr.clip()
    bottom = cy + WIN_H / 2
    for colour, base, amp, phase in (("#7ed957", bottom - 26, 10, 0.6), ("#3ec46d", bottom - 12, 8, 2.0)):
        hcr.move_to(cx - WIN_W / 2, bottom + 2)
        for i in range(41):
            x = cx - WIN_W / 2 + WIN_W * i / 40
            hcr.line_to(x, base - amp * math.sin(phase + 2.4 * math.pi * i / 40))
        hcr.line_to(cx + WIN_W / 2, bottom + 2)
        hcr.close_path()
        D.source(hcr, colour)
        hcr.fill()
    tx, ty = cx + 52, bottom - 32  # a little round tree
    D.rounded_rect(hcr, tx - 3, ty, 6, 18, 2)
    D.source(hcr, "#8a5a2b")
    hcr.fill()
    D.circle(hcr, tx, ty - 4, 13)
    D.source(hcr, "#2f9e57")
    hcr.fill()
    hcr.restore()
    c.paste(hills)
    # The frame: a ring of painted wood around the opening.
    frame = c.layer()
    fcr = frame.cr
    D.rounded_rect(fcr, cx - fw / 2, cy - fh / 2, fw, fh, 30)
    _window_opening(fcr, cx, cy)
    fcr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fcr.set_source(D.vgrad(cy - fh / 2, cy + fh / 2, ["#ffffff", "#e9e3f5"]))
    fcr.fill()
    fcr.set_fill_rule(cairo.FILL_RULE_WINDING)
    _window_opening(fcr, cx, cy)
    D.source(fcr, "#cfc4e6")
    fcr.set_line_width(4)
    fcr.stroke()
    c.paste(frame, shadow={"dy": 5, "blur": 7, "opacity": 0.28})
    # The sill and a flower pot.
    sy = cy + fh / 2 - 6
    D.shape(c, lambda cr: D.rounded_rect(cr, cx - fw / 2 - 16, sy, fw + 32, 16, 8), D.vgrad(sy, sy + 16,
                                                                                            ["#ffffff", "#ddd3ee"]),
            shadow={"dy": 4, "blur": 5, "opacity": 0.25})
    px, py = cx - fw / 2 + 34, sy
    D.shape(c, lambda cr: D.polygon(cr, [(px - 15, py - 22), (px + 15, py - 22), (px + 11, py), (px - 11, py)]),
            "#ff7f50", shadow=False)
    for k, col in ((-1, "#ff6fb5"), (0, "#ffd23f"), (1, "#9b5de5")):
        fx, fy = px + k * 10, py - 34 - (4 if k == 0 else 0)
        for p in range(5):
            a = p * 2 * math.pi / 5
            D.circle(c.cr, fx + 4.5 * math.cos(a), fy + 4.5 * math.sin(a), 3.6)
        D.source(c.cr, col)
        c.cr.fill()
        D.circle(c.cr, fx, fy, 2.4)
        D.source(c.cr, "white")
        c.cr.fill()
    # Curtains tied back on both sides, and their rod.
    ry = cy - fh / 2 - 12
    for s in (-1, 1):
        def curtain(cr, s=s):
            x0 = cx + s * (fw / 2 + 20)
            x1 = cx + s * (fw / 2 - 24)
            cr.move_to(x0, ry)
            cr.line_to(x1, ry)
            cr.curve_to(x1, ry + 60, x0 - s * 2, cy + 10, x0 - s * 8, cy + 30)
            cr.curve_to(x0 - s * 2, cy + 60, x0 + s * 6, cy + 100, x0 + s * 2, cy + fh / 2 + 8)
            cr.line_to(x0 + s * 12, cy + fh / 2 + 8)
            cr.line_to(x0 + s * 12, ry)
            cr.close_path()
        D.shape(c, curtain, D.vgrad(ry, cy + fh / 2, ["#ff9fc4", "#ff6fb5"]), outline="white", outline_w=3,
                shadow={"dy": 4, "blur": 5, "opacity": 0.22})
        D.shape(c, lambda cr, s=s: D.rounded_rect(cr, cx + s * (fw / 2 + 4) - 9, cy + 24, 18, 10, 5), "#ffd23f",
                shadow=False)
    D.shape(c, lambda cr: D.rounded_rect(cr, cx - fw / 2 - 30, ry - 6, fw + 60, 10, 5), "#a0673a",
            shadow={"dy": 3, "blur": 3, "opacity": 0.25})
    return c


@recipe("relojes/fondo.jpg", cost=2.0)
def room():
    """The room: a warm wall with a soft pattern, a rail, a lower wall and a wooden floor."""
    W, H = 1136, 640
    c = D.Canvas(W, H, bg="#fff1d6")
    cr = c.cr
    r = seeded("clock-room")
    # Wallpaper: soft stars and dots in rows.
    for row in range(9):
        for col in range(16):
            x = col * 76 + (38 if row % 2 else 0) + 20
            y = row * 64 + 30
            if y > 470:
                continue
            if (row + col) % 3 == 0:
                D.star(cr, x, y, 9, 4.5, rot=r.random() * 72, round_=0.5)
            else:
                D.circle(cr, x, y, 4)
            D.source(cr, D.alpha("#ffcf8a", 0.55))
            cr.fill()
    # Lower wall, rail and floor.
    cr.set_source(D.vgrad(488, 568, ["#bfe8d8", "#a6dcc8"]))
    cr.rectangle(0, 488, W, 80)
    cr.fill()
    for k in range(0, W, 34):
        cr.rectangle(k, 494, 3, 70)
        D.source(cr, D.alpha("white", 0.25))
        cr.fill()
    D.shape(c, lambda cr2: cr2.rectangle(0, 478, W, 14), D.vgrad(478, 492, ["#ffffff", "#e6dcc8"]),
            shadow={"dy": 3, "blur": 4, "opacity": 0.2})
    cr.set_source(D.vgrad(566, H, ["#d99a5b", "#b87a40"]))
    cr.rectangle(0, 566, W, H - 566)
    cr.fill()
    for k in range(0, W, 142):
        cr.rectangle(k + (40 if (k // 142) % 2 else 0), 566, 3, H - 566)
        D.source(cr, D.alpha("#8a5a2b", 0.35))
        cr.fill()
    cr.rectangle(0, 566, W, 4)
    D.source(cr, D.alpha("#8a5a2b", 0.4))
    cr.fill()
    # A soft light from the window's side.
    cr.set_source(D.rgrad(W * 0.82, 120, 640, [(0, D.alpha("white", 0.35)), (1, D.alpha("white", 0))], r0=20))
    cr.paint()
    return c


# --- sounds -------------------------------------------------------------------------------


def _tick(freq, seconds, seed, noise=0.5):
    n = S.samples(seconds)
    body = S.sine(S.glide(freq * 1.4, freq, n), n) * S.perc(n, 0.0005, seconds * 0.6)
    wood = S.marimba(freq / 2, seconds) * 0.4
    click = S.filtered(S.noise(n, seeded(seed)), lo=2000, hi=9000) * S.perc(n, 0.0003, 0.012) * noise
    return body + wood[:n] + click


@recipe("mp3/clockTick_2.mp3")
def tick_grab():
    """A hand is grabbed: a bright wooden "tick"."""
    return Sound(_tick(1900, 0.12, "tick2"))


@recipe("mp3/clockTick_1.mp3")
def tick_release():
    """A hand is let go: a lower "tock" with a little ring."""
    x = _tick(1250, 0.16, "tick1", 0.35)
    ring = S.bell(2500, 0.3, 0.5)[: len(x)] * 0.18
    return Sound(x + ring)


@recipe("mp3/gearMoving.mp3")
def gear():
    """While a hand turns: a soft clockwork ratchet, 3 s, fading at the end."""
    seconds = 3.0
    n = S.samples(seconds)
    r = seeded("gear")
    x = np.zeros(n)
    step = 1 / 22
    t = 0.0
    k = 0
    while t < seconds - 0.05:
        m = S.samples(0.03)
        tooth = S.filtered(S.noise(m, r), lo=1500, hi=7000) * S.perc(m, 0.0003, 0.02)
        tooth += S.sine(np.full(m, 3200 if k % 2 else 2700), m) * S.perc(m, 0.0003, 0.015) * 0.4
        i = S.samples(t)
        x[i:i + m] += tooth[: n - i] * (0.8 if k % 2 else 1.0)
        t += step
        k += 1
    hum = S.filtered(S.noise(n, r), lo=200, hi=900) * 0.08
    return Sound(S.fade(x * 0.6 + hum, 0.02, 0.4))


@recipe("mp3/bien.mp3")
def well_done():
    """The answer is right: a happy "well done" chime after the star sparkle."""
    return jingle(150, 4, [
        ("glock", 0.5, 0.2, arp([72, 76, 79, 84], 0, 0.25, 0.5)),
        ("marimba", 0.55, -0.2, chord([60, 64, 67, 72], 1.0, 2.5)),
        ("bell", 0.35, 0, [(1.0, 2.5, 88, 0.7)]),
    ], seed="bien")
