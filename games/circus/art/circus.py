"""The circus game's pictures (scene `circo`): the ring, the title screen, the five tents'
picture with its opened door, the 19 circus figures in their two versions, the "ready"
button and the medal board's slot and medals.

Sizes are content units at scale 1, from games/circus/data/pictures.json (the scene
shows the pictures at those sizes, whatever their pixel size); pictures that the scene
enlarges are drawn at "pixelsPerUnit" (2) pixels a unit so they stay sharp:
- ring "circo/fondocirco.jpg" and title "circo/fondocircus.jpg", 1136 x 640;
- tent "circo/tiendacirco.png" 160 x 150 (shown at 1.65 to 1.75), bottom centre on the
  ground, its closed entrance 62 wide, standing 9 above the bottom;
- door "circo/puerta.png" 113 x 128, the opened entrance (shown at 0.55 to 1.5);
- tent figures "circo/circob1..19.png" 150 x 160, standing on their bottom edge in a pool
  of light (shown at 0.3 to 1); asked figures "circo/circo1..19.png" 190 x 200, the same
  figure as a sticker with a white rim (shown at 0.7, 1 while dragged);
- "circo/ready.png" 300 x 130; medals "circo/star1..3.png" (bronze, silver, gold) and the
  empty slot "circo/starb.png", 96 x 96.
The figures: 1 clown, 2 seal with a ball, 3 elephant on a drum, 4 lion in a ring of fire,
5 acrobat, 6 juggler, 7 strongman, 8 horse, 9 bear on a bike, 10 monkey on a drum,
11 poodle on a pedestal, 12 tiger, 13 rabbit in a top hat, 14 parrot on a swing,
15 camel, 16 boxing kangaroo, 17 zebra with a pompom, 18 dog through a hoop, 19 giraffe.
Twemoji (CC-BY 4.0) for the animals and people; everything else is drawn here.
"""
import json
import math
import os

import cairo

from tool import draw as D
from tool import emoji as E
from tool import kit
from tool.env import rng as seeded
from tool.recipe import recipe

W, H = 1136, 640

# Content-unit sizes of the pictures, and the pixels per unit of those shown
# enlarged; the scene reads the same file.
with open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data", "pictures.json"),
          encoding="utf-8") as _f:
    _SIZES = json.load(_f)
K = _SIZES["pixelsPerUnit"]
ART = {key: tuple(v) for key, v in _SIZES.items() if key != "pixelsPerUnit"}

TENT_RED = "#e8344a"
TENT_CREAM = "#fff3dc"
GOLD = "#ffc83d"
VELVET = "#b3123a"
NIGHT = "#2b1450"


# --- shared pieces -------------------------------------------------------------------------


def _stripes_clip(cr, path, x0, x1, y0, y1, n, colours, fan=None):
    """Fills a path with vertical stripes (or a fan of stripes from `fan`)."""
    cr.save()
    path(cr)
    cr.clip()
    if fan:
        fx, fy = fan
        for k in range(n):
            a0 = x0 + (x1 - x0) * k / n
            a1 = x0 + (x1 - x0) * (k + 1) / n
            cr.move_to(fx, fy)
            cr.line_to(a0, y1)
            cr.line_to(a1, y1)
            cr.close_path()
            D.source(cr, colours[k % len(colours)])
            cr.fill()
    else:
        for k in range(n):
            a0 = x0 + (x1 - x0) * k / n
            cr.rectangle(a0, y0, (x1 - x0) / n + 0.5, y1 - y0)
            D.source(cr, colours[k % len(colours)])
            cr.fill()
    cr.restore()


def _shade(cr, path, y0, y1, top=0.0, bottom=0.28):
    """A soft darkening towards the bottom of a shape (gives it a round body)."""
    cr.save()
    path(cr)
    cr.clip()
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, 0.15, 0.02, 0.2, top)
    g.add_color_stop_rgba(1, 0.15, 0.02, 0.2, bottom)
    cr.set_source(g)
    cr.paint()
    cr.restore()


def _side_shade(cr, path, x0, x1):
    """Light from the left: the right side of a shape a little darker."""
    cr.save()
    path(cr)
    cr.clip()
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.18)
    g.add_color_stop_rgba(0.45, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(1, 0.15, 0.02, 0.2, 0.22)
    cr.set_source(g)
    cr.paint()
    cr.restore()


def _bulbs(cr, pts, r, on="#fff3b0", glow=True):
    for (x, y) in pts:
        if glow:
            cr.set_source(D.rgrad(x, y, r * 3, [(0, D.alpha("#fff1a8", 0.55)), (1, D.alpha("#fff1a8", 0))]))
            D.circle(cr, x, y, r * 3)
            cr.fill()
        cr.set_source(D.rgrad(x - r * 0.3, y - r * 0.3, r * 1.2, ["white", on, "#ffb938"]))
        D.circle(cr, x, y, r)
        cr.fill()


def _bunting(canvas, x0, y0, x1, y1, sag, n, size, seed):
    """A string of little pennants hanging between two points."""
    cr = canvas.cr
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
        pts.append((x, y))
    cr.set_line_width(max(1.5, size * 0.06))
    D.source(cr, D.alpha("#5b3a2a", 0.8))
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    cr.stroke()
    r = seeded("bunting", seed)
    cols = ["red", "yellow", "sky", "green", "orange", "pink", "purple"]
    for i in range(n):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        mx, my = (ax + bx) / 2, (ay + by) / 2
        col = cols[(i + int(r.integers(3))) % len(cols)]
        D.shape(canvas, lambda c2, ax=ax, ay=ay, bx=bx, by=by, mx=mx, my=my:
                D.polygon(c2, [(ax + (bx - ax) * 0.12, ay + (by - ay) * 0.12),
                               (bx - (bx - ax) * 0.12, by - (by - ay) * 0.12), (mx, my + size)]),
                D.vgrad(my, my + size, [D.lighter(col, 0.2), col]),
                shadow={"dy": 3, "blur": 4, "opacity": 0.25})


def _star_sky(canvas, seed, count, area, colours=("#fff6c8", "#ffffff", "#ffd9f0")):
    cr = canvas.cr
    r = seeded("circus-stars", seed)
    x0, y0, w, h = area
    for _ in range(count):
        x, y = x0 + r.random() * w, y0 + r.random() * h
        s = 2 + 5 * r.random()
        D.source(cr, D.alpha(colours[int(r.integers(len(colours)))], 0.5 + 0.4 * r.random()))
        if r.random() < 0.4:
            D.sparkle(cr, x, y, s * 1.8, 0.2, rot=r.random() * 45)
        else:
            D.circle(cr, x, y, s * 0.45)
        cr.fill()


# --- the ring ----------------------------------------------------------------------------


def _big_top_inside(c):
    """The inside of the big top: striped canvas fanning from the top centre, a
    night-purple dome between the stripes' tops, bunting and light bulbs."""
    cr = c.cr
    c.cr.set_source(D.vgrad(0, H, [NIGHT, "#4a1f6e", "#6a2a7c"]))
    cr.paint()
    # Striped walls radiating from a point above the screen.
    fan_x, fan_y = W / 2, -260
    layer = c.layer()
    lcr = layer.cr

    def wall(c2):
        c2.rectangle(-40, 0, W + 80, 330)
    _stripes_clip(lcr, wall, -700, W + 700, 0, 330, 26, [TENT_RED, "#ffe9c7"], fan=(fan_x, fan_y))
    _shade(lcr, wall, 0, 330, top=0.45, bottom=0.05)
    c.paste(layer, opacity=0.9)
    # A scalloped valance where the wall meets the seats.
    vy = 300
    for k in range(-1, 30):
        x = k * 40
        D.shape(c, lambda c2, x=x: c2.arc(x + 20, vy, 20, 0, math.pi), GOLD if k % 2 else "#ff9f1c",
                shadow={"dy": 4, "blur": 5, "opacity": 0.3})
    cr.rectangle(0, vy - 8, W, 10)
    D.source(cr, "#ffdd70")
    cr.fill()
    # Garlands and bulbs under the top.
    _bunting(c, -20, 40, W / 2, 120, 40, 11, 30, 1)
    _bunting(c, W / 2, 120, W + 20, 40, 40, 11, 30, 2)
    _bunting(c, -20, 150, W / 2, 210, 30, 10, 24, 3)
    _bunting(c, W / 2, 210, W + 20, 150, 30, 10, 24, 4)
    # Two spotlight beams crossing over the ring.
    for sx, tx in ((60, 640), (W - 60, W - 640)):
        beam = c.layer()
        bcr = beam.cr
        bcr.move_to(sx - 18, 0)
        bcr.line_to(sx + 18, 0)
        bcr.line_to(tx + 170, 470)
        bcr.line_to(tx - 170, 470)
        bcr.close_path()
        bcr.set_source(D.vgrad(0, 470, [D.alpha("#fff6c8", 0.32), D.alpha("#fff6c8", 0.0)]))
        bcr.fill()
        c.paste(beam)


def _ring_floor(c):
    """The sawdust ring: a wide oval with a red and gold kerb, seen from the seats."""
    cr = c.cr
    cx, cy, rx, ry = W / 2, 438, 620, 250
    # Floor outside the ring (dark boards).
    cr.rectangle(0, 300, W, H - 300)
    cr.set_source(D.vgrad(300, H, ["#5a2a2a", "#7a3b2e"]))
    cr.fill()
    D.shape(c, lambda c2: D.ellipse(c2, cx, cy + 14, rx + 8, ry + 8), "#7a0f2a",
            shadow={"dy": 10, "blur": 14, "opacity": 0.45})
    D.shape(c, lambda c2: D.ellipse(c2, cx, cy, rx, ry),
            D.vgrad(cy - ry, cy + ry, ["#ff4d5e", TENT_RED, "#b01d3a"]), shadow=False)
    # Gold stars along the kerb.
    for k in range(36):
        a = 2 * math.pi * k / 36
        x, y = cx + (rx - 16) * math.cos(a), cy + (ry - 9) * math.sin(a)
        D.star(cr, x, y, 7, 3.2, round_=0.4)
        D.source(cr, D.alpha(GOLD, 0.95))
        cr.fill()
    # The sawdust inside.
    D.shape(c, lambda c2: D.ellipse(c2, cx, cy + 6, rx - 34, ry - 26),
            D.rgrad(cx, cy - 40, rx, ["#ffe9b0", "#f7d08a", "#e9b466"]), shadow=False)
    r = seeded("sawdust", 1)
    cr.save()
    D.ellipse(cr, cx, cy + 6, rx - 34, ry - 26)
    cr.clip()
    for _ in range(900):
        x, y = cx + (r.random() * 2 - 1) * rx, cy + (r.random() * 2 - 1) * ry
        D.circle(cr, x, y, 0.8 + 1.6 * r.random())
        D.source(cr, D.alpha("#c98d45" if r.random() < 0.6 else "#fff4d0", 0.35))
        cr.fill()
    # A pool of light where the asked figures come up.
    cr.set_source(D.rgrad(cx, 400, 260, [(0, D.alpha("#fffbe8", 0.7)), (0.6, D.alpha("#fff3c0", 0.25)),
                                         (1, D.alpha("#fff3c0", 0))]))
    D.ellipse(cr, cx, 400, 300, 150)
    cr.fill()
    # A painted star in the middle of the ring.
    D.star(cr, cx, 408, 70, 32, round_=0.3)
    D.source(cr, D.alpha("#ffffff", 0.35))
    cr.fill()
    cr.restore()


@recipe("circo/fondocirco.jpg")
def fondocirco():
    c = D.Canvas(W, H)
    _big_top_inside(c)
    _ring_floor(c)
    return c


# --- the title screen ----------------------------------------------------------------------


def _curtain(c, left):
    """A red velvet curtain gathered to one side, with a gold fringe and tie."""
    layer = c.layer()
    cr = layer.cr
    s = -1 if left else 1
    x_edge = 0 if left else W
    inner = 300

    def path(c2):
        c2.move_to(x_edge, 0)
        c2.line_to(x_edge - s * -inner, 0)
        c2.curve_to(x_edge + s * -inner * 0.55, 250, x_edge + s * -120, 330, x_edge + s * -150, 420)
        c2.curve_to(x_edge + s * -175, 520, x_edge + s * -130, 600, x_edge + s * -170, H)
        c2.line_to(x_edge, H)
        c2.close_path()
    path(cr)
    g = cairo.LinearGradient(0 if left else W, 0, W / 2, 0)
    folds = 9
    for k in range(folds + 1):
        g.add_color_stop_rgba(k / folds * 0.5, *D.rgb(VELVET if k % 2 else "#e0264f"))
    cr.set_source(g)
    cr.fill()
    _shade(cr, path, 0, H, top=0.05, bottom=0.35)
    # Tie-back.
    tx = x_edge + s * -152
    D.shape(layer, lambda c2: D.ellipse(c2, tx, 420, 30, 16), D.vgrad(404, 436, ["#ffe27a", "#e8a21a"]),
            shadow={"dy": 4, "blur": 5, "opacity": 0.4})
    c.paste(layer, shadow={"dx": -s * 10, "dy": 6, "blur": 16, "opacity": 0.45})


def _valance(c):
    """The scalloped pelmet across the top, with a row of bulbs."""
    D.shape(c, lambda c2: c2.rectangle(0, 0, W, 52), D.vgrad(0, 52, ["#c41840", "#a00f33"]),
            shadow={"dy": 6, "blur": 8, "opacity": 0.4})
    for k in range(15):
        x = k * 80 + 40 - 8
        D.shape(c, lambda c2, x=x: (c2.move_to(x - 40, 48), c2.arc_negative(x, 48, 40, math.pi, 0)),
                D.vgrad(48, 88, ["#d81e48", "#9a0d30"]), shadow={"dy": 5, "blur": 6, "opacity": 0.35})
        D.shape(c, lambda c2, x=x: D.circle(c2, x, 90, 7), GOLD, shadow=False)
    _bulbs(c.cr, [(40 + 80 * k - 8, 24) for k in range(15)], 7)


def _marquee_ring(c, cx, cy, r):
    """A golden ring of bulbs on which the medal slots sit."""
    cr = c.cr
    D.shape(c, lambda c2: (D.circle(c2, cx, cy, r + 18), c2.new_sub_path(),
                           c2.arc_negative(cx, cy, r - 18, 2 * math.pi, 0)),
            D.rgrad(cx, cy, r + 18, [(0, "#ffd45a"), (0.9, "#ffcc3d"), (1, "#e89a1a")]),
            shadow={"dy": 8, "blur": 12, "opacity": 0.4})
    cr.set_line_width(3)
    D.source(cr, D.alpha("#fff6c8", 0.9))
    D.circle(cr, cx, cy, r - 12)
    cr.stroke()
    _bulbs(cr, [(cx + r * math.cos(2 * math.pi * k / 40), cy + r * math.sin(2 * math.pi * k / 40))
                for k in range(40)], 5, glow=False)


@recipe("circo/fondocircus.jpg")
def fondocircus():
    c = D.Canvas(W, H)
    cr = c.cr
    cr.set_source(D.rgrad(W / 2, 330, 700, ["#7a2f9a", "#4b1c74", NIGHT]))
    cr.paint()
    kit.sunburst(c, W / 2, 330, rays=22, colours=(D.alpha("#ffdb6e", 0.5), D.alpha("#ff9fd0", 0.0)), reach=900)
    _star_sky(c, "title", 90, (0, 0, W, H))
    # The stage floor in front.
    D.shape(c, lambda c2: D.ellipse(c2, W / 2, 690, 700, 170), D.vgrad(520, H, ["#ff5a6e", "#c2183c"]),
            shadow={"dy": -6, "blur": 12, "opacity": 0.3})
    _marquee_ring(c, W / 2, 320, 320)
    # The face of the ring: a deep disc behind the ready button, with stripes.
    D.shape(c, lambda c2: D.circle(c2, W / 2, 320, 292), D.rgrad(W / 2, 300, 300, ["#8a3bb0", "#5a2185"]),
            shadow=False)
    layer = c.layer()
    _stripes_clip(layer.cr, lambda c2: D.circle(c2, W / 2, 320, 292), -200, W + 200, -600, 620, 28,
                  [D.alpha("#ffffff", 0.07), D.alpha("#ffffff", 0.0)], fan=(W / 2, 320))
    c.paste(layer)
    _curtain(c, True)
    _curtain(c, False)
    _valance(c)
    # The title on a ribbon, under the pelmet and inside the ring's top.
    kit.ribbon(c, W / 2, 196, 420, 92, "red")
    D.text(c, "Circus", W / 2, 190, 92, fill=["#fff7c2", "#ffd23f", "#ff9f1c"], stroke="#7a0f2a",
           stroke_w=12, max_width=380)
    for x, y, s in ((W / 2 - 250, 150, 22), (W / 2 + 250, 150, 22), (W / 2 - 205, 250, 14),
                    (W / 2 + 205, 250, 14)):
        kit.glossy_star(c, x, y, s, colour="yellow", rim="white")
    return c


# --- tent and door -----------------------------------------------------------------------


def _tent_paths(w, h):
    """The tent's outline pieces in a w x h picture, bottom centre at (w/2, h)."""
    cx = w / 2
    peak = (cx, h * 0.14)
    eave_y = h * 0.5
    ground = h * 0.94

    def roof(cr):
        cr.move_to(*peak)
        cr.curve_to(cx - w * 0.12, h * 0.3, cx - w * 0.34, h * 0.42, w * 0.04, eave_y)
        cr.line_to(w * 0.96, eave_y)
        cr.curve_to(cx + w * 0.34, h * 0.42, cx + w * 0.12, h * 0.3, *peak)
        cr.close_path()

    def walls(cr):
        cr.move_to(w * 0.1, eave_y - 2)
        cr.line_to(w * 0.9, eave_y - 2)
        cr.line_to(w * 0.93, ground)
        cr.line_to(w * 0.07, ground)
        cr.close_path()
    return peak, eave_y, ground, roof, walls


@recipe("circo/tiendacirco.png")
def tiendacirco():
    tw, th = ART["tent"]
    w, h = tw * K, th * K
    c = D.Canvas(w, h)
    cr = c.cr
    cx = w / 2
    peak, eave_y, ground, roof, walls = _tent_paths(w, h)
    # Shadow on the ground.
    cr.set_source(D.rgrad(cx, ground, w * 0.5, [(0, D.alpha("#2a0a20", 0.45)), (1, D.alpha("#2a0a20", 0))]))
    D.ellipse(cr, cx, ground + 2, w * 0.5, h * 0.05)
    cr.fill()
    # Walls: red and cream stripes, darker towards the ground.
    layer = c.layer()
    _stripes_clip(layer.cr, walls, w * 0.07, w * 0.93, eave_y - 4, ground, 8, [TENT_RED, TENT_CREAM])
    _side_shade(layer.cr, walls, w * 0.07, w * 0.93)
    _shade(layer.cr, walls, eave_y, ground, top=0.25, bottom=0.05)
    c.paste(layer, outline=(K * 1.5, "#5a0f2a"))
    # Entrance: closed curtains under a gold arch, 9 units above the bottom.
    ew, eh = 62 * K, 66 * K
    ex0, ey1 = cx - ew / 2, h - 9 * K
    ey0 = ey1 - eh

    def arch(cr2, grow=0.0):
        cr2.move_to(ex0 - grow, ey1)
        cr2.line_to(ex0 - grow, ey0 + ew / 2)
        cr2.arc(cx, ey0 + ew / 2, ew / 2 + grow, math.pi, 2 * math.pi)
        cr2.line_to(ex0 + ew + grow, ey1)
        cr2.close_path()
    D.shape(c, lambda c2: arch(c2, 5 * K), D.vgrad(ey0, ey1, ["#ffe27a", "#e8a21a"]), shadow=False)
    D.shape(c, arch, D.vgrad(ey0, ey1, ["#c8143e", "#8c0c2e"]), shadow=False)
    cr.save()
    arch(cr)
    cr.clip()
    # Curtain folds and the seam where the two halves meet.
    for k in range(1, 6):
        x = ex0 + ew * k / 6
        cr.move_to(x, ey0)
        cr.line_to(x + (cx - x) * 0.25, ey1)
        cr.set_line_width(K * 1.2)
        D.source(cr, D.alpha("#5a0520", 0.35))
        cr.stroke()
    cr.move_to(cx, ey0)
    cr.line_to(cx, ey1)
    cr.set_line_width(K * 1.6)
    D.source(cr, D.alpha("#3a0015", 0.6))
    cr.stroke()
    cr.restore()
    # Roof over everything: striped fan from the peak, scalloped gold valance.
    layer = c.layer()
    _stripes_clip(layer.cr, roof, -w * 0.1, w * 1.1, peak[1], eave_y, 10, [TENT_RED, TENT_CREAM],
                  fan=peak)
    _side_shade(layer.cr, roof, 0, w)
    c.paste(layer, outline=(K * 1.5, "#5a0f2a"), shadow={"dy": 3 * K, "blur": 4 * K, "opacity": 0.3})
    n = 8
    for k in range(n):
        x0 = w * 0.04 + (w * 0.92) * k / n
        x1 = w * 0.04 + (w * 0.92) * (k + 1) / n
        r = (x1 - x0) / 2
        D.shape(c, lambda c2, x0=x0, r=r: (c2.move_to(x0, eave_y), c2.arc_negative(x0 + r, eave_y, r, math.pi, 0),
                                           c2.close_path()),
                D.vgrad(eave_y, eave_y + r, [GOLD, "#f29a12"]) if k % 2 == 0 else
                D.vgrad(eave_y, eave_y + r, ["#3ec4ff", "#1f86d6"]),
                outline="#5a0f2a", outline_w=K, shadow={"dy": 2 * K, "blur": 3 * K, "opacity": 0.3})
    # Pole, knob and a pennant that flies to the right (mirrored tents fly it left).
    cr.set_line_width(2.4 * K)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    D.source(cr, "#6a3b1e")
    cr.move_to(cx, peak[1] + 2)
    cr.line_to(cx, 6 * K)
    cr.stroke()
    D.shape(c, lambda c2: D.polygon(c2, [(cx + K, 6 * K), (cx + 30 * K, 10.5 * K), (cx + K, 16 * K)]),
            D.vgrad(6 * K, 16 * K, ["#7fe3ff", "#2aa8f0"]), shadow={"dy": K, "blur": 2 * K, "opacity": 0.3})
    D.shape(c, lambda c2: D.circle(c2, cx, 6 * K, 3 * K), GOLD, shadow=False)
    return c


@recipe("circo/puerta.png")
def puerta():
    dw, dh = ART["door"]
    w, h = dw * K, dh * K
    c = D.Canvas(w, h)
    cx = w / 2
    aw = w * 0.84
    x0, x1 = cx - aw / 2, cx + aw / 2
    y1 = h - 2 * K
    top = 6 * K

    def arch(cr, grow=0.0):
        cr.move_to(x0 - grow, y1)
        cr.line_to(x0 - grow, top + aw / 2)
        cr.arc(cx, top + aw / 2, aw / 2 + grow, math.pi, 2 * math.pi)
        cr.line_to(x1 + grow, y1)
        cr.close_path()
    # The gold frame and the lit inside of the tent.
    D.shape(c, lambda cr: arch(cr, 6 * K), D.vgrad(0, h, ["#fff1a0", GOLD, "#e89a1a"]),
            shadow={"dy": 2 * K, "blur": 4 * K, "opacity": 0.35})
    D.shape(c, arch, D.rgrad(cx, h * 0.62, h * 0.75, [(0, "#fffbe6"), (0.35, "#ffe58a"), (0.75, "#ffb347"),
                                                      (1, "#d9672a")]), shadow=False)
    cr = c.cr
    cr.save()
    arch(cr)
    cr.clip()
    # Rays of light from the floor.
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        cr.move_to(cx, h)
        cr.line_to(cx - math.cos(a) * h * 1.2 - 10, h - math.sin(a) * h * 1.2)
        cr.line_to(cx - math.cos(a) * h * 1.2 + 10, h - math.sin(a) * h * 1.2)
        cr.close_path()
        D.source(cr, D.alpha("white", 0.16))
        cr.fill()
    _star_sky(c, "door", 14, (x0, top, aw, h * 0.6), colours=("#ffffff", "#fff6c8"))
    # The curtains, drawn aside and tied.
    for s in (-1, 1):
        xe = x0 if s < 0 else x1

        def curtain(c2, xe=xe, s=s):
            c2.move_to(xe, top + aw * 0.2)
            c2.curve_to(xe - s * aw * 0.3, top + aw * 0.5, xe - s * aw * 0.12, h * 0.55, xe - s * aw * 0.16, h * 0.62)
            c2.curve_to(xe - s * aw * 0.2, h * 0.75, xe - s * aw * 0.1, h * 0.9, xe - s * aw * 0.16, y1)
            c2.line_to(xe, y1)
            c2.close_path()
        D.shape(c, curtain, D.vgrad(0, h, ["#ff3b62", VELVET, "#7a0a28"]), shadow={"dx": -s * 2 * K, "dy": 0,
                                                                                     "blur": 3 * K, "opacity": 0.4})
        D.shape(c, lambda c2, xe=xe, s=s: D.ellipse(c2, xe - s * aw * 0.13, h * 0.62, 7 * K, 4 * K), GOLD,
                shadow=False)
    cr.restore()
    # A frill of velvet hugging the top of the arch.
    D.shape(c, lambda c2: (c2.move_to(x0, top + aw * 0.5), c2.arc(cx, top + aw / 2, aw / 2, math.pi, 2 * math.pi),
                           c2.curve_to(x1 - aw * 0.1, top + aw * 0.2, x0 + aw * 0.1, top + aw * 0.2,
                                       x0, top + aw * 0.5), c2.close_path()),
            D.vgrad(top, top + aw * 0.5, ["#ff3b62", VELVET]), shadow={"dy": 2 * K, "blur": 3 * K, "opacity": 0.35})
    for k in range(5):
        a = math.pi * (1.15 + 0.7 * k / 4)
        D.shape(c, lambda c2, a=a: D.circle(c2, cx + aw * 0.42 * math.cos(a), top + aw / 2 + aw * 0.42 * math.sin(a),
                                            3.2 * K), GOLD, shadow=False)
    return c


# --- the figures -------------------------------------------------------------------------

FIGURES = {
    1: "clown", 2: "seal", 3: "elephant", 4: "lion", 5: "acrobat", 6: "juggler", 7: "strongman",
    8: "horse", 9: "bear", 10: "monkey", 11: "poodle", 12: "tiger", 13: "rabbit", 14: "parrot",
    15: "camel", 16: "kangaroo", 17: "zebra", 18: "dog", 19: "giraffe",
}


def _em(cr, name, x, y, size, rotate=0.0, flip=False):
    E.render(cr, name, x, y, size, rotate, flip)


def _beach_ball(cr, x, y, r):
    cols = ["#ff5a5f", "#ffd23f", "#3a86ff", "#ffffff", "#3ec46d", "#ff9f1c"]
    for k in range(6):
        cr.move_to(x, y)
        cr.arc(x, y, r, 2 * math.pi * k / 6 - 0.3, 2 * math.pi * (k + 1) / 6 - 0.3)
        cr.close_path()
        D.source(cr, cols[k])
        cr.fill()
    cr.set_source(D.rgrad(x - r * 0.35, y - r * 0.35, r * 1.3, [(0, D.alpha("white", 0.55)), (0.5, D.alpha("white", 0)),
                                                               (1, D.alpha("#2a1850", 0.25))]))
    D.circle(cr, x, y, r)
    cr.fill()
    D.circle(cr, x, y, r * 0.14)
    D.source(cr, "white")
    cr.fill()


def _drum(cr, x, bottom, w, h, colour="#e8344a"):
    """A circus drum pedestal: a cylinder with a gold zigzag, standing on `bottom`."""
    top = bottom - h
    ry = w * 0.16
    cr.rectangle(x - w / 2, top, w, h - ry)
    D.ellipse(cr, x, bottom - ry, w / 2, ry)
    cr.set_source(D.vgrad(top, bottom, [D.lighter(colour, 0.15), colour, D.darker(colour, 0.2)]))
    cr.fill()
    cr.save()
    cr.rectangle(x - w / 2, top, w, h - ry)
    D.ellipse(cr, x, bottom - ry, w / 2, ry)
    cr.clip()
    n = 6
    cr.move_to(x - w / 2, top + ry * 0.8)
    for k in range(n + 1):
        cr.line_to(x - w / 2 + w * (k + 0.5) / n, bottom - ry * 1.2 if k % 2 == 0 else top + ry * 1.4)
    cr.set_line_width(w * 0.05)
    D.source(cr, GOLD)
    cr.stroke()
    g = cairo.LinearGradient(x - w / 2, 0, x + w / 2, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.25)
    g.add_color_stop_rgba(0.4, 1, 1, 1, 0)
    g.add_color_stop_rgba(1, 0.1, 0, 0.2, 0.3)
    cr.set_source(g)
    cr.paint()
    cr.restore()
    D.ellipse(cr, x, top, w / 2, ry)
    cr.set_source(D.vgrad(top - ry, top + ry, ["#ffffff", "#ffe6b8"]))
    cr.fill()
    D.ellipse(cr, x, top, w / 2, ry)
    cr.set_line_width(w * 0.04)
    D.source(cr, GOLD)
    cr.stroke()


def _pedestal(cr, x, bottom, w, h, colour="#3a86ff"):
    """A small round stand with a star on its front."""
    _drum(cr, x, bottom, w, h, colour)
    D.star(cr, x, bottom - h * 0.45, h * 0.3, h * 0.14, round_=0.4)
    D.source(cr, "white")
    cr.fill()


def _hoop(cr, x, y, r, width, colours, flames=False):
    if flames:
        rr = seeded("flames", int(r))
        for k in range(22):
            a = 2 * math.pi * k / 22
            fx, fy = x + (r + width * 0.6) * math.cos(a), y + (r + width * 0.6) * math.sin(a)
            size = width * (1.0 + 0.5 * rr.random())
            cr.save()
            cr.translate(fx, fy)
            cr.rotate(a + math.pi / 2)
            cr.move_to(0, -size * 1.3)
            cr.curve_to(size * 0.8, -size * 0.3, size * 0.6, size * 0.6, 0, size * 0.6)
            cr.curve_to(-size * 0.6, size * 0.6, -size * 0.8, -size * 0.3, 0, -size * 1.3)
            cr.restore()
            cr.set_source(D.rgrad(fx, fy, size * 1.4, ["#fff3a0", "#ffb020", "#ff5a1c"]))
            cr.fill()
    n = 16
    for k in range(n):
        cr.new_path()
        cr.arc(x, y, r, 2 * math.pi * k / n, 2 * math.pi * (k + 1) / n)
        cr.set_line_width(width)
        D.source(cr, colours[k % len(colours)])
        cr.stroke()
    cr.new_path()


def _swing(cr, x, y, w, top):
    cr.set_line_width(w * 0.035)
    D.source(cr, "#8a5a3a")
    cr.move_to(x - w * 0.42, top)
    cr.line_to(x - w * 0.42, y)
    cr.move_to(x + w * 0.42, top)
    cr.line_to(x + w * 0.42, y)
    cr.stroke()
    D.rounded_rect(cr, x - w / 2, y - w * 0.04, w, w * 0.08, w * 0.04)
    cr.set_source(D.vgrad(y - w * 0.04, y + w * 0.04, ["#ffe27a", "#e8a21a"]))
    cr.fill()


def _pompom(cr, x, y, r, colour):
    cr.set_source(D.rgrad(x - r * 0.3, y - r * 0.3, r * 1.2, [D.lighter(colour, 0.5), colour, D.darker(colour, 0.2)]))
    D.circle(cr, x, y, r)
    cr.fill()


def draw_figure(cr, n, cx, bottom, s):
    """Figure n drawn into a box of s x s (wider things may overhang a little) with its
    feet on `bottom`, centred on cx."""
    b = bottom
    if n == 1:  # a clown with a balloon
        cr.set_line_width(s * 0.012)
        D.source(cr, "#7a6a9a")
        cr.move_to(cx + s * 0.3, b - s * 0.68)
        cr.curve_to(cx + s * 0.22, b - s * 0.5, cx + s * 0.3, b - s * 0.35, cx + s * 0.18, b - s * 0.22)
        cr.stroke()
        _em(cr, "balloon", cx + s * 0.3, b - s * 0.8, s * 0.36, rotate=10)
        _em(cr, "clown face", cx - s * 0.06, b - s * 0.36, s * 0.72)
    elif n == 2:  # a seal balancing a ball
        _em(cr, "seal", cx, b - s * 0.36, s * 0.78, flip=True)
        _beach_ball(cr, cx + s * 0.17, b - s * 0.83, s * 0.14)
    elif n == 3:  # an elephant on a drum
        _drum(cr, cx, b, s * 0.62, s * 0.28, "#e8344a")
        _em(cr, "elephant", cx, b - s * 0.54, s * 0.68)
    elif n == 4:  # a lion leaping through a ring of fire
        _hoop(cr, cx, b - s * 0.47, s * 0.38, s * 0.06, ["#ffd23f", "#ff5a1c"], flames=True)
        _em(cr, "lion face", cx, b - s * 0.47, s * 0.56)
    elif n == 5:
        _em(cr, "person doing cartwheel", cx, b - s * 0.47, s * 0.94)
    elif n == 6:
        _em(cr, "juggling", cx, b - s * 0.47, s * 0.94)
    elif n == 7:
        _em(cr, "weight lifter", cx, b - s * 0.47, s * 0.94)
    elif n == 8:  # a horse with a plume
        _em(cr, "horse", cx, b - s * 0.45, s * 0.92)
        _pompom(cr, cx - s * 0.26, b - s * 0.86, s * 0.07, "pink")
        _pompom(cr, cx - s * 0.2, b - s * 0.9, s * 0.06, "sky")
    elif n == 9:  # a bear riding a bike
        _em(cr, "teddy bear", cx + s * 0.02, b - s * 0.68, s * 0.52)
        _em(cr, "bicycle", cx, b - s * 0.37, s * 0.74)
    elif n == 10:  # a monkey on a drum
        _drum(cr, cx, b, s * 0.5, s * 0.24, "#3ec46d")
        _em(cr, "monkey", cx, b - s * 0.56, s * 0.68)
    elif n == 11:  # a poodle on a pedestal
        _pedestal(cr, cx, b, s * 0.5, s * 0.26, "#9b5de5")
        _em(cr, "poodle", cx, b - s * 0.58, s * 0.7)
    elif n == 12:
        _em(cr, "tiger", cx, b - s * 0.42, s * 0.92)
    elif n == 13:  # a rabbit out of a top hat
        _em(cr, "rabbit face", cx, b - s * 0.72, s * 0.46)
        _em(cr, "top hat", cx, b - s * 0.28, s * 0.6)
        for dx, dy, r in ((-0.36, 0.72, 0.07), (0.36, 0.8, 0.05), (0.3, 0.55, 0.04)):
            D.sparkle(cr, cx + dx * s, b - dy * s, r * s * 1.6, 0.2)
            D.source(cr, GOLD)
            cr.fill()
    elif n == 14:  # a parrot on a swing
        _swing(cr, cx, b - s * 0.08, s * 0.64, b - s)
        _em(cr, "parrot", cx, b - s * 0.42, s * 0.66)
    elif n == 15:
        _em(cr, "dromedary camel", cx, b - s * 0.46, s * 0.92)
    elif n == 16:  # a boxing kangaroo
        _em(cr, "kangaroo", cx, b - s * 0.46, s * 0.9)
        _em(cr, "boxing glove", cx - s * 0.28, b - s * 0.43, s * 0.22, rotate=-30, flip=True)
    elif n == 17:  # a zebra with a pompom, on a pedestal
        _pedestal(cr, cx, b, s * 0.54, s * 0.24, "#ff6fb5")
        _em(cr, "zebra face", cx, b - s * 0.56, s * 0.66)
        _pompom(cr, cx + s * 0.02, b - s * 0.92, s * 0.07, "red")
    elif n == 18:  # a dog jumping through a hoop
        _hoop(cr, cx, b - s * 0.5, s * 0.36, s * 0.06, ["#ffffff", "#3a86ff"])
        _em(cr, "dog", cx, b - s * 0.5, s * 0.66, rotate=-12)
    elif n == 19:
        _em(cr, "giraffe face", cx, b - s * 0.47, s * 0.94)


def _figure_layer(c, n, cx, bottom, s):
    layer = c.layer()
    draw_figure(layer.cr, n, cx, bottom, s)
    return layer


@recipe("circo/circob{n}.png", n=range(1, 20))
def circob(n):
    """The figure as it stands in its tent's doorway, in a pool of light."""
    fw, fh = ART["tentFigure"]
    w, h = fw * K, fh * K
    c = D.Canvas(w, h)
    cr = c.cr
    cr.set_source(D.rgrad(w / 2, h - 10 * K, w * 0.42, [(0, D.alpha("#fffbe0", 0.9)), (0.6, D.alpha("#ffe58a", 0.45)),
                                                        (1, D.alpha("#ffe58a", 0))]))
    D.ellipse(cr, w / 2, h - 10 * K, w * 0.46, 12 * K)
    cr.fill()
    c.paste(_figure_layer(c, n, w / 2, h - 8 * K, w * 0.9), outline=(K * 2.5, "white"),
            shadow={"dy": 2 * K, "blur": 3 * K, "opacity": 0.35})
    return c


@recipe("circo/circo{n}.png", n=range(1, 20))
def circo(n):
    """The figure as a sticker to drag: thick white rim, soft shadow."""
    fw, fh = ART["askedFigure"]
    w, h = fw * K, fh * K
    c = D.Canvas(w, h)
    s = w * 0.84
    c.paste(_figure_layer(c, n, w / 2, h - 12 * K, s), outline=(K * 5, "white"),
            shadow={"dy": 5 * K, "blur": 6 * K, "opacity": 0.35})
    return c


# --- buttons and medals --------------------------------------------------------------------


@recipe("circo/ready.png")
def ready():
    bw, bh = ART["ready"]
    w, h = bw * K, bh * K
    c = D.Canvas(w, h)
    m = 8 * K
    x, y, pw, ph = m, m * 0.7, w - 2 * m, h - 2.2 * m
    D.shape(c, lambda cr: D.rounded_rect(cr, x, y, pw, ph, ph / 2), "white",
            shadow={"dy": 5 * K, "blur": 6 * K, "opacity": 0.35})
    ix, iy, iw, ih = x + 5 * K, y + 5 * K, pw - 10 * K, ph - 10 * K
    D.shape(c, lambda cr: D.rounded_rect(cr, ix, iy, iw, ih, ih / 2),
            D.vgrad(iy, iy + ih, ["#7ff08a", "#3ec46d", "#23a052"]), gloss=0.7, rim=0.6,
            bbox=(ix, iy, iw, ih), shadow=False)
    # A play triangle in a round badge, then the word.
    bx, by, br = ix + ih / 2 + 2 * K, iy + ih / 2, ih * 0.38
    D.shape(c, lambda cr: D.circle(cr, bx, by, br), "white", shadow={"dy": K, "blur": 2 * K, "opacity": 0.25})
    D.shape(c, lambda cr: D.polygon(cr, [(bx - br * 0.32, by - br * 0.5), (bx + br * 0.55, by),
                                         (bx - br * 0.32, by + br * 0.5)]), "#23a052", shadow=False)
    D.text(c, "Ready!", (bx + br + ix + iw) / 2 + 2 * K, by, 46 * K, fill="white", stroke="#167a3c",
           stroke_w=5 * K, max_width=iw - 2 * br - 20 * K)
    return c


MEDALS = {1: ("#e08a4a", "#b8622a"), 2: ("#dfe6f2", "#9aa6bd"), 3: ("#ffd23f", "#f2a516")}


@recipe("circo/star{k}.png", k=[1, 2, 3])
def star(k):
    """Medal k: 1 bronze, 2 silver, 3 gold, a glossy star with a smile."""
    mw, _ = ART["medal"]
    w = mw * K
    c = D.Canvas(w, w)
    col, deep = MEDALS[k]
    cx = cy = w / 2
    r = w * 0.4
    D.shape(c, lambda cr: D.star(cr, cx, cy + K, r + 5 * K, (r + 5 * K) * 0.52, round_=0.6), "white",
            shadow={"dy": 3 * K, "blur": 4 * K, "opacity": 0.4})
    D.shape(c, lambda cr: D.star(cr, cx, cy + K, r, r * 0.5, round_=0.6),
            D.vgrad(cy - r, cy + r, [D.lighter(col, 0.45), col, deep]), gloss=0.8,
            bbox=(cx - r, cy - r, 2 * r, 2 * r), shadow=False, outline=D.darker(deep, 0.1), outline_w=K * 1.5)
    cr = c.cr
    D.source(cr, D.darker(deep, 0.45))
    for sx in (-1, 1):
        D.ellipse(cr, cx + sx * r * 0.2, cy, r * 0.07, r * 0.1)
        cr.fill()
    cr.set_line_width(r * 0.07)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc(cx, cy + r * 0.12, r * 0.2, math.radians(25), math.radians(155))
    cr.stroke()
    D.source(cr, D.alpha("#ff6fb5", 0.55))
    for sx in (-1, 1):
        D.ellipse(cr, cx + sx * r * 0.36, cy + r * 0.16, r * 0.09, r * 0.06)
        cr.fill()
    # Small glints for the better medals.
    for g in range(k - 1):
        gx, gy = cx + r * (0.75 if g == 0 else -0.8), cy - r * (0.7 if g == 0 else 0.55)
        D.sparkle(cr, gx, gy, r * 0.22, 0.2)
        D.source(cr, "white")
        cr.fill()
    return c


@recipe("circo/starb.png")
def starb():
    """An empty medal slot: a sunken star socket in a round plate."""
    mw, _ = ART["medal"]
    w = mw * K
    c = D.Canvas(w, w)
    cx = cy = w / 2
    D.shape(c, lambda cr: D.circle(cr, cx, cy, w * 0.46), D.vgrad(0, w, ["#ffe27a", "#e8a21a"]),
            shadow={"dy": 3 * K, "blur": 4 * K, "opacity": 0.4})
    D.shape(c, lambda cr: D.circle(cr, cx, cy, w * 0.4), D.vgrad(0, w, ["#3a1760", "#5e2a8a"]), shadow=False)
    r = w * 0.32
    D.shape(c, lambda cr: D.star(cr, cx, cy + K, r, r * 0.5, round_=0.6), D.alpha("#1e0a3a", 0.55),
            outline=D.alpha("#ffffff", 0.35), outline_w=K * 1.5, shadow=False)
    return c
